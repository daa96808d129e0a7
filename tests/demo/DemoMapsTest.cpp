// The demo's maps: every tile id is one the sheets draw, events stand on the map, and each map is drawn
// into a picture in the build folder for a person to look at.
#include "DemoGameFolder.h"
#include "DemoSnapshot.h"

#include "demo/generator/DemoTiles.h"
#include "demo/generator/MapBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrel {
namespace {

TEST(DemoMaps, ShapesFollowTheNeighbours) {
    struct TCase {
        bool n, s, w, e, nw, ne, sw, se;
        int shape;
    };
    const TCase cases[] = {
        {true, true, true, true, true, true, true, true, 0},        // surrounded
        {true, true, true, true, false, true, true, true, 1},       // inner corner top-left
        {true, true, true, true, false, false, false, false, 15},   // four inner corners
        {true, true, false, true, true, false, true, true, 17},     // open left, inner corner top-right
        {false, true, true, true, true, true, true, false, 21},     // open top, inner corner bottom-right
        {true, true, false, false, true, true, true, true, 32},     // a vertical strip
        {false, false, true, true, true, true, true, true, 33},     // a horizontal strip
        {false, true, false, true, false, false, false, false, 35}, // top-left corner, inner bottom-right
        {false, false, false, true, true, true, true, true, 43},    // end open to the right
        {false, false, false, false, true, true, true, true, 46},   // alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutotileShape(c.n, c.s, c.w, c.e, c.nw, c.ne, c.sw, c.se), c.shape) << c.shape;
}

TEST(DemoMaps, LayersHoldOnlyTilesTheSheetsDraw) {
    const TDemoWorld world = PlanDemoWorld();
    ASSERT_GE(world.Maps.size(), 3u);
    for (const auto& map : world.Maps) {
        // The screen shows 20 by 15 tiles; the camera is kept within the map, so no map is smaller.
        EXPECT_GE(map.Width, 20) << map.Name;
        EXPECT_GE(map.Height, 15) << map.Name;
        ASSERT_EQ(map.Lower.size(), static_cast<std::size_t>(map.Width * map.Height));
        ASSERT_EQ(map.Upper.size(), map.Lower.size());
        const int lowerCount = map.ChipSet == 1 ? int{TownLower::Count} : int{CaveLower::Count};
        const int upperCount = map.ChipSet == 1 ? int{TownUpper::Count} : int{CaveUpper::Count};
        for (std::size_t i = 0; i < map.Lower.size(); ++i) {
            const int id = map.Lower[i], up = map.Upper[i];
            const bool drawn = id < 3000   ? id % 1000 < 47 && id / 1000 <= 1
                               : id < 3150 ? true
                               : id < 4600 ? id % 50 < 47
                                           : id >= 5000 && id < 5000 + lowerCount;
            EXPECT_TRUE(drawn) << map.Name << " lower tile " << id << " at " << i;
            EXPECT_TRUE(up >= 10000 && up < 10000 + upperCount) << map.Name << " upper tile " << up;
        }
        for (const auto& ev : map.Events) {
            EXPECT_TRUE(ev.X >= 0 && ev.Y >= 0 && ev.X < map.Width && ev.Y < map.Height) << ev.Name;
            EXPECT_FALSE(ev.Pages.empty()) << ev.Name;
        }
    }
}

// The pictures land in the build folder (demo-shots/) so a person can look at them.
TEST(DemoMaps, EachMapDrawsWithTheGameGraphics) {
    const TDemoWorld world = PlanDemoWorld();
    const std::string shots = std::string(TAVREL_BINARY_DIR) + "/demo-shots";
    for (const auto& map : world.Maps) {
        const TVendelBoard board = DrawDemoMap(GeneratedDemoGame(), world, map, 30);
        std::size_t colours = 0;
        std::vector<bool> seen(65536, false);
        for (int i = 0; i < board.Width() * board.Height(); ++i)
            if (!seen[board.Pixels()[i]]) seen[board.Pixels()[i]] = true, ++colours;
        EXPECT_GT(colours, 20u) << map.Name;
        WriteBoardPng(board, shots + "/" + map.Name + ".png");
    }
}

} // namespace
} // namespace tavrel
