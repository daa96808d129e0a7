/*
 * Lets the player change an actor's gear: the slot window picks a slot, this window lists the
 * candidates for it, and the parameter window compares the four values. Update passes input
 * between the slots and the list. A preview puts the candidate into the actor's real record so
 * that the effective values can be read from it, which is why the saved equipment must go back
 * before the next preview, a real change or a cancel. SetupFor has to run first, as it sets the
 * actor and all four windows.
 */
#include "ui/LcfEquipWindow.h"

#include "data/LD_Database.h"
#include "gfx/LcfScene.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/MultiInput.h"
#include "ui/MenuTexts.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

std::array<int, 4> EffectiveValues(const TLcfgPlayerItem& actor) {
    // The order must match the four consecutive terms that start at TermAttackWord, since the
    // labels are drawn by the same index.
    return {actor.EffectiveAttack(), actor.EffectiveDefence(), actor.EffectiveSpirit(),
            actor.EffectiveAgility()};
}

const std::string& ItemName(int itemId) {
    // The function returns a reference, so the empty name needs an object that outlives the call.
    static const std::string none;
    const TLcfItemItem* item = Database().Items.FindById(itemId);
    return itemId > 0 && item != nullptr ? item->ItemName : none;
}

} // namespace

int NeighbourMember(int actorId, int step) {
    TLcfgPartyInfo& party = PartyInfo();
    const int count = party.PartySize();
    const int at = MenuPositionOf(actorId);
    if (at < 0 || count < 2) return actorId;
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. In a party of four, a step of -1 from place 0 gives -1, then 3, the
    // last member.
    return party.MemberIdAt(((at + step) % count + count) % count);
}

void DrawEquipmentLines(TLcfWindow& window, const TLcfgPlayerItem& actor) {
    window.DrawText(8, 8, true, 1, MenuTerm(TermWeaponWord));
    // The second slot holds another weapon for an actor with two weapons, so its label changes
    // with the actor.
    window.DrawText(8, 24, true, 1, MenuTerm(actor.TwoWeapons != 0 ? TermWeaponWord : TermShieldWord));
    window.DrawText(8, 40, true, 1, MenuTerm(TermArmourWord));
    window.DrawText(8, 56, true, 1, MenuTerm(TermHelmetWord));
    window.DrawText(8, 72, true, 1, MenuTerm(TermAccessoryWord));
    for (int slot = 0; slot < EquipSlots; ++slot)
        window.DrawText(68, 16 * slot + 8, true, 0, ItemName(actor.EquipmentAt(slot)));
}

void TLcfEquipSubWindow1::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = Owner != nullptr ? Owner->ActorRecord() : nullptr;
    if (actor == nullptr) return;
    // These are the values that ShowNewValues compares against, so this must run with the actor's
    // real equipment in place, not during a preview.
    OldValues = EffectiveValues(*actor);
    DrawText(8, 8, true, 0, actor->GetName());
    for (int i = 0; i < 4; ++i) {
        const int y = 24 + 16 * i;
        DrawText(8, y, true, 1, MenuTerm(TermAttackWord + i));
        DrawText(56, y, true, 0, MenuFormat("%4d", OldValues[static_cast<std::size_t>(i)]));
        DrawText(80, y, true, 1, "->");
    }
    ShowNewValues();
}

void TLcfEquipSubWindow1::ShowNewValues() {
    if (!IsSetUp()) return;
    // From the first digit's column: an effective value may have four digits, and a shorter one drawn
    // next must not leave the old first digit standing.
    const TVendelRect area = TVendelRect::FromSize(92, 24, 24, 64);
    FrameSheet.CopyFrom(area.Left, area.Top, area, BlankSheet);
    ContentSheet.FillRect(area, 0);
    const TLcfgPlayerItem* actor = Owner != nullptr ? Owner->ActorRecord() : nullptr;
    // While the candidate list has no input there is nothing to compare, so the column is left
    // cleared.
    if (actor == nullptr || !Owner->InputEnabled) return;
    const std::array<int, 4> now = EffectiveValues(*actor);
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A lower value gets colour 3, a higher one 2 and an equal one 0: attack going from 50 to
        // 45 is drawn in 3.
        const int color = now[i] < OldValues[i] ? 3 : now[i] > OldValues[i] ? 2 : 0;
        DrawText(92, 24 + 16 * static_cast<int>(i), true, color, MenuFormat("%4d", now[i]));
    }
}

void TLcfEquipSubWindow2::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = Owner != nullptr ? Owner->ActorRecord() : nullptr;
    if (actor != nullptr) DrawEquipmentLines(*this, *actor);
    if (Active) DrawCell(CursorIndex, true);
}

TLcfEquipWindow::TLcfEquipWindow() {
    // Both windows point back at this object, so it must stay at the address where it was built.
    ParamWindow.Owner = this;
    SlotWindow.Owner = this;
}

TLcfgPlayerItem* TLcfEquipWindow::ActorRecord() const {
    return Actors().FindById(Actor);
}

void TLcfEquipWindow::SetupFor(int actor) {
    Actor = actor;
    Columns = 2;
    Slot = 0;
    PreviewIndex = -1;
    HelpWindow.Setup(0, 0, 320, 32, false);
    HelpWindow.Text.clear();
    ParamWindow.Setup(0, 32, 124, 96, false);
    SlotWindow.Setup(124, 32, 196, 96, false);
    Setup(0, 128, 320, 112, false);
    ParamWindow.Refresh();
    SlotWindow.SetInputEnabled(true);
    SlotWindow.Refresh();
    Refresh();
}

void TLcfEquipWindow::Refresh() {
    // The list may now belong to another slot or actor, so the old cursor place has no meaning and
    // goes back to the top.
    TopRow = CursorIndex = 0;
    const TLcfgPlayerItem* actor = ActorRecord();
    // A missing actor, or one whose equipment is locked, gets an empty list.
    ItemCount = actor == nullptr || actor->LockEquipment != 0 ? 0 : actor->EquipCandidateCount(Slot);
    TLcfWindow::Refresh();
    UpdateHelp();
}

void TLcfEquipWindow::DrawItem(int x, int y, int index) {
    const TLcfgPlayerItem* actor = ActorRecord();
    const int candidate = actor != nullptr ? actor->EquipCandidateAt(Slot, index) : 0;
    if (candidate <= 0) return;
    DrawText(x, y, false, 0, ItemName(candidate));
    DrawText(x + 120, y, false, 0, MenuFormat(": %2d", PartyInfo().ItemCount(candidate)));
}

void TLcfEquipWindow::UpdateHelp() {
    if (!HelpWindow.IsSetUp()) return;
    const TLcfgPlayerItem* actor = ActorRecord();
    int item = 0;
    if (actor != nullptr) {
        // The help follows the side that has the input: the item worn in the slot, or the
        // candidate under the cursor. With an empty slot or list the item stays 0 and the help is
        // blank.
        if (SlotWindow.InputEnabled)
            item = actor->EquipmentAt(Slot);
        else if (CursorIndex < ItemCount)
            item = actor->EquipCandidateAt(Slot, CursorIndex);
    }
    const TLcfItemItem* record = item > 0 ? Database().Items.FindById(item) : nullptr;
    HelpWindow.SetText(record != nullptr ? record->ItemDescription : std::string());
}

void TLcfEquipWindow::RestoreSaved() {
    TLcfgPlayerItem* actor = ActorRecord();
    if (actor == nullptr) return;
    // SavedEquipment is filled when Update accepts a slot, so this may run only after that.
    // Earlier it would write stale or unset ids into the actor.
    for (int slot = 0; slot < EquipSlots; ++slot)
        actor->SetEquipmentDirect(slot, SavedEquipment[static_cast<std::size_t>(slot)]);
}

void TLcfEquipWindow::SwitchMember(int step) {
    WindowEnvironment().PlayCursorSound();
    if (Scene != nullptr) Scene->FadeOut(20);
    // The actor changes before the three refreshes, since each of them reads the record through
    // it. The slot stays the same, so the same kind of gear can be compared across the party.
    Actor = NeighbourMember(Actor, step);
    ParamWindow.Refresh();
    SlotWindow.Refresh();
    Refresh();
    if (Scene != nullptr) Scene->FadeIn(20);
}

void TLcfEquipWindow::Update() {
    TLcfWindow::Update();
    UpdateHelp();
    SlotWindow.Update();
    TLcfgPlayerItem* actor = ActorRecord();
    IWindowEnvironment& environment = WindowEnvironment();
    const TButtonSet pressed = Input().Pressed();
    // Runs once for each cursor move, not every frame. Restoring first means that each preview
    // differs from the saved equipment only by the candidate in the current slot.
    if (actor != nullptr && InputEnabled && CursorIndex != PreviewIndex) {
        PreviewIndex = CursorIndex;
        RestoreSaved();
        actor->SetEquipmentDirect(Slot, actor->EquipCandidateAt(Slot, CursorIndex));
        ParamWindow.ShowNewValues();
    }
    // The two input states are branches of one test, so the key press that opens the candidate
    // list cannot also choose its first entry in the same call.
    if (SlotWindow.InputEnabled) {
        // Moving in the slot window changes the kind of gear, so the candidates are listed again
        // before a decision is looked at.
        if (SlotWindow.CursorIndex != Slot) {
            Slot = SlotWindow.CursorIndex;
            Refresh();
        }
        if (pressed.Has(TButton::Decision)) {
            const TLcfItemItem* held =
                actor != nullptr ? Database().Items.FindById(actor->EquipmentAt(Slot)) : nullptr;
            // The slot is refused when the actor is missing, its equipment is locked, the item it
            // holds is cursed, or the actor has a cursed state. An empty slot has no held item and
            // passes the third test.
            if (actor == nullptr || actor->LockEquipment != 0 || (held != nullptr && held->ItemCursed != 0) ||
                actor->HasCursedState()) {
                environment.PlayBuzzerSound();
                return;
            }
            environment.PlayDecisionSound();
            // Taken before the first preview, while the record still holds what the actor really
            // wears.
            for (int slot = 0; slot < EquipSlots; ++slot)
                SavedEquipment[static_cast<std::size_t>(slot)] = actor->EquipmentAt(slot);
            SlotWindow.SetInputEnabled(false);
            SetInputEnabled(true);
            // No cursor place is -1, so the next Update previews the first entry even though the
            // cursor has not moved.
            PreviewIndex = -1;
        } else if (pressed.Has(TButton::Cancel)) {
            environment.PlayCancelSound();
            Hide();
        } else if ((pressed.Has(TButton::Right) || pressed.Has(TButton::Left)) &&
                   PartyInfo().PartySize() >= 2) {
            SwitchMember(pressed.Has(TButton::Right) ? 1 : -1);
        }
    } else if (InputEnabled && actor != nullptr) {
        if (pressed.Has(TButton::Decision)) {
            environment.PlayDecisionSound();
            // Read before Refresh, which sets the cursor back to 0 and would lose the choice.
            const int chosen = actor->EquipCandidateAt(Slot, CursorIndex);
            SetActive(false);
            SlotWindow.SetInputEnabled(true);
            // Equip must start from the gear really worn. Without this step the previewed
            // candidate would already be in the slot when the change is made.
            RestoreSaved();
            actor->Equip(Slot, chosen);
            Refresh();
            // The equipment has changed, so the old values must be read again; the cancel branch
            // below leaves them as they are and only redraws the new column.
            ParamWindow.Refresh();
            SlotWindow.Refresh();
        } else if (pressed.Has(TButton::Cancel)) {
            environment.PlayCancelSound();
            SetActive(false);
            SlotWindow.SetInputEnabled(true);
            // Takes the previewed candidate out of the actor's record; without it a cancelled
            // choice would stay equipped.
            RestoreSaved();
            Refresh();
            ParamWindow.ShowNewValues();
        }
    }
}

void TLcfEquipWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    HelpWindow.Draw(board);
    ParamWindow.Draw(board);
    SlotWindow.Draw(board);
}

void TLcfEquipWindow::Hide() {
    HelpWindow.Hide();
    ParamWindow.Hide();
    SlotWindow.Hide();
    TLcfWindow::Hide();
}

} // namespace tavrel
