// The demo's scripts in the headless player: the greeting a new game begins with, the guard whose page
// follows a variable, and a save made through the save crystal's question, loaded again with the town clock
// (a parallel common event) counting on from where it stood. Screenshots stay in the build folder
// (e2e-script-demo/) for a person to look at.
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_world_replay.h"

namespace tavrel::test {
namespace {

// The demo's variables and switches these replays read.
constexpr int ClockVariable = 2;
constexpr int GuardTalksVariable = 3;
constexpr int IntroSwitch = 6;

// The replay as frames of taps, starting when the map has been entered and the greeting is over.
class TTaps {
public:
    TTaps() { Text_ << "0\n240 Decision\n244\n"; }
    void Tap(const char* button, int count = 1, int gap = 16) {
        for (int i = 0; i < count; ++i) {
            Text_ << Frame_ << ' ' << button << '\n' << Frame_ + 2 << '\n';
            Frame_ += gap;
        }
    }
    void Mark(const std::string& name, int before = 10) { Marks_[name] = Frame_ - before; }
    int At(const std::string& name) const { return Marks_.at(name); }
    int End() const { return Frame_; }
    std::string Text() const { return Text_.str(); }

private:
    std::ostringstream Text_;
    int Frame_ = 380;
    std::map<std::string, int> Marks_;
};

// A member array of the dump ("Variables": [0, 9, ...]); id 1 first, missing ids read as 0.
int DumpArrayAt(const std::string& dump, const std::string& name, int id) {
    const std::size_t at = dump.find("\"" + name + "\": [");
    if (at == std::string::npos) return 0;
    std::size_t from = dump.find('[', at) + 1;
    for (int i = 1; i < id; ++i) {
        const std::size_t comma = dump.find(',', from);
        if (comma == std::string::npos || comma > dump.find(']', from)) return 0;
        from = comma + 1;
    }
    return std::atoi(dump.c_str() + from);
}

// Mean difference of two screenshots over a rectangle.
double Difference(const TRgbImage& a, const TRgbImage& b, int left, int top, int width, int height) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            for (int c = 0; c < 3; ++c, ++count) {
                const std::size_t i = static_cast<std::size_t>((y * a.Width + x) * 3 + c);
                sum += std::abs(a.Rgb[i] - b.Rgb[i]);
            }
    return count ? sum / count : 0.0;
}

class E2eScriptDemo : public ::testing::Test {
protected:
    E2eScriptDemo() : Replay("script-demo") {}
    void SetUp() override {
        if (!Replay.Ready()) GTEST_SKIP() << "build demo_game, tavrel and tavrel-lcf first";
        // The game is copied: the replays save into it, and read back only their own saves.
        fs::create_directories(Replay.Dir);
        CopyGameWithoutSaves(Replay.Game, Replay.Dir / "game");
        Replay.Game = Replay.Dir / "game";
    }
    std::string Run(const TTaps& taps, int frames, const std::vector<int>& shots) {
        fs::create_directories(Replay.Dir / "config");
        std::ofstream(Replay.Dir / "input.txt") << taps.Text();
        return Replay.Run(frames, shots);
    }
    std::string DumpFile(const fs::path& file) const {
        const fs::path json = Replay.Dir / (file.filename().string() + ".json");
        const std::string command =
            "'" + Replay.Tool.string() + "' dump '" + file.string() + "' >'" + json.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadText(json);
    }
    TDemoReplay Replay;
};

TEST_F(E2eScriptDemo, ANewGameBeginsWithTheGreetingWhichClosesByItself) {
    TTaps taps;
    const std::string state = Run(taps, 420, {352, 410});
    Replay.Keep(352, "greeting");
    Replay.Keep(410, "after-greeting");
    EXPECT_NE(Replay.Log().find("event 1:16 start"), std::string::npos) << Replay.Log();
    // The message window covers the bottom of the screen while the greeting shows, and is gone after.
    EXPECT_GT(Difference(Replay.ShotImage(352), Replay.ShotImage(410), 0, 160, 320, 80), 20.0);
    EXPECT_LT(Difference(Replay.ShotImage(352), Replay.ShotImage(410), 0, 0, 320, 150), 5.0);
    EXPECT_EQ(DumpArrayAt(state, "Switches", IntroSwitch), 1)
        << "the greeting's page gave way to the empty one";
}

TEST_F(E2eScriptDemo, TheGuardAnswersFromHisSecondPageOnceSpokenToTwice) {
    TTaps taps;
    // From the start (15, 12) up a row, east along the path and down beside the guard at (27, 12).
    taps.Tap("Up");
    taps.Tap("Right", 11);
    taps.Tap("Down");
    taps.Tap("Right"); // blocked by the guard: the party turns to him
    for (int talk = 0; talk < 3; ++talk) {
        taps.Tap("Decision", 1, 60);
        taps.Mark("talk " + std::to_string(talk));
        taps.Tap("Decision", 1, 40);
    }
    const std::string state = Run(taps, taps.End() + 10, {taps.At("talk 0"), taps.At("talk 2")});
    Replay.Keep(taps.At("talk 0"), "guard-first");
    Replay.Keep(taps.At("talk 2"), "guard-second-page");
    EXPECT_EQ(DumpArrayAt(state, "Variables", GuardTalksVariable), 2) << "the second page counts no more";
    // The second page shows the guard's face on the right of the window.
    EXPECT_GT(Difference(Replay.ShotImage(taps.At("talk 0")), Replay.ShotImage(taps.At("talk 2")), 256, 176,
                         48, 48),
              20.0);
}

TEST_F(E2eScriptDemo, ASaveThroughTheCrystalsQuestionLoadsWithTheClockCountingOn) {
    TTaps taps;
    taps.Tap("Right", 3, 20); // to (18, 12), above the crystal
    taps.Tap("Down", 1, 30);  // turn to it
    taps.Tap("Decision", 1, 70);
    taps.Mark("rested"); // the called common event's message
    taps.Tap("Decision", 1, 80);
    taps.Mark("question");
    taps.Tap("Decision", 1, 80); // "Zapisz gre"
    taps.Mark("save list");
    taps.Tap("Decision", 1, 100); // slot 1
    taps.Tap("Left", 2, 20);
    taps.Tap("F12", 1, 120);
    taps.Tap("Down", 1, 20);
    taps.Tap("Decision", 1, 80);  // continue
    taps.Tap("Decision", 1, 100); // the latest save
    const int end = taps.End() + 300;
    const std::string state =
        Run(taps, end, {taps.At("rested"), taps.At("question"), taps.At("save list"), end - 1});
    Replay.Keep(taps.At("question"), "crystal-question");
    Replay.Keep(taps.At("save list"), "crystal-save-list");
    Replay.Keep(end - 1, "loaded");

    const fs::path slot = Replay.Game / "Save01.lsd";
    ASSERT_TRUE(fs::exists(slot)) << Replay.Log();
    const std::string saved = DumpFile(slot);
    const int savedClock = DumpArrayAt(saved, "Variables", ClockVariable);
    EXPECT_GT(savedClock, 2) << "the clock counted while the party walked to the crystal";
    // The crystal's script was still running when it saved: it resumes after the save line.
    EXPECT_NE(saved.find("\"ForegroundState\""), std::string::npos);

    const std::string log = Replay.Log();
    const std::size_t loaded = log.rfind(" scene 5 -> 0");
    ASSERT_NE(loaded, std::string::npos) << log;
    const int loadFrame = std::atoi(log.c_str() + log.rfind('\n', loaded) + 1);
    EXPECT_GT(loadFrame, taps.At("save list") + 200) << "loaded after the title, not the save's return";
    // One count about every 61 frames (a wait of one second and the addition), from where it stood.
    const int clock = DumpArrayAt(state, "Variables", ClockVariable);
    const double expected = savedClock + (end - loadFrame) / 61.0;
    EXPECT_NEAR(clock, expected, 1.5) << "saved " << savedClock << ", loaded at frame " << loadFrame;
    const TDumpObject player(state, "PlayerState");
    EXPECT_EQ(player.Int("X"), 18);
    EXPECT_EQ(player.Int("Y"), 12);
}

} // namespace
} // namespace tavrel::test
