/*
 * Carries the game from window to shutdown: it configures the display, loads data through the
 * hooks in Services(), runs the scenes frame by frame and tears everything down. The calls have to
 * come in the order FormCreate, FormShow, Run, FormDestroy, since FormCreate installs the
 * Display() that the later steps use. FormCreate hands VendelDrawMain to the display as its main
 * callback, and Run keeps the display going. The scenes steer the loop through the shared
 * ActiveScene number, which is read again on each pass.
 */
#include "app/GameForm.h"

#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/Random.h"
#include "platform/RunLog.h"
#include "platform/StartupFlags.h"

#include <charconv>
#include <filesystem>

namespace tavrel {

namespace {

// An empty std::function throws when called, so this test is what makes a hook optional.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

std::array<std::string, 7> WordsOfOptions() {
    std::array<std::string, 7> words;
    for (std::size_t i = 0; i < words.size() && i < Options().Words.size(); ++i)
        words[i] = Options().Words[i];
    return words;
}

} // namespace

// Words 4 to 7 sit at indexes 3 to 6, and the braces fill TBattleTestSetup in its member order:
// "12", "0", "1", "3" give troop 12, formation 0, condition 1, terrain 3.
TBattleTestSetup ParseBattleTestWords(const std::array<std::string, 7>& words) {
    auto number = [](const std::string& word) {
        int value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size())
            throw ETavrelError("Odwołanie do zdarzenia: Grupa potworów - nie istnieje.");
        return value;
    };
    return {number(words[3]), number(words[4]), number(words[5]), number(words[6])};
}

TFormLcfGameMain::TFormLcfGameMain() = default;

TFormLcfGameMain::~TFormLcfGameMain() {
    FormDestroy();
}

void TFormLcfGameMain::FormCreate(const std::string& programPath, std::unique_ptr<IGameWindow> window) {
    auto display = std::make_unique<TVendelDraw>();
    display->OnMain = [this] { VendelDrawMain(); };
    display->OnCloseQuery = [this] { return FormCloseQuery(); };
    display->SetFrameRate(60);
    // The frame loop normally draws only while the lag is under half of this, here 10.
    display->SetMaxLag(20);
    display->SetScreenZoom(true);
    display->SetUseMovie(true);

    // The flags come first because StartWindowed below is read from them; an explicit window
    // option still outranks them.
    StartupFlags() = EvaluateWords(WordsOfOptions());
    bool windowed = Options().Window.value_or(StartupFlags().StartWindowed);
    display->SetScreenMode(windowed ? TScreenMode::smWindow : TScreenMode::smFullScreen);
    if (Options().Scale > 0) display->SetWindowScale(Options().Scale);
    display->SetFastForwardKeys(Options().Bindings.FastForwardKeys);

    SetProgramReadOnly(ComputeProgramReadOnly(programPath));

    display->Initialize(std::move(window));
    SetDisplay(std::move(display));

    std::string baseName = std::filesystem::path(programPath).stem().string();
    Caption_ = ReadGameTitle(baseName.empty() ? "Tavrel_RT" : baseName);
    Display().SetTitle(Caption_);
}

void TFormLcfGameMain::FormShow() {
    Display().Present();
    Call(Services().OpenAudio);
    if (Options().Seed)
        SeedRandom(*Options().Seed);
    else
        SeedRandomFromClock();
    CreateInput();
    Call(Services().LoadMapTree);
    Call(Services().LoadDatabase);
    Call(Services().NewGameState);
    Call(Services().ResetMessages);
    // Comes last, so that each scene's Create runs after the hooks for data, game state and
    // messages.
    Scenes_.CreateAll();
}

bool TFormLcfGameMain::FormCloseQuery() {
    for (int twice = 0; twice < 2; ++twice) {
        Display().Board().Clear();
        Display().Present();
    }
    Call(Services().CloseAudio);
    return true;
}

void TFormLcfGameMain::FormDestroy() {
    if (Destroyed_) return;
    // Set before the hooks run, so the destructor's call does nothing even when one of them
    // throws.
    Destroyed_ = true;
    Call(Services().CloseAudio);
    DestroyInput();
    Call(Services().FreeGameData);
    Scenes_.FreeAll();
}

void TFormLcfGameMain::ResetGame() {
    Call(Services().StopAllAudio);
    TVendelDraw& display = Display();
    display.Board().Clear();
    display.Board().SetBrightness(0);
    display.Present();
    Call(Services().NewGameState);
    Call(Services().ResetMessages);
    for (int id :
         {SceneMap, SceneMenu, SceneBattle, SceneShop, SceneName, SceneSaveFile, SceneTitle, SceneGameOver})
        Scenes_.Scene(id).Reset();
    // Waits for F12 to be let go, so that the press that asked for a reset is not still held when
    // play starts.
    while (KeyState().KeyDown(Vk::F12))
        display.WaitFrame();
    // At 60 frames a second, 20 frames hold the dark board for about a third of a second.
    for (int i = 0; i < 20; ++i)
        display.WaitFrame();
    if (StartupFlags().BattleTestMode)
        SetupBattleTest();
    else
        SetActiveScene(SceneTitle);
}

void TFormLcfGameMain::SetupBattleTest() {
    SetActiveScene(SceneBattle);
    TBattleTestSetup setup = ParseBattleTestWords(StartupFlags().Words);
    if (Services().SetupBattleTest) Services().SetupBattleTest(setup);
}

void TFormLcfGameMain::VendelDrawMain() {
    ResetGame();
    TVendelDraw& display = Display();
    int logged = -1;
    for (;;) {
        if (StartupFlags().BattleTestMode && ActiveScene() != SceneBattle) {
            display.PostClose();
            return;
        }
        // Update may switch the active scene, so the number is kept to notice it. After a switch
        // the loop starts over without WaitFrame, but the frame counter and the input advance
        // again: going from title to map counts two frames in one slot.
        int scene = ActiveScene();
        if (scene != logged) {
            LogRunEvent("scene " + std::to_string(logged) + " -> " + std::to_string(scene));
            logged = scene;
        }
        System().CountFrame();
        Input().Update();
        Scenes_.Scene(scene).Update();
        // The new scene's first Update runs in the same frame slot: no drawing, no waiting.
        if (ActiveScene() != scene) continue;
        // A frame that fast-forward passes over is not drawn either (the map's MustDraw aside).
        if ((display.Lag() < display.MaxLag() / 2 && display.ShowsFrame()) ||
            (scene == SceneMap && Services().MapMustDraw && Services().MapMustDraw())) {
            Scenes_.Scene(scene).Draw();
            display.Present();
        }
        display.WaitFrame();
    }
}

// Only EVendelDrawAbort ends the run quietly; other exceptions pass on to main, which reports them
// and returns 1.
void TFormLcfGameMain::Run() {
    try {
        while (Display().RunIdle()) {
        }
    } catch (const EVendelDrawAbort&) {
    }
}

} // namespace tavrel
