// The tile index on its own: after any mix of filings and removals, each tile lists exactly the slots
// filed under it, in ascending order, whatever the coordinates (crowded tiles, far and negative ones).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "world/CharacterIndex.h"

namespace tavrel {
namespace {

std::vector<int> Walk(const TCharacterIndex& index, int x, int y) {
    std::vector<int> slots;
    for (int s = index.First(x, y); s != TCharacterIndex::None; s = index.Next(s))
        slots.push_back(s);
    return slots;
}

TEST(CharacterIndex, TilesListTheirSlotsInOrderThroughAnyFilingsAndRemovals) {
    struct TRange {
        const char* What;
        int Low, High;
    };
    // Few tiles (long chains, many buckets freed and reused) and far-flung ones from saved positions.
    for (const TRange range : {TRange{"crowded", 0, 3}, TRange{"spread", -2000000000, 2000000000}}) {
        constexpr int Slots = 97;
        TCharacterIndex index;
        index.Reset(Slots);
        std::map<int, std::pair<int, int>> model; // slot -> tile
        std::mt19937 random(11);
        std::uniform_int_distribution<int> coordinate(range.Low, range.High), slotOf(0, Slots - 1), op(0, 9);
        std::vector<std::pair<int, int>> seen;
        for (int step = 0; step < 4000; ++step) {
            const int slot = slotOf(random);
            if (op(random) == 0) {
                index.Unfile(slot);
                model.erase(slot);
            } else {
                // Now and then back onto a tile used before, so buckets are found again after removals.
                const bool again = !seen.empty() && op(random) < 3;
                const auto tile = again ? seen[static_cast<std::size_t>(slotOf(random)) % seen.size()]
                                        : std::pair{coordinate(random), coordinate(random)};
                index.File(slot, tile.first, tile.second);
                model[slot] = tile;
                seen.push_back(tile);
            }
            if (step % 40 != 0) continue;
            std::map<std::pair<int, int>, std::vector<int>> expected;
            for (const auto& [s, tile] : model)
                expected[tile].push_back(s);
            for (const auto& [tile, slots] : expected)
                ASSERT_EQ(Walk(index, tile.first, tile.second), slots) << range.What << " step " << step;
            for (int s = 0; s < Slots; ++s)
                ASSERT_EQ(index.IsFiled(s), model.count(s) == 1) << range.What << " step " << step;
        }
        for (const auto& [s, tile] : model)
            index.Unfile(s);
        for (const auto& tile : seen)
            EXPECT_TRUE(Walk(index, tile.first, tile.second).empty()) << range.What;
    }
}

} // namespace
} // namespace tavrel
