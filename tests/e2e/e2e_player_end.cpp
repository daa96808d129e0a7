// How the programs end: exit statuses, screenshots a run never reached, the tools' help.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built programs through the shell and looks at exit status, output and files. Each Run
// replaces out.txt and err.txt, so a test reads them before it starts the next program.
class PlayerEnd : public ::testing::Test {
protected:
    PlayerEnd() {
        // Process id and test name keep the folders of tests running side by side apart.
        Dir = fs::temp_directory_path() / ("tavrel-end-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Also creates Dir itself, which must exist before the shell opens out.txt and err.txt in
        // it.
        fs::create_directories(Dir / "config");
    }
    ~PlayerEnd() override {
        std::error_code ignored;
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the whole test program.
        fs::remove_all(Dir, ignored);
    }
    std::string Read(const std::string& relative) const { return tavrel::test::ReadText(Dir / relative); }
    std::string Path(const std::string& relative) const { return (Dir / relative).string(); }
    // Runs a program of the build; standard output and error are kept in out.txt and err.txt.
    int Run(const std::string& program, const std::string& arguments) const {
        const fs::path path = fs::path(TAVREL_BINARY_DIR) / program;
        EXPECT_TRUE(fs::exists(path)) << path;
        // The configuration folder is redirected, so the user's own settings play no part.
        // Arguments reach the shell as they are; callers quote their paths themselves.
        const std::string command = "XDG_CONFIG_HOME='" + Path("config") + "' '" + path.string() + "' " +
                                    arguments + " >'" + Path("out.txt") + "' 2>'" + Path("err.txt") + "'";
        const int status = std::system(command.c_str());
        // A program that is missing gives the shell's 127, and one killed by a signal gives -1 or
        // a status above 128, so neither passes for the 0, 1 or 2 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static fs::path Demo() { return fs::path(TAVREL_BINARY_DIR) / "demo-game"; }
    fs::path Dir;
};

TEST_F(PlayerEnd, AScreenshotAtOrPastTheFrameLimitIsReportedAsNeverReached) {
    if (!fs::exists(Demo() / "Tavrel_RT.ldb")) GTEST_SKIP() << "the demo game is not generated";
    const std::string game = "--game '" + Demo().string() + "' --headless --fast --frames 30 ";
    // Frames 0 to 29 run: 29 is taken, 30 and 45 are not.
    EXPECT_EQ(Run("app/tavrel", game + "--screenshot 29:'" + Path("a.png") + "' --screenshot 30:'" +
                                    Path("b.png") + "' --screenshot 45:'" + Path("c.png") + "'"),
              1);
    // Kept in a variable, because the second run below overwrites err.txt.
    const std::string err = Read("err.txt");
    EXPECT_TRUE(fs::exists(Path("a.png")));
    EXPECT_FALSE(fs::exists(Path("b.png")));
    EXPECT_EQ(err.find("29:"), std::string::npos) << err;
    EXPECT_NE(err.find("--screenshot 30:" + Path("b.png") +
                       ": frame 30 was never reached (the run ended "
                       "after 30 frames, counted from 0)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("frame 45 was never reached"), std::string::npos) << err;

    // The same frame without the unreachable ones: status 0 and silence show that the 1 above came
    // from them. The picture is left from the first run, so its existence would prove nothing
    // here.
    EXPECT_EQ(Run("app/tavrel", game + "--screenshot 29:'" + Path("a.png") + "'"), 0) << Read("err.txt");
    EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(PlayerEnd, ExitStatusesAreDocumentedAndKept) {
    // 0 for help and version, 2 for a bad command line, 1 for a failure.
    EXPECT_EQ(Run("app/tavrel", "--help"), 0);
    const std::string help = Read("out.txt");
    EXPECT_NE(help.find("Exit status: 0 a clean end"), std::string::npos) << help;
    EXPECT_EQ(Run("app/tavrel", "--version"), 0);
    EXPECT_EQ(Run("app/tavrel", "--scale 0"), 2);
    EXPECT_NE(Read("err.txt").find("Bad value \"0\" for --scale"), std::string::npos) << Read("err.txt");
    EXPECT_EQ(Run("app/tavrel", "--no-such-option"), 2);
    // A game folder that does not exist counts as a bad command line, 2; one that exists but
    // cannot be run is a failure, 1.
    EXPECT_EQ(Run("app/tavrel", "--game '" + Path("nowhere") + "' --headless --frames 3"), 2);
    fs::create_directories(Dir / "lean");
    // The temporary stream closes at the end of the statement, so the one-byte file is complete
    // before the program starts.
    std::ofstream(Dir / "lean" / "Tavrel_RT.ldb").put('\0'); // a game folder, but no runtime package
    EXPECT_EQ(Run("app/tavrel", "--game '" + Path("lean") + "' --headless --frames 3"), 1);

    EXPECT_EQ(Run("tools/tavrel-lcf/tavrel-lcf", "--help"), 0);
    EXPECT_NE(Read("out.txt").find("Usage: tavrel-lcf dump FILE"), std::string::npos);
    EXPECT_NE(Read("out.txt").find("Exit status:"), std::string::npos);
    // The tool draws the same line: no command at all is 2, a proper command whose file is missing
    // is 1.
    EXPECT_EQ(Run("tools/tavrel-lcf/tavrel-lcf", ""), 2);
    EXPECT_EQ(Run("tools/tavrel-lcf/tavrel-lcf", "dump '" + Path("missing.ldb") + "'"), 1);
}

} // namespace
