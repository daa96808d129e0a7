// The map scene: the two tile passes around the characters, the formation a terrain picks for a battle,
// and transfers, including the doors that lead somewhere before event scripts run.
#include "platform/GameServices.h"
#include "script/FieldScriptsWiring.h"
#include "world/FieldScripts.h"
#include <gtest/gtest.h>

#include <vector>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/Random.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

constexpr int Star = 0x10;

class FieldScene : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        test::LaySampleField(ChipSet, 40, 30, "FieldTestTiles");
        // Vehicles another test parked are on no map of these tests.
        for (int k = 1; k <= 3; ++k) {
            Vehicle(k).Reset();
            Vehicle(k).MapId = 99;
        }
        Scene.Create();
        Scene.Entered = 1;
    }
    void TearDown() override {
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
        Display().Board().SetBrightness(100);
    }

    TLcfChipSetItem ChipSet;
    TLcfFieldScene Scene;
};

TEST_F(FieldScene, TilePassesDrawWhatSingleTilesWouldAtAnyPixelOffset) {
    TLcfgMap& map = GameMap();
    // Every third upper tile and every fifth lower tile lies above the characters.
    for (std::size_t i = 0; i < ChipSet.UpperPassage.size(); i += 3)
        ChipSet.UpperPassage[i] |= Star;
    for (std::size_t i = 0; i < ChipSet.LowerPassage.size(); i += 5)
        ChipSet.LowerPassage[i] |= Star;
    // Positions count 256 units to a tile and 16 to a pixel. The middle case is 3 tiles and 5
    // pixels across, 2 tiles and 11 pixels down; the last is the furthest a 20 by 15 tile screen
    // can go on this map.
    for (auto [dx, dy] : {std::pair{0, 0}, {256 * 3 + 16 * 5, 256 * 2 + 16 * 11}, {256 * 20, 256 * 15}}) {
        // The player stands off screen, so only tiles are drawn.
        PlayerCharacter().X = dx < 256 * 10 ? 39 : 0;
        // At 0 and 848 the view reaches column 23 at most, so the corner 39, 29 is hidden. At 5120
        // it begins at column 20, which hides 0, 0 instead.
        PlayerCharacter().Y = dx < 256 * 10 ? 29 : 0;
        map.SetDisplayX(dx);
        map.SetDisplayY(dy);
        Scene.Draw();
        const TVendelBoard& drawn = Display().Board();

        TVendelBoard expected;
        expected.SetBrightness(drawn.Brightness());
        // The position is read back from the map, so a clamped value would apply to both boards.
        // For 848 this gives column 848 / 256 = 3 and pixel 848 / 16 % 16 = 5.
        const int firstColumn = map.DisplayX() / 256, firstRow = map.DisplayY() / 256;
        const int px = (map.DisplayX() / 16) % 16, py = (map.DisplayY() / 16) % 16;
        for (bool starPass : {false, true})
            for (int row = -1; row <= 15; ++row)
                for (int column = -1; column <= 20; ++column) {
                    // The ranges go past the 20 by 15 tile screen because a pixel offset uncovers
                    // part of one more tile: at offset 5, column 20 starts at x = 315.
                    const int lower = map.LowerTileAt(firstColumn + column, firstRow + row);
                    const int upper = map.UpperTileAt(firstColumn + column, firstRow + row);
                    if (lower < 0) continue;
                    const int sx = 16 * column - px, sy = 16 * row - py;
                    const int counter = System().GlobalFrameCount;
                    // Each layer picks its pass by its own flag, so a starred lower tile is drawn
                    // after an unstarred upper tile of the same cell.
                    if (((map.LowerPassageOfTile(lower) & Star) != 0) == starPass)
                        map.Tiles().DrawLayerTile(expected, sx, counter, lower, 16, sy);
                    if (((map.UpperPassageOfTile(upper) & Star) != 0) == starPass)
                        map.Tiles().DrawLayerTile(expected, sx, counter, upper, 16, sy);
                }
        // Differences are counted so that a bad frame gives one failure, not up to 76800.
        int differing = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                differing += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "display " << dx << ", " << dy;
        // The sample's ground is opaque everywhere: an empty upper tile must not blacken it.
        int black = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                black += drawn.Pixel(x, y) == 0 ? 1 : 0;
        EXPECT_EQ(black, 0) << "display " << dx << ", " << dy;
    }
}

// The chances are only 0 or 100, so the expected formation doesn't depend on a random roll.
TEST_F(FieldScene, TerrainPicksTheFirstAllowedFormationWhoseChanceComesUp) {
    TLcfGroundItem& terrain = Database().Terrains.FindOrCreate(1);
    struct TCase {
        // Bit n allows formation n + 1: 0x02 allows only the second, 0x08 only the fourth.
        int Flags;
        int Chances[4];
        int TerrainId;
        int Formation;
    };
    const TCase cases[] = {
        {0x00, {100, 100, 100, 100}, 1, 0},  // nothing allowed
        {0x02, {100, 100, 100, 100}, 1, 2},  // only the second allowed
        {0x03, {0, 100, 100, 100}, 1, 2},    // the first allowed but never comes up
        {0x0F, {100, 100, 100, 100}, 1, 1},  // the first that comes up wins
        {0x08, {0, 0, 0, 100}, 1, 4},        //
        {0x0F, {100, 100, 100, 100}, 0, 0},  // terrain 0 always fights normally
        {0x0F, {100, 100, 100, 100}, 99, 0}, // an unknown terrain too
    };
    for (const TCase& c : cases) {
        terrain.SpecialBattleFlags = c.Flags;
        terrain.SpecialBattleChance1 = c.Chances[0];
        terrain.SpecialBattleChance2 = c.Chances[1];
        terrain.SpecialBattleChance3 = c.Chances[2];
        terrain.SpecialBattleChance4 = c.Chances[3];
        EXPECT_EQ(FormationForTerrain(c.TerrainId), c.Formation) << "flags " << c.Flags;
    }
    Database().Terrains.Clear();
}

TEST_F(FieldScene, AStartedDoorCarriesOutItsTransferAtTheEndOfTheFrame) {
    TLcfEventItem& source = GameMap().MapFile().MapEvents.FindOrCreate(1);
    source.EventX = 4;
    source.EventY = 4;
    TLcfEventPageItem& page = source.EventPages.FindOrCreate(1);
    page.PageTrigger = 1;
    page.Script.Clear();
    TLcfEventScriptLine sound;
    sound.Code = Cmd::PlaySound;
    page.Script.AppendLine(sound);
    TLcfEventScriptLine transfer;
    transfer.Code = Cmd::TransferPlayer;
    transfer.Params = {1, 7, 9, 3};
    page.Script.AppendLine(transfer);
    page.Script.AppendLine(TLcfEventScriptLine{});
    TLcfgEventItem& door = GameMap().Events.FindOrCreate(1);
    door.SetupFromSource(1, source);
    // The interpreter runs the door's script.
    WireFieldScripts();
    ASSERT_TRUE(door.PageHasScript());

    // A dark screen: the transfer runs no transition and the screen stays dark for a later command.
    Display().Board().SetBrightness(0);
    TLcfgParty& player = PlayerCharacter();
    player.X = 4;
    player.Y = 4;
    player.MoveDirection = player.Facing = 0;
    door.Start();
    Scene.Update();
    EXPECT_FALSE(door.Started);
    EXPECT_FALSE(Scene.TransferPending);
    EXPECT_EQ(player.X, 7);
    EXPECT_EQ(player.Y, 9);
    EXPECT_EQ(player.MoveDirection, 2) << "direction 3 of a transfer is down";
    EXPECT_EQ(player.Facing, 2);
    EXPECT_EQ(Display().Board().Brightness(), 0);
    Services().Scripts = nullptr;
}

// The first DoTransfer must leave both the request and the player as they are. Once Leaving is
// cleared, the same request goes through without being made again.
TEST_F(FieldScene, NoTransferWhileThePlayerIsLeavingAVehicle) {
    TLcfgParty& player = PlayerCharacter();
    player.X = 2;
    player.Y = 2;
    player.Leaving = 1;
    Scene.RequestTransfer(1, 8, 8, 0);
    Scene.DoTransfer();
    EXPECT_TRUE(Scene.TransferPending);
    EXPECT_EQ(player.X, 2);
    player.Leaving = 0;
    Display().Board().SetBrightness(0);
    Scene.DoTransfer();
    EXPECT_FALSE(Scene.TransferPending);
    EXPECT_EQ(player.X, 8);
}

} // namespace
} // namespace tavrel
