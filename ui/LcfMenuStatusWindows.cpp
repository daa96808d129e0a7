/*
 * Shows the party as rows of text at a fixed spacing and lists teleport records by map name. A
 * row's number is also the member's place in the party, so text, cursor and face have to agree on
 * it. The text is laid into the window once, by the setup or by Refresh, while the faces are
 * painted straight onto the board on every Draw, after the window and once it is ready. The target
 * list carries two small windows of its own, which are set up, drawn and hidden together with it.
 */
#include "ui/LcfMenuStatusWindows.h"

#include "data/map/MapTree.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "ui/MenuTexts.h"
#include "world/LGD_Teleport.h"

#include <algorithm>

namespace tavrel {

void TLcfMenuStatusWindow1::SetupParty() {
    Hide();
    Setup(88, 0, 232, 240, false);
    const int count = PartyInfo().PartySize();
    for (int i = 0; i < count; ++i) {
        const TLcfgPlayerItem* actor = MenuMember(i);
        // A member without a record leaves its row blank; the rows below keep their places, so
        // they still match the faces in Draw.
        if (actor == nullptr) continue;
        // For the third member (i = 2) y0 is 116, which puts the name at 124, the level at 140 and
        // the experience at 156.
        const int y0 = MemberRowHeight * i;
        DrawText(64, y0 + 8, true, 0, actor->GetName());
        DrawText(152, y0 + 8, true, 0, actor->GetTitle());
        DrawText(64, y0 + 24, true, 1, MenuTerm(TermLevelWord));
        DrawText(158, y0 + 24, true, 1, MenuTerm(TermHpWord));
        DrawText(158, y0 + 40, true, 1, MenuTerm(TermSpWord));
        DrawText(76, y0 + 24, true, 0, MenuFormat("%2d", actor->Level));
        DrawText(106, y0 + 24, true, actor->ConditionColour(), actor->ConditionText());
        DrawText(64, y0 + 40, true, 0, ExperienceText(*actor));
        DrawText(170, y0 + 24, true, actor->HpColour(), MenuFormat("%4d", actor->Hp));
        DrawText(170, y0 + 40, true, actor->SpColour(), MenuFormat("%4d", actor->Sp));
        DrawText(194, y0 + 24, true, 0, MenuFormat("/%4d", actor->MaxHp()));
        DrawText(194, y0 + 40, true, 0, MenuFormat("/%4d", actor->MaxSp()));
    }
    LeftMargin = 64;
    CursorWidth = 160;
    CursorHeight = 48;
    RowHeight = MemberRowHeight;
    // As many visible rows as items, so there is nothing to scroll; four members take 4 * 58 = 232
    // of the 240 pixels.
    VisibleRows = ItemCount = count;
}

void TLcfMenuStatusWindow1::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    if (!IsReady()) return;
    TLcfgPartyInfo& party = PartyInfo();
    for (int i = 0; i < party.PartySize(); ++i) {
        const TLcfgPlayerItem* actor = MenuMember(i);
        // A member without a record is placed like one in the front row.
        const int x = X + (actor != nullptr && actor->Row != 0 ? 12 : 4);
        party.DrawFace(board, i, x, Y + MemberRowHeight * i + 8);
    }
}

// Draws no member lines itself; they come from Refresh, which reads the party again.
void TLcfMenuStatusWindow2::SetupTargets() {
    SubjectWindow.Setup(0, 0, 136, 32, false);
    DetailWindow.Setup(0, 32, 136, 32, false);
    Setup(136, 0, 184, 240, false);
    LeftMargin = 64;
    CursorWidth = 112;
    CursorHeight = 48;
    RowHeight = MemberRowHeight;
    VisibleRows = ItemCount = PartyInfo().PartySize();
}

void TLcfMenuStatusWindow2::Refresh() {
    TLcfWindow::Refresh();
    const int count = PartyInfo().PartySize();
    for (int i = 0; i < count; ++i) {
        const TLcfgPlayerItem* actor = MenuMember(i);
        if (actor == nullptr) continue;
        const int y0 = MemberRowHeight * i;
        DrawText(64, y0 + 8, true, 0, actor->GetName());
        DrawText(64, y0 + 24, true, 1, MenuTerm(TermLevelWord));
        DrawText(76, y0 + 24, true, 0, MenuFormat("%2d", actor->Level));
        DrawText(110, y0 + 24, true, 1, MenuTerm(TermHpWord));
        DrawText(110, y0 + 40, true, 1, MenuTerm(TermSpWord));
        DrawText(64, y0 + 40, true, actor->ConditionColour(), actor->ConditionText());
        DrawText(122, y0 + 24, true, actor->HpColour(), MenuFormat("%4d", actor->Hp));
        // Three digits at 128 and the four HP digits at 122 both end at 146, where the slash
        // begins, at 6 pixels a character.
        DrawText(128, y0 + 40, true, actor->SpColour(), MenuFormat("%3d", actor->Sp));
        DrawText(146, y0 + 24, true, 0, MenuFormat("/%4d", actor->MaxHp()));
        DrawText(146, y0 + 40, true, 0, MenuFormat("/%4d", actor->MaxSp()));
    }
    if (Active) DrawCell(CursorIndex, true);
}

void TLcfMenuStatusWindow2::Hide() {
    SubjectWindow.Hide();
    DetailWindow.Hide();
    TLcfWindow::Hide();
}

void TLcfMenuStatusWindow2::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    SubjectWindow.Draw(board);
    DetailWindow.Draw(board);
    // The two side windows are drawn before this test, so they show even while the member list is
    // not ready.
    if (!IsReady()) return;
    TLcfgPartyInfo& party = PartyInfo();
    for (int i = 0; i < party.PartySize(); ++i)
        party.DrawFace(board, i, X + 8, Y + MemberRowHeight * i + 8);
}

void TLcfTeleportWindow::SetupList() {
    Columns = 2;
    Setup(0, 160, 320, 80, false);
    // Record 0 is left out, so five records give four items; the maximum keeps an empty table from
    // giving -1.
    ItemCount = std::max(0, TeleportTable().Count() - 1);
    SetInputEnabled(true);
    Refresh();
}

void TLcfTeleportWindow::DrawItem(int x, int y, int index) {
    TLcfgTeleport& table = TeleportTable();
    // Item i stands for record i + 1. With five records items 0 to 3 pass, and item 4 would ask
    // for record 5, past the end.
    if (index + 1 >= table.Count()) return;
    const TXRUDTRQGTLItem* map = MapTree().FindById(table.TargetAt(index + 1).TargetMap);
    // A record whose map is not found leaves a blank cell but still counts as an item.
    if (map != nullptr) DrawText(x, y, false, 0, map->MapName);
}

} // namespace tavrel
