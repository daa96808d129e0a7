// The demo game played headless from the title's new game: the party walks through the town to the dock,
// boards the boat, crosses the harbour, goes ashore and walks into the inn. This is the one harbour replay:
// positions come from the state dump; screenshots are checked for the hero drawn where the position and
// the scroll put him, for the boat gone from its mooring, and for the transfer's erase.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

TRoute HarbourRoute() {
    TRoute route;
    route.Tap("Left");
    route.Tap("Down", 9);
    route.Rest("dock");
    route.Tap("Left", 1, 20); // the water refuses the step: the party faces the boat moored west of it
    route.Rest("facing", 0);
    route.Tap("Decision", 1, 60);
    route.Rest("aboard");
    route.Tap("Left", 8);
    route.Rest("crossed");
    route.Tap("Up", 2);
    route.Tap("Decision", 1, 60);
    route.Rest("ashore");
    route.Tap("Up", 13); // up the lane to the inn's door
    route.Rest("inn", 120);
    return route;
}

class WorldWalk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Replay.SetRoute(Route);
        Heroes = tavrel::LoadImageFile((Replay.Game / "CharSet" / "Heroes.png").string());
    }

    std::string Run(int frames, const std::vector<int>& shots) { return Replay.Run(frames, shots); }

    // Share of the hero's opaque pixels (standing pattern, facing the given way) found at the place the
    // map position and the scroll give, on a screenshot.
    double HeroMatch(int frame, int tileX, int tileY, int displayX, int displayY, int facing) const {
        const TSpriteCell hero{&Heroes, 0, 1, facing};
        return SpriteMatch(Replay.ShotImage(frame), hero, 16 * tileX - displayX / 16 + 8,
                           16 * tileY - displayY / 16 + 16);
    }

    static double MeanLevel(const TRgbImage& image) {
        return tavrel::test::MeanLevel(image, 0, 0, image.Width, image.Height);
    }

    TRoute Route = HarbourRoute();
    TDemoReplay Replay{"world-walk"};
    tavrel::TVendelBitmap Heroes;
};

// The town is 30 by 24 tiles: the screen's top-left follows the party 9 tiles left and 7 up of it, kept
// within the map.
constexpr int TownDisplayX(int x) {
    return FollowDisplayX(256 * x, 30);
}
constexpr int TownDisplayY(int y) {
    return FollowDisplayY(256 * y, 24);
}

// The 16 by 8 pixels of the lower half of a tile on the screen.
std::string TileBottom(const TRgbImage& image, int screenX, int screenY) {
    std::string bytes;
    for (int y = screenY + 8; y < screenY + 16; ++y)
        for (int x = screenX; x < screenX + 16; ++x)
            for (int c = 0; c < 3; ++c)
                bytes.push_back(
                    static_cast<char>(image.Rgb[static_cast<std::size_t>((y * image.Width + x) * 3 + c)]));
    return bytes;
}

TEST_F(WorldWalk, ThePartyWalksToTheDockAndCrossesTheHarbourByBoat) {
    const int dock = Route.At("dock") - 1, facing = Route.At("facing") - 1, crossed = Route.At("crossed") - 1;
    const std::string state = Run(Route.At("crossed"), {dock, facing, crossed});
    const TDumpObject player(state, "PlayerState"), boat(state, "Vehicle1State"), map(state, "MapState");
    ASSERT_TRUE(player.Found()) << state.substr(0, 400);
    EXPECT_EQ(player.Int("MapId"), 1);
    EXPECT_EQ(player.Int("X"), 5);
    EXPECT_EQ(player.Int("Y"), 21);
    EXPECT_EQ(player.Int("Aboard"), 1);
    EXPECT_EQ(player.Int("VehicleKind"), 1);
    EXPECT_EQ(boat.Int("X"), 5) << "the boat carries the party";
    EXPECT_EQ(boat.Int("Y"), 21);
    EXPECT_EQ(map.Int("DisplayX_"), TownDisplayX(5));
    EXPECT_EQ(map.Int("DisplayY_"), TownDisplayY(21));
    Replay.Keep(dock, "dock");
    Replay.Keep(facing, "facing-the-boat");
    Replay.Keep(crossed, "crossed");
    // At the dock's end, facing down, scrolled as far down as the town goes; then facing the boat.
    EXPECT_GT(HeroMatch(dock, 14, 21, TownDisplayX(14), TownDisplayY(21), 2), 0.9);
    EXPECT_GT(HeroMatch(facing, 14, 21, TownDisplayX(14), TownDisplayY(21), 3), 0.9)
        << "the water refuses the step and the party turns to the boat";
    // The mooring west of the dock's end (13, 21) shows plain water once the boat has left it.
    const TRgbImage shot = Replay.ShotImage(crossed);
    auto tile = [&](int x, int y) {
        return TileBottom(shot, 16 * x - TownDisplayX(5) / 16, 16 * y - TownDisplayY(21) / 16);
    };
    EXPECT_EQ(tile(13, 21), tile(11, 21)) << "the boat has left its mooring";
    EXPECT_NE(tile(5, 21), tile(11, 21)) << "the boat is drawn where it carries the party";
}

TEST_F(WorldWalk, AshoreThePartyWalksIntoTheInnThroughTheDatabasesTransition) {
    const int doorFrame = Route.At("ashore") + 13 * 12;
    const std::string state = Run(Route.At("inn"), {Route.At("ashore") - 1, Route.At("inn") - 1});
    const TDumpObject player(state, "PlayerState"), boat(state, "Vehicle1State");
    ASSERT_TRUE(player.Found());
    EXPECT_EQ(player.Int("MapId"), 2);
    EXPECT_EQ(player.Int("X"), 9);
    EXPECT_EQ(player.Int("Y"), 13);
    EXPECT_EQ(player.Int("Facing"), 0) << "the door's transfer turns the party up";
    EXPECT_EQ(player.Int("Aboard"), 0);
    EXPECT_EQ(boat.Int("MapId"), 1) << "the boat stays moored where the party left it";
    EXPECT_EQ(boat.Int("X"), 5);
    EXPECT_EQ(boat.Int("Y"), 19);
    const std::string log = Replay.Log();
    const std::size_t transfer = log.find(" transfer 2 9 13");
    ASSERT_NE(transfer, std::string::npos) << log;
    const int transferFrame = std::atoi(log.c_str() + log.rfind('\n', transfer) + 1);
    EXPECT_GT(transferFrame, doorFrame - 24);
    EXPECT_LT(transferFrame, Route.At("inn"));

    Replay.Keep(Route.At("ashore") - 1, "ashore");
    Replay.Keep(Route.At("inn") - 1, "inn");
    // Ashore on the sand above the boat, facing up; in the inn (as large as the screen, so unscrolled).
    EXPECT_GT(HeroMatch(Route.At("ashore") - 1, 5, 18, TownDisplayX(5), TownDisplayY(18), 0), 0.9);
    EXPECT_GT(HeroMatch(Route.At("inn") - 1, 9, 13, 0, 0, 0), 0.9);

    // The erase left the screen black when the party arrived; the inn was shown again after.
    Run(transferFrame + 1, {transferFrame - 1});
    Replay.Keep(transferFrame - 1, "inn-door-erased");
    EXPECT_LT(MeanLevel(Replay.ShotImage(transferFrame - 1)), 2.0);
    EXPECT_GT(MeanLevel(Replay.ShotImage(Route.At("inn") - 1)), 15.0);
}

} // namespace
