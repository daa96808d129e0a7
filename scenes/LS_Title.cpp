/*
 * Runs the title screen as a lazy setup followed by polling: the first Update calls Prepare, and
 * later ones wait for a decision in the command window. New game and continue both go through
 * Leave, which fades out and resets the scene before another one becomes active. Because that
 * clears IsSetUp, the next Update after a return prepares everything again, including the check
 * for saved games. FirstVisit tells the first showing from a return and decides on the logo, the
 * extra fade, and where the cursor starts.
 */
#include "scenes/LS_Title.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "gfx/Logo.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/StartupFlags.h"
#include "save/LGD_SaveData.h"
#include "ui/SaveFileRequest.h"

namespace tavrel {

namespace {

void WaitFrames(int count) {
    for (int i = 0; i < count; ++i)
        Display().WaitFrame();
}

const std::string& Term(int id) {
    return Database().Vocabulary.Term(id);
}

} // namespace

void TLcfTitleScene::Reset() {
    TLcfScene::Reset();
    IsSetUp = false;
    FirstVisit = true;
    TitleSheet.Release();
    SheetLoaded_ = false;
    CommandWindow.Hide();
}

// Six pixels a byte plus 8 on either side: a longest term of 9 bytes gives 6 * 9 + 16 = 70, and
// Prepare then centres the window at x = 160 - 35 = 125.
int TLcfTitleScene::CommandWindowWidth() {
    const std::size_t longest =
        std::max({Term(TermNewGame).size(), Term(TermContinue).size(), Term(TermShutDown).size()});
    return 6 * static_cast<int>(longest) + 16;
}

void TLcfTitleScene::ShowLogo() {
    for (int i = 0; i < 10; ++i)
        DrawAndWait();
    TitleSheet.LoadFromMemory(LogoXyz(), true);
    SheetLoaded_ = true;
    FadeIn(10);
    Display().Resync();
    for (int i = 0; i < 20; ++i)
        DrawAndWait();
    for (int i = 0; i < 60; ++i) {
        Input().Update();
        if (Input().Held().Has(TButton::Decision)) break;
        DrawAndWait();
    }
    // Drops the press that cut the logo short, so that it does not also choose a command.
    Input().ClearInput();
    FadeOut(10);
    // Cleared after the fade, since Draw shows the sheet while this flag is set even when
    // ShowTitle is off.
    StartupFlags().LogoPending = false;
}

void TLcfTitleScene::Prepare() {
    IsSetUp = true;
    TitleSheet.SetSize(320, 240);
    if (FirstVisit && StartupFlags().LogoPending) ShowLogo();

    ContinueEnabled = false;
    // Stops at the first slot whose header can be read and has a positive save time; the header is
    // looked at only after a successful read.
    for (int slot = 1; slot <= SaveSlotCount && !ContinueEnabled; ++slot)
        ContinueEnabled = SaveData().ReadSaveHeader(slot) && SaveData().Header.SaveTime > 0;

    TitleSheet.LoadFile(FindPicture(GamePictureFinder(), Database().System.TitleGraphic, "Title"), true);
    SheetLoaded_ = true;
    const bool showTitle = StartupFlags().ShowTitle;
    if (showTitle) System().PlayMusic(System().TitleMusic(), false);

    const int width = CommandWindowWidth();
    const int x = 160 - width / 2;
    if (showTitle && FirstVisit) FadeIn(3);
    if (showTitle)
        CommandWindow.Setup(x, 148, width, 64, FirstVisit);
    else
        CommandWindow.Setup(x, 88, width, 64, false);
    CommandWindow.DrawText(8, 8, true, 0, Term(TermNewGame));
    CommandWindow.DrawText(8, 24, true, ContinueEnabled ? 0 : 3, Term(TermContinue));
    CommandWindow.DrawText(8, 40, true, 0, Term(TermShutDown));
    CommandWindow.SetActive(true);
    CommandWindow.SetInputEnabled(true);
    // On a return the cursor starts on continue, also when that entry is disabled.
    if (!FirstVisit) CommandWindow.SetCursor(1);
    FadeIn(20);
}

void TLcfTitleScene::Leave() {
    FadeOut(20);
    Display().Board().Clear();
    Display().Present();
    Reset();
    // Must follow Reset, which sets FirstVisit to true again.
    FirstVisit = false;
}

void TLcfTitleScene::StartNewGame() {
    System().PlaySound(System().DecisionSound());
    System().FadeOutMusic(800);
    Leave();
    WaitFrames(48);
    System().StopMusic();
    WaitFrames(16);
    SetActiveScene(SceneMap);
    SaveData().NewGame();
    // Leave has darkened the screen, so the map scene fades it in; without a scene object the
    // brightness is set directly.
    if (TLcfScene* field = SceneObject(SceneMap))
        field->FadeIn(3);
    else
        Display().Board().SetBrightness(100);
}

void TLcfTitleScene::Update() {
    if (!IsSetUp) Prepare();
    CommandWindow.Update();
    if (!CommandWindow.IsReady() || !Input().Pressed().Has(TButton::Decision)) return;
    switch (CommandWindow.CursorIndex) {
    case 0:
        StartNewGame();
        break;
    case 1:
        if (!ContinueEnabled) {
            System().PlaySound(System().BuzzerSound());
            break;
        }
        System().PlaySound(System().DecisionSound());
        Leave();
        SaveFileRequest() = TSaveFileRequest{false, false};
        SetActiveScene(SceneSaveFile);
        break;
    case 2:
        System().PlaySound(System().DecisionSound());
        System().FadeOutMusic(400);
        FadeOut(4);
        Display().PostClose();
        break;
    default:
        break;
    }
}

void TLcfTitleScene::Draw() {
    TVendelBoard& board = Display().Board();
    board.FillColor(board.BoundsRect(), System().SystemGraphic().BackgroundColor());
    if (SheetLoaded_ && (StartupFlags().LogoPending || StartupFlags().ShowTitle))
        board.DrawSheet(0, 0, TitleSheet.BoundsRect(), TitleSheet);
    CommandWindow.Draw(board);
}

} // namespace tavrel
