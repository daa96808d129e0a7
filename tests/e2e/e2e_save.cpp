// The program on a copy of the demo game: a new game from the title, the state written into
// slot 3, then a second run that continues from the title and loads slot 3.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/map/MapTree.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "script/save/LGD_SaveData.h"
#include "script/save/SaveFileImage.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        Program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        if (!fs::exists(Game / "Tavrel_RT.ldb") || !fs::exists(Program))
            GTEST_SKIP() << "build the demo game first";
        Dir = fs::temp_directory_path() / ("tavrel-e2e-save-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "config");
        fs::copy(Game, Dir / "game", fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(Dir / "game"))
            if (entry.path().extension() == ".lsd") fs::remove(entry.path());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!Dir.empty()) fs::remove_all(Dir, ignored);
    }
    // Runs the program headless for the frames with the replay; extra holds more options.
    void Run(const std::string& name, const std::string& replay, int frames, const std::string& extra) {
        std::ofstream(Dir / (name + ".txt")) << replay;
        const std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" +
                                    Program.string() + "' --game '" + (Dir / "game").string() +
                                    "' --headless --fast --frames " + std::to_string(frames) +
                                    " --seed 1 --input '" + (Dir / (name + ".txt")).string() + "' --log '" +
                                    (Dir / (name + ".log")).string() + "' " + extra + " 2>'" +
                                    (Dir / (name + ".err")).string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << ReadText(Dir / (name + ".err"));
    }
    std::unique_ptr<TSaveFileImage> ReadImage(const fs::path& path) {
        const auto bytes = ReadWholeFile(path.string());
        TLcfReader in(bytes);
        CheckLcfHeader(in, SaveFileHeader);
        auto image = std::make_unique<TSaveFileImage>();
        image->ReadChunksToEnd(in);
        return image;
    }
    fs::path Game, Program, Dir;
};

TEST_F(SaveEndToEnd, NewGameSaveInSlotThreeThenContinueAndLoadIt) {
    const fs::path slot3 = Dir / "game" / "Save03.lsd";
    // Title, new game (decision on the first command), then the state as slot 3.
    Run("first", "0\n200 Decision\n202\n", 400,
        "--dump-save '" + slot3.string() + "' --screenshot 190:'" + (Dir / "title.png").string() + "'");
    EXPECT_NE(ReadText(Dir / "first.log").find("scene 6 -> 0"), std::string::npos)
        << ReadText(Dir / "first.log");
    ASSERT_TRUE(fs::exists(slot3));
    auto saved = ReadImage(slot3);
    SetGameFolder((Dir / "game").string() + "/");
    MapTree().LoadMapTree();
    const TLcfMapStartPosition& start = MapTree().StartPosition;
    EXPECT_EQ(saved->PlayerState.MapId, start.PartyStartMap);
    EXPECT_EQ(saved->PlayerState.X, start.PartyStartX);
    EXPECT_EQ(saved->PlayerState.Y, start.PartyStartY);
    // A headless run saves at its virtual time, 1 January 2025 at noon plus the frames run.
    EXPECT_NEAR(saved->Header.SaveTime, 45658.5, 0.01);
    EXPECT_FALSE(saved->Header.LeaderName.empty());

    // Title with continue enabled: down to continue, the load list opens on slot 3, load it.
    const fs::path after = Dir / "after.lsd";
    Run("second", "0\n200 Down\n202\n215 Decision\n217\n300 Decision\n302\n", 500,
        "--dump-save '" + after.string() + "' --screenshot 290:'" + (Dir / "list.png").string() + "'");
    const std::string log = ReadText(Dir / "second.log");
    EXPECT_NE(log.find("scene 6 -> 5"), std::string::npos) << log;
    EXPECT_NE(log.find("scene 5 -> 0"), std::string::npos) << log;
    auto loaded = ReadImage(after);
    EXPECT_EQ(loaded->PlayerState.MapId, saved->PlayerState.MapId);
    EXPECT_EQ(loaded->PlayerState.X, saved->PlayerState.X);
    EXPECT_EQ(loaded->PlayerState.Y, saved->PlayerState.Y);
    EXPECT_EQ(loaded->PartyState.PartySize(), saved->PartyState.PartySize());
    EXPECT_TRUE(fs::exists(Dir / "title.png"));
    EXPECT_TRUE(fs::exists(Dir / "list.png"));
}

} // namespace
} // namespace tavrel
