// The tavrel program run headless with --record-audio: the recording covers the run's
// virtual time, and two runs of the same game give the same file.
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, not as an error, so callers check
// existence or size themselves.
std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the program is started.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: 44 AC 00 00 gives 0x44 + 0xAC00 = 44100. The caller must make sure that at +
// 3 is inside the vector. The top byte is widened to unsigned first, as 128 or more shifted by 24
// does not fit an int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(AudioProgram, RecordAudioWritesTheRunsMix) {
    const fs::path program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
    if (!fs::exists(program)) GTEST_SKIP() << "the tavrel program is not built";
    const tavrel::test::TTempFolder folder;
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "game");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "game" / "Tavrel_RT.ini") << "[Tavrel_RT]\nFullPackageFlag=1\nGameTitle=E2E\n";
    Write(dir / "game" / "Tavrel_RT.ldb", tavrel::TDEZEVEROVED().WriteFile());
    Write(dir / "game" / "Tavrel_RT.lmt", tavrel::TXRUDTRQGTL().WriteFile());

    // Both runs share the game and config folders and differ only in the name of the recording. A
    // shell that did not exit normally gives -1, which cannot pass for success.
    auto run = [&](const std::string& record) {
        const std::string command =
            "XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" + program.string() + "' --game '" +
            (dir / "game").string() +
            "' --headless --fast --frames 120 --soundfont /nonexistent.sf2 --record-audio '" +
            (dir / record).string() + "' >/dev/null 2>'" + (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("first.wav"), 0);
    ASSERT_TRUE(fs::exists(dir / "first.wav")) << "start-up opens audio and records the mix";
    const auto wav = Read(dir / "first.wav");
    // Fatal, because the checks below index into the 44 header bytes.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(wav, 24), 44100u);
    EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
    // Two seconds of frames, less the frame the run closes in and the last 10 ms render step.
    const double seconds = static_cast<double>(wav.size() - 44) / (44100 * 4);
    // A frame of 16.7 ms and a step of 10 ms make about 27 ms, inside the 40 ms allowed.
    EXPECT_NEAR(seconds, 2.0, 0.04);
    ASSERT_EQ(run("second.wav"), 0);
    EXPECT_TRUE(Read(dir / "second.wav") == wav);
}

} // namespace
