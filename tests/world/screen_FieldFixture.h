// A map scene on a generated 40 by 30 map for the screen's tests: frames drawn by the field scene, kept
// and optionally written beside the build as pictures to look at (screen_*.png).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/LD_Database.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/ImageWriter.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/FileIo.h"
#include "platform/Random.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LS_Field.h"

namespace tavrel::test {

inline int Red(std::uint16_t p) {
    return p >> 11;
}
inline int Green(std::uint16_t p) {
    return (p >> 5) & 63;
}
inline int Blue(std::uint16_t p) {
    return p & 31;
}
inline int Luma(std::uint16_t p) {
    return 2 * Red(p) + Green(p) + 2 * Blue(p);
}

class ScreenFieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        SeedRandom(3);
        // The fog's noise is drawn once, when the screen is made: made anew after the seed, it is the
        // golden pictures' noise whichever test made the screen first.
        Screen() = TLcfgScreen();
        Screen().Reset();
        LaySampleField(ChipSet, 40, 30, "ScreenTestTiles");
        TLcfgParty& player = PlayerCharacter();
        player.X = 39;
        player.Y = 29;
        Scene.Create();
        Scene.Entered = 1;
    }
    void TearDown() override {
        Screen().Reset();
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
    }

    // Runs the screen for some frames, draws the map and keeps the frame.
    TVendelBoard Frame(int updates, const std::string& picture = {}) {
        for (int i = 0; i < updates; ++i) {
            Screen().Update();
            if (i + 1 < updates) Scene.Draw();
        }
        Scene.Draw();
        TVendelBoard board;
        board.CopyFrom(Display().Board());
        if (!picture.empty())
            WriteFileAtomically(
                std::string(TAVREL_BINARY_DIR) + "/screen_" + picture + ".png",
                EncodePngRgb565(320, 240, {board.Pixels(), static_cast<std::size_t>(320 * 240)}));
        return board;
    }

    static int Differing(const TVendelBoard& a, const TVendelBoard& b) {
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        return n;
    }

    TLcfChipSetItem ChipSet;
    TLcfFieldScene Scene;
};

} // namespace tavrel::test
