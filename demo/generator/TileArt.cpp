/*
 * Paints the 16 by 16 textures, small props and terrain painters from which tile sheets are put
 * together. A texture starts as one base colour and is marked by arithmetic or noise on the pixel
 * position; marks that can cross an edge are masked with 15 and come back on the opposite side.
 * The painters keep their own copies of textures and answer one pixel at a time, testing the edge
 * before falling back to the texture. Shading steps along a table of colour ramps.
 */
#include "demo/generator/TileArt.h"

#include "demo/generator/DemoPalette.h"

#include <vector>

namespace tavrel {

namespace {

using namespace Pal;

const std::vector<std::vector<std::uint8_t>>& Ramps() {
    // Each ramp runs from dark to light, and a lookup stops at the first ramp that holds the
    // colour. Dirt2 stands in two: it steps to Dirt1 or Dirt3 by the dirt ramp, while Sand0
    // darkens to Dirt2 by the sand ramp.
    static const std::vector<std::vector<std::uint8_t>> ramps = {
        {Ink, Grey0, Grey1, Grey2, Grey3, Grey4, Grey5, White},
        {Skin0, Skin1, Skin2, Skin3, Skin4},
        {Brown0, Brown1, Brown2, Brown3},
        {Blond0, Blond1, Blond2, Blond3},
        {Rust0, Rust1, Rust2, Rust3},
        {Navy0, Navy1, Navy2},
        {Red0, Red1, Red2, Red3},
        {Blue0, Blue1, Blue2, Blue3},
        {Green0, Green1, Green2, Green3},
        {Purple0, Purple1, Purple2, Purple3},
        {Gold0, Gold1, Gold2, Gold3},
        {Grass0, Grass1, Grass2, Grass3, Grass4, Grass5},
        {Dirt0, Dirt1, Dirt2, Dirt3, Dirt4},
        {Dirt2, Sand0, Sand1, Sand2, Sand3},
        {Water0, Water1, Water2, Water3, Water4, Water5, Water6},
        {Wood0, Wood1, Wood2, Wood3, Wood4},
        {Roof0, Roof1, Roof2, Roof3},
        {Slate0, Slate1, Slate2, Slate3},
        {Cave0, Cave1, Cave2, Cave3, Cave4, Cave5},
        {Fire0, Fire1, Fire2, Fire3, Fire4},
        {Moss0, Moss1, Moss2},
        {Pink0, Pink1, Pink2},
        {Cyan0, Cyan1, Cyan2, Cyan3},
    };
    return ramps;
}

std::uint8_t Step(std::uint8_t color, int delta) {
    for (const auto& ramp : Ramps())
        for (std::size_t i = 0; i < ramp.size(); ++i)
            if (ramp[i] == color) {
                // Signed arithmetic matters here: index 0 with delta -1 gives -1, which the clamp
                // turns back into 0, so Ink darkens to Ink.
                const int j = static_cast<int>(i) + delta;
                return ramp[static_cast<std::size_t>(
                    std::max(0, std::min(static_cast<int>(ramp.size()) - 1, j)))];
            }
    // A colour that stands in no ramp comes back unchanged.
    return color;
}

} // namespace

std::uint8_t DarkerShade(std::uint8_t color) {
    return Step(color, -1);
}
std::uint8_t LighterShade(std::uint8_t color) {
    return Step(color, 1);
}

TDemoCanvas Darken(const TDemoCanvas& tile) {
    TDemoCanvas out = tile;
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x)
            out.Set(x, y, DarkerShade(tile.At(x, y)));
    return out;
}

TDemoCanvas GrassTexture(int seed) {
    TDemoCanvas t(16, 16, Grass3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int n = Noise(x, y, seed);
            if (n < 20)
                t.Set(x, y, Grass2);
            else if (n > 244)
                t.Set(x, y, Grass4);
        }
    // Small tufts: a lit blade over two darker roots.
    const int tufts[][2] = {{3, 3}, {11, 1}, {7, 8}, {13, 11}, {1, 12}};
    for (auto [x, y] : tufts) {
        // The shift repeats every four seeds: 1 and 9 both give dx 1 and dy 3, moving the tuft at
        // 3,3 to 4,6. Such seeds differ only in their noise.
        const int dx = (seed * 5) & 3, dy = (seed * 3) & 3;
        const int px = (x + dx) & 15, py = (y + dy) & 15;
        t.Set(px, py, Grass4);
        // Adding 15 and masking is a step of one to the left that wraps: column 0 gives 15.
        t.Set((px + 15) & 15, (py + 1) & 15, Grass2);
        t.Set((px + 1) & 15, (py + 1) & 15, Grass2);
    }
    return t;
}

TDemoCanvas SpeckleTexture(std::uint8_t base, std::uint8_t dark, std::uint8_t light, int seed, int darkPer256,
                           int lightPer256) {
    TDemoCanvas t(16, 16, base);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The two counts are shares of 256: a light count of 24 starts at noise 232. Dark is
            // tested first, so it wins if the two ranges overlap.
            const int n = Noise(x, y, seed);
            if (n < darkPer256)
                t.Set(x, y, dark);
            else if (n >= 256 - lightPer256)
                t.Set(x, y, light);
        }
    return t;
}

TDemoCanvas CobbleTexture(std::uint8_t mortar, std::uint8_t stone, std::uint8_t light) {
    TDemoCanvas t(16, 16, mortar);
    // Four stones per tile in a running bond; each lit on its top-left.
    const int stones[][4] = {{0, 0, 7, 7}, {8, 0, 8, 7}, {4, 8, 8, 8}, {12, 8, 8, 8}};
    // Offsets start at 1, so row 0 and column 0 of each stone stay mortar. The stone at column 12
    // is 8 wide and wraps, covering columns 13 to 15 and 0 to 3.
    for (auto [x, y, w, h] : stones)
        for (int j = 1; j < h; ++j)
            for (int i = 1; i < w; ++i) {
                const int px = (x + i) & 15, py = (y + j) & 15;
                const bool corner = (i == 1 || i == w - 1) && (j == 1 || j == h - 1);
                if (corner) continue;
                t.Set(px, py, (i == 1 || j == 1) ? light : stone);
            }
    return t;
}

TDemoCanvas PeakTexture() {
    TDemoCanvas t(16, 16, Dirt1);
    // One peak per tile: a lit left face, a shaded right face and a snow cap.
    for (int y = 1; y < 16; ++y) {
        // The half width grows from 0 in row 1 to 8 in row 15, so the foot of the peak spans the
        // tile.
        const int half = (y * 8) / 15;
        for (int x = 8 - half; x <= 8 + half && x < 16; ++x) {
            std::uint8_t c = x < 8 ? Dirt3 : Dirt2;
            if (y < 5)
                c = x < 8 ? White : Grey4;
            else if (y == 5 && (x % 2) == 0)
                c = x < 8 ? White : Grey4;
            t.Set(x, y, c);
        }
        t.Set(8 - half, y, Dirt0);
        // In the last row the right edge would fall on column 16, outside the tile, so it is left
        // out.
        if (8 + half < 16) t.Set(8 + half, y, Dirt0);
    }
    t.Line(8, 6, 6, 10, Dirt2);
    t.Line(9, 7, 11, 12, Dirt1);
    return t;
}

TDemoCanvas CrownTexture() {
    TDemoCanvas t(16, 16, Grass0);
    // One round crown per tile, lit from the top left; rows of them make a wood.
    t.FillEllipse(8, 8, 7.6, 7.2, Green1);
    // Each smaller ellipse covers part of the one before and sits further up and left, so the
    // drawing order makes the shading.
    t.FillEllipse(7.2, 7.2, 6.2, 5.8, Green2);
    t.FillEllipse(5.8, 5.6, 3.2, 2.8, Green3);
    t.Set(4, 4, Grass5);
    t.Set(5, 4, Green3);
    t.Set(11, 11, Green1);
    t.Set(10, 12, Green0);
    return t;
}

TDemoCanvas WaterTexture(std::uint8_t base, std::uint8_t ripple, std::uint8_t glint, int frame) {
    TDemoCanvas t(16, 16, base);
    const int ripples[][2] = {{2, 3}, {10, 6}, {5, 11}, {13, 14}};
    for (auto [x, y] : ripples) {
        // Ripples drift two pixels right per frame. The one at 13,14 starts at column 15 in frame
        // 1 and goes on in columns 0 to 2.
        const int px = x + 2 * frame;
        for (int i = 0; i < 4; ++i)
            t.Set((px + i) & 15, y & 15, ripple);
        t.Set((px + 1) & 15, (y + 15) & 15, glint);
        t.Set((px + 2) & 15, (y + 15) & 15, glint);
    }
    return t;
}

TDemoCanvas FurrowTexture() {
    TDemoCanvas t(16, 16, Dirt2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int row = y & 3;
            if (row == 0)
                t.Set(x, y, Dirt3);
            else if (row == 3)
                t.Set(x, y, Dirt1);
            // Sprouts move one column per furrow: 0, 6 and 12 in row 1, then 1, 7 and 13 in row 5.
            if (row == 1 && (x + (y / 4) * 5) % 6 == 0) t.Set(x, y, Grass3);
        }
    return t;
}

TDemoCanvas FlowerbedTexture() {
    TDemoCanvas t = GrassTexture(7);
    const int flowers[][3] = {{2, 2, Red2},  {9, 3, Gold2},  {13, 8, Pink1},
                              {5, 9, White}, {10, 13, Red2}, {1, 14, Gold2}};
    for (auto [x, y, c] : flowers) {
        t.Set(x, y, static_cast<std::uint8_t>(c));
        t.Set((x + 1) & 15, y, static_cast<std::uint8_t>(c));
        t.Set(x, (y + 1) & 15, static_cast<std::uint8_t>(c));
        t.Set((x + 1) & 15, (y + 1) & 15, Gold3);
        t.Set(x, (y + 2) & 15, Grass1);
    }
    return t;
}

TDemoCanvas RockTexture(std::uint8_t dark, std::uint8_t mid, std::uint8_t light, int seed) {
    TDemoCanvas t(16, 16, mid);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Halving the coordinates gives each 2 by 2 block one noise value, so the rock shows
            // lumps instead of single specks.
            const int n = Noise(x / 2, y / 2, seed);
            if (n < 40)
                t.Set(x, y, dark);
            else if (n > 210)
                t.Set(x, y, light);
        }
    // Cracks: short diagonal strokes.
    t.Line(2, 3, 5, 6, dark);
    t.Line(10, 9, 13, 12, dark);
    t.Line(11, 2, 12, 3, dark);
    return t;
}

TDemoCanvas BrickTexture(std::uint8_t mortar, std::uint8_t brick, std::uint8_t light) {
    TDemoCanvas t(16, 16, brick);
    for (int y = 0; y < 16; ++y) {
        if (y % 4 == 3) {
            t.HLine(0, y, 16, mortar);
            continue;
        }
        // Every other course shifts by half a brick: upright joints fall on columns 7 and 15, then
        // on 3 and 11.
        const int offset = (y / 4) % 2 == 0 ? 0 : 4;
        for (int x = 0; x < 16; ++x) {
            if ((x + offset) % 8 == 7)
                t.Set(x, y, mortar);
            else if (y % 4 == 0)
                t.Set(x, y, light);
        }
    }
    return t;
}

TDemoCanvas PlankTexture(bool horizontal) {
    TDemoCanvas t(16, 16, Wood3);
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            // A plank is four pixels across. The factor 7 staggers the end joints, at 0, 9, 2 and
            // 11 along the four planks, and dividing by 3 stretches the grain into short streaks.
            const int along = horizontal ? a : b, across = horizontal ? b : a;
            std::uint8_t c = Wood3;
            if (across % 4 == 3)
                c = Wood1;
            else if (across % 4 == 0)
                c = Wood4;
            else if ((along + (across / 4) * 7) % 16 == 0)
                c = Wood1;
            else if (Noise(along / 3, across, 5) < 30)
                c = Wood2;
            t.Set(horizontal ? a : b, horizontal ? b : a, c);
        }
    return t;
}

TDemoCanvas Small(void (*draw)(TDemoCanvas&)) {
    TDemoCanvas t(16, 16);
    draw(t);
    // The outline follows the finished silhouette, so it has to come after the drawing.
    t.Outline(0, 0, 16, 16, Ink);
    return t;
}

void DrawBarrel(TDemoCanvas& t) {
    t.FillRect(3, 3, 10, 12, Wood2);
    // The narrower, taller rectangle over the wider one leaves the four corners clear, which
    // rounds the barrel.
    t.FillRect(4, 2, 8, 14, Wood2);
    t.VLine(4, 3, 12, Wood3);
    t.VLine(11, 3, 12, Wood1);
    t.HLine(3, 5, 10, Grey1);
    t.HLine(3, 12, 10, Grey1);
    t.FillRect(5, 2, 6, 2, Wood3);
}

void DrawCrate(TDemoCanvas& t) {
    t.FillRect(2, 3, 12, 12, Wood3);
    t.FrameRect(2, 3, 12, 12, Wood1);
    t.Line(3, 4, 12, 13, Wood1);
    t.Line(12, 4, 3, 13, Wood1);
    // Drawn last, this highlight covers the upper ends of both braces.
    t.HLine(3, 4, 10, Wood4);
}

void DrawPot(TDemoCanvas& t) {
    t.FillEllipse(8, 10, 5, 5, Rust1);
    t.FillEllipse(7, 9, 3.5, 3.5, Rust2);
    t.FillRect(5, 3, 6, 3, Rust1);
    t.HLine(5, 3, 6, Rust3);
    t.Set(6, 8, Rust3);
}

TTerrainPainter FlatPainter(TDemoCanvas inside, TDemoCanvas outside, std::uint8_t outline, std::uint8_t rim) {
    // Capturing by value lets the painter outlive the textures it was given, which are often
    // temporaries.
    return [=](const TTerrainPixel& p) -> std::uint8_t {
        if (!p.Inside) return Sample(outside, p.X, p.Y);
        if (p.EdgeDistance == 1) return outline;
        if (p.EdgeDistance == 2 && p.EdgeAbove) return rim;
        return Sample(inside, p.X, p.Y);
    };
}

TTerrainPainter RaisedPainter(TDemoCanvas inside, TDemoCanvas outside, TDemoCanvas outsideShadow,
                              std::uint8_t outline, std::uint8_t light, std::uint8_t dark) {
    return [=](const TTerrainPixel& p) -> std::uint8_t {
        if (!p.Inside) {
            // The composer reports shadow distances up to 3, but only the first two rows below the
            // terrain are darkened.
            if (p.ShadowDistance >= 1 && p.ShadowDistance <= 2) return Sample(outsideShadow, p.X, p.Y);
            return Sample(outside, p.X, p.Y);
        }
        if (p.EdgeDistance == 1) return outline;
        // The top rim is tested before the bottom one, so light wins where the terrain is thin
        // enough to have both edges near.
        if (p.EdgeDistance == 2 && p.EdgeAbove) return light;
        if (p.EdgeDistance >= 2 && p.EdgeDistance <= 3 && p.EdgeBelow) return dark;
        return Sample(inside, p.X, p.Y);
    };
}

TTerrainPainter WaterPainter(std::array<TDemoCanvas, 3> water, TDemoCanvas land, std::uint8_t bank,
                             std::uint8_t bankLight) {
    return [=](const TTerrainPixel& p) -> std::uint8_t {
        if (!p.Inside) {
            if (p.EdgeDistance == 1) return bank;
            // Straight below water the second pixel stays plain land; on the other sides it gets
            // the light bank colour.
            if (p.EdgeDistance == 2 && p.ShadowDistance == 0) return bankLight;
            return Sample(land, p.X, p.Y);
        }
        // Moving 16 pixels adds 48 or 80, both multiples of 8, so the foam joins across tiles. At
        // 2,1 the remainders in frames 0 to 2 are 3, 0 and 5, giving Water6 twice and then Water5.
        if (p.EdgeDistance == 1) return ((p.X * 3 + p.Y * 5 + p.Frame * 5) % 8) < 5 ? Water6 : Water5;
        // The sparkle runs along diagonals, and over three frames each of these pixels is lit
        // once.
        if (p.EdgeDistance == 2 && (p.X + p.Y + p.Frame) % 3 == 0) return Water4;
        return Sample(water[static_cast<std::size_t>(p.Frame % 3)], p.X, p.Y);
    };
}

} // namespace tavrel
