// The demo's magic lantern headless, on a copy whose new game starts beside it in the guest rooms: the
// sunrise movie plays over the whole picture (MPEG), then in the middle of it (AVI), on the virtual clock,
// and the game goes on with the lantern's last message.
#include <gtest/gtest.h>

#include "demo/generator/DemoMovie.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int GuestRoomsMap = 6;

struct TRgb {
    int R, G, B;
};
TRgb At(const TRgbImage& image, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * image.Width + x) * 3);
    return {image.Rgb[i], image.Rgb[i + 1], image.Rgb[i + 2]};
}
bool Sunlit(TRgb c) {
    return c.R > 200 && c.G > 150 && c.B < 150;
}

TEST(MovieEndToEnd, TheLanternPlaysBothMoviesAndTheGameGoesOn) {
    TRoute route;
    route.Tap("Right"); // against the lantern: the party turns to it
    route.Tap("Decision");
    route.Rest("message", 60);
    route.Tap("Decision"); // the page closes and the first movie begins
    route.Rest("mpeg", 100);
    route.Rest("avi", 190);
    route.Rest("after", 160);
    TDemoReplay replay("movie");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, GuestRoomsMap, tavrel::MovieLanternX - 1, tavrel::MovieLanternY);
    replay.Game = game;

    const int message = route.At("message"), mpeg = route.At("mpeg"), avi = route.At("avi"),
              after = route.At("after");
    replay.Run(after + 1, {message, mpeg, avi, after});
    replay.Keep(message, "lantern");
    replay.Keep(mpeg, "mpeg-movie");
    replay.Keep(avi, "avi-movie");
    replay.Keep(after, "after");
    const TRgbImage before = replay.ShotImage(message), whole = replay.ShotImage(mpeg),
                    middle = replay.ShotImage(avi), end = replay.ShotImage(after);
    ASSERT_EQ(whole.Width, 320);
    // The whole picture is the movie doubled: sun above the horizon in the middle, night sky at the top.
    EXPECT_TRUE(Sunlit(At(whole, 160, 110))) << At(whole, 160, 110).R << " " << At(whole, 160, 110).G;
    EXPECT_LT(At(whole, 20, 4).R, 80);
    EXPECT_GT(At(whole, 20, 4).B, At(whole, 20, 4).R);
    // The AVI in the middle at its own size; the room stays around it.
    int sunInside = 0;
    for (int y = 60; y < 180; ++y)
        for (int x = 80; x < 240; ++x)
            sunInside += Sunlit(At(middle, x, y));
    EXPECT_GT(sunInside, 300);
    int roomSame = 0;
    for (int x = 0; x < 60; ++x)
        roomSame +=
            At(middle, x, 100).R == At(before, x, 100).R && At(middle, x, 100).G == At(before, x, 100).G;
    EXPECT_GT(roomSame, 50) << "the room shows outside the movie's rectangle";
    // After both movies the room is back and the lantern's last page is up.
    int changed = 0;
    for (int x = 0; x < 320; x += 4)
        changed += At(end, x, 20).R != At(whole, x, 20).R;
    EXPECT_GT(changed, 40);
    const std::string log = replay.Log();
    EXPECT_NE(log.find("event 6:"), std::string::npos) << log;
}

} // namespace
