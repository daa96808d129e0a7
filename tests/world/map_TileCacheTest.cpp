// The map scene's kept tiles: after every kind of change a frame may bring (scrolling, animation, tile
// substitution, another tile set or sheet, brightness, tone, shake, translucent tiles, other board sizes,
// looping and small maps), the frame drawn from the kept tiles equals the frame cleared and drawn afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gfx/GeneratedSheets.h"
#include "gfx/LcfChipSetGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "tests/world/SampleField.h"
#include "world/FieldServices.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

// Draws the same map with two scenes, one that may reuse tiles from its earlier frames and one
// with that turned off, and requires equal pixels. Both read the shared map, tile graphics,
// display board and frame counter, and the fixture's own shake and tone values. A test makes a
// change, then ExpectFrameAsFresh draws both scenes and advances the counter. Changes build up
// from step to step, because the reusing scene can only go wrong through what it kept from before.
constexpr int Star = 0x10;
constexpr const char* Walkers = "CacheWalkers";
constexpr int BlankLower = 5007;

// Shake and tone as a test sets them; the rest as the defaults.
class TScreenServices : public IFieldServices {
public:
    int Shake[2] = {0, 0};
    int Tone[4] = {100, 100, 100, 100};
    int ShakeX() override { return Shake[0]; }
    int ShakeY() override { return Shake[1]; }
    void ScreenTone(int& red, int& green, int& blue, int& saturation) override {
        red = Tone[0];
        green = Tone[1];
        blue = Tone[2];
        saturation = Tone[3];
    }
};

// The sample sheet with lower tile 7 blank, so the cleared board shows through it.
TVendelBitmap SheetWithBlankTile() {
    TVendelBitmap bitmap = GenerateChipSetPicture();
    const int k = BlankLower - 5000;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.Row(TLcfChipSetGraphic::LowerTileY(k) + y)[TLcfChipSetGraphic::LowerTileX(k) + x] = 0;
    return bitmap;
}

class TileCache : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        Services().Field = &Screen;
        System().Reset();
        GameMap().Tiles().LoadChipSetBitmap("CacheTiles", SheetWithBlankTile());
        GameMap().Tiles().SetChipSet(TChipSetLook{"CacheTiles", 0, 0});
        GameMap().Sprites().AddCharSetBitmap(Walkers, GenerateCharSetPicture());
        ChipSet.LowerPassage.fill(0x0F);
        ChipSet.UpperPassage.fill(0x0F);
        // The fence above the characters, and one lower tile.
        ChipSet.UpperPassage[3] |= Star;
        ChipSet.LowerPassage[18 + 6] |= Star;
        MakeMap(40, 30, 0);
        Fresh.CachesTiles = false;
        for (TLcfFieldScene* scene : {&Fresh, &Kept}) {
            scene->Create();
            scene->Entered = 1;
        }
    }
    void TearDown() override {
        TLcfgMap& map = GameMap();
        map.TileSet = nullptr;
        map.Events.Clear();
        map.MapFile().MapEvents.Clear();
        map.Tiles().SetTileTransparency(0);
        Display().Board().SetSize(320, 240);
        Display().Board().SetBrightness(100);
        WireFieldWorld();
    }

    // The sample map with a patch of blank lower tiles under the trees of the top edge.
    void MakeMap(int width, int height, int scrollKind) {
        TLcfMap& file = test::ClearCurrentMap(width, height, scrollKind);
        TLcfgMap& map = GameMap();
        // Small maps take the corner of a full-sized sample (the pond and the animated tiles).
        const TSampleMap sample = GenerateSampleMap(std::max(width, 20), std::max(height, 15));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(y * sample.Width + x);
                const bool blank = x >= 18 && x < 23 && y < 3;
                file.LowerLayer.SetTileAt(x, y,
                                          static_cast<std::uint16_t>(blank ? BlankLower : sample.Lower[i]));
                file.UpperLayer.SetTileAt(x, y, static_cast<std::uint16_t>(sample.Upper[i]));
            }
        map.TileSet = &ChipSet;
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.SetPosition(1, std::min(6, width - 1), std::min(5, height - 1));
        player.GraphicName = Walkers;
        for (int kind = VehicleBoat; kind <= VehicleAirship; ++kind)
            Vehicle(kind).SetPosition(2, 0, 0);
    }

    // One frame from the kept tiles, drawn over a board full of leftovers, against the same frame drawn
    // afresh; then the clock moves on by one frame.
    void ExpectFrameAsFresh(const std::string& what) {
        TVendelBoard& board = Display().Board();
        const std::size_t size = static_cast<std::size_t>(board.Width()) * board.Height();
        // Scattered values make a pixel that Kept fails to write show up as a difference, where a
        // cleared board could hide it.
        for (std::size_t i = 0; i < size; ++i)
            board.Pixels()[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
        // Kept draws first, so that it meets the leftovers. Its pixels are copied because Fresh
        // then draws on the same board.
        Kept.Draw();
        const std::vector<std::uint16_t> kept(board.Pixels(), board.Pixels() + size);
        Fresh.Draw();
        for (std::size_t i = 0; i < size; ++i)
            if (kept[i] != board.Pixels()[i]) {
                // The index is turned back into a position: on a board 320 wide, 650 is (10, 2).
                // Only the first difference is reported.
                ADD_FAILURE() << what << ": first difference at (" << i % board.Width() << ", "
                              << i / board.Width() << ") display " << GameMap().DisplayX() << ", "
                              << GameMap().DisplayY() << " frame " << System().GlobalFrameCount;
                break;
            }
        // Advanced only after both draws, so the two scenes see the same animation frame.
        ++System().GlobalFrameCount;
    }

    TScreenServices Screen;
    TLcfChipSetItem ChipSet;
    // Separate scenes, so that the one keeping tiles sees only its own frames.
    TLcfFieldScene Fresh;
    TLcfFieldScene Kept;
};

// The steps share one running state: a step starts from the position, sheet, tone and passage
// flags the earlier ones left. Moving or removing a step changes what the later ones test.
TEST_F(TileCache, EveryChangeOfAFrameDrawsAsAFreshFrame) {
    TLcfgMap& map = GameMap();
    TVendelBitmap otherSheet = SheetWithBlankTile();
    otherSheet.Palette[1] = {250, 10, 10, 0};
    // Flips the two low bits of every seventh pixel, for example 5 to 6, so the sheets differ in
    // pixels as well as in palette.
    for (std::size_t i = 0; i < otherSheet.Pixels.size(); i += 7)
        otherSheet.Pixels[i] = static_cast<std::uint8_t>(otherSheet.Pixels[i] ^ 3);
    struct TStep {
        const char* Name;
        std::function<void()> Change;
    };
    const std::vector<TStep> steps{
        {"first frame", [] {}},
        {"one pixel right", [&] { map.ScrollRight(16); }},
        {"seven pixels down", [&] { map.ScrollDown(7 * 16); }},
        {"one tile left", [&] { map.ScrollLeft(256); }},
        {"three tiles and five pixels right and down",
         [&] {
             // Whole tiles plus a part of one: 848 units are 3 tiles and 5 pixels, so both the
             // columns in view and the pixel offset change.
             map.ScrollRight(3 * 256 + 5 * 16);
             map.ScrollDown(3 * 256 + 5 * 16);
         }},
        {"nine pixels up and left",
         [&] {
             map.ScrollUp(9 * 16);
             map.ScrollLeft(9 * 16);
         }},
        {"twenty tiles right, past everything kept", [&] { map.ScrollRight(20 * 256); }},
        {"back over the pond and the animated tiles",
         [&] {
             map.SetDisplayX(16);
             map.SetDisplayY(0);
         }},
        {"water's next frame", [] { System().GlobalFrameCount += 24; }},
        {"animated tiles' next frame", [] { System().GlobalFrameCount += 6; }},
        {"faster water of another tile set",
         [&] {
             // The sheet name stays the same and only the other two values change, so comparing
             // names alone would miss this step.
             map.Tiles().SetChipSet(TChipSetLook{"CacheTiles", 1, 1});
             System().GlobalFrameCount += 12;
         }},
        {"a lower tile substituted", [&] { map.ChangeTile(0, 0, 6); }},
        {"an upper tile substituted", [&] { map.ChangeTile(1, 1, 3); }},
        {"a tile of the layer rewritten",
         [&] { map.MapFile().LowerLayer.SetTileAt(3, 8, 4000 + 50 * 2 + 7); }},
        {"rocks now above the characters", [&] { ChipSet.UpperPassage[2] |= Star; }},
        {"another sheet picture", [&] { map.Tiles().LoadChipSetBitmap("OtherTiles", otherSheet); }},
        {"the first sheet again", [&] { map.Tiles().LoadChipSetBitmap("CacheTiles", SheetWithBlankTile()); }},
        {"the blank tiles in view", [&] { map.SetDisplayX(17 * 256 + 48); }},
        {"darker board", [] { Display().Board().SetBrightness(40); }},
        {"brighter board", [] { Display().Board().SetBrightness(170); }},
        {"screen tone",
         [&] {
             // Brightness goes back to 100 so that this step shows the tone alone. The tone itself
             // is not reset and stays on for the steps that follow.
             Display().Board().SetBrightness(100);
             Screen.Tone[0] = 150;
             Screen.Tone[3] = 20;
         }},
        {"shaken sideways", [&] { Screen.Shake[0] = 5; }},
        {"shaken up", [&] { Screen.Shake[1] = -3; }},
        {"still", [&] { Screen.Shake[0] = Screen.Shake[1] = 0; }},
        {"translucent tiles", [&] { map.Tiles().SetTileTransparency(3); }},
        {"opaque tiles", [&] { map.Tiles().SetTileTransparency(0); }},
        {"a bigger board than the tiles cover", [] { Display().Board().SetSize(400, 300); }},
        {"a smaller board", [] { Display().Board().SetSize(150, 100); }},
        {"the usual board", [] { Display().Board().SetSize(320, 240); }},
    };
    for (const TStep& step : steps) {
        step.Change();
        // The frame of the change and a following one, which draws from what the first kept.
        ExpectFrameAsFresh(step.Name);
        ExpectFrameAsFresh(std::string(step.Name) + ", next frame");
    }
}

TEST_F(TileCache, LoopingAndSmallMapsScrollAsFreshFrames) {
    struct TCase {
        const char* Name;
        int Width, Height, ScrollKind;
    };
    const TCase cases[] = {
        {"looping both ways", 40, 30, 3},
        {"looping sideways", 30, 20, 2},
        {"looping up and down", 25, 40, 1},
        {"looping, narrower than the screen", 7, 5, 3},
        {"not looping, smaller than the screen", 12, 8, 0},
    };
    for (const TCase& c : cases) {
        MakeMap(c.Width, c.Height, c.ScrollKind);
        TLcfgMap& map = GameMap();
        // Starts 2 tiles and 3 pixels before the right end, and below 2 tiles and 5 pixels before
        // the bottom. At width 40 that is 10240 - 560 = 9680, or column 37, pixel 13. On an axis
        // that does not loop, the position is clamped instead.
        map.SetDisplayX(256 * c.Width - 256 * 2 - 3 * 16);
        map.SetDisplayY(256 * c.Height - 256 * 2 - 5 * 16);
        const std::string name = c.Name;
        ExpectFrameAsFresh(name + ", before the seam");
        // Over the seam and back, by pixels and by tiles, on both axes.
        for (int i = 0; i < 6; ++i) {
            // The seam is 35 pixels away, so the fifth step of 7 lands exactly on it and the sixth
            // goes past. Downward it is 37 pixels away and the fourth step of 11 crosses it.
            map.ScrollRight(7 * 16);
            map.ScrollDown(11 * 16);
            ExpectFrameAsFresh(name + ", right and down by pixels");
        }
        for (int i = 0; i < 4; ++i) {
            // Goes back in larger moves, whole tiles sideways and 2 tiles and 1 pixel upward, with
            // a comparison after each axis.
            map.ScrollLeft(3 * 256);
            ExpectFrameAsFresh(name + ", left by tiles");
            map.ScrollUp(2 * 256 + 16);
            ExpectFrameAsFresh(name + ", up by tiles");
        }
        Screen.Shake[0] = -7;
        ExpectFrameAsFresh(name + ", shaken");
        // Screen is shared by the cases, so a shake left on would carry over into the next map.
        Screen.Shake[0] = 0;
    }
}

} // namespace
} // namespace tavrel
