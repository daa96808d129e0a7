// The title and game-over scenes in the frame loop on the demo game: the logo and its skip, new game and
// shutting down with their fades, continue with and without saves and back from the load list, the width
// rule of the command window, "HideTitle", and game over back to the title without the logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "party/LGD_System.h"
#include "save/LGD_SaveData.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_Title.h"
#include "tests/scenes/DemoFormFixture.h"
#include "world/LGD_Party.h"

namespace tavrel {
namespace {

class TitleSceneTest : public test::TDemoFormTest {};

TEST_F(TitleSceneTest, HoldingDecisionSkipsTheLogoHoldOnly) {
    // The frames until the window takes input, without and with Decision held from the first frame.
    std::int64_t ready[2] = {-1, -1};
    for (int held = 0; held < 2; ++held) {
        if (held)
            StartAgain(true);
        else
            Start(true);
        Run([&](std::int64_t frame) {
            if (frame == 0) KeyState().SetKey(Vk::Return, held != 0);
            if (TitleReady()) ready[held] = frame;
            return ready[held] < 0;
        });
        EXPECT_FALSE(StartupFlags().LogoPending);
    }
    ASSERT_GT(ready[0], 0);
    ASSERT_GT(ready[1], 0);
    // The logo's fades and first 20 frames stay; only its hold of up to 60 frames goes.
    EXPECT_NEAR(static_cast<double>(ready[0] - ready[1]), 60.0, 2.0);
}

// ---- continue, with and without a save

struct TContinueCase {
    const char* Name;
    bool WithSave;
    int Colour;          // of the continue command
    const char* Sound;   // started by choosing it
    const char* NoSound; // not started
    int SceneAfter;
};

void PrintTo(const TContinueCase& c, std::ostream* out) {
    *out << c.Name;
}

class TitleContinueTest : public TitleSceneTest, public ::testing::WithParamInterface<TContinueCase> {};

TEST_P(TitleContinueTest, ContinueIsDrawnAndAnsweredByWhetherASaveExists) {
    const TContinueCase& c = GetParam();
    Start(false);
    if (c.WithSave) {
        SaveData().NewGame();
        SaveData().SaveGame(5);
    }
    TapOnTitle({Vk::Down, Vk::Return}, 40);
    EXPECT_EQ(Title().ContinueEnabled, c.WithSave);
    EXPECT_EQ(ActiveScene(), c.SceneAfter);
    EXPECT_TRUE(test::SoundStarted(c.Sound)) << c.Sound;
    EXPECT_FALSE(test::SoundStarted(c.NoSound)) << c.NoSound;
    if (c.SceneAfter != SceneTitle) return;
    // The term's pixels in the window's text layer are those of the term painted in the case's colour,
    // not the other one.
    const TVendelSheet& content = Title().CommandWindow.ContentSheet;
    const std::string& term = Database().Vocabulary.Term(TermContinue);
    for (int colour : {c.Colour, c.Colour == 3 ? 0 : 3}) {
        TVendelSheet painted;
        painted.SetSize(content.Width(), content.Height());
        painted.FillRect(painted.BoundsRect(), 0);
        System().SystemGraphic().PaintText(painted, 8, colour, term, 24);
        int inked = 0, same = 0;
        for (int y = 24; y < 40; ++y)
            for (int x = 0; x < content.Width(); ++x)
                if (painted.Row(y)[x] != 0) {
                    ++inked;
                    same += content.Row(y)[x] == painted.Row(y)[x];
                }
        ASSERT_GT(inked, 0);
        if (colour == c.Colour)
            EXPECT_EQ(same, inked) << "colour " << colour;
        else
            EXPECT_LT(same, inked) << "colour " << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TitleContinueTest,
    ::testing::Values(TContinueCase{"none", false, 3, "Buzzer.wav", "Decision.wav", SceneTitle},
                      TContinueCase{"slot5", true, 0, "Decision.wav", "Buzzer.wav", SceneSaveFile}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- shutting down

// The decision sound of the choice tapped at tapMs starts where the music's fade does: the channels'
// level goes down to 0 in a straight line over the given time.
void ExpectMusicFade(const test::TAudioLog& log, std::uint32_t tapMs, int ms) {
    const auto decision = std::find_if(log.VoiceStarts.begin(), log.VoiceStarts.end(),
                                       [&](std::uint32_t at) { return at >= tapMs; });
    ASSERT_NE(decision, log.VoiceStarts.end());
    const std::uint32_t start = *decision;
    int before = -1;
    std::vector<test::TAudioLog::TVolume> fade;
    for (const auto& v : log.Volumes)
        if (v.Channel == 0) {
            if (v.Ms < start)
                before = v.Value;
            else if (v.Ms <= start + static_cast<std::uint32_t>(ms) + 20)
                fade.push_back(v);
        }
    ASSERT_GT(before, 0) << "the title music was playing";
    ASSERT_GE(fade.size(), 3u);
    for (const auto& v : fade) {
        const double expected = before * std::max(0.0, 1.0 - (v.Ms - start) / static_cast<double>(ms));
        EXPECT_NEAR(v.Value, expected, 2.0) << "at " << v.Ms - start << " ms";
    }
    EXPECT_EQ(fade.back().Value, 0);
}

TEST_F(TitleSceneTest, ShuttingDownFadesTheMusicOver400MsAndTheScreenIn25Frames) {
    Start(false);
    std::vector<std::pair<std::int64_t, int>> levels; // frame, brightness
    const std::int64_t chosen = TapOnTitle({Vk::Down, Vk::Down, Vk::Return}, 1000, [&](std::int64_t frame) {
        levels.push_back({frame, Brightness()});
    });
    ASSERT_GE(chosen, 0);
    // The program closed by itself, 25 frames of fading after the choice was seen.
    const std::int64_t lastFrame = levels.back().first;
    std::int64_t black = -1;
    for (auto [frame, level] : levels)
        if (black < 0 && frame >= chosen && level == 0) black = frame;
    ASSERT_GE(black, 0);
    EXPECT_NEAR(static_cast<double>(black - chosen), 26.0, 2.0);
    EXPECT_LE(lastFrame - black, 2);

    ExpectMusicFade(Sound.Log, LastTapMs, 400);
}

TEST_F(TitleSceneTest, NewGameFadesTheMusicOver800MsAndFadesTheMapInAtTheStart) {
    Start(false);
    std::int64_t onMap = -1;
    std::vector<int> rising; // brightness on the map until it is full
    TapOnTitle({Vk::Return}, 200, [&](std::int64_t frame) {
        // The scene number is 0 during the reset too, before the title: only after the choice counts.
        if (onMap < 0 && LastTapMs > 0 && ActiveScene() == SceneMap) onMap = frame;
        if (onMap >= 0 && (rising.empty() || rising.back() < 100)) rising.push_back(Brightness());
    });
    ExpectMusicFade(Sound.Log, LastTapMs, 800);
    ASSERT_GE(onMap, 0);
    const TLcfMapStartPosition& start = MapTree().StartPosition;
    EXPECT_EQ(PlayerCharacter().MapId, start.PartyStartMap);
    EXPECT_EQ(PlayerCharacter().X, start.PartyStartX);
    EXPECT_EQ(PlayerCharacter().Y, start.PartyStartY);
    // Step 3: 34 frames from black to full.
    ASSERT_GE(rising.size(), 30u);
    EXPECT_EQ(rising.back(), 100);
    EXPECT_NEAR(static_cast<double>(rising.size()), 35.0, 2.0);
}

TEST_F(TitleSceneTest, BackFromTheLoadListTheWindowIsThereAtOnceOnContinue) {
    Start(false);
    SaveData().NewGame();
    SaveData().SaveGame(2);
    std::int64_t listed = -1, backFrame = -1, ready = -1;
    bool back = false;
    TapOnTitle({Vk::Down, Vk::Return}, 200, [&](std::int64_t frame) {
        // Keys held while a fade ends do not count as pressed.
        if (listed < 0 && ActiveScene() == SceneSaveFile && Brightness() == 100) listed = frame;
        if (listed >= 0 && frame == listed + 3) Tap(Vk::Escape);
        if (listed >= 0 && !back && ActiveScene() == SceneTitle) {
            back = true;
            backFrame = frame;
        }
        if (back && ready < 0 && TitleReady()) ready = frame;
    });
    ASSERT_GE(ready, 0) << "back at the title";
    EXPECT_FALSE(Title().FirstVisit);
    EXPECT_EQ(Title().CommandWindow.CursorIndex, 1);
    // Only the window's own fade of 5 frames: no picture fade-in, no opening animation.
    EXPECT_LE(ready - backFrame, 7);
}

// ---- the command window's width and place

struct TTermsCase {
    const char* Name;
    const char* NewGame;
    const char* Continue;
    const char* ShutDown;
    int LongestBytes;
};

void PrintTo(const TTermsCase& c, std::ostream* out) {
    *out << c.Name;
}

class TitleWindowTest : public TitleSceneTest, public ::testing::WithParamInterface<TTermsCase> {};

TEST_P(TitleWindowTest, TheWindowIsSixPixelsWidePerByteOfTheLongestTermAndCentred) {
    const TTermsCase& c = GetParam();
    Start(false);
    TLcfVocabulary& vocabulary = Database().Vocabulary;
    vocabulary.SetTerm(TermNewGame, c.NewGame);
    vocabulary.SetTerm(TermContinue, c.Continue);
    vocabulary.SetTerm(TermShutDown, c.ShutDown);
    Run([&](std::int64_t) { return !TitleReady(); });
    const TLcfWindow& window = Title().CommandWindow;
    const int width = 6 * c.LongestBytes + 16;
    EXPECT_EQ(TLcfTitleScene::CommandWindowWidth(), width);
    EXPECT_EQ(window.Width, width);
    EXPECT_EQ(window.X, 160 - width / 2);
    EXPECT_EQ(window.Y, StartupFlags().ShowTitle ? 148 : 88);
    EXPECT_EQ(window.Height, 64);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TitleWindowTest,
    ::testing::Values(TTermsCase{"short", "Nowa gra", "Wczytaj", "Koniec", 8},
                      TTermsCase{"longLast", "Nowa gra", "Wczytaj", "Wyjdz z gry teraz", 17},
                      TTermsCase{"longFirstOdd", "Rozpocznij przygode", "Dalej", "Wyjdz", 19}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TitleSceneTest, HideTitleLeavesOutThePictureAndTheMusicAndSetsTheWindowInTheMiddle) {
    Options().Words = {"", "HideTitle"};
    Start(false);
    std::int64_t shown = -1, ready = -1;
    Run([&](std::int64_t frame) {
        if (shown < 0 && ActiveScene() == SceneTitle && Title().CommandWindow.IsSetUp()) shown = frame;
        if (TitleReady()) ready = frame;
        return ready < 0;
    });
    ASSERT_GE(ready, 0);
    const TLcfWindow& window = Title().CommandWindow;
    EXPECT_EQ(window.Y, 88);
    EXPECT_EQ(window.X, 160 - TLcfTitleScene::CommandWindowWidth() / 2);
    EXPECT_LE(ready - shown, 1) << "no opening animation";
    ASSERT_TRUE(Audio() && Audio()->Midi());
    EXPECT_FALSE(Audio()->Midi()->Playing()) << "no title music";
    // Only the background colour behind the window: the picture's corners would differ.
    Title().Draw();
    const TVendelBoard& board = Display().Board();
    for (auto [x, y] : {std::pair{319, 0}, std::pair{0, 239}, std::pair{319, 239}, std::pair{160, 40}})
        EXPECT_EQ(board.Pixel(x, y), board.Pixel(0, 0)) << x << "," << y;
}

// ---- game over

class GameOverTest : public TitleSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameOverTest, EitherButtonFadesOutOver100FramesAndTheTitleComesBackWithoutTheLogo) {
    Start(true);
    std::int64_t pressed = -1, black = -1, titleAgain = -1, readyAgain = -1, halfway = -1;
    bool over = false;
    Run([&](std::int64_t frame) {
        if (!over && TitleReady()) {
            over = true;
            SetActiveScene(SceneGameOver);
        }
        auto& gameOver = static_cast<TLcfGameOverScene&>(Form->Scenes().Scene(SceneGameOver));
        if (over && pressed < 0 && ActiveScene() == SceneGameOver && gameOver.IsSetUp &&
            Brightness() == 100) {
            Tap(GetParam());
            pressed = frame;
        }
        if (pressed >= 0 && frame == pressed + 51) halfway = Brightness();
        if (pressed >= 0 && black < 0 && Brightness() == 0) black = frame;
        if (black >= 0 && titleAgain < 0 && ActiveScene() == SceneTitle) titleAgain = frame;
        if (titleAgain >= 0 && TitleReady()) readyAgain = frame;
        return readyAgain < 0;
    });
    ASSERT_GE(pressed, 0);
    ASSERT_GE(readyAgain, 0) << "back at the title";
    EXPECT_NEAR(static_cast<double>(black - pressed), 101.0, 3.0);
    EXPECT_NEAR(halfway, 50, 3);
    EXPECT_FALSE(StartupFlags().LogoPending);
    EXPECT_TRUE(Title().FirstVisit);
    EXPECT_EQ(Title().CommandWindow.CursorIndex, 0);
    // The title's own fades take some 40 frames; the logo would add more than 100.
    EXPECT_LT(readyAgain - titleAgain, 80);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverTest, ::testing::Values(Vk::Return, Vk::Escape),
                         [](const auto& info) { return info.param == Vk::Return ? "Decision" : "Cancel"; });

} // namespace
} // namespace tavrel
