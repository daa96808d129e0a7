/*
 * Shows one party member across four windows that together span 320 pixels in width. Actor holds
 * the id of the member shown, and Fill sets up the windows and writes their text from that record.
 * SetupFor and the Left and Right buttons both change Actor and then call Fill. The face is not
 * part of that text: Draw puts it on the board each time.
 */
#include "ui/LcfStatusViewWindow.h"

#include "data/LD_Database.h"
#include "gfx/LcfScene.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/MultiInput.h"
#include "ui/LcfEquipWindow.h"
#include "ui/MenuTexts.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

TLcfStatusViewWindow::TLcfStatusViewWindow() {
    // Windows cannot be copied, so these pointers stay right for as long as the object lives.
    HpWindow.Owner = this;
    AbilityWindow.Owner = this;
    EquipmentWindow.Owner = this;
}

TLcfgPlayerItem* TLcfStatusViewWindow::ActorRecord() const {
    return Actors().FindById(Actor);
}

void TLcfStatusViewWindow::SetupFor(int actor) {
    Actor = actor;
    Fill();
}

void TLcfStatusViewWindow::Fill() {
    // Setup must come before any drawing. An id without a record therefore leaves four empty
    // windows.
    HpWindow.Setup(124, 0, 196, 64, false);
    AbilityWindow.Setup(124, 64, 196, 80, false);
    EquipmentWindow.Setup(124, 144, 196, 96, false);
    Setup(0, 0, 124, 208, false);
    const TLcfgPlayerItem* actor = ActorRecord();
    if (actor == nullptr) return;

    HpWindow.DrawText(8, 8, true, 1, MenuTerm(TermHpLong));
    HpWindow.DrawText(8, 24, true, 1, MenuTerm(TermSpLong));
    HpWindow.DrawText(8, 40, true, 1, MenuTerm(TermExpLong));
    // At six pixels a character the four digits end at 98, where the slash begins. The 15
    // characters of experience from 56 end at 146, as the maximum values do.
    HpWindow.DrawText(74, 8, true, actor->HpColour(), MenuFormat("%4d", actor->Hp));
    HpWindow.DrawText(74, 24, true, actor->SpColour(), MenuFormat("%4d", actor->Sp));
    HpWindow.DrawText(98, 8, true, 0, MenuFormat("/%7d", actor->MaxHp()));
    HpWindow.DrawText(98, 24, true, 0, MenuFormat("/%7d", actor->MaxSp()));
    HpWindow.DrawText(56, 40, true, 0, ExperienceText(*actor));

    // The order must match the vocabulary, where the four names have consecutive ids from
    // TermAttackWord.
    const int values[] = {actor->EffectiveAttack(), actor->EffectiveDefence(), actor->EffectiveSpirit(),
                          actor->EffectiveAgility()};
    for (int i = 0; i < 4; ++i) {
        AbilityWindow.DrawText(8, 8 + 16 * i, true, 1, MenuTerm(TermAttackWord + i));
        AbilityWindow.DrawText(74, 8 + 16 * i, true, 0, MenuFormat("%4d", values[i]));
    }

    DrawEquipmentLines(EquipmentWindow, *actor);

    if (actor->Row != 0) DrawOwnText(92, 8, true, 0, BackRowText);
    // Labels are UTF-8 and go through DrawOwnText; names, titles and terms are in the game's code
    // page and need DrawText.
    DrawOwnText(8, 56, true, 1, NameLabel);
    DrawText(44, 72, true, 0, actor->GetName());
    DrawOwnText(8, 88, true, 1, ClassLabel);
    // A member without a class keeps the label with nothing under it.
    if (const TLcfJobItem* job = Database().Classes.FindById(actor->ClassId());
        job != nullptr && actor->ClassId() > 0)
        DrawText(44, 104, true, 0, job->ClassName);
    DrawOwnText(8, 120, true, 1, TitleLabel);
    DrawText(44, 136, true, 0, actor->GetTitle());
    DrawOwnText(8, 152, true, 1, ConditionLabel);
    DrawText(44, 168, true, actor->ConditionColour(), actor->ConditionText());
    DrawText(8, 184, true, 1, MenuTerm(TermLevelLong));
    DrawText(74, 184, true, 0, MenuFormat("%2d", actor->Level));
}

void TLcfStatusViewWindow::Hide() {
    HpWindow.Hide();
    AbilityWindow.Hide();
    EquipmentWindow.Hide();
    TLcfWindow::Hide();
}

void TLcfStatusViewWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady()) return;
    const TButtonSet pressed = Input().Pressed();
    if ((pressed.Has(TButton::Right) || pressed.Has(TButton::Left)) && PartyInfo().PartySize() >= 2) {
        WindowEnvironment().PlayCursorSound();
        // The text is replaced between the two fades. Right wins if both buttons are pressed.
        if (Scene != nullptr) Scene->FadeOut(20);
        Actor = NeighbourMember(Actor, pressed.Has(TButton::Right) ? 1 : -1);
        Fill();
        if (Scene != nullptr) Scene->FadeIn(20);
    }
}

void TLcfStatusViewWindow::Draw(TVendelBoard& board) {
    TLcfWindow::Draw(board);
    HpWindow.Draw(board);
    AbilityWindow.Draw(board);
    EquipmentWindow.Draw(board);
    // The face waits until the window is fully open, since it is drawn straight onto the board.
    if (!IsReady()) return;
    const int position = MenuPositionOf(Actor);
    // An actor outside the party has position -1 and gets no face.
    if (position >= 0) PartyInfo().DrawFace(board, position, X + 8, Y + 8);
}

} // namespace tavrel
