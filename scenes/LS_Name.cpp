/*
 * Lets the player type a name for one actor, picking it cell by cell from a character table. The
 * first Update runs Start, which copies the request and lays out the windows. After that each
 * Update moves the windows first and then acts on the cell under the input window's cursor. The
 * text lives in ViewWindow.NameText until the finish cell is chosen; only then is the actor
 * changed and the map scene made active.
 */
#include "scenes/LS_Name.h"

#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/FaceCell.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/text/GlyphRenderer.h"
#include "ui/SceneRequests.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

constexpr double NameFade = 20;

IWindowEnvironment& Env() {
    return WindowEnvironment();
}

} // namespace

TLcfNameScene::TLcfNameScene() : FaceSheet(MakeFaceSheet()) {}

std::string TLcfNameScene::CancelLast(const std::string& name) {
    // Sizes 0 and 1 must leave here, as the unsigned size minus 2 would wrap round to a huge
    // number.
    if (name.size() <= 1) return name;
    const std::size_t keep = name.size() - 2;
    // Walk the characters: the last one that starts before the cut and reaches past it goes as a whole.
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::size_t pos = 0;
    while (pos < keep) {
        const std::size_t length = codePage.CharLength(name, pos);
        // With a one-byte, a two-byte and a one-byte character the size is 4 and keep is 2. The
        // first character moves pos to 1, the second would end at 3, so the walk stops and one
        // byte remains.
        if (pos + length > keep) break;
        pos += length;
    }
    return name.substr(0, pos);
}

void TLcfNameScene::Reset() {
    TLcfScene::Reset();
    Started = false;
    FaceWindow.Hide();
    ViewWindow.Hide();
    InputWindow.Hide();
    FaceSheet = MakeFaceSheet();
    NameActor = 0;
    NamePage = 0;
    StartFromName = false;
}

std::string TLcfNameScene::ActorName() const {
    const TLcfgPlayerItem* actor = Actors().FindById(NameActor);
    return actor != nullptr ? actor->GetName() : std::string();
}

void TLcfNameScene::Start() {
    const TNameEntryRequest& request = NameEntryRequest();
    NameActor = request.ActorId;
    // Any first table other than 1 becomes page 0, so the switch by 1 - NamePage stays between 0
    // and 1.
    NamePage = request.FirstTable == 1 ? 1 : 0;
    StartFromName = request.StartFromName;
    if (const TLcfgPlayerItem* actor = Actors().FindById(NameActor)) {
        const std::string face = actor->FaceName();
        if (!face.empty()) LoadFaceCell(FaceSheet, face, actor->FaceCellIndex(), false);
    }
    Display().Board().Clear();
    Display().Present();
    Started = true;
    FaceWindow.Setup(32, 8, 64, 64, false);
    ViewWindow.Setup(96, 40, 192, 32, false);
    ViewWindow.SetActive(true);
    ViewWindow.TopMargin = 8;
    ViewWindow.CursorWidth = 12;
    ViewWindow.CursorHeight = 16;
    ViewWindow.ItemCount = 1;
    ViewWindow.NameText.clear();
    InputWindow.Setup(32, 72, 256, 160, false);
    InputWindow.SetInputEnabled(true);
    InputWindow.CursorHeight = 16;
    InputWindow.ItemCount = 1;
    InputWindow.NamePage = NamePage;
    InputWindow.MoveCursorTo(0, 0);
    InputWindow.Refresh();
    ViewWindow.SetName(StartFromName ? ActorName() : std::string());
    FadeIn(NameFade);
}

void TLcfNameScene::LeaveScene() {
    FadeOut(NameFade);
    Display().Board().Clear();
    Display().Present();
    Reset();
    SetActiveScene(SceneMap);
}

void TLcfNameScene::Update() {
    if (!Started) Start();
    FaceWindow.Update();
    ViewWindow.Update();
    InputWindow.Update();
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        const int row = InputWindow.CharRow, column = InputWindow.CharColumn;
        // The finish and page cells are tested before the cell's text is read, so choosing them
        // adds nothing to the name.
        if (row == NameFinishRow && column == NameFinishColumn) {
            Env().PlayDecisionSound();
            // Finishing with an empty name only fills in the actor's present name and stays here;
            // a second Decision then accepts it.
            if (ViewWindow.NameText.empty()) {
                ViewWindow.SetName(ActorName());
                return;
            }
            // The actor is looked up by its id now; one the table lost takes no name.
            if (TLcfgPlayerItem* actor = Actors().FindById(NameActor)) actor->SetName(ViewWindow.NameText);
            LeaveScene();
            return;
        }
        if (row == NameFinishRow && column == NamePageColumn) {
            Env().PlayDecisionSound();
            NamePage = 1 - NamePage;
            InputWindow.NamePage = NamePage;
            InputWindow.Refresh();
            return;
        }
        const std::string& cell = InputWindow.CurrentCell();
        const std::string name = ViewWindow.NameText + cell;
        // Only whole cells go in, and none that would pass the limit the view can show.
        if (ViewWindow.NameText.size() > static_cast<std::size_t>(NameAppendLimit) ||
            name.size() > static_cast<std::size_t>(NameByteLimit)) {
            Env().PlayBuzzerSound();
            return;
        }
        Env().PlayDecisionSound();
        ViewWindow.SetName(name);
        // A name that is exactly full takes no further cell, so the cursor jumps to the finish
        // cell.
        if (name.size() == static_cast<std::size_t>(NameByteLimit))
            InputWindow.MoveCursorTo(NameFinishRow, NameFinishColumn);
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        // Cancel only shortens the name and does not leave the scene; a name of one two-byte
        // character becomes empty.
        if (ViewWindow.NameText.size() > 1) ViewWindow.SetName(CancelLast(ViewWindow.NameText));
    }
}

void TLcfNameScene::Draw() {
    if (!Started) return;
    TVendelBoard& board = Display().Board();
    board.FillColor(board.BoundsRect(), Env().SystemGraphic().BackgroundColor());
    FaceWindow.Draw(board);
    ViewWindow.Draw(board);
    InputWindow.Draw(board);
    // Drawn last because the face lies over its window, 8 pixels in from the window's corner at
    // 32, 8.
    board.DrawSheet(40, 16, FaceSheet.BoundsRect(), FaceSheet);
}

} // namespace tavrel
