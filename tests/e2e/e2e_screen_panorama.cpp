// The demo game headless on copies of its own. One starts in the dungeon's entrance hall, below the two
// openings in its back wall: the starry panorama shows through them where the map has no floor, and it
// drifts sideways by itself while the rest of the hall stands still. One starts on the meadows beside the
// gate to the mountain pass: rain there, then snow on the pass under its drifting cloudy sky, snow and the
// pass's cold light already on the first frames it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "demo/generator/DemoMapPlan.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int FieldMap = 3;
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
    const std::string dump = replay.Run(second + 1, {first, second});
    EXPECT_EQ(TDumpObject(dump, "ScreenState").Int("WeatherKind"), 3) << "the dungeon's mist";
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

// The weather of the dumped screen state.
int WeatherOf(const std::string& dump) {
    return TDumpObject(dump, "ScreenState").Int("WeatherKind");
}

// The replay's route on a copy of the game whose party starts on the meadows just west of the pass's gate.
void StartBesideTheGate(TDemoReplay& replay, const TRoute& route) {
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, FieldMap, tavrel::PassGateX - 1, tavrel::PassGateY);
    replay.Game = game;
}

TEST(ScreenPanorama, RainOnTheMeadowsThenSnowOnThePassUnderItsDriftingClouds) {
    TRoute route;
    route.Rest("meadows", 30);
    route.Tap("Right"); // onto the gate
    route.Rest("pass", 60);
    route.Rest("pass later", 300);
    TDemoReplay replay("screen-panorama");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    StartBesideTheGate(replay, route);

    const int meadows = route.At("meadows"), pass = route.At("pass"), later = route.At("pass later");
    const std::string onTheMeadows = replay.Run(meadows + 1, {meadows});
    EXPECT_EQ(WeatherOf(onTheMeadows), 1) << "rain";
    const std::string onThePass = replay.Run(later + 1, {meadows, pass, later});
    EXPECT_EQ(WeatherOf(onThePass), 2) << "snow";
    EXPECT_EQ(TDumpObject(onThePass, "PlayerState").Int("MapId"), 7);
    replay.Keep(meadows, "meadows-rain");
    replay.Keep(pass, "pass-snow");
    replay.Keep(later, "pass-snow-later");
    const TRgbImage a = replay.ShotImage(pass), b = replay.ShotImage(later);
    ASSERT_EQ(a.Width, 320);
    // The top three rows are open sky: the cloud panorama shows there, blue rather than the black of an
    // empty tile, and drifts by itself (300 frames at speed 1 move it 9 pixels).
    auto bluish = [](const TRgbImage& image) {
        int hits = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 320; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * image.Width + x) * 3);
                hits += image.Rgb[i + 2] > 120 && image.Rgb[i + 2] > image.Rgb[i] + 30;
            }
        return hits;
    };
    EXPECT_GT(bluish(a), 320 * 48 * 3 / 4);
    EXPECT_GT(DifferingPixels(a, b, 0, 0, 320, 48), 500);
}

// Sum of the red, green and blue levels of a pixel.
int Level(const TRgbImage& image, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * image.Width + x) * 3);
    return image.Rgb[i] + image.Rgb[i + 1] + image.Rgb[i + 2];
}

// Rain's streaks in the open sky of the pass's top three rows: pixels lighter than those two to their left
// and right that run down three rows at least. A snowflake is two pixels tall and a cloud is wider than
// that. Rain over this sky gives some 60 to 130 of them a frame, snow none.
int RainStreaks(const TRgbImage& image) {
    constexpr int SkyHeight = 48, Run = 3, Margin = 6;
    auto narrow = [&](int x, int y) {
        const int level = Level(image, x, y);
        return level > Level(image, x - 2, y) + Margin && level > Level(image, x + 2, y) + Margin;
    };
    int count = 0;
    for (int y = 0; y + Run <= SkyHeight; ++y)
        for (int x = 2; x < image.Width - 2; ++x) {
            bool streak = true;
            for (int k = 0; k < Run && streak; ++k)
                streak = narrow(x, y + k);
            count += streak;
        }
    return count;
}

TEST(ScreenPanorama, ThePassShowsItsSnowAndColdLightFromItsFirstFrameWithNoRainOfTheMeadows) {
    TRoute route;
    route.Rest("meadows", 30);
    route.Tap("Right"); // onto the gate
    route.Rest("pass", 60);
    TDemoReplay replay("screen-panorama");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    StartBesideTheGate(replay, route);

    // Every frame from late in the step onto the gate and the fading out of the meadows (together longer
    // than 30 frames) through the dark screen of the transfer until the pass has been showing for a while.
    const int meadows = route.At("meadows"), pass = route.At("pass"), first = meadows + 30;
    std::vector<int> shots;
    for (int frame = first; frame <= pass; ++frame)
        shots.push_back(frame);
    replay.Run(pass + 1, shots);
    // Back from the last of them to the transfer's dark screen, not one pixel lit.
    std::map<int, TRgbImage> images;
    int shown = pass;
    for (; shown >= first; --shown) {
        images[shown] = replay.ShotImage(shown);
        if (MeanLevel(images[shown], 0, 0, 320, 240) == 0.0) break;
    }
    ASSERT_GE(shown, first) << "the screen went dark for the transfer after frame " << first;
    ++shown;
    ASSERT_LT(shown, pass) << "and the pass showed after it";
    // No rain on the pass while it brightens (its first frames are too dim for streaks to stand out)...
    std::string rainy;
    for (int frame = shown; frame <= pass; ++frame)
        if (const int streaks = RainStreaks(images[frame]); streaks > 0)
            rainy += " " + std::to_string(frame) + " (" + std::to_string(streaks) + ")";
    EXPECT_EQ(rainy, "") << "rain streaks on the frames shown from frame " << shown;
    replay.Keep(shown + 8, "pass-brightening");
    // ...and its snow and cold light already on the first frame it shows.
    const std::string firstShown = replay.Run(shown + 1, {});
    EXPECT_EQ(TDumpObject(firstShown, "PlayerState").Int("MapId"), 7);
    EXPECT_EQ(WeatherOf(firstShown), 2) << "snow at frame " << shown;
    EXPECT_EQ(TDumpObject(firstShown, "ScreenState").Int("ToneBlue"), 110) << "frame " << shown;
}

} // namespace
