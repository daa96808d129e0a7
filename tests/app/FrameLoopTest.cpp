/*
 * Drives the main form's frame loop under a headless timer and checks which scene is updated and
 * drawn in which frame. The fixture clears the global state and registers recording scenes; Start
 * creates the form and with it the scenes, after which a test can hang actions on their updates.
 * RunFor then runs the loop and closes it at a chosen frame, and the journal is compared with the
 * expected entries. Two further tests check the startup words without the loop.
 */
#include "app/GameForm.h"
#include "party/LGD_System.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/StartupFlags.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// Records what the loop does with it, one entry per call: "U6@frame", "D6@frame".
struct TJournal {
    std::vector<std::string> Entries;
    void Add(char what, int id) {
        Entries.push_back(std::string(1, what) + std::to_string(id) + "@" +
                          std::to_string(Display().FrameNumber()));
    }
};

class TRecordingScene : public TLcfScene {
public:
    TRecordingScene(int id, TJournal& journal) : Id(id), Journal(journal) {}
    void Update() override {
        // Recorded before the hook runs, so an update that changes the scene still appears ahead
        // of the new scene's entries.
        Journal.Add('U', Id);
        if (OnUpdate) OnUpdate();
    }
    void Draw() override { Journal.Add('D', Id); }
    void Reset() override {
        TLcfScene::Reset();
        ++Resets;
    }
    int Id;
    TJournal& Journal;
    std::function<void()> OnUpdate;
    int Resets = 0;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        // Options, keys, services and factories are global, so each test starts by clearing what
        // an earlier one may have left.
        Options() = TOptions();
        Options().Seed = 7;
        KeyState().ReleaseAll();
        ResetServices();
        ClearSceneFactories();
        for (int id = 0; id < SceneCount; ++id)
            RegisterSceneFactory(id, [this, id] {
                auto scene = std::make_unique<TRecordingScene>(id, Journal);
                // The table owns the scene; this plain pointer only lets the tests reach it, and
                // is null until the factory has run.
                Scenes[id] = scene.get();
                return scene;
            });
    }
    ~FrameLoopTest() override {
        // The form goes first, while the factories, which capture this fixture, and the display
        // are still there.
        Form.FormDestroy();
        ClearSceneFactories();
        SetDisplay(nullptr);
        KeyState().ReleaseAll();
    }
    void Start(std::vector<std::string> words = {}) {
        // The words must be in place before FormCreate and FormShow run.
        Options().Words = std::move(words);
        Form.FormCreate("/nonexistent/tavrel", nullptr);
        Display().SetFast(true);
        Form.FormShow();
    }
    // Runs the idle callback until the program ends (or the pass limit is reached).
    void RunFor(std::int64_t frames) {
        Display().OnFrame = [frames](std::int64_t frame) {
            // Frames count from 0, so RunFor(23) asks for the close at frame 22.
            if (frame + 1 >= frames) Display().PostClose();
        };
        Form.Run();
    }
    // Members are built in this order and destroyed in reverse: the timer scope exists before the
    // form and outlives it, as does the journal the scenes write to.
    THeadlessTimerScope Scope;
    TJournal Journal;
    std::array<TRecordingScene*, SceneCount> Scenes{};
    TFormLcfGameMain Form;
};

TEST_F(FrameLoopTest, ResetGameLeadsToTheTitleAfterTwentyFrames) {
    Start();
    RunFor(23);
    ASSERT_GE(Journal.Entries.size(), 2u);
    // The first entry is at frame 20, so frames 0 to 19 ran no scene at all.
    EXPECT_EQ(Journal.Entries[0], "U6@20");
    EXPECT_EQ(Journal.Entries[1], "D6@20");
    for (int id = 0; id <= 7; ++id)
        EXPECT_EQ(Scenes[id]->Resets, 1) << id;
    EXPECT_EQ(Scenes[8]->Resets, 0);
    EXPECT_EQ(Display().Board().Brightness(), 0);
}

TEST_F(FrameLoopTest, SceneChangeRunsTheNewSceneInTheSameFrameSlot) {
    Start();
    Scenes[6]->OnUpdate = [] {
        if (Display().FrameNumber() == 21) SetActiveScene(SceneMap);
    };
    RunFor(24);
    // Frame 21 holds updates of both scenes but only the new scene's draw: the old one is not
    // drawn once it has given way.
    std::vector<std::string> expected{"U6@20", "D6@20", "U6@21", "U0@21", "D0@21", "U0@22", "D0@22", "U0@23"};
    Journal.Entries.resize(std::min(Journal.Entries.size(), expected.size()));
    EXPECT_EQ(Journal.Entries, expected);
}

TEST_F(FrameLoopTest, LagOfTenOrMoreSuppressesDrawingButNotUpdates) {
    Start();
    bool mustDraw = false;
    // Answers false throughout this test, so the lag alone decides about drawing.
    Services().MapMustDraw = [&] { return mustDraw; };
    // The time passes inside the update, so frame 20 already loses its own draw.
    Scenes[6]->OnUpdate = [] {
        if (Display().FrameNumber() == 20) AdvanceVirtualTime(12 * 1000.0 / 60); // a slow frame
    };
    RunFor(26);
    // Lag 12 after frame 20: frames 21 and 22 are behind by 11 and 10, frame 23 by 9.
    std::vector<std::string> expected{"U6@20", "U6@21", "U6@22", "U6@23", "D6@23"};
    Journal.Entries.resize(expected.size());
    EXPECT_EQ(Journal.Entries, expected);
}

TEST_F(FrameLoopTest, MapMustDrawOverridesTheLag) {
    Start();
    Services().MapMustDraw = [] { return true; };
    Scenes[6]->OnUpdate = [] { SetActiveScene(SceneMap); };
    Scenes[0]->OnUpdate = [] {
        // 15 frames of lag, above the limit of ten, yet each update in the expected list from
        // U0@20 on is followed by its draw.
        if (Display().FrameNumber() == 20) AdvanceVirtualTime(15 * 1000.0 / 60);
    };
    RunFor(23);
    std::vector<std::string> expected{"U6@20", "U0@20", "D0@20", "U0@21", "D0@21", "U0@22", "D0@22"};
    Journal.Entries.resize(expected.size());
    EXPECT_EQ(Journal.Entries, expected);
}

TEST_F(FrameLoopTest, F12ResetsAndHoldingItKeepsTheScreenBlack) {
    Start();
    Scenes[6]->OnUpdate = [] {
        if (Display().FrameNumber() == 25) Display().Window()->InjectKey(Vk::F12, true, false);
        if (Display().FrameNumber() == 26) Display().Board().SetBrightness(100);
    };
    // Used instead of RunFor, because the key has to be released in the middle of the run.
    Display().OnFrame = [](std::int64_t frame) {
        if (frame == 40) KeyState().SetKey(Vk::F12, false);
        if (frame + 1 >= 70) Display().PostClose();
    };
    Form.Run();
    // F12 is handled in the WaitFrame that ends frame 25; the reset holds while F12 is down
    // (frames 25 to 40), then 20 more frames: the title runs again at frame 61.
    auto it = std::find(Journal.Entries.begin(), Journal.Entries.end(), "U6@61");
    ASSERT_NE(it, Journal.Entries.end());
    // The entry just before frame 61 is from frame 25, which proves that no scene was updated or
    // drawn in between.
    EXPECT_EQ(*(it - 1), "D6@25");
    // One reset at the start and one from F12.
    EXPECT_EQ(Scenes[6]->Resets, 2);
}

TEST_F(FrameLoopTest, BattleTestEndsWhenTheBattleSceneIsLeft) {
    TBattleTestSetup seen;
    // Installed after the fixture has reset the services and before Start.
    Services().SetupBattleTest = [&](const TBattleTestSetup& setup) { seen = setup; };
    Start({"BattleTest", "", "Window", "3", "1", "2", "4"});
    Scenes[2]->OnUpdate = [] {
        if (Display().FrameNumber() == 22) SetActiveScene(SceneMap);
    };
    // A limit that is not meant to be reached: leaving scene 2 at frame 22 has to end the program.
    RunFor(1000);
    // The hook refers to a local variable of this test, so it is removed before that goes away.
    Services().SetupBattleTest = nullptr;
    EXPECT_EQ(seen.TroopId, 3);
    EXPECT_EQ(seen.Formation, 1);
    EXPECT_EQ(seen.Condition, 2);
    EXPECT_EQ(seen.TerrainId, 4);
    EXPECT_EQ(Journal.Entries.back(), "U2@22");
    EXPECT_EQ(Display().FrameNumber(), 22); // the close ends the wait of frame 22
    EXPECT_EQ(Display().ScreenMode(), TScreenMode::smWindow);
}

TEST(BattleTestWordsTest, NonNumbersAreTheTroopLookupFailure) {
    // One word is wrong in each row: a letter, an empty word, a fraction, and a number too large
    // for an int. All must give the same message.
    for (std::array<std::string, 7> words :
         {std::array<std::string, 7>{"BattleTest", "", "", "x", "0", "0", "0"},
          std::array<std::string, 7>{"BattleTest", "", "", "1", "", "0", "0"},
          std::array<std::string, 7>{"BattleTest", "", "", "1", "0", "0", "1.5"},
          std::array<std::string, 7>{"BattleTest", "", "", "99999999999", "0", "0", "0"}}) {
        try {
            ParseBattleTestWords(words);
            ADD_FAILURE() << words[3];
        } catch (const ETavrelError& e) {
            EXPECT_STREQ(e.what(), "Odwołanie do zdarzenia: Grupa potworów - nie istnieje.");
        }
    }
    // A negative troop number is still a number: parsing accepts it and does not ask whether the
    // troop exists.
    EXPECT_EQ(ParseBattleTestWords({"BattleTest", "", "", "-2", "0", "1", "3"}).TroopId, -2);
}

TEST(StartupWordsTest, WordsAreComparedWholeAndCaseSensitively) {
    struct TCase {
        std::array<std::string, 7> words;
        bool battleTest, testPlay, showTitle, windowed;
    };
    // Each row gives three of the seven words and leaves the rest empty. In the last row an extra
    // letter or a trailing space is enough to make every word unknown.
    for (const TCase& c : std::vector<TCase>{
             {{"BattleTest", "HideTitle", "Window"}, true, true, false, true},
             {{"battletest", "", ""}, false, false, true, false},
             {{"BNEMIGKV", "hidetitle", "window"}, false, true, true, false},
             {{"", "", "Window"}, false, false, true, true},
             {{"BNEMIGKVX", "HideTitle ", "Windows"}, false, false, true, false},
         }) {
        TStartupFlags flags = EvaluateWords(c.words);
        EXPECT_EQ(flags.BattleTestMode, c.battleTest) << c.words[0];
        EXPECT_EQ(flags.TestPlayMode, c.testPlay) << c.words[0];
        // Has no column of its own, as it must be the opposite of test play.
        EXPECT_EQ(flags.LogoPending, !c.testPlay) << c.words[0];
        EXPECT_EQ(flags.ShowTitle, c.showTitle) << c.words[1];
        EXPECT_EQ(flags.StartWindowed, c.windowed) << c.words[2];
    }
}

} // namespace
} // namespace tavrel
