// Battles on the demo game in the headless player: the editor's battle test run to victory by replayed
// commands, with its command phase, an attack animation and the victory report on screen, the rewards in
// the dumped state, and the program's own end when the battle ends; a random encounter on the meadows won,
// escaped and lost (on a copy of the demo whose slimes hit hard), the party command of layout 1, the sand's
// two drifting backdrop layers, and the serpent's pages, among them the one that answers Lira's song (a
// special command); the heroes in their battler poses (a staff swung, a skill pose playing its sparkles).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/LcfStream.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/FileIo.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"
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
                              "' --game '" + GameFolder().string() + "' --headless --fast --seed " +
                              std::to_string(Seed) + " --frames " + std::to_string(frames) + " --input '" +
                              (Dir / "input.txt").string() + "' --log '" + (Dir / "log.txt").string() +
                              "' --dump-save '" + (Dir / "state.lsd").string() + "'";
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
    fs::path GameFolder() const { return Patched ? Dir / "game" : Game; }
    // A copy of the demo game whose file (the database unless named) has each text of its dump replaced once.
    void PatchGame(const std::vector<std::pair<std::string, std::string>>& replacements,
                   const std::string& file = "Tavrel_RT.ldb") {
        if (!Patched) fs::copy(Game, Dir / "game", fs::copy_options::recursive);
        Patched = true;
        const fs::path json = Dir / (file + ".json");
        const std::string dump =
            "'" + Tool.string() + "' dump '" + (Dir / "game" / file).string() + "' >'" + json.string() + "'";
        ASSERT_EQ(std::system(dump.c_str()), 0);
        std::string text = ReadText(json);
        for (const auto& [pattern, to] : replacements) {
            // "ANCHOR => TEXT": the first TEXT after ANCHOR.
            const std::size_t arrow = pattern.find(" => ");
            const std::string from = arrow == std::string::npos ? pattern : pattern.substr(arrow + 4);
            const std::size_t after = arrow == std::string::npos ? 0 : text.find(pattern.substr(0, arrow));
            ASSERT_NE(after, std::string::npos) << pattern;
            const std::size_t at = text.find(from, after);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        std::ofstream(json) << text;
        const std::string build =
            "'" + Tool.string() + "' build '" + json.string() + "' '" + (Dir / "game" / file).string() + "'";
        ASSERT_EQ(std::system(build.c_str()), 0);
    }
    // The party starts below the dungeon's priest, who wakes the sea serpent when spoken to.
    void StartAtThePriest() {
        PatchGame({{"\"PartyStartMap\": 1,", "\"PartyStartMap\": 4,"},
                   {"\"PartyStartX\": 15,", "\"PartyStartX\": 12,"},
                   {"\"PartyStartY\": 12,", "\"PartyStartY\": 5,"}},
                  "Tavrel_RT.lmt");
    }
    // New game, face the priest and speak to him; the decisions that follow close his page.
    static std::string SpeakToThePriest() {
        return "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n360 Up\n362\n";
    }
    std::unique_ptr<TSaveFileImage> State() const {
        const auto bytes = ReadWholeFile((Dir / "state.lsd").string());
        TLcfReader in(bytes);
        CheckLcfHeader(in, SaveFileHeader);
        auto image = std::make_unique<TSaveFileImage>();
        image->ReadChunksToEnd(in);
        return image;
    }
    bool Patched = false;
    int Seed = 1;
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

// The seed under which the meadow walk meets troop 1 (two slimes), and the frame it comes at.
constexpr int MeadowSeed = 17;
constexpr int MeadowEncounterFrame = 1088;

// New game, out of the harbour town to the meadows, off the road into the tall grass and to and fro until
// the seeded encounter comes (MeadowSeed); nothing is pressed after that.
std::string MeadowWalk() {
    std::ostringstream text;
    text << "0\n100 Decision\n104\n200 Decision\n204\n300 Decision\n304\n";
    int frame = 360;
    auto tap = [&](const char* button, int count) {
        for (int i = 0; i < count && frame < MeadowEncounterFrame; ++i, frame += 12)
            text << frame << ' ' << button << '\n' << frame + 2 << '\n';
    };
    tap("Up", 1);
    tap("Right", 14);
    frame += 60;
    tap("Right", 3);
    tap("Up", 4);
    for (int k = 0; k < 30; ++k) {
        tap("Right", 3);
        tap("Left", 3);
    }
    return text.str();
}

// The frame of a log line, -1 when the log has none.
int FrameOf(const std::string& log, const std::string& what) {
    const std::size_t at = log.find(what);
    if (at == std::string::npos) return -1;
    const std::size_t line = log.rfind('\n', at);
    return std::atoi(log.c_str() + (line == std::string::npos ? 0 : line + 1));
}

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
    constexpr int Command = 420, Animation = 250, Victory = 740;
    Seed = 3;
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
    // Lira, stepped forward from her place in the party, swings her staff (its purple orb beside her) in her
    // battler's attack pose while the impact's animation plays over the first slime.
    Keep(Animation, "battle-test-attack");
    EXPECT_GT(Share(Image(Animation), 212, 88, 240, 108, 162, 130, 208), 0.0)
        << "the staff's orb " << Mean(Image(Animation), 212, 88, 240, 108);
    EXPECT_GT(Share(Image(Animation), 40, 60, 110, 110, 255, 240, 138), 0.02)
        << "the impact over the slime " << Mean(Image(Animation), 40, 60, 110, 110);
    // The victory report in the message window.
    Keep(Victory, "battle-test-victory");
    EXPECT_GT(Share(Image(Victory), 20, 20, 300, 60, 40, 60, 160), 0.3)
        << "victory message window " << Mean(Image(Victory), 20, 20, 300, 60);

    // Two slimes of 6 gold each.
    EXPECT_EQ(TDumpObject(Dump(), "PartyState").Int("Gold"), 12);
    EXPECT_EQ(TDumpObject(Dump(), "PartyState").Int("VictoryCount"), 0) << "a battle test counts nothing";
}

TEST_F(BattleEndToEnd, LirasSkillPosePlaysItsSparklesAroundHerWhileSheCasts) {
    // Every actor's turn: down to the skills, the first skill, the first target.
    std::ostringstream replay;
    for (int frame = 100; frame < 1400; frame += 8)
        for (const char* button : {"Down", "Decision", "Decision", "Decision"}) {
            replay << frame << ' ' << button << '\n' << frame + 3 << '\n';
            frame += 8;
        }
    constexpr int Before = 264, Casting = 282;
    Seed = 3;
    ASSERT_EQ(Run(replay.str(), 1400, {Before, Casting}, "BattleTest HideTitle Window 1 0 0 0"), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(Casting, "battle-test-skill-pose");
    // Her battler set's skill pose is the healing animation: its green sparkles over her and her neighbours,
    // where a moment before only the heroes and the hills were.
    const double before = Share(Image(Before), 230, 60, 290, 100, 120, 180, 94);
    EXPECT_GT(Share(Image(Casting), 230, 60, 290, 100, 120, 180, 94), before + 0.02)
        << Mean(Image(Before), 230, 60, 290, 100) << " -> " << Mean(Image(Casting), 230, 60, 290, 100);
    EXPECT_NE(Log().find("battle end 0"), std::string::npos) << Log();
}

TEST_F(BattleEndToEnd, ABattleTestOfATroopThatDoesNotExistFailsWithTheTroopMessage) {
    const int status = Run("0\n", 200, {}, "BattleTest HideTitle Window 99 0 0 0");
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadText(Dir / "stderr.txt").find("Grupa potwor"), std::string::npos)
        << ReadText(Dir / "stderr.txt");
}

TEST_F(BattleEndToEnd, ARandomEncounterOnTheMeadowsIsWonAndItsRewardsAndLevelUpsStay) {
    Seed = MeadowSeed;
    // The first level-up line, typed out in full, is on the screen at this frame.
    constexpr int LevelUpShown = 2336;
    // Slimes worth 1000 experience instead of 4, so that the win raises every member's level.
    PatchGame({{"Szlam => \"MonsterExp\": 4,", "\"MonsterExp\": 1000,"}});
    ASSERT_EQ(Run(MeadowWalk() + Decisions(1250, 2450), 2500, {1300, LevelUpShown, 2480}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_EQ(FrameOf(log, "battle start 1"), MeadowEncounterFrame) << log;
    EXPECT_GT(FrameOf(log, "battle end 0"), 1167) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 0")) << log;
    Keep(1300, "encounter-commands");
    Keep(2480, "encounter-back-on-the-meadows");
    const auto state = State();
    EXPECT_EQ(state->PartyState.Gold(), 12) << "two slimes of 6 gold";
    EXPECT_EQ(state->PartyState.BattleCount(), 1);
    EXPECT_EQ(state->PartyState.VictoryCount(), 1);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(state->ActorStates.ActorById(id).Exp, 2000)
            << "actor " << id << ": two slimes of 1000 experience";
        EXPECT_EQ(state->ActorStates.ActorById(id).Level, 3) << "actor " << id;
    }
    const std::size_t report = log.find("battle level-up lines ");
    ASSERT_NE(report, std::string::npos) << log;
    // Per member its level line and the closing empty line, and Lira's new skill.
    EXPECT_EQ(std::atoi(log.c_str() + report + 22), 7) << log;
    EXPECT_LT(FrameOf(log, "battle level-up lines"), LevelUpShown) << log;
    // "Aren  Poziom 3 osiagniety!" in the message window: its line's text reaches past x 150.
    Keep(LevelUpShown, "encounter-level-up");
    const TRgbImage shown = Image(LevelUpShown);
    EXPECT_GT(Share(shown, 20, 30, 300, 70, 40, 60, 160), 0.3)
        << "message window " << Mean(shown, 20, 30, 300, 70);
    EXPECT_GT(Share(shown, 120, 8, 165, 22, 255, 255, 255), 0.03)
        << "the line's end " << Mean(shown, 120, 8, 165, 22);
}

TEST_F(BattleEndToEnd, TheEscapeCommandLeavesTheEncounterWithNothingGained) {
    Seed = MeadowSeed;
    // Down four times to the escape command, then decide; again while an attempt fails.
    std::ostringstream escape;
    for (int frame = 1250, k = 0; k < 8; ++k, frame += 200)
        for (int i = 0; i < 5; ++i)
            escape << frame + 10 * i << (i < 4 ? " Down\n" : " Decision\n") << frame + 10 * i + 3 << '\n';
    ASSERT_EQ(Run(MeadowWalk() + escape.str(), 1900, {}, ""), 0) << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 1"), 1167) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 1")) << log;
    const auto state = State();
    EXPECT_EQ(state->PartyState.Gold(), 0);
    EXPECT_EQ(state->PartyState.EscapeCount(), 1);
    EXPECT_EQ(state->ActorStates.ActorById(1).Exp, 0);
}

TEST_F(BattleEndToEnd, ALostEncounterLeadsToTheGameOverScene) {
    Seed = MeadowSeed;
    // Slimes that cannot be felled and hit the party hard.
    PatchGame({{"\"MonsterMaxHp\": 24,", "\"MonsterMaxHp\": 9999,"},
               {"\"MonsterAttack\": 9,", "\"MonsterAttack\": 999,"}});
    ASSERT_EQ(Run(MeadowWalk() + Decisions(1250, 3800), 4000, {}, ""), 0) << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 2"), 1167) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 7"), FrameOf(log, "battle end 2")) << log;
    EXPECT_EQ(FrameOf(log, "scene 2 -> 0"), -1) << log;
}

TEST_F(BattleEndToEnd, ALostEncounterThatTheGameContinuesAfterTakesThePartyToTheDeathPlace) {
    Seed = MeadowSeed;
    PatchGame({{"\"MonsterMaxHp\": 24,", "\"MonsterMaxHp\": 9999,"},
               {"\"MonsterAttack\": 9,", "\"MonsterAttack\": 999,"},
               {"\"AutoPlacement\": 1,",
                "\"AutoPlacement\": 1,\n\"ContinueAfterDefeat\": 1,\n\"DefeatTeleport\": 1,\n"
                "\"DefeatMap\": 1,\n\"DefeatX\": 15,\n\"DefeatY\": 12,\n"
                "\"DefeatCommonEvent\": 1,"}});
    ASSERT_EQ(Run(MeadowWalk() + Decisions(1250, 3800), 4000, {}, ""), 0) << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 2"), 1167) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 2")) << log;
    EXPECT_GT(FrameOf(log, "transfer 1 15 12"), FrameOf(log, "battle end 2")) << log;
    EXPECT_EQ(FrameOf(log, "scene 2 -> 7"), -1) << log;
    const auto state = State();
    EXPECT_EQ(state->PartyState.DefeatCount(), 1);
    EXPECT_GT(state->ActorStates.ActorById(1).Hp, 0) << "the defeat's common event (a rest) healed the party";
}

TEST_F(BattleEndToEnd, LayoutOneOpensWithThePartyCommandAndFightsFromTheStatusCursor) {
    Seed = MeadowSeed;
    PatchGame({{"\"AutoPlacement\": 1,", "\"AutoPlacement\": 1,\n\"BattleLayout\": 1,"}});
    ASSERT_EQ(Run(MeadowWalk() + Decisions(1400, 2600), 2700, {1350, 1700}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(1350, "layout-1-party-command");
    Keep(1700, "layout-1-fight");
    // The party command window at the left of the status window, with the window's blue.
    EXPECT_GT(Share(Image(1350), 8, 170, 68, 230, 40, 60, 160), 0.3) << Mean(Image(1350), 8, 170, 68, 230);
    EXPECT_GT(FrameOf(Log(), "battle end 0"), 1400) << Log();
}

int Switch(const TSaveFileImage& state, int id) {
    return state.SystemState.GetSwitch(id) ? 1 : 0;
}

constexpr int BossDefeatedSwitch = 4;
constexpr int SongsSungVariable = 13;

TEST_F(BattleEndToEnd, LayoutTwoShowsEachMemberInAColumnWithItsFace) {
    Seed = MeadowSeed;
    PatchGame({{"\"AutoPlacement\": 1,", "\"AutoPlacement\": 1,\n\"BattleLayout\": 2,"}});
    ASSERT_EQ(Run(MeadowWalk() + Decisions(1250, 2600), 2700, {1406}, ""), 0) << ReadText(Dir / "stderr.txt");
    Keep(1406, "layout-2-columns");
    // The first member's face fills the top of the first column, where layout 1 has the window's blue.
    const TRgbImage shot = Image(1406);
    EXPECT_LT(Share(shot, 94, 165, 126, 190, 40, 60, 160), 0.2) << Mean(shot, 94, 165, 126, 190);
    // The actor commands of layout 2 stand above the party command's place.
    EXPECT_GT(Share(shot, 8, 90, 68, 150, 40, 60, 160), 0.3) << Mean(shot, 8, 90, 68, 150);
    EXPECT_GT(FrameOf(Log(), "battle end 0"), 1250) << Log();
}

// How far (pixels, rightwards, 0..319) the picture in rows y0..y1 of the first shot moved in the second:
// the shift under which most of the bright pixels meet again.
int BrightShift(const TRgbImage& first, const TRgbImage& second, int y0, int y1) {
    auto bright = [](const TRgbImage& image, int x, int y) {
        const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 3);
        return image.Rgb[at] > 235 && image.Rgb[at + 1] > 235 && image.Rgb[at + 2] > 235;
    };
    int best = 0, bestHits = -1;
    for (int d = 0; d < first.Width; ++d) {
        int hits = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < first.Width; ++x)
                hits += bright(first, x, y) && bright(second, (x + d) % first.Width, y);
        if (hits > bestHits) best = d, bestHits = hits;
    }
    return best;
}

// The shift in -20..20 under which the rectangle's pixels of the second shot match the first's best.
int LocalShift(const TRgbImage& first, const TRgbImage& second, int x0, int y0, int x1, int y1) {
    int best = 0, bestSame = -1;
    for (int d = -20; d <= 20; ++d) {
        int same = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t a = static_cast<std::size_t>((y * first.Width + x - d) * 3);
                const std::size_t b = static_cast<std::size_t>((y * second.Width + x) * 3);
                same += first.Rgb[a] == second.Rgb[b] && first.Rgb[a + 1] == second.Rgb[b + 1] &&
                        first.Rgb[a + 2] == second.Rgb[b + 2];
            }
        if (same > bestSame) best = d, bestSame = same;
    }
    return best;
}

TEST_F(BattleEndToEnd, TheSandsLayeredBackdropDriftsTheSeaLeftAndTheCloudsRight) {
    // The battle test on terrain 2 (sand): the sea at speed -1 (a thirty-second of a pixel a frame to the
    // left), the clouds over it at speed 3 (nine thirty-seconds to the right).
    constexpr int First = 150, Second = 390;
    Seed = 3;
    ASSERT_EQ(Run("0\n", 400, {First, Second}, "BattleTest HideTitle Window 1 0 0 2"), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(First, "sand-layers-first");
    Keep(Second, "sand-layers-later");
    const TRgbImage first = Image(First), second = Image(Second);
    // 240 steps: 67.5 pixels for the clouds, 7.5 for the sea.
    const int clouds = BrightShift(first, second, 8, 66);
    EXPECT_GE(clouds, 62);
    EXPECT_LE(clouds, 70);
    const int sea = LocalShift(first, second, 24, 84, 64, 118);
    EXPECT_GE(sea, -9);
    EXPECT_LE(sea, -6);
}

TEST_F(BattleEndToEnd, TheSerpentsEventBranchesOnVictory) {
    StartAtThePriest();
    PatchGame({{"Waz morski => \"MonsterMaxHp\": 400,", "\"MonsterMaxHp\": 1,"}});
    ASSERT_EQ(Run(SpeakToThePriest() + Decisions(400, 1900), 2000, {}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 0"), 0) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 0")) << log;
    const auto state = State();
    EXPECT_EQ(Switch(*state, BossDefeatedSwitch), 1) << "the victory case ran";
    EXPECT_EQ(state->PartyState.Gold(), 300);
}

TEST_F(BattleEndToEnd, TheSerpentsEventBranchesOnEscape) {
    StartAtThePriest();
    // A sluggish serpent: the party's escape chance is the full 100.
    PatchGame({{"Waz morski => \"MonsterAgility\": 14,", "\"MonsterAgility\": 1,"}});
    std::ostringstream escape;
    for (int frame = 700, k = 0; k < 6; ++k, frame += 200)
        for (int i = 0; i < 5; ++i)
            escape << frame + 10 * i << (i < 4 ? " Down\n" : " Decision\n") << frame + 10 * i + 3 << '\n';
    // The priest's page is closed before the battle; afterwards the escape case's page.
    ASSERT_EQ(
        Run(SpeakToThePriest() + Decisions(400, 480) + escape.str() + Decisions(2000, 2300), 2400, {}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 1"), 0) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 1")) << log;
    const auto state = State();
    EXPECT_EQ(Switch(*state, BossDefeatedSwitch), 0);
    EXPECT_EQ(state->PartyState.EscapeCount(), 1);
}

TEST_F(BattleEndToEnd, TheSerpentsEventHandlesADefeatAndThePriestHealsTheParty) {
    StartAtThePriest();
    PatchGame({{"Waz morski => \"MonsterAttack\": 28,", "\"MonsterAttack\": 999,"},
               {"Waz morski => \"MonsterAgility\": 14,", "\"MonsterAgility\": 999,"}});
    // Decisions through the battle and the defeat case's page, none after it, so the priest is not woken
    // again.
    ASSERT_EQ(Run(SpeakToThePriest() + Decisions(400, 1290) + "1340 Decision\n1343\n", 1500, {1320}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(1320, "serpent-defeat-case");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle end 2"), 0) << log;
    EXPECT_GT(FrameOf(log, "scene 2 -> 0"), FrameOf(log, "battle end 2"))
        << "a handled defeat goes back to the map\n"
        << log;
    EXPECT_EQ(FrameOf(log, "scene 2 -> 7"), -1) << log;
    const auto state = State();
    EXPECT_EQ(Switch(*state, BossDefeatedSwitch), 0);
    EXPECT_EQ(state->PartyState.DefeatCount(), 1);
    EXPECT_GT(state->ActorStates.ActorById(1).Hp, 0) << "the defeat case healed the party";
}

TEST_F(BattleEndToEnd, TheSerpentsPagesTauntChangeItsPhaseAndTheBattleIsWon) {
    // A seed under which the party's blows bring the serpent to half its HP before frame 1700 (its page's
    // thunder, shore and crab are on screen by 1850).
    Seed = 3;
    StartAtThePriest();
    PatchGame({{"Waz morski => \"MonsterMaxHp\": 400,", "\"MonsterMaxHp\": 70,"}});
    ASSERT_EQ(Run(SpeakToThePriest() + Decisions(400, 4400), 4500, {1500, 1850}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(1500, "serpent-before-phase");
    Keep(1850, "serpent-after-phase");
    const std::string log = Log();
    const int opening = FrameOf(log, "battle page 1"), taunt = FrameOf(log, "battle page 2"),
              phase = FrameOf(log, "battle page 3");
    EXPECT_GT(opening, 0) << log;
    EXPECT_GT(taunt, opening) << log;
    EXPECT_GT(phase, taunt) << log;
    ASSERT_LT(phase, 1700) << log;
    EXPECT_GT(FrameOf(log, "battle end 0"), phase) << log;
    // Before: the cave's dark backdrop and no crab; after: the shore's sea and the red crab beside the
    // serpent.
    const TRgbImage before = Image(1500), after = Image(1850);
    EXPECT_GT(Share(after, 0, 70, 320, 110, 60, 110, 170), Share(before, 0, 70, 320, 110, 60, 110, 170) + 0.2)
        << Mean(before, 0, 70, 320, 110) << " -> " << Mean(after, 0, 70, 320, 110);
    auto reddish = [](const TRgbImage& image) {
        int hits = 0;
        for (int y = 100; y < 135; ++y)
            for (int x = 205; x < 255; ++x) {
                const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 3);
                hits += image.Rgb[at] > image.Rgb[at + 1] + 60 && image.Rgb[at] > image.Rgb[at + 2] + 40;
            }
        return hits;
    };
    EXPECT_EQ(reddish(before), 0) << Mean(before, 205, 100, 255, 135);
    EXPECT_GT(reddish(after), 200) << Mean(after, 205, 100, 255, 135);
    const auto state = State();
    EXPECT_EQ(Switch(*state, BossDefeatedSwitch), 1) << "the victory case ran";
}

TEST_F(BattleEndToEnd, LirasSongIsASpecialCommandThatTheSerpentsPageAnswers) {
    StartAtThePriest();
    // A sluggish serpent, so that Lira's turn comes before its thunder.
    PatchGame({{"Waz morski => \"MonsterAgility\": 14,", "\"MonsterAgility\": 1,"}});
    // The serpent's greeting closed, Lira's commands are open: down to her song (the sixth) and decide.
    std::ostringstream song;
    song << "800 Decision\n802\n";
    int frame = 808;
    for (int i = 0; i < 5; ++i, frame += 4)
        song << frame << " Down\n" << frame + 2 << '\n';
    song << frame << " Decision\n" << frame + 2 << '\n';
    ASSERT_EQ(
        Run(SpeakToThePriest() + Decisions(400, 480) + song.str() + Decisions(900, 1000), 1000, {860}, ""), 0)
        << ReadText(Dir / "stderr.txt");
    Keep(860, "serpent-song");
    const std::string log = Log();
    EXPECT_GT(FrameOf(log, "battle page 4"), FrameOf(log, "battle page 1")) << log;
    EXPECT_EQ(State()->SystemState.GetVariable(SongsSungVariable), 1) << "the song page counted one song";
    // Its message window over the cave.
    EXPECT_GT(Share(Image(860), 20, 10, 300, 60, 40, 60, 160), 0.3) << Mean(Image(860), 20, 10, 300, 60);
}

} // namespace
} // namespace tavrel::test
