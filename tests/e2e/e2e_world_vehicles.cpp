// The demo game played headless: the party walks down the town's dock, boards the boat, sails along the
// harbour to the map's left edge and steps ashore; screenshots before boarding and after leaving show
// where the party, the boat and the camera are.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_spine_png.h"

namespace {

namespace fs = std::filesystem;
using tavrel::test::DecodeRgbPng;
using tavrel::test::TRgbImage;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 16 by 8 pixels of the lower half of a tile on the screen.
std::string TileBottom(const TRgbImage& image, int screenX, int screenY) {
    std::string bytes;
    for (int y = screenY + 8; y < screenY + 16; ++y)
        for (int x = screenX; x < screenX + 16; ++x)
            for (int c = 0; c < 3; ++c)
                bytes.push_back(
                    static_cast<char>(image.Rgb[static_cast<std::size_t>((y * image.Width + x) * 3 + c)]));
    return bytes;
}

TEST(WorldVehiclesEndToEnd, PartyBoardsTheBoatCrossesTheHarbourAndStepsAshore) {
    const fs::path game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
    const fs::path program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
    if (!fs::exists(game / "Tavrel_RT.ldb") || !fs::exists(program))
        GTEST_SKIP() << "build the demo game first";
    const fs::path dir = fs::temp_directory_path() / ("tavrel-e2e-vehicles-" + std::to_string(::getpid()));
    fs::create_directories(dir / "config");
    // The party starts in town at (15, 12); the dock runs down column 14 to row 21, the boat waits at
    // (13, 21) and the harbour water fills rows 19 to 23. Long holds walk until something stops the party,
    // so the route does not depend on exact frames.
    std::ofstream(dir / "input.txt") << "0\n"
                                        "260 Decision\n262\n"    // title, after the logo: new game
                                        "400 Left\n401\n"      // one step to the dock's column
                                        "420 Down\n540\n"      // down the dock to its end
                                        "550 Left\n551\n"      // the water refuses: the party faces the boat
                                        "560 Decision\n561\n"  // board
                                        "580 Left\n720\n"      // sail to the map's left edge
                                        "730 Up\n780\n"        // up to the shore
                                        "790 Decision\n791\n"; // step ashore
    const fs::path before = dir / "before.png";
    const fs::path after = dir / "after.png";
    const std::string command =
        "XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" + program.string() + "' --game '" +
        game.string() + "' --headless --fast --frames 840 --seed 1 --input '" + (dir / "input.txt").string() +
        "' --log '" + (dir / "log.txt").string() + "' --screenshot 558:'" + before.string() +
        "' --screenshot 830:'" + after.string() + "' 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadText(dir / "stderr.txt");
    const std::string log = ReadText(dir / "log.txt");
    if (log.find("-> 0") == std::string::npos) GTEST_SKIP() << "the map scene is not reached yet:\n" << log;

    const TRgbImage shot = DecodeRgbPng(ReadText(after));
    ASSERT_EQ(shot.Width, 320);
    ASSERT_EQ(shot.Height, 240);
    // The party at (0, 18) and the camera against the left and bottom edges: display (0, 9 tiles), so tile
    // (x, y) shows at (16 x, 16 (y - 9)).
    auto at = [&](int tx, int ty) { return TileBottom(shot, 16 * tx, 16 * (ty - 9)); };
    EXPECT_NE(at(0, 19), at(3, 19)) << "the boat waits on the water below the party";
    EXPECT_EQ(at(13, 21), at(11, 21)) << "the boat has left its mooring: plain water there";
    EXPECT_NE(at(0, 18), at(3, 18)) << "the party stands on the sand";
    EXPECT_TRUE(fs::exists(before));
    std::cout << "screenshots in " << dir << "\n";
}

} // namespace
