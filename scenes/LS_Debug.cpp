/*
 * Runs the debug screen, where switches (mode 0) and variables (mode 1) are browsed and changed.
 * The left window picks a page of ten entries, the right one an entry, and the value window edits
 * a variable. Whichever window has input enabled decides which handler runs, so control moves by
 * passing that flag on. The page, mode and entry cursor live in DebugPosition, outside the scene,
 * so they outlast the reset on leaving.
 */
#include "scenes/LS_Debug.h"

#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/DebugReturn.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "ui/WindowEnvironment.h"
#include "world/LGD_Map.h"

namespace tavrel {

namespace {

IWindowEnvironment& Env() {
    return WindowEnvironment();
}

int SwitchTotal() {
    return Database().Switches.Count();
}

int VariableTotal() {
    return Database().Variables.Count();
}

} // namespace

// A block is 100 entries, or ten pages. 100 entries give 99 / 100 = 0, 101 give 1, and 250 give 2,
// the last of blocks 0 to 2.
int TLcfDebugScene::LastBlock(int count) {
    // (count - 1) div 100 rounds towards zero, so no entries still make one (empty) block.
    return (count - 1) / 100;
}

// Clearing Opened makes the next Update set the windows up again.
void TLcfDebugScene::Reset() {
    TLcfScene::Reset();
    Opened = false;
    LeftWindow.Hide();
    RightWindow.Hide();
}

void TLcfDebugScene::Open() {
    Opened = true;
    TDebugPosition& position = DebugPosition();
    LeftWindow.Setup(0, 32, 96, 176, false);
    LeftWindow.ItemCount = 10;
    LeftWindow.SetInputEnabled(true);
    // Pages are numbered through all blocks, so the row is the remainder: page 23 is row 3 of
    // block 2.
    LeftWindow.SetCursor(position.Page() % 10);
    LeftWindow.Refresh();
    RightWindow.Setup(96, 32, 224, 176, false);
    RightWindow.ItemCount = 10;
    RightWindow.SetCursor(position.EntryCursor);
    RightWindow.Refresh();
}

// Ids start at 1. Page 23 with the cursor on row 4 gives 23 * 10 + 4 + 1 = 235.
int TLcfDebugScene::EntryId() {
    return DebugPosition().Page() * 10 + RightWindow.CursorIndex + 1;
}

void TLcfDebugScene::Update() {
    if (!Opened) Open();
    LeftWindow.Update();
    RightWindow.Update();
    ValueWindow.Update();
    // One handler at most runs per update, so the press that hands input to another window is not
    // handled a second time by that window's handler.
    if (LeftWindow.InputEnabled)
        UpdateLeft();
    else if (RightWindow.InputEnabled)
        UpdateRight();
    else if (ValueWindow.InputEnabled)
        UpdateValue();
}

void TLcfDebugScene::UpdateLeft() {
    TDebugPosition& position = DebugPosition();
    // The page follows the left cursor within its block: moving from row 3 to row 5 on page 23
    // gives 23 / 10 * 10 + 5 = 25, and the entries are redrawn to match.
    if (LeftWindow.CursorIndex != position.Page() % 10) {
        position.Page() = position.Page() / 10 * 10 + LeftWindow.CursorIndex;
        RightWindow.Refresh();
    }
    const TButtonSet repeated = Input().Repeated();
    const int row = LeftWindow.CursorIndex;
    const bool right = repeated.Has(TButton::Right), left = repeated.Has(TButton::Left);
    if (right || left) {
        Env().PlayCursorSound();
        // Both limits depend on Mode and must be taken before it flips below.
        const int ownLast = LastBlock(position.Mode == 0 ? SwitchTotal() : VariableTotal());
        const int otherLast = LastBlock(position.Mode == 0 ? VariableTotal() : SwitchTotal());
        const int block = position.Page() / 10;
        if (right && block < ownLast) {
            position.Page() += 10;
        } else if (left && block > 0) {
            position.Page() -= 10;
        } else {
            // Going past either end switches to the other list and keeps the row. With 250
            // switches, right from page 23 leads to variable page 3, and left from there leads
            // back to switch page 2 * 10 + 3 = 23.
            position.Mode = 1 - position.Mode;
            position.Page() = right ? row : otherLast * 10 + row;
        }
        LeftWindow.Refresh();
        RightWindow.Refresh();
        LeftWindow.SetInputEnabled(true);
        return;
    }
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        Env().PlayDecisionSound();
        LeftWindow.SetInputEnabled(false);
        RightWindow.SetInputEnabled(true);
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        Leave();
    }
}

void TLcfDebugScene::UpdateRight() {
    const TButtonSet pressed = Input().Pressed();
    const TDebugPosition& position = DebugPosition();
    const int id = EntryId();
    if (pressed.Has(TButton::Decision)) {
        // The last page may be partly empty. With 235 switches, page 23 covers ids 231 to 240, and
        // a decision on 236 to 240 does nothing.
        if (position.Mode == 0 && id <= SwitchTotal()) {
            Env().PlayDecisionSound();
            System().SetSwitch(id, !System().GetSwitch(id));
            RightWindow.Refresh();
            RightWindow.SetInputEnabled(true);
        } else if (position.Mode == 1 && id <= VariableTotal()) {
            Env().PlayDecisionSound();
            // Both list windows are now without input, which lets Update reach the value window's
            // branch.
            RightWindow.SetInputEnabled(false);
            ValueWindow.Open(System().GetVariable(id));
        }
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        LeftWindow.SetInputEnabled(true);
        RightWindow.SetActive(false);
    }
}

void TLcfDebugScene::UpdateValue() {
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision)) {
        Env().PlayDecisionSound();
        ValueWindow.Hide();
        // The id is worked out again from the page and the right cursor, so neither may change
        // while a value is being edited.
        System().SetVariable(EntryId(), ValueWindow.EntryValue);
        RightWindow.Refresh();
        RightWindow.SetInputEnabled(true);
    } else if (pressed.Has(TButton::Cancel)) {
        Env().PlayCancelSound();
        // The entered number is dropped and the variable keeps its value.
        ValueWindow.Hide();
        RightWindow.SetInputEnabled(true);
    }
}

void TLcfDebugScene::Leave() {
    // The entry cursor is stored so that the next Open can put it back.
    DebugPosition().EntryCursor = RightWindow.CursorIndex;
    Reset();
    const int back = DebugReturnScene();
    // The return scene is read and then set back to the map, so a return to battle holds for one
    // visit only.
    DebugReturnScene() = SceneMap;
    SetActiveScene(back == SceneBattle ? SceneBattle : SceneMap);
    // Switches and variables changed here take effect on the map at once.
    GameMap().Events.RefreshPages();
}

void TLcfDebugScene::Draw() {
    if (!Opened) return;
    TVendelBoard& board = Display().Board();
    // The fill covers the whole board first, and the value window is drawn last so that it lies on
    // top.
    board.FillColor(board.BoundsRect(), Env().SystemGraphic().BackgroundColor());
    LeftWindow.Draw(board);
    RightWindow.Draw(board);
    ValueWindow.Draw(board);
}

} // namespace tavrel
