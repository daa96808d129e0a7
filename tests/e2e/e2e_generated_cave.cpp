// The demo game headless on a copy whose new game starts in the dungeon's entrance hall: the party walks
// up through the door of the rooms-and-corridors cave, which is generated as it is entered. Entered with
// two different seeds the cave looks different; entered again with the first seed it looks the same to
// the pixel. The dumped state puts the party in the cave where the door said, on the generated floor.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int DungeonMap = 4, RoomsCave = 32, ArrivalX = 34, ArrivalY = 5;

TRoute CaveRoute() {
    TRoute route;
    route.Rest("hall", 20);
    route.Tap("Up", 2); // onto the door in the hall's back wall
    route.Rest("cave", 120);
    return route;
}

class GeneratedCave : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Replay.SetRoute(Route);
        // The same game, with the party's start below the cave's door.
        const fs::path game = Replay.Dir / "game";
        CopyGameStartingAt(Replay.Game, game, DungeonMap, 10, 14);
        Replay.Game = game;
    }

    // The cave's screenshot with the seed, and where the state says the party stands.
    TRgbImage EnterWithSeed(unsigned seed, const std::string& keep) {
        Replay.Seed = seed;
        const int shot = Route.At("cave") - 1;
        const std::string state = Replay.Run(Route.At("cave"), {shot});
        const TDumpObject player(state, "PlayerState");
        EXPECT_EQ(player.Int("MapId"), RoomsCave) << "seed " << seed;
        EXPECT_EQ(player.Int("X"), ArrivalX);
        EXPECT_EQ(player.Int("Y"), ArrivalY);
        Replay.Keep(shot, keep);
        return Replay.ShotImage(shot);
    }

    TRoute Route = CaveRoute();
    TDemoReplay Replay{"generated-cave"};
};

int DifferingPixels(const TRgbImage& a, const TRgbImage& b) {
    int count = 0;
    for (std::size_t i = 0; i + 2 < a.Rgb.size() && i + 2 < b.Rgb.size(); i += 3)
        if (a.Rgb[i] != b.Rgb[i] || a.Rgb[i + 1] != b.Rgb[i + 1] || a.Rgb[i + 2] != b.Rgb[i + 2]) ++count;
    return count;
}

TEST_F(GeneratedCave, EachSeedMakesItsOwnCaveAndTheSameSeedTheSameCave) {
    const TRgbImage first = EnterWithSeed(3, "seed-3");
    const TRgbImage second = EnterWithSeed(8, "seed-8");
    const TRgbImage again = EnterWithSeed(3, "seed-3-again");
    ASSERT_EQ(first.Width, 320);
    ASSERT_EQ(first.Height, 240);
    // Another layout: a large part of the screen changes.
    EXPECT_GT(DifferingPixels(first, second), 320 * 240 / 10);
    EXPECT_EQ(DifferingPixels(first, again), 0);
    EXPECT_GT(MeanLevel(first, 0, 0, 320, 240), 15.0) << "the cave is shown, not the transfer's black";
}

} // namespace
