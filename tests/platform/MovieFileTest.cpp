// Movies written by our own encoder read back as the frames they were made of, in both containers; damaged,
// foreign, oversized and missing files are the movie error with the cause named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/FileIo.h"
#include "platform/MovieFile.h"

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
