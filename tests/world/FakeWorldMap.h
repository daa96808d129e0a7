// What every stand-in map of the tests, fuzz targets and benchmarks shares: a W by H grid that may loop,
// a display position kept inside the map (or wrapped round a looping one), scrolling by any amount, and
// the graphics caches. Each stand-in adds its tiles, passage and characters.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "world/WorldMapPort.h"

namespace tavrel::test {

class TFakeWorldMap : public IWorldMap {
public:
    int W = 20, H = 15;
    bool LoopH = false, LoopV = false;
    int DispX = 0, DispY = 0;
    int Id = 1;
    TLcfCharSetGraphic SpriteCache;
    TLcfChipSetGraphic TileGraphic;

    int MapId() const override { return Id; }
    int Width() const override { return W; }
    int Height() const override { return H; }
    bool LoopsH() const override { return LoopH; }
    bool LoopsV() const override { return LoopV; }
    bool InBounds(int x, int y) const override {
        return (LoopH || (x >= 0 && x < W)) && (LoopV || (y >= 0 && y < H));
    }
    int WrapX(int x) const override { return LoopH ? ((x % W) + W) % W : x; }
    int WrapY(int y) const override { return LoopV ? ((y % H) + H) % H : y; }

    int DisplayX() const override { return DispX; }
    int DisplayY() const override { return DispY; }
    // The screen is 320 by 240 pixels: 5120 by 3840 in 1/16 pixel.
    void SetDisplayX(int v) override {
        DispX =
            LoopH ? ((v % (256 * W)) + 256 * W) % (256 * W) : std::clamp(v, 0, std::max(0, 256 * W - 5120));
    }
    void SetDisplayY(int v) override {
        DispY =
            LoopV ? ((v % (256 * H)) + 256 * H) % (256 * H) : std::clamp(v, 0, std::max(0, 256 * H - 3840));
    }
    bool ScrollRight(int n) override { return Scroll(DispX, n, true); }
    bool ScrollLeft(int n) override { return Scroll(DispX, -static_cast<std::int64_t>(n), true); }
    bool ScrollDown(int n) override { return Scroll(DispY, n, false); }
    bool ScrollUp(int n) override { return Scroll(DispY, -static_cast<std::int64_t>(n), false); }

    void EnterMap(bool) override {}
    TLcfCharSetGraphic& Sprites() override { return SpriteCache; }
    TLcfChipSetGraphic& Tiles() override { return TileGraphic; }

private:
    // Any amount, as a damaged save's pan may ask for.
    bool Scroll(int& display, std::int64_t n, bool horizontal) {
        const int old = display;
        const int to = static_cast<int>(std::clamp<std::int64_t>(display + n, INT_MIN, INT_MAX));
        if (horizontal)
            SetDisplayX(to);
        else
            SetDisplayY(to);
        return display != old;
    }
};

} // namespace tavrel::test
