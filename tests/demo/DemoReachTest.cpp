// Every event of the demo's maps can be reached on foot from where the party arrives on that map, with
// the passage flags of the demo's tile sets: no door walled in, no person out of reach.
#include "data/map/CommandCodes.h"
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoMapPlan.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace tavrel {
namespace {

// A map id with a tile position on that map, counted from 0.
struct TSpot {
    int Map, X, Y;
};

// Where transfers put the party, and the new game's start.
std::vector<TSpot> Arrivals(const TDemoWorld& world) {
    // The new game's start comes first, so the party's first map has an arrival even if no
    // transfer leads to it.
    std::vector<TSpot> spots = {{world.Party.Map, world.Party.X, world.Party.Y}};
    // Transfers on all pages count, whether or not their event can be reached; that is judged when
    // its own map is walked. Repeated spots do no harm.
    for (const auto& map : world.Maps)
        for (const auto& ev : map.Events)
            for (const auto& page : ev.Pages)
                for (const auto& line : page.Script)
                    if (line.Code == Cmd::TransferPlayer)
                        spots.push_back({line.ParamAt(0), line.ParamAt(1), line.ParamAt(2)});
    return spots;
}

TEST(DemoReach, EveryEventCanBeReachedFromWhereThePartyArrives) {
    TDEZEVEROVED root;
    // The passage flags come straight from the generator's tables, so this test needs no written
    // game folder.
    FillDemoSystemTables(root);
    const TDemoWorld world = PlanDemoWorld();
    const auto arrivals = Arrivals(world);
    for (const auto& map : world.Maps) {
        const auto& chips = root.ChipSets.GetById(map.ChipSet);
        // Only the first page decides, so every event needs at least one. An event blocks its tile
        // when it is on layer 1 and its trigger is not 3.
        auto blockedByEvent = [&](int x, int y) {
            for (const auto& ev : map.Events)
                if (ev.X == x && ev.Y == y && ev.Pages.front().Layer == 1 && ev.Pages.front().Trigger != 3)
                    return true;
            return false;
        };
        // Bounds come first because the tile lookups need a position on the map. The upper tile
        // passes with 0x10 or with all four low bits, so 0x10 and 0x0F pass but 0x07 does not. The
        // lower tile always needs all four, and a partly open one counts as closed.
        auto walkable = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
            const int upper = chips.UpperPassageOfTile(map.UpperAt(x, y));
            const int lower = chips.LowerPassageOfTile(map.LowerAt(x, y));
            const bool upperLets = (upper & 0x10) != 0 || (upper & 15) == 15;
            return upperLets && (lower & 15) == 15 && !blockedByEvent(x, y);
        };
        std::vector<char> reached(static_cast<std::size_t>(map.Width * map.Height), 0);
        std::deque<std::pair<int, int>> queue;
        for (const auto& spot : arrivals)
            if (spot.Map == map.Id) {
                EXPECT_TRUE(walkable(spot.X, spot.Y)) << map.Name << " arrival " << spot.X << "," << spot.Y;
                queue.emplace_back(spot.X, spot.Y);
                reached[static_cast<std::size_t>(spot.Y * map.Width + spot.X)] = 1;
            }
        ASSERT_FALSE(queue.empty()) << map.Name << " has no way in";
        // A breadth-first walk from all arrivals at once. Tiles are marked when queued, not when
        // taken out, so a neighbour is not queued twice. Testing walkable first keeps the index
        // valid: from x = 0 the step to -1 is refused before reached is read.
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
        // Unlike reached itself, this may be asked about positions off the map, which the
        // neighbour checks below produce at the edges.
        auto at = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < map.Width && y < map.Height &&
                   reached[static_cast<std::size_t>(y * map.Width + x)];
        };
        auto counter = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < map.Width && y < map.Height &&
                   (chips.UpperPassageOfTile(map.UpperAt(x, y)) & 0x40) != 0;
        };
        for (const auto& ev : map.Events) {
            if (ev.Pages.front().Trigger == 3) continue;
            bool ok = at(ev.X, ev.Y);
            // A blocking event's own tile is not walked onto, so a reached neighbour will do. With
            // a counter at (5, 6), an event at (5, 5) also passes when (5, 7) is reached.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                ok = ok || at(ev.X + dx, ev.Y + dy);
                // Across a counter, one tile further.
                ok = ok || (counter(ev.X + dx, ev.Y + dy) && at(ev.X + 2 * dx, ev.Y + 2 * dy));
            }
            EXPECT_TRUE(ok) << map.Name << ": " << ev.Name << " at " << ev.X << "," << ev.Y;
        }
        // The party boards a vehicle from a tile beside it.
        for (const TDemoStart* vehicle : {&world.Boat, &world.Ship, &world.Airship}) {
            if (vehicle->Map != map.Id) continue;
            // The vehicle's own tile is not consulted, so it need not be walkable.
            bool ok = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                ok = ok || at(vehicle->X + dx, vehicle->Y + dy);
            EXPECT_TRUE(ok) << map.Name << ": vehicle at " << vehicle->X << "," << vehicle->Y;
        }
    }
}

} // namespace
} // namespace tavrel
