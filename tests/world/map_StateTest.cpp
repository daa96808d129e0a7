// The runtime map: display position on looping and plain maps, tile substitutions, the passage test
// with star, wall-edge and tile-event rules, event lookup, page choice and the teleport list.
#include <gtest/gtest.h>

#include <limits>

#include "data/LD_Database.h"
#include "data/LcfStream.h"
#include "party/LGD_System.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Teleport.h"

namespace tavrel {
namespace {

// Tests the runtime map's answers on a map held in memory, 20 by 15 tiles unless a test reshapes
// it. Tests write tiles into the map file and passage bits into the fixture's ChipSet, which the
// map reads through a pointer, then ask the map about positions, tiles, passage and events. Page
// choice and the teleport list are tested on event and table objects instead, with switches and
// variables set in the shared system object.
constexpr int AllWays = 0x0F;
constexpr int Star = 0x10;
constexpr int WallEdge = 0x20;

class MapState : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        System().Reset();
        test::ClearCurrentMap(20, 15);
        TLcfgMap& map = GameMap();
        ChipSet.LowerPassage.fill(AllWays);
        ChipSet.UpperPassage.fill(AllWays);
        map.TileSet = &ChipSet;
        PlayerCharacter().MapId = 1;
    }
    void TearDown() override {
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
    }

    static void Shape(int width, int height, int scroll) { test::ShapeMapFile(width, height, scroll); }

    // A runtime event on (x, y) shown as an upper-layer tile below the player.
    static TLcfgEventItem& TileEvent(int id, int x, int y, int tileIndex) {
        TLcfgEventItem& event = GameMap().Events.FindOrCreate(id);
        event.X = x;
        event.Y = y;
        event.Layer = 0;
        event.Through = 0;
        // With no graphic name, GraphicIndex is an upper tile index: 9 is reported as tile 10009.
        event.GraphicName.clear();
        event.GraphicIndex = tileIndex;
        return event;
    }

    TLcfChipSetItem ChipSet;
};

TEST_F(MapState, DisplayPositionWrapsOnLoopingMapsAndIsClampedOnOthers) {
    TLcfgMap& map = GameMap();
    Shape(30, 20, 3);
    map.SetDisplayX(-256);
    EXPECT_EQ(map.DisplayX(), 256 * 29);
    EXPECT_TRUE(map.ScrollRight(512));
    EXPECT_EQ(map.DisplayX(), 256);
    map.SetDisplayY(256 * 20 * 5 + 17);
    EXPECT_EQ(map.DisplayY(), 17);

    Shape(20, 15, 0);
    map.SetDisplayX(4000);
    EXPECT_EQ(map.DisplayX(), 0);
    EXPECT_FALSE(map.ScrollRight(64));
    Shape(40, 15, 0);
    map.SetDisplayX(1 << 20);
    EXPECT_EQ(map.DisplayX(), 256 * 40 - 5120);

    // Scrolls as large as an int, as a saved camera pan asks for, stop at the edges; with a saved weather
    // offset near the end of the int range the weather field still wraps.
    EXPECT_TRUE(map.ScrollLeft(std::numeric_limits<int>::max()));
    EXPECT_EQ(map.DisplayX(), 0);
    Screen().WeatherScrollX = std::numeric_limits<int>::min() + 3;
    EXPECT_TRUE(map.ScrollRight(std::numeric_limits<int>::max()));
    EXPECT_EQ(map.DisplayX(), 256 * 40 - 5120);
    EXPECT_GE(Screen().WeatherScrollX, 0);
    EXPECT_LT(Screen().WeatherScrollX, 5120);
    Shape(40, 30, 0);
    map.SetDisplayY(1000);
    EXPECT_TRUE(map.ScrollUp(std::numeric_limits<int>::min() + 1));
    EXPECT_EQ(map.DisplayY(), 256 * 30 - 3840);
}

TEST_F(MapState, WrappingUsesOneModuloWhateverTheDistance) {
    Shape(20, 15, 3);
    // 2000000001 % 20 is 1, so the wrapped column is 19. The outer modulo turns a remainder of 0
    // into column 0, not 20. Adding the width repeatedly would take about a hundred million steps.
    EXPECT_EQ(GameMap().WrapX(-2000000001), (20 - 2000000001 % 20) % 20);
    EXPECT_EQ(GameMap().WrapY(2000000000), 2000000000 % 15);
    EXPECT_TRUE(GameMap().InBounds(-5, 99));
    Shape(20, 15, 0);
    EXPECT_FALSE(GameMap().InBounds(20, 0));
    EXPECT_EQ(GameMap().WrapX(-1), -1);
}

TEST_F(MapState, ChangedTilesFollowEarlierSubstitutions) {
    TLcfgMap& map = GameMap();
    map.MapFile().LowerLayer.SetTileAt(3, 4, 5005);
    // Index 5 becomes 7, and the second change also catches tiles that already became 7, so 5005
    // ends as 5009.
    map.ChangeTile(0, 5, 7);
    map.ChangeTile(0, 7, 9);
    EXPECT_EQ(map.LowerTileAt(3, 4), 5009);
    map.MapFile().UpperLayer.SetTileAt(1, 1, 10143);
    map.ChangeTile(1, 143, 2);
    EXPECT_EQ(map.UpperTileAt(1, 1), 10002);
}

TEST_F(MapState, PassageFollowsUpperLowerStarAndWallEdgeRules) {
    TLcfgMap& map = GameMap();
    auto& file = map.MapFile();
    // Upper tile 1 lets only down and left through.
    ChipSet.UpperPassage[1] = 0x01 | 0x02;
    file.UpperLayer.SetTileAt(2, 2, 10001);
    EXPECT_TRUE(map.IsPassable(2, 2, 0, 0));
    EXPECT_FALSE(map.IsPassable(2, 2, 0, 3));
    EXPECT_TRUE(map.IsPassable(2, 2, 0, 4));
    // A star tile over a lower tile that is closed upward: the lower tile decides.
    ChipSet.UpperPassage[2] = AllWays | Star;
    file.UpperLayer.SetTileAt(5, 5, 10002);
    file.LowerLayer.SetTileAt(5, 5, 5000);
    // Lower tile 5000 + n has its passage bits at entry 18 + n, so tile 5000 uses entry 18, here
    // open only downward.
    ChipSet.LowerPassage[18] = 0x01;
    EXPECT_TRUE(map.IsPassable(5, 5, 0, 0));
    EXPECT_FALSE(map.IsPassable(5, 5, 0, 3));
    // A wall autotile of shape 20 under a star tile passes every way the upper tile allows.
    file.LowerLayer.SetTileAt(6, 6, 4000 + 20);
    file.UpperLayer.SetTileAt(6, 6, 10002);
    // Tiles 4000 to 4049 are the shapes of one autotile and share entry 6. No direction bit is set
    // in it, so only the wall-edge rule can let shape 20 pass.
    ChipSet.LowerPassage[6] = WallEdge;
    for (int d = 0; d <= 4; ++d)
        EXPECT_TRUE(map.IsPassable(6, 6, 0, d)) << d;
    // Shape 19 is not a passable wall edge.
    file.LowerLayer.SetTileAt(7, 7, 4000 + 19);
    file.UpperLayer.SetTileAt(7, 7, 10002);
    EXPECT_FALSE(map.IsPassable(7, 7, 0, 1));
    EXPECT_FALSE(map.IsPassable(7, 7, 0, 5));
}

TEST_F(MapState, BelowLayerTileEventsCountAsTheUpperTile) {
    TLcfgMap& map = GameMap();
    ChipSet.UpperPassage[9] = 0x01 | 0x02 | 0x04; // no upward bit
    TLcfgEventItem& event = TileEvent(3, 4, 4, 9);
    EXPECT_EQ(map.TileEventAt(4, 4, 0), 10009);
    EXPECT_FALSE(map.IsPassable(4, 4, 0, 3));
    EXPECT_TRUE(map.IsPassable(4, 4, 3, 3)) << "the event itself is not in its own way";
    // An event that can be walked through no longer counts as the tile, so the map's own open
    // upper tile decides.
    event.Through = 1;
    EXPECT_TRUE(map.IsPassable(4, 4, 0, 3));
}

TEST_F(MapState, EventLookupPrefersTheLaterEventAndCharactersListThePlayerAfterEvents) {
    TLcfgMap& map = GameMap();
    TileEvent(2, 8, 8, 0);
    TileEvent(5, 8, 8, 0);
    EXPECT_EQ(map.EventIdAt(8, 8), 5);
    EXPECT_EQ(map.EventIdAt(9, 8), 0);
    // The two events fill places 0 and 1, so the player is at 2. More characters may follow, hence
    // the lower bound.
    ASSERT_GE(map.CharacterCount(), 3);
    EXPECT_EQ(&map.CharacterAt(2), &PlayerCharacter());
}

TEST_F(MapState, TheHighestPageWhoseConditionsHoldIsShown) {
    TLcfEventItem source;
    source.SetId(1);
    source.EventPages.Clear();
    for (int id = 1; id <= 3; ++id) {
        TLcfEventPageItem& page = source.EventPages.FindOrCreate(id);
        page.PageGraphic = "Page" + std::to_string(id);
    }
    source.EventPages.FindOrCreate(2).PageCondition.ConditionFlags = ConditionOnSwitchA;
    source.EventPages.FindOrCreate(2).PageCondition.ConditionSwitchA = 4;
    // This reference is used again below, and must not be used once the pages are cleared.
    TLcfEventCondition& third = source.EventPages.FindOrCreate(3).PageCondition;
    third.ConditionFlags = ConditionOnVariable;
    third.ConditionVariable = 2;
    third.ConditionValue = 10;
    third.ConditionCompare = 1; // at least

    TLcfgEventItem event;
    event.SetupFromSource(1, source);
    // Pages 2 and 3 fail their conditions here, and page 1, which has none, is the fallback.
    EXPECT_EQ(event.PageIndex(), 1);
    System().SetSwitch(4, true);
    event.SelectPage();
    EXPECT_EQ(event.PageIndex(), 2);
    EXPECT_EQ(event.GraphicName, "Page2");
    System().SetVariable(2, 10);
    event.SelectPage();
    EXPECT_EQ(event.PageIndex(), 3);

    // An operator beyond the table always holds.
    third.ConditionCompare = 9;
    // Under the earlier comparison -50 would fail against 10 and page 2 would show, so page 3
    // comes from the changed operator.
    System().SetVariable(2, -50);
    event.SelectPage();
    EXPECT_EQ(event.PageIndex(), 3);

    source.EventPages.Clear();
    // The event reads its source again without a new setup, so source must outlive it.
    event.SelectPage();
    EXPECT_EQ(event.PageIndex(), 0);
    EXPECT_TRUE(event.Through) << "a page-less event neither blocks nor is drawn";
}

TEST_F(MapState, TeleportListAlwaysHoldsTheEscapeRecord) {
    TLcfgTeleport& table = TeleportTable();
    table.Clear();
    ASSERT_EQ(table.Count(), 1);
    table.SetTarget(4, 2, 3, true, 7);
    TLcfWriter out;
    table.Write(out);
    // A list written without record 0 (as older saves may have it) gains an empty one on reading.
    TLcfgTeleport other;
    other.RemoveTarget(0);
    EXPECT_EQ(other.Count(), 0);
    TLcfWriter plain;
    other.SetTarget(4, 2, 3, true, 7);
    other.RemoveTarget(0);
    other.Write(plain);
    TLcfReader in(plain.Bytes());
    table.Read(in);
    // One record is the target 4 that was read, the other the added record 0.
    EXPECT_EQ(table.Count(), 2);
    EXPECT_NE(table.FindById(0), nullptr);
    EXPECT_EQ(table.TargetById(4).TargetSwitch, 7);
    EXPECT_THROW(table.TargetById(9), EAssertionFailure);
}

} // namespace
} // namespace tavrel
