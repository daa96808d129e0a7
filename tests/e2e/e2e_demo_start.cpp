// The tavrel program started headless on the generated demo game: it reads the game's files and runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using tavrel::test::ReadText;

TEST(DemoEndToEnd, StartsOnTheDemoGameAndRunsItsFrames) {
    const fs::path game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
    const fs::path program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
    if (!fs::exists(game / "Tavrel_RT.ldb") || !fs::exists(program))
        GTEST_SKIP() << "build the demo game first";
    const tavrel::test::TTempFolder folder;
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "config");
    // Decision pressed now and then: whatever scenes exist by now get something to do.
    std::ofstream(dir / "input.txt") << "0\n60 Decision\n62\n120 Decision\n122\n200 Down\n230\n";
    const std::string command =
        "XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" + program.string() + "' --game '" +
        game.string() + "' --headless --fast --frames 300 --seed 1 --input '" + (dir / "input.txt").string() +
        "' --log '" + (dir / "log.txt").string() + "' --screenshot 299:'" + (dir / "shot.png").string() +
        "' 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(dir / "stderr.txt");
    EXPECT_NE(ReadText(dir / "log.txt").find("scene -1 -> 6"), std::string::npos)
        << ReadText(dir / "log.txt");
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

} // namespace
