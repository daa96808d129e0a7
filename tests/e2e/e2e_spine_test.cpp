// The tavrel program run headless on a small generated game folder, checked from outside.
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "tests/e2e/e2e_spine_png.h"
#include "tests/platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

class SpineEndToEnd : public ::testing::Test {
protected:
    SpineEndToEnd() {
        Dir = fs::temp_directory_path() / ("tavrel-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir / "game");
        Write("game/Tavrel_RT.ini", "[Tavrel_RT]\nFullPackageFlag=1\nGameTitle=E2E\n");
        // The smallest game: a database and a map tree as our own writers make them.
        WriteBytes("game/Tavrel_RT.ldb", tavrel::TDEZEVEROVED().WriteFile());
        WriteBytes("game/Tavrel_RT.lmt", tavrel::TXRUDTRQGTL().WriteFile());
        fs::create_directories(Dir / "config");
    }
    ~SpineEndToEnd() override {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(Dir / relative) << text;
    }
    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(Dir / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const std::string& relative) { return tavrel::test::ReadText(Dir / relative); }
    // Runs the program; returns its exit status, with standard error kept in "stderr.txt".
    int Run(const std::string& arguments) {
        std::string program = std::string(TAVREL_BINARY_DIR) + "/app/tavrel";
        EXPECT_TRUE(fs::exists(program)) << "build the tavrel program first";
        std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" + program + "' " +
                              arguments + " 2>'" + (Dir / "stderr.txt").string() + "' >/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const std::string& relative) const { return (Dir / relative).string(); }
    fs::path Dir;
};

TEST_F(SpineEndToEnd, ReplayResetsAndScreenshotsShowTheBoard) {
    // On the demo game, whatever its scenes draw: F12 held from frame 30 to 40 resets the game,
    // the screen stays black while it is down and 20 frames after, and then the title scene
    // starts again (at frame 61). Frame 5 lies in the start's own reset wait.
    const fs::path demo = fs::path(TAVREL_BINARY_DIR) / "demo-game";
    if (!fs::exists(demo / "Tavrel_RT.ldb")) GTEST_SKIP() << "the demo game is not generated";
    Write("input.txt", "0\n30 F12\n41\n");
    std::string shots;
    for (int frame : {5, 35, 50, 60})
        shots += " --screenshot " + std::to_string(frame) + ":'" + Path(std::to_string(frame) + ".png") + "'";
    int status = Run("--game '" + demo.string() + "' --headless --fast --frames 70 --input '" +
                     Path("input.txt") + "'" + shots + " --log '" + Path("log.txt") + "' --seed 3");
    ASSERT_EQ(status, 0) << Read("stderr.txt");
    std::string log = Read("log.txt");
    EXPECT_EQ(log.rfind("20 scene -1 -> 6\n", 0), 0u) << log;
    EXPECT_NE(log.find("\n61 scene -1 -> 6\n"), std::string::npos) << log;
    for (int frame : {5, 35, 50, 60}) {
        std::string shot = std::to_string(frame) + ".png";
        tavrel::test::TRgbImage image = tavrel::test::DecodeRgbPng(Read(shot));
        ASSERT_EQ(image.Width, 320) << shot;
        ASSERT_EQ(image.Height, 240) << shot;
        std::size_t lit = 0;
        for (std::uint8_t byte : image.Rgb)
            lit += byte != 0;
        EXPECT_EQ(lit, 0u) << shot;
    }
}

TEST_F(SpineEndToEnd, FailuresEndWithAMessageAndANonZeroStatus) {
    Write("bad.txt", "0 Up\n12 Decision Jump\n");
    EXPECT_EQ(
        Run("--game '" + Path("game") + "' --headless --fast --frames 5 --input '" + Path("bad.txt") + "'"),
        1);
    EXPECT_NE(Read("stderr.txt").find("line 2: unknown button \"Jump\""), std::string::npos)
        << Read("stderr.txt");

    // A --game folder that is none says so in plain words, as a fault of the command line.
    EXPECT_EQ(Run("--game '" + Path("nowhere") + "' --headless --frames 5"), 2);
    EXPECT_NE(Read("stderr.txt").find(Path("nowhere") + ": there is no such folder"), std::string::npos)
        << Read("stderr.txt");
    fs::create_directories(Dir / "empty");
    EXPECT_EQ(Run("--game '" + Path("empty") + "' --headless --frames 5"), 2);
    EXPECT_NE(Read("stderr.txt").find("the folder holds no Tavrel_RT.ldb"), std::string::npos)
        << Read("stderr.txt");
    // A game folder without a runtime package where it needs one gets the system's message.
    fs::create_directories(Dir / "lean");
    Write("lean/Tavrel_RT.ldb", "");
    EXPECT_EQ(Run("--game '" + Path("lean") + "' --headless --frames 5"), 1);
    EXPECT_NE(Read("stderr.txt").find("RTP dla Tavrel PL nie jest poprawnie zainstalowane."),
              std::string::npos);
    // With a runtime package named on the command line the same folder starts, and then
    // says which data file it lacks.
    fs::create_directories(Dir / "rtp");
    EXPECT_EQ(Run("--game '" + Path("lean") + "' --rtp '" + Path("rtp") + "' --headless --fast --frames 5"),
              1);
    EXPECT_NE(Read("stderr.txt").find("Tavrel_RT.lmt"), std::string::npos) << Read("stderr.txt");
    // An encoding the converter does not know names those that work.
    EXPECT_EQ(Run("--game '" + Path("lean") + "' --encoding NO-SUCH-PAGE --headless --frames 5"), 2);
    EXPECT_NE(Read("stderr.txt").find("Unknown encoding \"NO-SUCH-PAGE\""), std::string::npos)
        << Read("stderr.txt");
    EXPECT_NE(Read("stderr.txt").find("CP1252"), std::string::npos) << Read("stderr.txt");

    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_EQ(Run("--help"), 0);
}

TEST_F(SpineEndToEnd, BattleTestWithBadWordsReportsTheTroopFailure) {
    EXPECT_EQ(Run("--game '" + Path("game") + "' --headless --fast --frames 50 BattleTest '' Window x 0 0 0"),
              1);
    EXPECT_NE(Read("stderr.txt").find("Odwołanie do zdarzenia: Grupa potworów - nie istnieje."),
              std::string::npos);
}

} // namespace
