// The demo's magic lantern headless, on a copy whose new game starts beside it in the guest rooms: the
// sunrise movie plays over the whole picture (MPEG), then in the middle of it (AVI), on the virtual clock,
// with its chord heard in the recording of the run and the rooms' music held meanwhile; the game goes on
// with the lantern's last message and its music.
#include <gtest/gtest.h>

#include <cmath>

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

// The run's recording (44100 Hz stereo, 16 bits), looked at over stretches of frames of the game.
struct TRecording {
    std::string Bytes;
    std::size_t Samples() const { return Bytes.size() < 44 ? 0 : (Bytes.size() - 44) / 4; }
    double Left(std::size_t i) const {
        const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data()) + 44 + 4 * i;
        return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0;
    }
    std::pair<std::size_t, std::size_t> Span(int fromFrame, int toFrame) const {
        const auto at = [&](int frame) {
            return std::min(Samples(), static_cast<std::size_t>(frame) * 44100 / 60);
        };
        return {at(fromFrame), at(toFrame)};
    }
    double Rms(int fromFrame, int toFrame) const {
        const auto [from, to] = Span(fromFrame, toFrame);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += Left(i) * Left(i);
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    }
    // The amplitude of one frequency (Goertzel).
    double Tone(int fromFrame, int toFrame, double hz) const {
        const auto [from, to] = Span(fromFrame, toFrame);
        const double k = 2 * std::cos(2 * 3.14159265358979323846 * hz / 44100);
        double s1 = 0, s2 = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double v = Left(i) + k * s1 - s2;
            s2 = s1;
            s1 = v;
        }
        const double n = static_cast<double>(to - from);
        return n > 0 ? 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / n : 0;
    }
    // The share of the stretch's power that is the chord's four notes.
    double ChordShare(int fromFrame, int toFrame) const {
        double power = 0;
        for (double hz : tavrel::DemoMovieChordHz)
            power += Tone(fromFrame, toFrame, hz) * Tone(fromFrame, toFrame, hz) / 2;
        const double rms = Rms(fromFrame, toFrame);
        return rms > 0 ? power / (rms * rms) : 0;
    }
};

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
    // The small General MIDI soundfont, so the rooms' music is in the recording too.
    const fs::path soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    const bool music = fs::exists(soundFont);
    replay.ExtraOptions = " --record-audio '" + (replay.Dir / "run.wav").string() + "'";
    if (music) replay.ExtraOptions += " --soundfont '" + soundFont.string() + "'";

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

    const TRecording sound{ReadText(replay.Dir / "run.wav")};
    ASSERT_GE(sound.Samples(), static_cast<std::size_t>(after - 2) * 44100 / 60);
    const int start = route.At("mpeg") - 100; // the decision that closes the lantern's page
    // Both movies sound their chord, and nothing else: the rooms' music is held while they play.
    for (auto [from, to] : {std::pair{start + 20, start + 170}, {avi - 60, avi + 60}}) {
        EXPECT_GT(sound.Tone(from, to, 440), 0.03) << from << ".." << to;
        EXPECT_GT(sound.ChordShare(from, to), 0.8) << from << ".." << to;
    }
    if (music) {
        // The music plays before the lantern and again after it.
        for (auto [from, to] : {std::pair{message - 60, message}, {after - 60, after}}) {
            EXPECT_GT(sound.Rms(from, to), 0.02) << from << ".." << to;
            EXPECT_LT(sound.ChordShare(from, to), 0.3) << from << ".." << to;
        }
    }
}

} // namespace
