// A saved player character (as a save file stores it) read from damaged bytes and then walked, panned,
// drawn-positioned and run through its forced route for some frames on a small map whose size and
// looping come from the first bytes: speeds, directions, counters and coordinates out of range must
// neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "platform/Errors.h"
#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "tests/world/FakeWorldMap.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/WorldMapPort.h"

namespace tavrel {
namespace {

class TFuzzMap : public test::TFakeWorldMap {
public:
    std::vector<std::uint8_t> Flags;

    int MapId() const override { return PlayerCharacter().MapId; }
    int FlagAt(int x, int y) const {
        if (!InBounds(x, y)) return 0;
        return Flags[static_cast<std::size_t>(WrapY(y) * W + WrapX(x))];
    }
    bool IsPassable(int x, int y, int, int d) override {
        if (d < 0 || d > 4) return false;
        return d == 4 ? (FlagAt(x, y) & 0x0F) != 0 : (FlagAt(x, y) & (1 << d)) != 0;
    }
    int LowerPassageOfTile(int) const override { return 0x0F; }
    int UpperPassageOfTile(int tileId) const override { return tileId & 0x7F; }
    int LowerTileAt(int, int) const override { return 5000; }
    int UpperTileAt(int x, int y) const override { return 10000 + FlagAt(x, y); }
    int TileEventAt(int, int, int) const override { return 0; }
    int TerrainAt(int x, int y) const override { return FlagAt(x, y) >> 6; }
    int EncounterSteps() const override { return 3; }
    int CharacterCount() const override { return 4; }
    TLcfgCharacter& CharacterAt(int i) override {
        if (i == 0) return PlayerCharacter();
        return Vehicle(i);
    }
};

} // namespace
} // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    if (size < 3) return 0;
    static bool inputMade = false;
    if (!inputMade) {
        CreateInput();
        // Before the timer service it runs on goes away at exit.
        std::atexit(DestroyInput);
        inputMade = true;
    }
    TFuzzMap map;
    map.LoopH = (data[0] & 1) != 0;
    map.LoopV = (data[0] & 2) != 0;
    map.W = 20 + data[1] % 8;
    map.H = 15 + data[2] % 8;
    map.Flags.resize(static_cast<std::size_t>(map.W * map.H));
    for (std::size_t i = 0; i < map.Flags.size(); ++i)
        map.Flags[i] = data[(i + 3) % size];
    Services().WorldMap = &map;
    TLcfgParty& player = PlayerCharacter();
    try {
        TLcfReader in(std::span<const std::uint8_t>(data + 3, size - 3));
        player.ReadChunks(in);
    } catch (const ETavrelError&) {
    }
    map.DispX = 0;
    map.DispY = 0;
    for (int frame = 0; frame < 40; ++frame) {
        try {
            for (int i = 0; i < map.CharacterCount(); ++i)
                map.CharacterAt(i).UpdatedThisFrame = 0;
            for (int i = 0; i < map.CharacterCount(); ++i)
                map.CharacterAt(i).Update();
            player.MoveStep(frame % 8);
            player.JumpTo(player.X + frame % 3 - 1, player.Y - 1);
            if (frame % 5 == 0) player.BoardOrLeave();
            // Each result may legitimately be clamped to the largest int, so they are added in 64 bits.
            volatile std::int64_t sink = static_cast<std::int64_t>(player.ScreenX()) + player.ScreenY() +
                                         player.JumpHeight() + player.PanFramesLeft() +
                                         (player.IsOnScreen() ? 1 : 0);
            (void)sink;
        } catch (const ETavrelError&) {
        }
    }
    Services().WorldMap = nullptr;
    player.Reset();
    for (int k = 1; k <= 3; ++k)
        Vehicle(k).Reset();
    return 0;
}
