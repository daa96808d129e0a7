// The demo's generated caves over many visits: whatever layout the generator makes, the party arrives on
// floor and can walk to every event of the cave (the ladder back included), with the dungeon tile set's
// passage flags; and each cave's file asks for the generator with its own tiles.
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoTiles.h"

#include <gtest/gtest.h>

#include <deque>

namespace tavrel {
namespace {

struct TArrival {
    int X = -1, Y = -1;
};

// Where the doors of the dungeon put the party in the cave.
TArrival ArrivalIn(const TDemoWorld& world, int cave) {
    for (const auto& map : world.Maps)
        for (const auto& ev : map.Events)
            for (const auto& line : ev.Pages.front().Script)
                if (line.Code == 10810 && line.ParamAt(0) == cave) return {line.ParamAt(1), line.ParamAt(2)};
    return {};
}

TEST(DemoCaves, EveryVisitLeavesEveryEventWithinReach) {
    TDEZEVEROVED root;
    FillDemoSystemTables(root);
    const TDemoWorld world = PlanDemoWorld();
    int caves = 0;
    for (const auto& map : world.Maps) {
        if (!map.Generator) continue;
        ++caves;
        const TArrival arrival = ArrivalIn(world, map.Id);
        ASSERT_GE(arrival.X, 0) << map.Name << " has no door";
        const auto& chips = root.ChipSets.GetById(map.ChipSet);
        std::vector<TGeneratorPoint> events;
        for (const auto& ev : map.Events)
            events.push_back({ev.X, ev.Y});
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message() << map.Name << " seed " << seed);
            TLcfMapLayer lower, upper;
            upper.FillTile = UpperFillTile;
            lower.ResizeLayer(map.Width, map.Height);
            upper.ResizeLayer(map.Width, map.Height);
            TRandom random(seed);
            GenerateLayer(upper, true, *map.Generator, NoLinkedKinds, {map.Id, events, nullptr, -1, -1},
                          random);
            GenerateLayer(lower, false, *map.Generator, NoLinkedKinds,
                          {map.Id, events, nullptr, arrival.X, arrival.Y}, random);
            auto walkable = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
                const int up = chips.UpperPassageOfTile(upper.TileAt(x, y));
                const int low = chips.LowerPassageOfTile(lower.TileAt(x, y));
                return ((up & 0x10) != 0 || (up & 15) == 15) && (low & 15) == 15;
            };
            ASSERT_TRUE(walkable(arrival.X, arrival.Y));
            std::vector<char> reached(static_cast<std::size_t>(map.Width * map.Height), 0);
            std::deque<std::pair<int, int>> queue{{arrival.X, arrival.Y}};
            reached[static_cast<std::size_t>(arrival.Y * map.Width + arrival.X)] = 1;
            while (!queue.empty()) {
                auto [x, y] = queue.front();
                queue.pop_front();
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (!walkable(nx, ny) || reached[static_cast<std::size_t>(ny * map.Width + nx)]) continue;
                    reached[static_cast<std::size_t>(ny * map.Width + nx)] = 1;
                    queue.emplace_back(nx, ny);
                }
            }
            for (const auto& ev : map.Events) {
                // An event is reached on its tile or, when it stands in the way, from beside it.
                bool ok = reached[static_cast<std::size_t>(ev.Y * map.Width + ev.X)] != 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = ev.X + dx, ny = ev.Y + dy;
                    ok = ok || (nx >= 0 && ny >= 0 && nx < map.Width && ny < map.Height &&
                                reached[static_cast<std::size_t>(ny * map.Width + nx)]);
                }
                EXPECT_TRUE(ok) << ev.Name << " at " << ev.X << "," << ev.Y;
            }
        }
        // The generator's tiles are the dungeon sheet's own cave tiles.
        EXPECT_EQ(map.Generator->Tiles[GeneratorTile::Floor], 5000 + CaveLower::RoughFloor);
        EXPECT_EQ(map.Generator->Tiles[GeneratorTile::Wall], 5000 + CaveLower::RockWall);
    }
    EXPECT_EQ(caves, 4) << "one cave for each layout mode";
}

} // namespace
} // namespace tavrel
