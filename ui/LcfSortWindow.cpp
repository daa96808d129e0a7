/*
 * Lets the player build a new party order by moving members from the left list to the right one.
 * Start lays out the windows and Restart fills Remaining from the party. Each Update then serves
 * either the confirmation or the picking, never both, and ends by drawing the names. Chosen works
 * as a stack, with ChosenFrom holding the row each pick came from, so Cancel can undo the picks in
 * reverse. The party itself changes only on confirmation.
 */
#include "ui/LcfSortWindow.h"

#include <algorithm>

#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/MultiInput.h"
#include "ui/MenuTexts.h"
#include "ui/WindowEnvironment.h"
#include "world/LGD_Party.h"

namespace tavrel {

namespace {

// Capped at 4, the size of the three arrays.
int Members() {
    return std::min(PartyInfo().PartySize(), 4);
}

} // namespace

void TLcfSortWindow::Start() {
    Done = false;
    ConfirmWindow.Hide();
    ChosenWindow.Setup(164, 48, 88, 80, false);
    Setup(68, 48, 88, 80, false);
    // Has to follow Setup, which clears the list state that Restart fills in.
    Restart();
    DrawNames();
}

void TLcfSortWindow::Restart() {
    ChosenCount = 0;
    // An id of 0 marks an empty slot.
    Remaining.fill(0);
    Chosen.fill(0);
    ChosenFrom.fill(0);
    for (int i = 0; i < Members(); ++i)
        Remaining[static_cast<std::size_t>(i)] = PartyInfo().MemberIdAt(i);
    ItemCount = Members();
    SetCursor(0);
    SetInputEnabled(true);
}

// DrawNames erases nothing, so the lists are refreshed before each change and the names drawn
// again at the end of Update.
void TLcfSortWindow::RefreshLists() {
    Refresh();
    ChosenWindow.Refresh();
}

void TLcfSortWindow::Update() {
    TLcfWindow::Update();
    if (!IsSetUp()) return;
    IWindowEnvironment& environment = WindowEnvironment();
    const TButtonSet pressed = Input().Pressed();
    // The press that picks the last member is handled in the other branch, so it cannot also
    // answer the confirmation it opens.
    if (ConfirmWindow.InputEnabled) {
        ConfirmWindow.Update();
        if (pressed.Has(TButton::Decision) && ConfirmWindow.CursorIndex == 0) {
            environment.PlayDecisionSound();
            TLcfgPartyInfo& party = PartyInfo();
            // Going down from the last position keeps the lower positions valid while members are
            // removed. The picks are then added in the order they were made.
            for (int i = party.PartySize() - 1; i >= 0; --i)
                party.RemoveMember(party.MemberIdAt(i));
            for (int j = 0; j < ChosenCount; ++j)
                party.AddMember(Chosen[static_cast<std::size_t>(j)]);
            PlayerCharacter().RefreshGraphic();
            Done = true;
        } else if (pressed.Has(TButton::Decision) || pressed.Has(TButton::Cancel)) {
            environment.PlayCancelSound();
            RefreshLists();
            ConfirmWindow.Hide();
            Restart();
        }
    } else if (InputEnabled) {
        if (pressed.Has(TButton::Decision)) {
            const std::size_t at = static_cast<std::size_t>(std::clamp(CursorIndex, 0, 3));
            if (Remaining[at] == 0) {
                environment.PlayBuzzerSound();
            } else {
                environment.PlayDecisionSound();
                RefreshLists();
                const std::size_t next = static_cast<std::size_t>(ChosenCount);
                // With members 5, 7 and 9, picking row 1 sets Chosen[0] to 7 and ChosenFrom[0] to
                // 1 and leaves 5, 0, 9 in Remaining. The others keep their rows.
                Chosen[next] = Remaining[at];
                ChosenFrom[next] = static_cast<int>(at);
                Remaining[at] = 0;
                ++ChosenCount;
                if (ChosenCount >= Members()) {
                    SetActive(false);
                    ConfirmWindow.Setup(120, 144, 80, 48, false);
                    ConfirmWindow.DrawOwnText(8, 8, true, 0, ConfirmOrderText);
                    ConfirmWindow.DrawOwnText(8, 24, true, 0, ChooseAgainText);
                    ConfirmWindow.SetInputEnabled(true);
                }
            }
        } else if (pressed.Has(TButton::Cancel)) {
            if (ChosenCount == 0) {
                Done = true;
            } else {
                environment.PlayCancelSound();
                RefreshLists();
                // Lowered first, so that it is the index of the last pick, which goes back to its
                // old row.
                --ChosenCount;
                const std::size_t last = static_cast<std::size_t>(ChosenCount);
                Remaining[static_cast<std::size_t>(ChosenFrom[last])] = Chosen[last];
                Chosen[last] = 0;
            }
        }
    }
    DrawNames();
}

void TLcfSortWindow::DrawNames() {
    for (int i = 0; i < Members(); ++i)
        if (Remaining[static_cast<std::size_t>(i)] != 0)
            if (const TLcfgPlayerItem* actor = Actors().FindById(Remaining[static_cast<std::size_t>(i)]))
                DrawText(8, 16 * i + 8, true, 0, actor->GetName());
    // The right-hand list can only take text once it has been set up.
    if (!ChosenWindow.IsSetUp()) return;
    for (int j = 0; j < ChosenCount; ++j)
        if (const TLcfgPlayerItem* actor = Actors().FindById(Chosen[static_cast<std::size_t>(j)]))
            ChosenWindow.DrawText(8, 16 * j + 8, true, 0, actor->GetName());
}

void TLcfSortWindow::Hide() {
    // The base Hide closes only this window, so the two companions are hidden here.
    ChosenWindow.Hide();
    ConfirmWindow.Hide();
    TLcfWindow::Hide();
}

void TLcfSortWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    ChosenWindow.Draw(board);
    ConfirmWindow.Draw(board);
}

} // namespace tavrel
