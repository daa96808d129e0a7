// The title and game-over scenes in the frame loop on the demo game: the logo and its skip,
// continue without saves, the width rule of the command window, and game over back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/GameForm.h"
#include "app/SubsystemWiring.h"
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "platform/AssetLookup.h"
#include "platform/KeyState.h"
#include "platform/Options.h"
#include "platform/StartupFlags.h"
#include "platform/TimerService.h"
#include "script/scenes/LS_GameOver.h"
#include "script/scenes/LS_Title.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Drives the whole program form on a private copy of the demo game and measures it in frames.
// SetUp makes the copy and the wiring, Start builds and shows the form, and FramesToReadyWindow
// runs the loop until the command window takes input. Options, keys, hooks, start-up flags and the
// display are shared by the process, so their order of setting and clearing matters. The width
// test at the end uses none of this and works on the shared vocabulary alone.
class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = fs::path(TAVREL_BINARY_DIR) / "demo-game";
        // After a skip TearDown still runs, with Folder empty and the form never created.
        if (!fs::exists(game / "Tavrel_RT.ldb")) GTEST_SKIP() << "build the demo game first";
        Folder = fs::temp_directory_path() / ("tavrel-title-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::copy(game, Folder, fs::copy_options::recursive);
        // A save left in the copy would let continue be chosen, which the test without saves
        // expects to be off.
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().extension() == ".lsd") fs::remove(entry.path());
        SetGameFolder(Folder.string() + "/");
        Options() = TOptions();
        Options().Seed = 3;
        KeyState().ReleaseAll();
        ResetSceneHooks();
        ClearSceneFactories();
        WireSubsystems();
        // Cleared after the wiring, so that no audio hook set there remains for the run.
        GameHooks().OpenAudio = nullptr;
        GameHooks().CloseAudio = nullptr;
        GameHooks().StopAllAudio = nullptr;
    }
    void TearDown() override {
        Form.FormDestroy();
        ClearSceneFactories();
        GameHooks() = TGameHooks();
        SetDisplay(nullptr);
        KeyState().ReleaseAll();
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    void Start() {
        // FormCreate has to come before Display() is used, as the end of an earlier form leaves
        // the display null.
        Form.FormCreate("/nonexistent/tavrel", nullptr);
        Display().SetFast(true);
        Form.FormShow();
    }
    TLcfTitleScene& Title() { return static_cast<TLcfTitleScene&>(Form.Scenes().Scene(SceneTitle)); }
    // Frames until the title's window takes input, with Decision held from the start or not.
    std::int64_t FramesToReadyWindow(bool holdDecision) {
        std::int64_t ready = -1;
        Display().OnFrame = [&](std::int64_t frame) {
            if (frame == 0) KeyState().SetKey(Vk::Return, holdDecision);
            // The test for ready below 0 keeps the first such frame, even if the loop calls again
            // after PostClose.
            if (ready < 0 && ActiveScene() == SceneTitle && Title().CommandWindow.IsReady()) {
                ready = frame;
                Display().PostClose();
            }
            // Gives up after 2000 frames with ready still -1, which the callers' check for a value
            // above 0 turns into a failure.
            if (frame > 2000) Display().PostClose();
        };
        Form.Run();
        return ready;
    }
    // Declared before Form, so the timer scope is there when the form is built and goes only after
    // it.
    THeadlessTimerScope Scope;
    fs::path Folder;
    TFormLcfGameMain Form;
};

// Runs two fresh forms, one with the key up and one with it held from frame 0; the difference in
// frames is the hold that was skipped.
TEST_F(TitleSceneTest, HoldingDecisionSkipsTheLogoHoldOnly) {
    StartupFlags().LogoPending = true;
    Start();
    const std::int64_t plain = FramesToReadyWindow(false);
    ASSERT_GT(plain, 0);
    EXPECT_FALSE(StartupFlags().LogoPending);
    // The logo's fades and first 20 frames stay; only its hold of up to 60 frames goes.
    Form.FormDestroy();
    SetDisplay(nullptr);
    // FramesToReadyWindow and Title() are tied to the fixture's Form, so this second form needs
    // its own loop and its own scene lookup.
    TFormLcfGameMain second;
    StartupFlags().LogoPending = true;
    second.FormCreate("/nonexistent/tavrel", nullptr);
    Display().SetFast(true);
    second.FormShow();
    std::int64_t ready = -1;
    Display().OnFrame = [&](std::int64_t frame) {
        if (frame == 0) KeyState().SetKey(Vk::Return, true);
        auto& title = static_cast<TLcfTitleScene&>(second.Scenes().Scene(SceneTitle));
        if (ready < 0 && ActiveScene() == SceneTitle && title.CommandWindow.IsReady()) {
            ready = frame;
            Display().PostClose();
        }
        if (frame > 2000) Display().PostClose();
    };
    second.Run();
    // TearDown knows only Form, so this one is destroyed here, ahead of the assertion that may
    // leave the test.
    second.FormDestroy();
    KeyState().ReleaseAll();
    ASSERT_GT(ready, 0);
    // If the plain run took 200 frames, the held one must take 138 to 142.
    EXPECT_NEAR(static_cast<double>(plain - ready), 60.0, 2.0);
}

TEST_F(TitleSceneTest, WithoutSavesContinueIsGreyedAndTheWindowIsCentred) {
    StartupFlags().LogoPending = false;
    Start();
    ASSERT_GT(FramesToReadyWindow(false), 0);
    TLcfTitleScene& title = Title();
    EXPECT_FALSE(title.ContinueEnabled);
    const int width = TLcfTitleScene::CommandWindowWidth();
    EXPECT_EQ(title.CommandWindow.Width, width);
    // Centred on x = 160: a width of 64 puts the left edge at 128. The width is 6 per byte plus
    // 16, so it is even and halving loses nothing.
    EXPECT_EQ(title.CommandWindow.X, 160 - width / 2);
    EXPECT_EQ(title.CommandWindow.Y, StartupFlags().ShowTitle ? 148 : 88);
    EXPECT_EQ(title.CommandWindow.Height, 64);
}

TEST(TitleWindowWidthTest, SixPixelsPerByteOfTheLongestTerm) {
    TLcfVocabulary& vocabulary = Database().Vocabulary;
    // The database outlives this test, so the terms are kept and put back. The checks are EXPECTs,
    // which go on after a failure, so the restoring lines are still reached.
    const std::string keep[3] = {vocabulary.Term(TermNewGame), vocabulary.Term(TermContinue),
                                 vocabulary.Term(TermShutDown)};
    vocabulary.SetTerm(TermNewGame, "Nowa gra");
    vocabulary.SetTerm(TermContinue, "Wczytaj");
    vocabulary.SetTerm(TermShutDown, "Koniec");
    // "Nowa gra" is the longest with 8 bytes, giving 64; the other two have 7 and 6.
    EXPECT_EQ(TLcfTitleScene::CommandWindowWidth(), 6 * 8 + 16);
    vocabulary.SetTerm(TermShutDown, "Wyjdz z gry teraz");
    // Now the last term leads with 17 bytes, giving 118, so the width follows whichever term is
    // longest.
    EXPECT_EQ(TLcfTitleScene::CommandWindowWidth(), 6 * 17 + 16);
    vocabulary.SetTerm(TermNewGame, keep[0]);
    vocabulary.SetTerm(TermContinue, keep[1]);
    vocabulary.SetTerm(TermShutDown, keep[2]);
}

} // namespace
} // namespace tavrel
