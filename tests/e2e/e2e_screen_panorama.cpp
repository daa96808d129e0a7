// The demo game headless on a copy whose new game starts in the dungeon's entrance hall, below the two
// openings in its back wall: the starry panorama shows through them where the map has no floor, and it
// drifts sideways by itself while the rest of the hall stands still.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int DungeonMap = 4;
// The left opening is map tiles (8..9, 3..4); with the party on (10, 6) the display stands one tile
// right of the map's left edge and at its top.
constexpr int OpeningX = 8 * 16 - 16, OpeningY = 3 * 16, OpeningSize = 32;

// Pixels whose channels differ by more than the dungeon's fog moves them between two frames.
int DifferingPixels(const TRgbImage& a, const TRgbImage& b, int left, int top, int width, int height) {
    constexpr int FogDrift = 24;
    auto far = [](int u, int v) { return std::abs(u - v) > FogDrift; };
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * a.Width + x) * 3);
            if (far(a.Rgb[i], b.Rgb[i]) || far(a.Rgb[i + 1], b.Rgb[i + 1]) || far(a.Rgb[i + 2], b.Rgb[i + 2]))
                ++count;
        }
    return count;
}

TEST(ScreenPanorama, TheDungeonsStarsShowThroughItsOpeningsAndDrift) {
    TRoute route;
    route.Rest("hall", 30);
    route.Rest("later", 400);
    TDemoReplay replay("screen-panorama");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, DungeonMap, 10, 6);
    replay.Game = game;

    const int first = route.At("hall"), second = route.At("later");
    replay.Run(second + 1, {first, second});
    replay.Keep(first, "hall");
    replay.Keep(second, "hall-later");
    const TRgbImage a = replay.ShotImage(first), b = replay.ShotImage(second);
    ASSERT_EQ(a.Width, 320);
    // The night sky, not the black of an empty tile.
    EXPECT_GT(MeanLevel(a, OpeningX, OpeningY, OpeningSize, OpeningSize), 8.0);
    // 400 frames at speed 1 move it 12 pixels: the stars in the opening moved, the floor below it did not.
    EXPECT_GT(DifferingPixels(a, b, OpeningX, OpeningY, OpeningSize, OpeningSize), 20);
    EXPECT_EQ(DifferingPixels(a, b, OpeningX, OpeningY + 48, OpeningSize, 16), 0);
}

} // namespace
