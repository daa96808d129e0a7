// A movie's sound played with its picture on the headless player's clock: heard from the picture it
// belongs to, in step with it, and stopped with the movie when the player cancels it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "gfx/VendelDraw.h"
#include "gfx/VendelMovie.h"
#include "platform/FileIo.h"
#include "platform/TimerService.h"
#include "platform/audio/HeadlessAudioDevice.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

constexpr int Rate = 44100;

// One second at 25 pictures a second: black for the first ten (0.4 s), white after; the sound silent for
// the same 0.4 s, then a tone.
std::string WriteFlashMovie(const fs::path& dir, const char* name) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 25; ++i)
        frames.emplace_back(static_cast<std::size_t>(32 * 24 * 3), i < 10 ? 0 : 255);
    TMovieSoundTrack track{Rate, 2, {}};
    for (int i = 0; i < Rate; ++i) {
        const double v = i < Rate * 4 / 10 ? 0 : 0.5 * std::sin(2 * 3.14159265358979323846 * 440 * i / Rate);
        track.Samples.push_back(static_cast<std::int16_t>(v * 32767));
        track.Samples.push_back(static_cast<std::int16_t>(v * 32767));
    }
    const std::string path = (dir / name).string();
    WriteMovie(path, 32, 24, 25, frames, &track);
    return path;
}

// The recording's left channel, in seconds from its start: when it first reaches a tenth of full scale
// after `from`, and the loudest sample after `from`.
struct TRecording {
    std::vector<std::uint8_t> Bytes;
    std::size_t Frames() const { return (Bytes.size() - 44) / 4; }
    double Sample(std::size_t frame) const {
        const std::size_t at = 44 + 4 * frame;
        return static_cast<std::int16_t>(Bytes[at] | Bytes[at + 1] << 8) / 32768.0;
    }
    double FirstLoud(double from) const {
        for (auto f = static_cast<std::size_t>(from * Rate); f < Frames(); ++f)
            if (std::abs(Sample(f)) > 0.1) return static_cast<double>(f) / Rate;
        return -1;
    }
    double Peak(double from, double to) const {
        double peak = 0;
        for (auto f = static_cast<std::size_t>(from * Rate);
             f < std::min(Frames(), static_cast<std::size_t>(to * Rate)); ++f)
            peak = std::max(peak, std::abs(Sample(f)));
        return peak;
    }
};

class MovieSound : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("tavrel-movie-sound-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Plays the movie on a headless display and audio device; the seconds (from the recording's start)
    // at which the movie began and the first white picture showed, and the recording.
    struct TRun {
        double Start = 0, White = -1, End = 0;
        TRecording Recording;
    };
    TRun Play(const std::string& path, int cancelAtFrame = -1) {
        TRun run;
        THeadlessTimerScope scope;
        const std::string wav = (Dir / "run.wav").string();
        {
            THeadlessAudioDevice device(TimerService(), wav, "");
            TVendelDraw display;
            display.SetFrameRate(60);
            display.SetFast(true);
            display.Initialize(nullptr);
            AdvanceVirtualTime(100);
            run.Start = VirtualTimeMs() / 1000;
            int frames = 0;
            display.OnFrame = [&](std::int64_t) {
                ++frames;
                if (run.White < 0 && display.Board().Row(12)[16] == 0xFFFF)
                    run.White = VirtualTimeMs() / 1000;
            };
            PlayMovie(
                display, path, 0, 0, 32, 24, [&] { return frames == cancelAtFrame; }, &device);
            run.End = VirtualTimeMs() / 1000;
            AdvanceVirtualTime(300);
            device.RenderUntilNow();
        }
        run.Recording.Bytes = ReadWholeFile(wav);
        return run;
    }
    fs::path Dir;
};

TEST_F(MovieSound, TheSoundIsHeardWithThePictureItBelongsTo) {
    for (const char* name : {"flash.mpg", "flash.avi"}) {
        const TRun run = Play(WriteFlashMovie(Dir, name));
        ASSERT_GT(run.White, 0) << name;
        EXPECT_NEAR(run.White - run.Start, 0.4, 1.0 / 60 + 1e-6) << name;
        EXPECT_EQ(run.Recording.Peak(0, run.Start + 0.38), 0.0) << name << ": silent before the tone's place";
        const double heard = run.Recording.FirstLoud(run.Start);
        // In step with the picture: within a display frame (and the MPEG encoder's few milliseconds).
        EXPECT_NEAR(heard, run.White, 1.0 / 60 + 0.015) << name;
        EXPECT_GT(run.Recording.Peak(run.Start + 0.5, run.End), 0.4) << name;
        // The movie ends with its last picture, and its sound with it.
        EXPECT_NEAR(run.End - run.Start, 1.0, 1.0 / 30) << name;
        EXPECT_EQ(run.Recording.Peak(run.End + 0.01, run.End + 0.3), 0.0) << name;
    }
}

TEST_F(MovieSound, CancellingTheMovieStopsItsSoundAtOnce) {
    const TRun run = Play(WriteFlashMovie(Dir, "flash.avi"), 40);
    EXPECT_NEAR(run.End - run.Start, 40.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_GT(run.Recording.Peak(run.Start + 0.45, run.End), 0.4);
    EXPECT_EQ(run.Recording.Peak(run.End + 0.01, run.End + 0.3), 0.0);
}

TEST_F(MovieSound, AMovieWithoutSoundPlaysSilent) {
    std::vector<std::vector<std::uint8_t>> frames(10, std::vector<std::uint8_t>(32 * 24 * 3, 128));
    const std::string path = (Dir / "silent.avi").string();
    WriteMovie(path, 32, 24, 25, frames);
    const TRun run = Play(path);
    EXPECT_NEAR(run.End - run.Start, 0.4, 1.0 / 30);
    EXPECT_EQ(run.Recording.Peak(0, run.End + 0.3), 0.0);
}

} // namespace
} // namespace tavrel
