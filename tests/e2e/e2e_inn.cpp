// The demo's inn headless on a copy whose new game starts before the counter and whose innkeeper first
// gives the party 50 gold: the stay is chosen, its 10 gold are paid (the dumped party holds 40), the screen
// goes dark for the rest and comes back.
#include <gtest/gtest.h>

#include "data/map/CommandCodes.h"
#include "data/map/LcfMap.h"
#include "platform/FileIo.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int InnMap = 2;

double Mean(const TRgbImage& image) {
    double sum = 0;
    for (std::uint8_t v : image.Rgb)
        sum += v;
    return sum / static_cast<double>(image.Rgb.size());
}

TEST(InnEndToEnd, TheStayIsPaidAndTheRestShown) {
    TRoute route;
    route.Tap("Up"); // against the counter: the party faces the innkeeper behind it
    route.Tap("Decision");
    route.Rest("greeting", 60);
    route.Tap("Decision"); // the greeting closes; the inn's question comes
    route.Rest("question", 120);
    route.Tap("Decision"); // stay
    route.Rest("resting", 60);
    route.Rest("rested", 700);
    TDemoReplay replay("inn");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, InnMap, 3, 6);
    // The innkeeper (event 1) hands over 50 gold before greeting.
    const std::string mapPath = (game / tavrel::TLcfMap::MapFileName(InnMap)).string();
    tavrel::TLcfMap map;
    map.ReadFile(tavrel::ReadWholeFile(mapPath));
    tavrel::TLcfEventScriptList& script = map.MapEvents.GetById(1).EventPages.GetById(1).Script;
    tavrel::TLcfEventScriptList given;
    given.Clear();
    tavrel::TLcfEventScriptLine gold;
    gold.Code = tavrel::Cmd::ChangeGold;
    gold.Params = {0, 0, 50};
    given.AppendLine(gold);
    for (int i = 0; i < script.LineCount(); ++i)
        given.AppendLine(script.LineAt(i));
    script = given;
    tavrel::WriteFileAtomically(mapPath, map.WriteFile());
    replay.Game = game;

    // The question a little before the stay is chosen.
    const int question = route.At("question") - 10, resting = route.At("resting"), rested = route.At("rested");
    const std::string dump = replay.Run(rested + 1, {question, resting, rested});
    replay.Keep(question, "question");
    replay.Keep(resting, "resting");
    replay.Keep(rested, "rested");
    EXPECT_EQ(TDumpObject(dump, "PartyState").Int("Gold"), 40);
    EXPECT_LT(Mean(replay.ShotImage(resting)), 8.0) << "the screen is dark while the party rests";
    EXPECT_GT(Mean(replay.ShotImage(rested)), 40.0) << "and the inn is back afterwards";
}

} // namespace
