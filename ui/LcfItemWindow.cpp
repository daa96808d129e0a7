/*
 * Lists items in two columns and keeps a help line in step with the cursor. SetupList places both
 * windows for the current scene and fixes the list length; afterwards drawing and selection fetch
 * entries by index from the window content, and Update refreshes the help once the window is
 * ready.
 */
#include "ui/LcfItemWindow.h"

#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <cstdio>

namespace tavrel {

// Small windows start 12 pixels lower and are 12 shorter, so the bottom edge stays put: layout 2
// spans 64 to 144, or 76 to 144 when small.
TVendelRect BattleListRect(int battleLayout, bool smallWindows) {
    const int top = battleLayout == 2 ? 64 : 160;
    return smallWindows ? TVendelRect::FromSize(0, top + 12, 320, 68)
                        : TVendelRect::FromSize(0, top, 320, 80);
}

void TLcfItemWindow::SetupList(int actorId) {
    IWindowEnvironment& environment = WindowEnvironment();
    OwnerActor = actorId;
    Columns = 2;
    HelpWindow.Setup(0, 0, 320, 32, false);
    // Setup wiped the help line's pixels; a text equal to the last one must be drawn again.
    HelpWindow.Text.clear();
    if (environment.CurrentScene() == MenuSceneId) {
        Setup(0, 32, 320, 208, false);
    } else {
        const TVendelRect rect = BattleListRect(environment.BattleLayout(), environment.BattleWindowSmall());
        Setup(rect.Left, rect.Top, rect.Width(), rect.Height(), false);
    }
    ItemCount = ListCount = WindowContent().ItemListLength(OwnerActor);
    SetInputEnabled(true);
    Refresh();
    UpdateHelp();
}

void TLcfItemWindow::DrawItem(int x, int y, int index) {
    // Cells past the end stay blank; without this check they would still print a count.
    if (index >= ListCount) return;
    const TItemListEntry entry = WindowContent().ItemListEntry(OwnerActor, index);
    const int color = entry.Usable ? 0 : 3;
    char count[16];
    std::snprintf(count, sizeof count, ": %2d", entry.Count);
    DrawText(x, y, false, color, entry.Name);
    DrawText(x + 120, y, false, color, count);
}

int TLcfItemWindow::SelectedItem() {
    if (CursorIndex < 0 || CursorIndex >= ListCount) return 0;
    return WindowContent().ItemListEntry(OwnerActor, CursorIndex).ItemId;
}

// A cursor outside the list yields item 0 and so an empty help line.
void TLcfItemWindow::UpdateHelp() {
    const int item = CursorIndex < ItemCount ? SelectedItem() : 0;
    HelpWindow.SetText(item > 0 ? WindowContent().ItemDescription(item) : std::string());
}

void TLcfItemWindow::Update() {
    TLcfWindow::Update();
    if (IsReady()) UpdateHelp();
}

void TLcfItemWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    HelpWindow.Draw(board);
}

void TLcfItemWindow::Hide() {
    HelpWindow.Hide();
    TLcfWindow::Hide();
}

} // namespace tavrel
