// The cut scenes of the demo, headless on copies whose new game starts beside the one who plays them. The
// chronicle in the guest rooms: tint, the title card fading in, flash, shake, a turning and a waving
// picture under snow, the people stepping aside and back (waited for), and everything undone at the end.
// The mountain guide on the pass: the music kept, the wind's song, the view along the pass and back, the
// kept music again. Screenshots at known frames are kept in e2e-cut-scene/.
#include <gtest/gtest.h>

#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoMovie.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int GuestRoomsMap = 6;
constexpr int PassMap = 7;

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
    route.Rest("end", 480);
    TDemoReplay replay("cut-scene");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, GuestRoomsMap, tavrel::ChronicleX - 1, tavrel::ChronicleY);
    replay.Game = game;

    std::vector<int> shots;
    const char* marks[] = {"before",  "tinted",        "card fading", "card",
                           "effects", "effects later", "moving",      "end"};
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

// The guide's view along the pass: the camera pans 20 tiles to the east and back while the wind's song
// plays, and the song that played before comes back after it. Two runs: one stops while the view rests at
// the far end, one after the scene.
TEST(CutSceneEndToEnd, TheGuideShowsThePassWithTheWindsSongThenTheKeptSongPlaysAgain) {
    TRoute route;
    route.Tap("Right"); // against the guide
    route.Rest("before", 20);
    route.Tap("Decision");
    route.Rest("message", 30);
    route.Tap("Decision"); // the message closes, the view starts
    route.Rest("panning", 40);
    route.Rest("panned", 60);
    route.Rest("back", 120);
    TDemoReplay replay("cut-scene");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, PassMap, tavrel::PassGuideX - 1, tavrel::PassGuideY);
    replay.Game = game;

    const int before = route.At("before"), panning = route.At("panning"), panned = route.At("panned"),
              back = route.At("back");
    const std::string during = replay.Run(panned + 1, {before, panning, panned});
    EXPECT_EQ(DumpMusic(during, "CurrentMusic"), "Skies") << "the wind's song plays during the view";
    EXPECT_EQ(DumpMusic(during, "MemorizedMusic"), "Field") << "the pass's own song is kept";
    const TRgbImage first = replay.ShotImage(before), moving = replay.ShotImage(panning),
                    far = replay.ShotImage(panned);
    const std::string after = replay.Run(back + 1, {back});
    EXPECT_EQ(DumpMusic(after, "CurrentMusic"), "Field") << "the kept song plays again";
    const TRgbImage home = replay.ShotImage(back);
    replay.Keep(before, "guide before");
    replay.Keep(panning, "guide panning");
    replay.Keep(panned, "guide panned");
    replay.Keep(back, "guide back");
    ASSERT_EQ(first.Width, 320);
    // Below the sky (which drifts by itself and is snowed on), the view at the far end of the pass is
    // another stretch of it: a good third of its pixels differ (the snow between is alike). A pan that did
    // not move would leave them alike but for the flakes.
    EXPECT_GT(Differing(first, far, 0, 48, 320, 192), 320 * 192 / 3);
    EXPECT_GT(Differing(first, moving, 0, 48, 320, 192), 320 * 192 / 3);
    EXPECT_GT(Differing(moving, far, 0, 48, 320, 192), 320 * 192 / 3);
    // The party and the guide stood in the west: at the far end they are off the screen, and once the view
    // is back they stand where they stood (the message window covers the bottom of the screen then).
    EXPECT_GT(Differing(first, far, 16, 112, 48, 32), 48 * 32 / 2);
    EXPECT_LT(Differing(first, home, 16, 112, 48, 32), 48 * 32 / 10);
}

// The chronicle again, at probe regions of single frames: the flash whitens the room and fades, the shake
// moves the whole picture sideways (and only sideways) and stops, and the people step onto the carpet and
// back. The region (x 100..209, y 90..229) lies between the pictures; only snow falls on it.
TEST(CutSceneEndToEnd, TheChroniclesFlashShakeAndStepsShowAtProbePixels) {
    TRoute route;
    route.Tap("Right"); // against the chronicler
    route.Rest("start", 10);
    route.Tap("Decision");
    // The flash and the shake begin together, 168 frames after the press, once the card has faded in.
    route.Rest("still", 164);
    route.Rest("flash", 5);
    route.Rest("fading", 15);
    route.Rest("shaken", 26);
    route.Rest("calm", 26);
    route.Rest("stepping", 40);
    route.Rest("back", 30);
    TDemoReplay replay("cut-scene");
    if (!replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
    replay.SetRoute(route);
    const fs::path game = replay.Dir / "game";
    CopyGameStartingAt(replay.Game, game, GuestRoomsMap, tavrel::ChronicleX - 1, tavrel::ChronicleY);
    replay.Game = game;
    const char* marks[] = {"still", "flash", "fading", "shaken", "calm", "stepping", "back"};
    std::vector<int> shots;
    for (const char* mark : marks)
        shots.push_back(route.At(mark));
    replay.Run(route.At("back") + 1, shots);
    replay.Keep(route.At("flash"), "chronicle flash");
    replay.Keep(route.At("shaken"), "chronicle shaken");
    replay.Keep(route.At("stepping"), "chronicle stepping");
    auto shot = [&](const char* mark) { return replay.ShotImage(route.At(mark)); };
    const TRgbImage still = shot("still"), flash = shot("flash"), fading = shot("fading"),
                    shaken = shot("shaken"), calm = shot("calm"), stepping = shot("stepping"),
                    back = shot("back");
    ASSERT_EQ(still.Width, 320);
    // Mean of red + green + blue over the probe region.
    auto brightness = [](const TRgbImage& image) {
        long sum = 0;
        for (int y = 90; y < 230; ++y)
            for (int x = 100; x < 210; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * image.Width + x) * 3);
                sum += image.Rgb[i] + image.Rgb[i + 1] + image.Rgb[i + 2];
            }
        return static_cast<int>(sum / (140 * 110));
    };
    const int plain = brightness(still);
    EXPECT_GT(brightness(flash), plain + 200) << "the flash whitens the room";
    EXPECT_GT(brightness(fading), plain + 60) << "and fades";
    EXPECT_LT(brightness(fading), brightness(flash) - 60);
    EXPECT_NEAR(brightness(calm), plain, 15) << "until it is gone";

    // Pixels of the probe region of `a` unlike those of `b` moved right by dx.
    auto shiftedDiffering = [](const TRgbImage& a, const TRgbImage& b, int dx) {
        int count = 0;
        for (int y = 90; y < 230; ++y)
            for (int x = 100; x < 210; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * a.Width + x) * 3);
                const std::size_t j = static_cast<std::size_t>((y * b.Width + x - dx) * 3);
                count += a.Rgb[i] != b.Rgb[j] || a.Rgb[i + 1] != b.Rgb[j + 1] || a.Rgb[i + 2] != b.Rgb[j + 2];
            }
        return count;
    };
    int bestShift = 0, best = shiftedDiffering(shaken, calm, 0);
    const int unshifted = best;
    for (int dx = -12; dx <= 12; ++dx)
        if (const int d = shiftedDiffering(shaken, calm, dx); d < best) {
            best = d;
            bestShift = dx;
        }
    EXPECT_GT(unshifted, 5000) << "the shaken room is not where it rests";
    EXPECT_NE(bestShift, 0);
    EXPECT_LT(best, 2000) << "moved sideways by " << bestShift << ", it is the resting room but for the snow";
    // Once the shake is over the room rests where it was before (the snow aside).
    EXPECT_LT(shiftedDiffering(back, calm, 0), 2000);

    // The smith, the master and the tailor (x 120..167) stand on the carpet, then where they stood.
    const int stepped = Differing(stepping, calm, 120, 90, 48, 105);
    const int returned = Differing(back, calm, 120, 90, 48, 105);
    EXPECT_GT(stepped, 1200);
    EXPECT_GT(stepped, 2 * returned) << "only the snow differs once they are back";
    EXPECT_LT(returned, 800);
}

} // namespace
