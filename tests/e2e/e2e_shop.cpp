// The shop, the name entry and the debug scene on the demo game, by keyboard: two potions bought and a
// sword sold at the town's store (the gold and items in the dumped state), the leader renamed by the inn's
// scribe (the new name in the menu and in the save list), and the debug scene opened with F9 on the map in
// test play, a switch and a variable set there and the map again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/e2e/e2e_world_replay.h"

namespace tavrel {
namespace {

using test::TDemoReplay;
using test::TDumpObject;
using test::TRoute;
namespace fs = std::filesystem;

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

TEST(NameEndToEnd, TheScribeRenamesTheLeader) {
    TDemoReplay replay("name");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    TRoute route;
    route.Tap("Up", 3);
    route.Tap("Left", 10);
    route.Tap("Up", 4); // through the inn's door
    route.Rest("inn", 60);
    route.Tap("Up", 5);
    route.Tap("Left", 6);
    route.Tap("Up");
    route.Tap("Left"); // turns to the scribe
    route.Rest("scribe", 10);
    route.Tap("Decision", 1, 80);
    route.Rest("asked", 10);
    route.Tap("Decision", 1, 20);
    route.Rest("entry", 40);
    route.Tap("Cancel", 2, 20);   // the leader's name shows first: two bytes a cancel
    route.Tap("Decision", 1, 20); // A
    route.Tap("Left", 2, 20);     // over the empty tenth column to d
    route.Tap("Decision", 1, 20);
    route.Tap("Left", 3, 20); // a
    route.Tap("Decision", 1, 20);
    route.Rest("typed", 10);
    route.Tap("Up", 1, 20);    // row 8
    route.Tap("Right", 2, 20); // the page cell, then over the empty one to the finish
    route.Tap("Decision", 1, 20);
    route.Rest("named", 40);
    route.Tap("Cancel", 1, 20); // the main menu
    route.Rest("menu", 40);
    route.Tap("Down", 7, 14);
    route.Tap("Decision", 1, 60); // the save list
    route.Tap("Decision", 1, 80); // into slot 1
    route.Tap("Down", 7, 14);     // the menu again, from its first row
    route.Tap("Decision", 1, 60); // the list again, slot 1 with the new name
    route.Rest("save list", 10);
    replay.SetRoute(route);
    // A copy of the game, which the save goes into.
    const fs::path game = replay.Dir / "game";
    fs::copy(replay.Game, game, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(game))
        if (entry.path().extension() == ".lsd") fs::remove(entry.path());
    replay.Game = game;
    const std::vector<const char*> marks = {"inn",   "scribe", "asked", "entry",
                                            "typed", "named",  "menu",  "save list"};
    std::vector<int> shots;
    for (const char* mark : marks)
        shots.push_back(route.At(mark) - 2);
    const std::string dump = replay.Run(route.At("save list") + 1, shots);
    for (const char* mark : marks)
        replay.Keep(route.At(mark) - 2, mark);
    EXPECT_NE(dump.find("\"Name\": \"Ada\""), std::string::npos);
    ASSERT_TRUE(fs::exists(game / "Save01.lsd"));
    EXPECT_NE(test::ReadText(game / "Save01.lsd").find("Ada"), std::string::npos) << "the slot's leader";
    // The menu's first member line and the save list's slot show the name: both screens differ from the
    // ones before the renaming where the name stands.
    EXPECT_NE(replay.ShotImage(route.At("menu") - 2).Rgb, replay.ShotImage(route.At("named") - 2).Rgb);
}

// The armourer sells only (his list first, cancel leaves) and hands out 99 whetstones, so his whetstones are
// refused; the store's spring water costs nothing: bought with no gold, and refused when offered back.
TEST(ShopEndToEnd, ArmourerAndFreeWater) {
    TDemoReplay replay("shop-kinds");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    TRoute route;
    route.Tap("Up", 3);
    route.Tap("Right", 11); // the last step turns to the armourer at (26, 9)
    route.Tap("Decision", 1, 60);
    route.Tap("Decision", 1, 20); // the message closes, his list opens
    route.Rest("armourer", 40);
    route.Tap("Down", 6, 14); // the whetstones, 99 held
    route.Tap("Decision", 1, 20);
    route.Rest("refused", 10);
    route.Tap("Cancel", 1, 40); // a buy-only shop: back on the map
    route.Tap("Left");
    route.Tap("Up", 4); // the store's door
    route.Rest("at door", 40);
    route.Tap("Decision", 1, 20);
    route.Rest("question", 40);
    route.Tap("Decision", 1, 20); // buy
    route.Tap("Down", 8, 14);     // the spring water, last of nine
    route.Tap("Decision", 1, 20);
    route.Tap("Up", 1, 20); // 11
    route.Rest("free water", 10);
    route.Tap("Decision", 1, 20);
    route.Rest("bought", 50);
    route.Tap("Cancel", 1, 20);
    route.Tap("Down", 1, 20);
    route.Tap("Decision", 1, 20); // sell: the water is the sixth item
    route.Tap("Down", 2, 20);
    route.Tap("Right", 1, 20);
    route.Tap("Decision", 1, 20);
    route.Rest("not sold", 10);
    route.Rest("end", 10);
    replay.SetRoute(route);
    const std::vector<const char*> marks = {"armourer",   "refused", "question",
                                            "free water", "bought",  "not sold"};
    std::vector<int> shots;
    for (const char* mark : marks)
        shots.push_back(route.At(mark) - 2);
    const std::string dump = replay.Run(route.At("end") + 1, shots);
    for (const char* mark : marks)
        replay.Keep(route.At(mark) - 2, mark);
    const TDumpObject party(dump, "PartyState");
    EXPECT_EQ(party.Int("Gold"), 0);
    const std::size_t at = dump.find("\"PartyState\": {");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(dump.find("\"ItemIds\": [1,16,17,18,19,20,21]", at), std::string::npos) << dump.substr(at, 300);
    EXPECT_NE(dump.find("\"ItemCounts\": [3,1,1,2,1,11,99]", at), std::string::npos) << dump.substr(at, 300);
    const std::string log = replay.Log();
    EXPECT_NE(log.find("scene 3 -> 0"), std::string::npos) << log;
}

// The numbers of a saved array member of the dump's system state ("Switches": [0,1,...]).
std::vector<int> DumpArray(const std::string& dump, const std::string& member) {
    std::vector<int> values;
    const std::size_t state = dump.find("\"SystemState\": {");
    if (state == std::string::npos) return values;
    std::size_t at = dump.find("\"" + member + "\": [", state);
    if (at == std::string::npos) return values;
    at = dump.find('[', at) + 1;
    const std::size_t end = dump.find(']', at);
    std::stringstream list(dump.substr(at, end - at));
    for (std::string item; std::getline(list, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

TEST(DebugEndToEnd, FnineOnTheMapSetsASwitchAndAVariable) {
    TDemoReplay replay("debug");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.Word = "BNEMIGKV";
    TRoute route;
    route.Rest("map", 20);
    route.Tap("F9", 1, 20);
    route.Tap("Decision", 1, 20); // into the switches of 1 to 10
    route.Tap("Down", 9, 14);
    route.Tap("Decision", 1, 20); // switch 10 on
    route.Rest("switch on", 10);
    route.Tap("Cancel", 1, 20);
    route.Tap("Right", 1, 20); // the demo's switches are one block: over to the variables
    route.Tap("Decision", 1, 20);
    route.Tap("Decision", 1, 20); // variable 10's value entry on its last digit
    route.Tap("Up", 1, 14);
    route.Tap("Left", 1, 14);
    route.Tap("Up", 1, 14);
    route.Rest("value", 10);
    route.Tap("Decision", 1, 20); // variable 10 := 11
    route.Rest("variable set", 10);
    route.Tap("Cancel", 1, 20);
    route.Tap("Cancel", 1, 20); // back to the map
    route.Rest("back", 30);
    replay.SetRoute(route);
    const std::vector<const char*> marks = {"map", "switch on", "value", "variable set", "back"};
    std::vector<int> shots;
    for (const char* mark : marks)
        shots.push_back(route.At(mark) - 2);
    const std::string dump = replay.Run(route.At("back") + 1, shots);
    for (const char* mark : marks)
        replay.Keep(route.At(mark) - 2, mark);
    const std::vector<int> switches = DumpArray(dump, "Switches"), variables = DumpArray(dump, "Variables");
    ASSERT_GE(switches.size(), 10u);
    ASSERT_GE(variables.size(), 10u);
    EXPECT_EQ(switches[9], 1);
    EXPECT_EQ(variables[9], 11);
    const std::string log = replay.Log();
    EXPECT_NE(log.find("scene 0 -> 8"), std::string::npos) << log;
    EXPECT_NE(log.find("scene 8 -> 0"), std::string::npos) << log;
    // The debug screen fills the picture; the map comes back.
    const test::TRgbImage map = replay.ShotImage(route.At("map") - 2),
                          back = replay.ShotImage(route.At("back") - 2),
                          debug = replay.ShotImage(route.At("switch on") - 2);
    EXPECT_NE(map.Rgb, debug.Rgb);
    EXPECT_EQ(map.Rgb.size(), back.Rgb.size());
}

// New game in test play, out to the meadows and to and fro in the tall grass until the seeded encounter
// comes; F9 in its command phase opens the debug scene, and leaving it comes back to the same battle.
TEST(DebugEndToEnd, FnineInABattleComesBackToTheBattle) {
    TDemoReplay replay("debug-battle");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.Word = "BNEMIGKV";
    std::ostringstream text;
    text << "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n";
    int frame = 360;
    auto tap = [&](const char* button, int count) {
        for (int i = 0; i < count; ++i, frame += 12)
            text << frame << ' ' << button << '\n' << frame + 2 << '\n';
    };
    tap("Up", 1);
    tap("Right", 14);
    frame += 60;
    tap("Right", 3);
    tap("Up", 4);
    for (int k = 0; k < 20; ++k) {
        tap("Right", 3);
        tap("Left", 3);
    }
    fs::create_directories(replay.Dir / "config");
    std::ofstream(replay.Dir / "input.txt") << text.str();
    const std::string first = replay.Run(frame + 10, {});
    const std::string walkLog = replay.Log();
    const std::size_t start = walkLog.find("scene 0 -> 2");
    ASSERT_NE(start, std::string::npos) << walkLog;
    const int battle = std::atoi(walkLog.c_str() + walkLog.rfind('\n', start) + 1);
    // The same walk up to the battle, then F9 once the command phase shows, the debug scene left at once.
    std::ostringstream input;
    const std::string walk = text.str();
    std::istringstream lines(walk);
    for (std::string line; std::getline(lines, line);)
        if (std::atoi(line.c_str()) < battle) input << line << '\n';
    const int f9 = battle + 200;
    input << f9 << " F9\n" << f9 + 3 << '\n' << f9 + 40 << " Cancel\n" << f9 + 43 << '\n';
    for (int at = f9 + 100; at < f9 + 1800; at += 12)
        input << at << " Decision\n" << at + 3 << '\n';
    std::ofstream(replay.Dir / "input.txt") << input.str();
    replay.Run(f9 + 1900, {f9 + 20, f9 + 60, f9 + 300});
    replay.Keep(f9 + 20, "in battle");
    replay.Keep(f9 + 60, "battle again");
    replay.Keep(f9 + 300, "battle on");
    const std::string log = replay.Log();
    const std::size_t opened = log.find("scene 2 -> 8"), back = log.find("scene 8 -> 2");
    ASSERT_NE(opened, std::string::npos) << log;
    ASSERT_NE(back, std::string::npos) << log;
    EXPECT_LT(opened, back);
    const std::size_t won = log.find("battle end 0", back);
    ASSERT_NE(won, std::string::npos) << log;
    EXPECT_EQ(log.substr(back, won - back).find("battle start"), std::string::npos)
        << "the same battle goes on\n"
        << log;
}

} // namespace
} // namespace tavrel
