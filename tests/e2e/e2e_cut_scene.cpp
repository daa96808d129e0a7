// The chronicle cut scene in the guest rooms, headless on a copy whose new game starts beside the
// chronicler: tint, the title card fading in, flash, shake, a turning and a waving picture under snow, the
// people stepping aside and back (waited for), a scroll of the map and back, and everything undone at the
// end. Screenshots at known frames are kept in e2e-cut-scene/.
#include <gtest/gtest.h>

#include "demo/generator/DemoMovie.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int GuestRoomsMap = 6;

int Differing(const TRgbImage& a, const TRgbImage& b, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * a.Width + x) * 3);
            count += a.Rgb[i] != b.Rgb[i] || a.Rgb[i + 1] != b.Rgb[i + 1] || a.Rgb[i + 2] != b.Rgb[i + 2];
        }
    return count;
}

TEST(CutSceneEndToEnd, TheChronicleShowsItsEffectsAndUndoesThem) {
    TRoute route;
    route.Tap("Right"); // against the chronicler
    route.Rest("before", 10);
    route.Tap("Decision");
    route.Rest("tinted", 60);
    route.Rest("card fading", 60);
    route.Rest("card", 60);
    route.Rest("effects", 10);
    route.Rest("effects later", 20);
    route.Rest("moving", 110);
    route.Rest("panned", 80);
    route.Rest("end", 400);
    TDemoReplay replay("cut-scene");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, GuestRoomsMap, tavrel::ChronicleX - 1, tavrel::ChronicleY);
    replay.Game = game;

    std::vector<int> shots;
    const char* marks[] = {"before",        "tinted", "card fading", "card", "effects",
                           "effects later", "moving", "panned",      "end"};
    for (const char* mark : marks)
        shots.push_back(route.At(mark));
    replay.Run(route.At("end") + 1, shots);
    for (const char* mark : marks)
        replay.Keep(route.At(mark), mark);
    auto shot = [&](const char* mark) { return replay.ShotImage(route.At(mark)); };
    const TRgbImage before = shot("before"), tinted = shot("tinted"), fading = shot("card fading"),
                    card = shot("card"), effects = shot("effects"), later = shot("effects later"),
                    end = shot("end");
    ASSERT_EQ(before.Width, 320);
    // The tint changes the whole room; the card is not there yet.
    EXPECT_GT(Differing(before, tinted, 0, 120, 320, 60), 9000);
    // The card (224 by 48 about (160, 56)) fades in: half there, then whole.
    EXPECT_GT(Differing(tinted, fading, 60, 40, 200, 30), 3000);
    EXPECT_GT(Differing(fading, card, 60, 40, 200, 30), 3000);
    // The rose turns and the banner waves between two frames of the effects.
    EXPECT_GT(Differing(effects, later, 28, 122, 56, 56), 200);
    EXPECT_GT(Differing(effects, later, 220, 130, 88, 40), 100);
    // At the end the tint, the pictures and the snow are gone: the room is as before the scene.
    EXPECT_LT(Differing(before, end, 0, 0, 320, 100), 400);
}

} // namespace
