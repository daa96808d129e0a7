// The shop, the name entry and the debug scene on the demo game, by keyboard: two potions bought and a
// sword sold at the town's store (the gold and items in the dumped state), the leader renamed by the inn's
// scribe (the new name in the menu and in the save list), and the debug scene opened with F9 on the map in
// test play, a switch and a variable set there and the map again.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_world_replay.h"

namespace tavrel {
namespace {

using test::TDemoReplay;
using test::TDumpObject;
using test::TRoute;

// From the start (15, 12) up three, right nine and up four onto the store's door at (24, 5).
void ToStore(TRoute& route) {
    route.Tap("Up", 3);
    route.Tap("Right", 9);
    route.Tap("Up", 4);
    route.Rest("at door", 40);
}

TEST(ShopEndToEnd, TwoPotionsBoughtAndASwordSold) {
    TDemoReplay replay("shop");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    TRoute route;
    ToStore(route);
    route.Tap("Decision"); // the greeting's message closes, the shop opens
    route.Rest("question", 40);
    route.Tap("Down", 1, 20);
    route.Tap("Decision", 1, 20); // sell: the steel sword is the fifth item, in the third row
    route.Tap("Down", 2, 20);
    route.Rest("sell list", 10);
    route.Tap("Decision", 1, 20);
    route.Rest("one sword", 10);
    route.Tap("Decision", 1, 20);
    route.Rest("sold", 50);
    route.Tap("Cancel", 1, 20); // the question again, its cursor still on selling
    route.Tap("Up", 1, 20);
    route.Tap("Decision", 1, 20); // buy: the potion comes first
    route.Rest("buy list", 10);
    route.Tap("Decision", 1, 20);
    route.Tap("Right", 1, 20);
    route.Rest("two potions", 10);
    route.Tap("Decision", 1, 20);
    route.Rest("bought", 50);
    route.Tap("Cancel", 1, 20);
    route.Tap("Cancel", 1, 20);
    route.Rest("end", 60);
    replay.SetRoute(route);
    std::vector<int> shots;
    for (const char* mark : {"at door", "question", "sell list", "one sword", "sold", "buy list",
                             "two potions", "bought", "end"})
        shots.push_back(route.At(mark) - 2);
    const std::string dump = replay.Run(route.At("end") + 1, shots);
    for (const char* mark : {"at door", "question", "sell list", "one sword", "sold", "buy list",
                             "two potions", "bought", "end"})
        replay.Keep(route.At(mark) - 2, mark);
    // The steel sword (250) sold for 125, two potions (20) bought: 85 gold, five potions, no sword.
    const TDumpObject party(dump, "PartyState");
    EXPECT_EQ(party.Int("Gold"), 85);
    const std::size_t at = dump.find("\"PartyState\": {");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(dump.find("\"ItemIds\": [1,16,17,18]", at), std::string::npos) << dump.substr(at, 300);
    EXPECT_NE(dump.find("\"ItemCounts\": [5,1,1,2]", at), std::string::npos) << dump.substr(at, 300);
    const std::string log = replay.Log();
    EXPECT_NE(log.find("scene 0 -> 3"), std::string::npos) << log;
    EXPECT_NE(log.find("scene 3 -> 0"), std::string::npos) << log;
}

} // namespace
} // namespace tavrel
