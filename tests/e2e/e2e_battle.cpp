// Battles on the demo game in the headless player: the editor's battle test run to victory by replayed
// commands, with its command phase, an attack animation and the victory report on screen, the rewards in
// the dumped state, and the program's own end when the battle ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_world_replay.h"

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

class BattleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        Game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        Program = fs::path(TAVREL_BINARY_DIR) / "app" / "tavrel";
        Tool = fs::path(TAVREL_BINARY_DIR) / "tools" / "tavrel-lcf" / "tavrel-lcf";
        if (!fs::exists(Game / "Tavrel_RT.ldb") || !fs::exists(Program) || !fs::exists(Tool))
            GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        Dir = fs::temp_directory_path() / ("tavrel-e2e-battle-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "config");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!Dir.empty() && !HasFailure()) fs::remove_all(Dir, ignored);
    }
    fs::path Shot(int frame) const { return Dir / ("shot" + std::to_string(frame) + ".png"); }
    TRgbImage Image(int frame) const { return DecodeRgbPng(ReadText(Shot(frame))); }
    void Keep(int frame, const std::string& name) const {
        const fs::path folder = fs::path(TAVREL_BINARY_DIR) / "e2e-battle";
        fs::create_directories(folder);
        fs::copy_file(Shot(frame), folder / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    // Runs the player; returns its exit status. The dumped state goes to state.json.
    int Run(const std::string& replay, int frames, const std::vector<int>& shots, const std::string& words) {
        std::ofstream(Dir / "input.txt") << replay;
        std::string command = "XDG_CONFIG_HOME='" + (Dir / "config").string() + "' '" + Program.string() +
                              "' --game '" + Game.string() + "' --headless --fast --seed 3 --frames " +
                              std::to_string(frames) + " --input '" + (Dir / "input.txt").string() +
                              "' --log '" + (Dir / "log.txt").string() + "' --dump-save '" +
                              (Dir / "state.lsd").string() + "'";
        for (int frame : shots)
            command += " --screenshot " + std::to_string(frame) + ":'" + Shot(frame).string() + "'";
        command += " " + words + " 2>'" + (Dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string dump = "'" + Tool.string() + "' dump '" + (Dir / "state.lsd").string() + "' >'" +
                                 (Dir / "state.json").string() + "'";
        EXPECT_EQ(std::system(dump.c_str()), 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return ReadText(Dir / "log.txt"); }
    std::string Dump() const { return ReadText(Dir / "state.json"); }

    // The decision button tapped every 12 frames: fight, attack, the first monster, again and again.
    static std::string Decisions(int from, int to) {
        std::ostringstream text;
        for (int frame = from; frame < to; frame += 12)
            text << frame << " Decision\n" << frame + 3 << '\n';
        return text.str();
    }

    fs::path Game, Program, Tool, Dir;
};

// The share of pixels in the rectangle whose colour is close to (r, g, b).
double Share(const TRgbImage& image, int x0, int y0, int x1, int y1, int r, int g, int b) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 3);
            hits += std::abs(image.Rgb[at] - r) < 40 && std::abs(image.Rgb[at + 1] - g) < 40 &&
                    std::abs(image.Rgb[at + 2] - b) < 40;
        }
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

// The mean colour of the rectangle, for the failure messages.
std::string Mean(const TRgbImage& image, int x0, int y0, int x1, int y1) {
    long long sum[3] = {0, 0, 0}, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            for (int c = 0; c < 3; ++c)
                sum[c] += image.Rgb[static_cast<std::size_t>((y * image.Width + x) * 3 + c)];
    if (all == 0) return "none";
    return std::to_string(sum[0] / all) + "," + std::to_string(sum[1] / all) + "," +
           std::to_string(sum[2] / all);
}

TEST_F(BattleEndToEnd, TheBattleTestWordsFightTroopOneToVictoryAndCloseTheProgram) {
    constexpr int Command = 400, Animation = 560, Victory = 1080;
    const int status =
        Run(Decisions(100, 3000), 3000, {Command, Animation, Victory}, "BattleTest HideTitle Window 1 0 0 0");
    ASSERT_EQ(status, 0) << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_NE(log.find("battle troop 1"), std::string::npos) << log;
    const std::size_t end = log.find("battle end 0");
    ASSERT_NE(end, std::string::npos) << log;
    // The program closed when the battle ended, long before the frame limit.
    EXPECT_LT(std::atoi(log.c_str() + log.rfind('\n', end - 1) + 1), 2000) << log;

    // The command phase: the actor command window beside the status window, both with the window frame's
    // blue, over the meadow backdrop's green grass.
    const TRgbImage command = Image(Command);
    Keep(Command, "battle-test-commands");
    EXPECT_GT(Share(command, 40, 170, 100, 230, 40, 60, 160), 0.3)
        << "actor command window " << Mean(command, 40, 170, 100, 230);
    EXPECT_GT(Share(command, 0, 130, 60, 155, 105, 160, 66), 0.3)
        << "meadow grass " << Mean(command, 0, 130, 60, 155);
    // The attack animation's cell over the first slime, drawn over the sky.
    Keep(Animation, "battle-test-attack");
    // The victory report in the message window.
    Keep(Victory, "battle-test-victory");
    EXPECT_GT(Share(Image(Victory), 20, 20, 300, 60, 40, 60, 160), 0.3)
        << "victory message window " << Mean(Image(Victory), 20, 20, 300, 60);

    // Two slimes of 6 gold each.
    EXPECT_EQ(TDumpObject(Dump(), "PartyState").Int("Gold"), 12);
    EXPECT_EQ(TDumpObject(Dump(), "PartyState").Int("VictoryCount"), 0) << "a battle test counts nothing";
}

TEST_F(BattleEndToEnd, ABattleTestOfATroopThatDoesNotExistFailsWithTheTroopMessage) {
    const int status = Run("0\n", 200, {}, "BattleTest HideTitle Window 99 0 0 0");
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadText(Dir / "stderr.txt").find("Grupa potwor"), std::string::npos)
        << ReadText(Dir / "stderr.txt");
}

} // namespace
} // namespace tavrel::test
