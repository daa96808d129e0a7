// The screen, audio and scene commands as small scripts with the state and the frames they leave: erase and
// show screen with each transition, the map animation's wait, the music's fade, the system graphic, the save
// scene, game over, the return to the title, and the movie (cancelled, and a file that is not there).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/Sonmere.h"
#include "audio/WavePlayer.h"
#include "data/LD_Database.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/LcfScene.h"
#include "gfx/VendelDraw.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MovieFile.h"
#include "platform/TimerService.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "script/ScriptWindow.h"
#include "tests/party/TestGameFolder.h"
#include "tests/script/ScriptFixture.h"
#include "ui/LcfMessageWindow.h"
#include "ui/SaveFileRequest.h"
#include "world/LGD_Screen.h"

namespace tavrel::test {
namespace {

class ScriptScreenSceneCommands : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        Screen().Reset();
        MessageWindow().Hide();
        Database().ResetDatabase();
        GameMap().Tiles().LoadChipSetBitmap("cmds", GenerateChipSetPicture());
        GameMap().Tiles().SetChipSet(TChipSetLook{"cmds", 0, 0});
        // Transitions and movies wait whole frames: on the virtual clock only.
        Display().SetFast(true);
        Display().Board().SetBrightness(100);
    }
    void TearDown() override {
        Display().OnFrame = nullptr;
        Display().Board().SetBrightness(100);
        Display().SetFast(false);
        KeyState().ReleaseAll();
        Screen().Reset();
        MessageWindow().Hide();
        ScriptWorld::TearDown();
        Database().ResetDatabase();
    }
    // Runs the lines in the foreground until the script ends or waits; the display frames that passed.
    std::int64_t FramesOf(std::vector<TLcfEventScriptLine> lines) {
        const std::int64_t before = Display().FrameNumber();
        Foreground().Setup(0, Script(lines));
        for (int i = 0; i < 100 && Foreground().IsRunning() && ForegroundScript().WaitFrames == 0; ++i)
            if (!Foreground().ExecuteCommand()) break;
        return Display().FrameNumber() - before;
    }
    int Run(std::vector<TLcfEventScriptLine> lines) {
        FramesOf(std::move(lines));
        return ForegroundScript().WaitFrames;
    }
    static void OpenMessage() {
        ScriptWindow::OpenPage();
        ScriptWindow::AddLine("Hello");
    }
};

// A fade by 3 points a frame takes 34 frames from 100 to 0; kinds 1 to 18 and 20 run 41 steps; 19 none.
constexpr int FadeFrames = 34;
constexpr int StepFrames = 41;

TEST_F(ScriptScreenSceneCommands, EraseScreenRunsEachTransitionToBlackAndNothingWhenDark) {
    for (int kind = 0; kind <= 20; ++kind) {
        Display().Board().SetBrightness(100);
        const std::int64_t frames = FramesOf({L(Cmd::EraseScreen, {kind})});
        EXPECT_EQ(frames, kind == 0 ? FadeFrames : kind == 19 ? 0 : StepFrames) << "kind " << kind;
        EXPECT_EQ(Display().Board().Brightness(), 0) << "kind " << kind;
    }
    // Already dark: no frame passes.
    EXPECT_EQ(FramesOf({L(Cmd::EraseScreen, {3})}), 0);
    EXPECT_EQ(Display().Board().Brightness(), 0);

    // Both wait while a message shows, and run once it is gone.
    for (int code : {Cmd::ShowScreen, Cmd::EraseScreen}) {
        OpenMessage();
        ASSERT_TRUE(ScriptWindow::Shown());
        const int brightness = Display().Board().Brightness();
        EXPECT_EQ(FramesOf({L(code, {19})}), 0);
        EXPECT_EQ(Display().Board().Brightness(), brightness) << code;
        MessageWindow().Hide();
        Foreground().ExecuteCommand();
        EXPECT_EQ(Display().Board().Brightness(), 100 - brightness) << code;
    }
}

TEST_F(ScriptScreenSceneCommands, ANegativeTransitionIsTheTransfersConfiguredOne) {
    struct TCase {
        int Erase, Show;
        std::int64_t EraseFrames, ShowFrames;
    };
    for (const TCase& c :
         {TCase{0, 19, FadeFrames, 0}, TCase{19, 7, 0, StepFrames}, TCase{7, 0, StepFrames, FadeFrames}}) {
        System().SetTransition(TSystemTransition::TeleportErase, c.Erase);
        System().SetTransition(TSystemTransition::TeleportShow, c.Show);
        Display().Board().SetBrightness(100);
        EXPECT_EQ(FramesOf({L(Cmd::EraseScreen, {-1})}), c.EraseFrames) << "erase " << c.Erase;
        EXPECT_EQ(Display().Board().Brightness(), 0);
        EXPECT_EQ(FramesOf({L(Cmd::ShowScreen, {-5})}), c.ShowFrames) << "show " << c.Show;
        EXPECT_EQ(Display().Board().Brightness(), 100);
    }
    // An explicit kind is taken as it is, whatever is configured.
    Display().Board().SetBrightness(0);
    EXPECT_EQ(FramesOf({L(Cmd::ShowScreen, {0})}), FadeFrames);
    EXPECT_EQ(FramesOf({L(Cmd::EraseScreen, {19}), L(Cmd::ShowScreen, {19})}), 0);
    EXPECT_EQ(Display().Board().Brightness(), 100);
}

TEST_F(ScriptScreenSceneCommands, AMapAnimationWaitsTwoFramesForEachOfItsFrames) {
    TLcfAnimationItem& animation = Database().Animations.FindOrCreate(4);
    animation.AnimationFrames.Resize(5);
    AddEvent(3, 6, 6, {Script({})});
    TLcfgScreen& screen = Screen();
    struct TCase {
        std::vector<std::int32_t> Params;
        int EventId;
        int Target;
        bool WholeScreen;
        int Wait;
    };
    const TCase cases[] = {
        {{4, 10001, 1, 0}, 0, 10001, false, 10},
        {{4, 3, 0, 1}, 0, 3, true, 0},
        {{4, 10005, 1, 0}, 3, 3, false, 10}, // this event: the one the frame runs for
    };
    for (const TCase& c : cases) {
        TLcfEventScriptLine line = L(Cmd::ShowMapAnimation);
        line.Params = c.Params;
        Foreground().Setup(c.EventId, Script({line}));
        Foreground().ExecuteCommand();
        EXPECT_EQ(ForegroundScript().WaitFrames, c.Wait) << c.Params[1];
        EXPECT_TRUE(screen.AnimationPlaying);
        EXPECT_EQ(screen.AnimationId, 4);
        EXPECT_EQ(screen.AnimationTarget, c.Target);
        EXPECT_EQ(screen.AnimationWholeScreen, c.WholeScreen);
        EXPECT_EQ(screen.AnimationCount, 0);
    }
    // The wait lasts exactly as long as the animation plays.
    for (int update = 1; update <= 10; ++update) {
        EXPECT_TRUE(screen.AnimationPlaying) << update;
        screen.Update();
    }
    EXPECT_FALSE(screen.AnimationPlaying);

    for (const std::vector<std::int32_t>& params :
         {std::vector<std::int32_t>{9, 10001, 1, 0}, std::vector<std::int32_t>{4, 44, 1, 0}}) {
        TLcfEventScriptLine line = L(Cmd::ShowMapAnimation);
        line.Params = params;
        Foreground().Setup(0, Script({line}));
        EXPECT_THROW(Foreground().UpdateForeground(), ETavrelError) << params[0] << " " << params[1];
    }
}

TEST_F(ScriptScreenSceneCommands, FadingTheMusicOutStopsItAndKeepsItsName) {
    Run({L(Cmd::PlayMusic, {0, 90, 100, 50}, 0, "Theme")});
    EXPECT_FALSE(System().MusicStopped());
    for (int ms : {1500, -40}) {
        Run({L(Cmd::PlayMusic, {0, 90, 100, 50}, 0, "Theme"), L(Cmd::FadeOutMusic, {ms})});
        EXPECT_TRUE(System().MusicStopped()) << ms;
        EXPECT_EQ(System().CurrentMusic.MusicName, "Theme") << "a memorised music is still this one";
    }
    // The faded music is asked for again: it starts anew.
    Run({L(Cmd::MemorizeMusic), L(Cmd::PlayMemorizedMusic)});
    EXPECT_FALSE(System().MusicStopped());
    EXPECT_EQ(System().CurrentMusic.MusicName, "Theme");
}

// A mono 16-bit wave of a tone, the given milliseconds long.
std::vector<std::uint8_t> ToneWave(int ms) {
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(ms) / 1000;
    std::vector<std::uint8_t> bytes;
    auto word = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    word(36 + samples * 2, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    word(16, 4);
    word(1, 2);
    word(1, 2);
    word(rate, 4);
    word(rate * 2, 4);
    word(2, 2);
    word(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    word(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        word(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))), 2);
    return bytes;
}

TEST_F(ScriptScreenSceneCommands, TheMusicFadesOutOverTheCommandsMilliseconds) {
    TTestGameFolder game("fade-command");
    std::filesystem::create_directories(game.Path / "Music");
    WriteFileAtomically((game.Path / "Music" / "Hum.wav").string(), ToneWave(3000));
    THeadlessAudioDevice device(TimerService(), "", "");
    struct TFront {
        explicit TFront(THeadlessAudioDevice& device) {
            CreateAudio(device, TimerService(), EMidiMessageMode::AfterCallback);
        }
        ~TFront() { DestroyAudio(); }
    } front(device);
    ASSERT_TRUE(InitWave());
    // The wave music's loudness in percent, as its fade leaves it.
    auto level = [] { return Audio()->Wave()->Music().FadeLevel(0); };
    struct TCase {
        int Ms;
        int Halfway; // the level half the fade's time after the command
    };
    // A negative duration is no fade: the music is silent at once, as with 0.
    for (const TCase& c : {TCase{600, 50}, TCase{-40, 0}, TCase{0, 0}}) {
        Run({L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Hum")});
        AdvanceVirtualTime(100);
        ASSERT_TRUE(IsMusicPlaying()) << c.Ms;
        ASSERT_EQ(level(), 100);
        Run({L(Cmd::FadeOutMusic, {c.Ms})});
        EXPECT_TRUE(System().MusicStopped());
        AdvanceVirtualTime(std::max(c.Ms, 0) / 2.0);
        EXPECT_NEAR(level(), c.Halfway, 6) << c.Ms;
        AdvanceVirtualTime(std::max(c.Ms, 0) / 2.0 + 50);
        EXPECT_EQ(level(), 0) << c.Ms;
        EXPECT_FALSE(Audio()->Wave()->Music().IsFading()) << c.Ms;
    }
    EXPECT_EQ(System().CurrentMusic.MusicName, "Hum") << "the faded music keeps its name";
}

TEST_F(ScriptScreenSceneCommands, TheSystemGraphicChangesWithItsBackgroundAndFontAndIsLoadedAtOnce) {
    TTestGameFolder game("system-graphic-command");
    game.AddPicture("System", "Plain", 160, 80, [](int x, int) { return 1 + x % 7; });
    game.AddPicture("System", "Stone", 160, 80, [](int, int) { return 9; });
    Database().System.SystemGraphic = "Plain";
    TLcfgSystem& system = System();
    Run({L(Cmd::ChangeSystemGraphic, {1, 1}, 0, "Stone")});
    EXPECT_EQ(system.SystemGraphicOverride(), "Stone");
    EXPECT_EQ(system.SystemGraphicName(), "Stone");
    EXPECT_EQ(system.WindowBackgroundMode(), 1);
    EXPECT_EQ(system.MessageFont(), 1);
    EXPECT_EQ(system.SystemGraphic().SystemSheet().Pixel(3, 3), 9) << "the new picture is loaded";
    EXPECT_TRUE(system.SystemGraphic().TiledBackground());
    EXPECT_TRUE(system.SystemGraphic().MinchoFont());
    // The database's own three values: no override, the database's picture again.
    Run({L(Cmd::ChangeSystemGraphic, {0, 0}, 0, "Plain")});
    EXPECT_EQ(system.SystemGraphicOverride(), "");
    EXPECT_EQ(system.SystemGraphic().SystemSheet().Pixel(3, 3), 4);
    EXPECT_FALSE(system.SystemGraphic().TiledBackground());
    EXPECT_FALSE(system.SystemGraphic().MinchoFont());
}

TEST_F(ScriptScreenSceneCommands, TheSaveSceneGameOverAndTheTitleAreReachedAsTheySay) {
    EXPECT_EQ(FramesOf({L(Cmd::OpenSaveScene)}), 0);
    EXPECT_EQ(ActiveScene(), SceneSaveFile);
    EXPECT_TRUE(SaveFileRequest().Saving);
    EXPECT_FALSE(SaveFileRequest().FromMenu) << "back to the map afterwards";

    // Game over: its music, the map fading out by 3 a frame, then the game-over scene.
    SetActiveScene(SceneMap);
    TLcfMusic lament;
    lament.MusicName = "Lament";
    System().SetSystemMusic(TSystemMusic::GameOver, lament);
    Run({L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Theme")});
    EXPECT_EQ(FramesOf({L(Cmd::GameOver)}), FadeFrames);
    EXPECT_EQ(System().CurrentMusic.MusicName, "Lament");
    EXPECT_EQ(Display().Board().Brightness(), 0);
    EXPECT_EQ(ActiveScene(), SceneGameOver);

    // In battle it is the battle scene that fades.
    struct TBattleScene : TLcfScene {
        int Drawn = 0;
        void Draw() override { ++Drawn; }
    } battle;
    Services().SceneObject = [&](int id) -> TLcfScene* { return id == SceneBattle ? &battle : nullptr; };
    Display().Board().SetBrightness(100);
    SetActiveScene(SceneBattle);
    EXPECT_EQ(FramesOf({L(Cmd::GameOver)}), FadeFrames);
    Services().SceneObject = nullptr;
    EXPECT_GE(battle.Drawn, FadeFrames) << "each frame of the fade draws the battle";
    EXPECT_EQ(ActiveScene(), SceneGameOver);

    // The title: music and sounds stop, then the reset unwinds; the line after it never runs.
    SetActiveScene(SceneMap);
    Run({L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Theme")});
    Foreground().Setup(0, Script({L(Cmd::ReturnToTitle), SetVar(7, 0, 1)}));
    EXPECT_THROW(Foreground().UpdateForeground(), EVendelDrawReset);
    EXPECT_TRUE(System().MusicStopped());
    EXPECT_EQ(Var(7), 0);
}

// A movie of solid frames in the game's Movie folder.
class ScriptMovieCommand : public ScriptScreenSceneCommands {
protected:
    void WriteClip(const std::string& name, int frames) {
        std::vector<std::vector<std::uint8_t>> rgb(static_cast<std::size_t>(frames),
                                                   std::vector<std::uint8_t>(32 * 24 * 3, 200));
        std::filesystem::create_directories(Game.Path / "Movie");
        WriteMovie((Game.Path / "Movie" / name).string(), 32, 24, 25, rgb);
    }
    TTestGameFolder Game{"movie-command"};
};

TEST_F(ScriptMovieCommand, TheCancelButtonEndsTheMovieAndTheScriptGoesOn) {
    WriteClip("Dawn.mpg", 25); // one second: 60 display frames
    const std::int64_t whole = FramesOf({L(Cmd::PlayMovie, {0, 0, 0, 0, 0}, 0, "Dawn"), SetVar(8, 0, 1)});
    EXPECT_GE(whole, 59);
    EXPECT_LE(whole, 62);
    EXPECT_EQ(Var(8), 1);

    // Escape goes down on the movie's tenth frame: the movie ends within a frame or two of it.
    int frame = 0;
    Display().OnFrame = [&](std::int64_t) {
        if (++frame == 10) KeyState().SetKey(Vk::Escape, true);
    };
    Run({L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Theme")});
    const std::int64_t cancelled = FramesOf({L(Cmd::PlayMovie, {0, 0, 0, 0, 0}, 0, "Dawn"), SetVar(8, 0, 2)});
    Display().OnFrame = nullptr;
    KeyState().SetKey(Vk::Escape, false);
    EXPECT_GE(cancelled, 10);
    EXPECT_LE(cancelled, 12);
    EXPECT_EQ(Var(8), 2);
    EXPECT_EQ(System().CurrentMusic.MusicName, "Theme") << "the game's music goes on after the movie";
    EXPECT_FALSE(System().MusicStopped());
}

// A wave song ends when the movie starts and, like any current music, starts again from its beginning after
// it; the game's output is held while the movie plays.
TEST_F(ScriptMovieCommand, AWaveSongEndsForTheMovieAndStartsAgainFromItsBeginningAfterIt) {
    WriteClip("Dawn.mpg", 25);
    std::filesystem::create_directories(Game.Path / "Music");
    WriteFileAtomically((Game.Path / "Music" / "Hum.wav").string(), ToneWave(3000));
    THeadlessAudioDevice device(TimerService(), "", "");
    struct TFront {
        explicit TFront(THeadlessAudioDevice& device) {
            CreateAudio(device, TimerService(), EMidiMessageMode::AfterCallback);
        }
        ~TFront() { DestroyAudio(); }
    } front(device);
    ASSERT_TRUE(InitWave());
    Run({L(Cmd::PlayMusic, {0, 100, 100, 50}, 0, "Hum")});
    AdvanceVirtualTime(700);
    ASSERT_TRUE(IsMusicPlaying());
    const double before = Audio()->Wave()->Music().Position();
    ASSERT_GT(before, 0.5);
    FramesOf({L(Cmd::PlayMovie, {0, 0, 0, 0, 0}, 0, "Dawn")});
    EXPECT_EQ(System().CurrentMusic.MusicName, "Hum");
    EXPECT_TRUE(IsMusicPlaying()) << "the song plays again after the movie";
    EXPECT_LT(Audio()->Wave()->Music().Position(), 0.1) << "from its beginning, not from " << before;
}

TEST_F(ScriptMovieCommand, AMovieThatIsNotThereNamesTheFolderSearched) {
    WriteClip("Dawn.avi", 3);
    struct TCase {
        const char* Name;
        std::vector<std::string> Tried;
        std::vector<std::string> NotTried;
    };
    const TCase cases[] = {
        {"Dusk", {"Dusk.avi", "Dusk.mpg"}, {}},
        {"Dusk.mpg", {"Dusk.mpg"}, {"Dusk.avi"}},
        {"Dawn.mpg", {"Dawn.mpg"}, {"Dawn.avi"}}, // the other container is not taken instead
    };
    for (const TCase& c : cases) {
        Foreground().Setup(0, Script({L(Cmd::PlayMovie, {0, 0, 0, 0, 0}, 0, c.Name)}));
        std::string message;
        try {
            Foreground().UpdateForeground();
        } catch (const EMovieError& error) {
            message = error.what();
        }
        EXPECT_EQ(message.rfind("DirectShow Error(E_FILE_NOT_FOUND)\n", 0), 0u) << message;
        EXPECT_NE(message.find((Game.Path / "Movie").string() + "/"), std::string::npos) << message;
        for (const std::string& name : c.Tried)
            EXPECT_NE(message.find(name), std::string::npos) << message;
        for (const std::string& name : c.NotTried)
            EXPECT_EQ(message.find(name), std::string::npos) << message;
    }
}

} // namespace
} // namespace tavrel::test
