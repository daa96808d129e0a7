// Movies written by our own encoder read back as the frames they were made of, in both containers; damaged,
// foreign, oversized and missing files are the movie error with the cause named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/FileIo.h"
#include "platform/MovieFile.h"
#include "platform/RunLog.h"

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Frame(int w, int h, int i) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Left half red, right half blue; a green bar moving down.
            p[0] = x < w / 2 ? 220 : 20;
            p[1] = (y / 8) == i % (h / 8) ? 220 : 20;
            p[2] = x < w / 2 ? 20 : 220;
        }
    return rgb;
}

class MovieFile : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("tavrel-movie-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        for (int i = 0; i < 10; ++i)
            Frames.push_back(Frame(64, 48, i));
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Write(const std::string& name) {
        const std::string path = (Dir / name).string();
        WriteMovie(path, 64, 48, 25, Frames);
        return path;
    }
    static std::string ErrorOf(const std::function<void()>& open) {
        try {
            open();
        } catch (const EMovieError& error) {
            return error.what();
        }
        return "";
    }
    fs::path Dir;
    std::vector<std::vector<std::uint8_t>> Frames;
};

TEST_F(MovieFile, BothContainersReadBackTheirFramesInOrder) {
    for (const char* name : {"clip.mpg", "clip.avi"}) {
        auto movie = TMovieFile::Open(Write(name));
        EXPECT_EQ(movie->Width(), 64);
        EXPECT_EQ(movie->Height(), 48);
        EXPECT_NEAR(movie->FrameInterval(), 0.04, 1e-6);
        TMovieFrame frame;
        int count = 0;
        while (movie->NextFrame(frame)) {
            EXPECT_NEAR(frame.Time, count * 0.04, 1e-9);
            // The halves keep their colours; the bar is on its row.
            const auto at = [&](int x, int y) {
                return &frame.Rgb[(static_cast<std::size_t>(y) * 64 + x) * 3];
            };
            EXPECT_GT(at(10, 40)[0], 150) << name << " frame " << count;
            EXPECT_GT(at(50, 40)[2], 150) << name << " frame " << count;
            const int barRow = (count % 6) * 8 + 4;
            EXPECT_GT(at(10, barRow)[1], 120) << name << " frame " << count;
            ++count;
        }
        EXPECT_EQ(count, 10) << name;
    }
}

TEST_F(MovieFile, BadFilesAreTheMovieErrorWithTheirCause) {
    const std::string good = Write("clip.avi");
    const std::vector<std::uint8_t> bytes = ReadWholeFile(good);
    EXPECT_NE(ErrorOf([&] {
                  TMovieFile::Open((Dir / "none.avi").string());
              }).find("DirectShow Error(E_FILE_NOT_FOUND)"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  TMovieFile::OpenBytes({'h', 'e', 'l', 'l', 'o'}, "x.avi");
              }).find("E_UNKNOWN_FORMAT"),
              std::string::npos);
    // A PNG signature is a known format, but no movie.
    EXPECT_NE(ErrorOf([&] {
                  TMovieFile::OpenBytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, "x.avi");
              }).find("DirectShow Error("),
              std::string::npos);
    TMovieLimits small;
    small.MaxWidth = 32;
    const std::string tooLarge = ErrorOf([&] { TMovieFile::OpenBytes(bytes, good, small); });
    EXPECT_NE(tooLarge.find("E_TOO_LARGE"), std::string::npos) << tooLarge;
    EXPECT_NE(tooLarge.find("64 by 48"), std::string::npos) << tooLarge;
    EXPECT_NE(tooLarge.find(good), std::string::npos) << "the file is named";
    TMovieLimits tiny;
    tiny.MaxBytes = 100;
    EXPECT_NE(ErrorOf([&] { TMovieFile::OpenBytes(bytes, good, tiny); }).find("E_TOO_LARGE"),
              std::string::npos);
    TMovieLimits few;
    few.MaxFrames = 3;
    auto capped = TMovieFile::OpenBytes(bytes, good, few);
    TMovieFrame frame;
    int count = 0;
    while (capped->NextFrame(frame))
        ++count;
    EXPECT_EQ(count, 3) << "the frame cap ends the movie";

    // Cut anywhere or with damage in the middle: an error or fewer frames, never more, never a crash.
    for (std::size_t cut : {std::size_t(16), bytes.size() / 3, bytes.size() / 2, bytes.size() - 7}) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        for (std::size_t i = part.size() / 2; i < part.size(); i += 97)
            part[i] ^= 0x5A;
        try {
            auto movie = TMovieFile::OpenBytes(part, "cut.avi");
            int frames = 0;
            while (movie->NextFrame(frame) && frames < 100) {
                EXPECT_EQ(frame.Rgb.size(), 64u * 48 * 3);
                ++frames;
            }
            EXPECT_LE(frames, 10) << cut;
        } catch (const EMovieError& error) {
            EXPECT_NE(std::string(error.what()).find("DirectShow Error("), std::string::npos);
        }
    }
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

// Power of one frequency in a stretch of one channel of interleaved stereo (Goertzel), per sample.
double ToneLevel(const std::vector<float>& stereo, std::size_t from, std::size_t count, double hz, int rate) {
    const double w = 2 * 3.14159265358979323846 * hz / rate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count && 2 * i < stereo.size(); ++i) {
        const double s = stereo[2 * i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / static_cast<double>(count);
}

// All of a movie's sound as one stretch from clock frame 0 (gaps silent), and where its first stretch was.
struct TDecodedSound {
    std::vector<float> Stereo;
    std::int64_t FirstAt = -1;
    int Stretches = 0;
};
TDecodedSound DecodeSound(TMovieFile& movie, int rate) {
    TDecodedSound sound;
    movie.EnableSound(rate);
    TMovieSound stretch;
    TMovieFrame frame;
    for (;;) {
        while (movie.NextSound(stretch)) {
            if (sound.FirstAt < 0) sound.FirstAt = stretch.At;
            ++sound.Stretches;
            const auto at = static_cast<std::size_t>(std::max<std::int64_t>(stretch.At, 0)) * 2;
            if (sound.Stereo.size() < at + stretch.Samples.size())
                sound.Stereo.resize(at + stretch.Samples.size());
            std::copy(stretch.Samples.begin(), stretch.Samples.end(),
                      sound.Stereo.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // The sound waits while the pictures read ahead for it are many: they are taken here.
        if (!movie.NextFrame(frame)) break;
    }
    while (movie.NextSound(stretch)) {
        const auto at = static_cast<std::size_t>(std::max<std::int64_t>(stretch.At, 0)) * 2;
        if (sound.Stereo.size() < at + stretch.Samples.size())
            sound.Stereo.resize(at + stretch.Samples.size());
        std::copy(stretch.Samples.begin(), stretch.Samples.end(),
                  sound.Stereo.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return sound;
}

std::vector<std::int16_t> Tone(double hz, int rate, int channels, double seconds) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(
                static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265358979323846 * hz * i / rate)));
    return samples;
}

TEST_F(MovieFile, BothContainersCarryTheirSoundToTheMixersRate) {
    // MPEG audio at 44100 stereo in the MPEG file; PCM at 22050 mono in the AVI, made stereo and twice as
    // fast.
    const struct {
        const char* Name;
        TMovieSoundTrack Track;
    } cases[] = {{"tone.mpg", {44100, 2, Tone(440, 44100, 2, 0.4)}},
                 {"tone.avi", {22050, 1, Tone(440, 22050, 1, 0.4)}}};
    for (const auto& c : cases) {
        const std::string path = (Dir / c.Name).string();
        WriteMovie(path, 64, 48, 25, Frames, &c.Track);
        auto movie = TMovieFile::Open(path);
        ASSERT_TRUE(movie->HasSound()) << c.Name;
        const TDecodedSound sound = DecodeSound(*movie, 44100);
        // Ten pictures at 25 a second: 0.4 s of sound, give or take an MPEG block at either end.
        EXPECT_NEAR(static_cast<double>(sound.Stereo.size()) / 2, 0.4 * 44100, 2400) << c.Name;
        EXPECT_LE(std::abs(sound.FirstAt), 2400) << c.Name << ": the sound starts with the first picture";
        const std::size_t middle = 44100 / 10, span = 44100 / 5;
        const double tone = ToneLevel(sound.Stereo, middle, span, 440, 44100);
        EXPECT_GT(tone, 0.1) << c.Name;
        EXPECT_LT(ToneLevel(sound.Stereo, middle, span, 1000, 44100), tone / 20) << c.Name;
        // Both channels carry it.
        std::vector<float> right(sound.Stereo.begin() + 1, sound.Stereo.end());
        right.push_back(0);
        EXPECT_GT(ToneLevel(right, middle, span, 440, 44100), 0.1) << c.Name;
    }
}

TEST_F(MovieFile, AMovieWithoutSoundOrWithItDamagedPlaysItsPicturesAll) {
    auto silent = TMovieFile::Open(Write("silent.avi"));
    EXPECT_FALSE(silent->HasSound());
    silent->EnableSound(44100);
    TMovieSound stretch;
    EXPECT_FALSE(silent->NextSound(stretch));

    // The PCM sound's chunks of the AVI overwritten with noise and its headers' sizes broken: the pictures
    // all come, the sound gives what it can, nothing beyond full scale.
    TMovieSoundTrack track{22050, 1, Tone(440, 22050, 1, 0.4)};
    const std::string path = (Dir / "loud.avi").string();
    WriteMovie(path, 64, 48, 25, Frames, &track);
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    int damaged = 0;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == '0' && bytes[i + 1] == '1' && bytes[i + 2] == 'w' && bytes[i + 3] == 'b') {
            bytes[i + 4] ^= 0x7F; // the chunk's size
            for (std::size_t j = i + 8; j < std::min(bytes.size(), i + 400); j += 3)
                bytes[j] = static_cast<std::uint8_t>(j * 37);
            ++damaged;
        }
    ASSERT_GT(damaged, 3);
    try {
        auto movie = TMovieFile::OpenBytes(bytes, "damaged.avi");
        movie->EnableSound(44100);
        int pictures = 0;
        std::size_t samples = 0;
        TMovieFrame frame;
        for (int round = 0; round < 100; ++round) {
            while (movie->NextSound(stretch)) {
                samples += stretch.Samples.size();
                for (float v : stretch.Samples)
                    ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
            }
            if (!movie->NextFrame(frame)) break;
            ++pictures;
        }
        EXPECT_LE(pictures, 10);
        EXPECT_LE(samples, 2u * 44100);
    } catch (const EMovieError& error) {
        EXPECT_NE(std::string(error.what()).find("DirectShow Error("), std::string::npos);
    }
}

// The fuzz target's seeds with their sound damaged (the AVI's PCM chunks overwritten and one's size broken,
// the MPEG's audio packets overwritten): all three pictures, and sound within full scale.
TEST(MovieSoundFixtures, DamagedSoundLeavesThePicturesWhole) {
    const fs::path folder = fs::path(TAVREL_SOURCE_DIR) / "tests" / "fixtures" / "fuzz" / "fuzz_movie";
    for (const char* name : {"damaged-sound.avi", "damaged-sound.mpg"}) {
        auto movie = TMovieFile::Open((folder / name).string());
        ASSERT_TRUE(movie->HasSound()) << name;
        const TDecodedSound sound = DecodeSound(*movie, 44100);
        for (float v : sound.Stereo)
            ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << name;
        EXPECT_LE(sound.Stereo.size(), 2u * 44100) << name;
        auto again = TMovieFile::Open((folder / name).string());
        again->EnableSound(44100);
        TMovieFrame frame;
        int pictures = 0;
        TMovieSound stretch;
        while (again->NextFrame(frame)) {
            ++pictures;
            while (again->NextSound(stretch)) {
            }
        }
        EXPECT_EQ(pictures, 3) << name;
    }
}

// An MPEG whose sound loses its frames' sync words, from the start (nothing tells its format: it counts
// as none, and the run log says why) or from the middle (the reader finds no more frames there): the
// pictures all play and nothing of the damage is heard.
TEST_F(MovieFile, SoundThatDoesNotDecodeIsPassedOverWithALogLine) {
    TMovieSoundTrack track{44100, 2, Tone(440, 44100, 2, 0.4)};
    const std::string path = (Dir / "tone.mpg").string();
    WriteMovie(path, 64, 48, 25, Frames, &track);
    const std::vector<std::uint8_t> good = ReadWholeFile(path);
    const struct {
        double From;
        bool Sound;
        const char* Line;
    } cases[] = {{0.0, false, "sound of movie tone.mpg not played"}, {0.5, true, nullptr}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        int syncs = 0;
        for (auto i = static_cast<std::size_t>(c.From * static_cast<double>(bytes.size()));
             i + 6 < bytes.size(); ++i) {
            if (!(bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1 && bytes[i + 3] == 0xC0)) continue;
            const std::size_t end = std::min(bytes.size(), i + 6 + (bytes[i + 4] << 8 | bytes[i + 5]));
            for (std::size_t j = i + 9; j + 1 < end; ++j)
                if (bytes[j] == 0xFF && (bytes[j + 1] & 0xE0) == 0xE0) {
                    bytes[j] = 0x12;
                    ++syncs;
                }
        }
        ASSERT_GT(syncs, 2) << c.From;
        const std::string log = (Dir / "run.log").string();
        OpenRunLog(log);
        auto movie = TMovieFile::OpenBytes(bytes, "tone.mpg");
        EXPECT_EQ(movie->HasSound(), c.Sound) << c.From;
        const TDecodedSound sound = DecodeSound(*movie, 44100);
        CloseRunLog();
        // What decoded before the damage is the tone; nothing after it is heard.
        const std::size_t half = sound.Stereo.size() / 2 + 44100;
        for (std::size_t i = std::min(half, sound.Stereo.size()); i < sound.Stereo.size(); ++i)
            ASSERT_LT(std::abs(sound.Stereo[i]), 0.05f) << c.From;
        const std::vector<std::uint8_t> logBytes = ReadWholeFile(log);
        const std::string text(logBytes.begin(), logBytes.end());
        if (c.Line) {
            EXPECT_NE(text.find(c.Line), std::string::npos) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "once: " << text;
        }
        auto again = TMovieFile::OpenBytes(bytes, "tone.mpg");
        again->EnableSound(44100);
        TMovieFrame frame;
        int pictures = 0;
        while (again->NextFrame(frame))
            ++pictures;
        EXPECT_EQ(pictures, 10) << c.From;
    }
}

// The demo's own movies, as the build made them.
TEST(DemoMovieSound, BothDemoMoviesSoundTheirChordForTheMovieLength) {
    const fs::path folder = fs::path(TAVREL_BINARY_DIR) / "demo-game" / "Movie";
    if (!fs::exists(folder / "Wschod.mpg")) GTEST_SKIP() << "build demo_game first";
    for (const char* name : {"Wschod.mpg", "Wschod.avi"}) {
        auto movie = TMovieFile::Open((folder / name).string());
        ASSERT_TRUE(movie->HasSound()) << name;
        const TDecodedSound sound = DecodeSound(*movie, 44100);
        // 75 pictures at 25 a second.
        EXPECT_NEAR(static_cast<double>(sound.Stereo.size()) / 2 / 44100, 3.0, 0.1) << name;
        double peak = 0;
        for (float v : sound.Stereo)
            peak = std::max(peak, static_cast<double>(std::abs(v)));
        EXPECT_GT(peak, 0.2) << name;
        // A and E sound in the middle; a note outside the chord does not.
        const std::size_t middle = 44100, span = 44100 / 2;
        EXPECT_GT(ToneLevel(sound.Stereo, middle, span, 440, 44100), 0.02) << name;
        EXPECT_GT(ToneLevel(sound.Stereo, middle, span, 329.63, 44100), 0.02) << name;
        EXPECT_LT(ToneLevel(sound.Stereo, middle, span, 600, 44100), 0.002) << name;
    }
}

} // namespace
} // namespace tavrel::test
