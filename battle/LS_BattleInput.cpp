// The party's and the actors' commands of the battle scene: the party command, the actors waiting with full
// gauges, their command, skill, item and target choices, and the automatic choice of actors.
#include <algorithm>

#include "battle/BattleAction.h"
#include "battle/BattleActorChoice.h"
#include "battle/BattleFlow.h"
#include "battle/BattleScripter.h"
#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

// The vocabulary row that labels the last entry of the actor commands, the row change.
constexpr int TermRow = 119;
// Stands for the row change, which has no command record. Being negative, it cannot match a record
// id, and Confirm does not store it as the actor's last command.
constexpr int RowCommand = -2;

bool Pressed(TButton button) {
    return Input().Pressed().Has(button);
}

// Ids of zero or less give null without a lookup; callers treat null as a slot to skip.
const TLcfBattleCMDItem* CommandRecord(int id) {
    return id > 0 ? Database().BattleSettings.BattleCommands.FindById(id) : nullptr;
}

} // namespace

// Governs an actor's own escape command, both its colour in the list and its acceptance. The party
// command asks PartyCommandEscapes instead.
bool TLcfBattleScene::EscapeAllowed() const {
    return Start.CanEscape && Battle.Formation >= FormationNormal && Battle.Formation <= FormationSurround;
}

void TLcfBattleScene::UpdatePartyCommand() {
    if (!PartyCommandWindow.IsReady() || InputSuspended_) return;
    if (!Pressed(TButton::Decision)) return;
    switch (PartyCommandWindow.CursorIndex) {
    case 0:
    case 1: {
        System().PlaySound(System().DecisionSound());
        // The second entry makes everyone automatic; the first leaves that to each actor's own
        // setting. As the flags are written anew each time, coming back and picking the first
        // entry returns the other actors to the player.
        AutoBattle = PartyCommandWindow.CursorIndex == 1;
        for (int i = 0; i < Battle.PartySize(); ++i)
            if (TLcfgPlayerItem* actor = Battle.Member(i))
                ActorAutomatic[static_cast<std::size_t>(i)] = AutoBattle || actor->AutoBattle != 0;
        PartyCommandWindow.SetActive(false);
        StartSlide(PartyCommandWindow, PartySlide_, false, -1);
        // Running with no choice open is the state from which UpdateActorInput looks for waiting
        // actors.
        InputState = InputRunning;
        Choice_ = TChoice::None;
        break;
    }
    case 2:
        EscapeFromPartyCommand();
        break;
    default:
        break;
    }
}

// A refused escape sounds the buzzer and leaves the window open, so another entry can be picked.
// An accepted one sets the state here and leaves the attempt itself to the battle's later steps.
void TLcfBattleScene::EscapeFromPartyCommand() {
    if (PartyCommandEscapes(Start.CanEscape, PartyInfo().TurnCount(), Battle.FirstStrike, Battle.Formation)) {
        System().PlaySound(System().DecisionSound());
        PartyCommandWindow.Hide();
        InputState = InputEscaping;
    } else {
        System().PlaySound(System().BuzzerSound());
    }
}

// Closes whatever the actor's choice had open. CurrentActor is left alone; a caller that is done
// with the actor clears it.
void TLcfBattleScene::CloseChoiceWindows() {
    ActorCommandWindow.Hide();
    SkillWindow.Hide();
    ItemWindow.Hide();
    MonsterWindow.Hide();
    AllyWindow.Hide();
    StatusWindow.SetActive(false);
    Choice_ = TChoice::None;
    // Only the actor command state falls back to running. An escape already under way, as
    // RunTriggerPoint sets before calling this, must not be overwritten.
    if (InputState == InputActorCommand) InputState = InputRunning;
}

// Tidies the waiting list before any input is read: drops those who cannot act, closes the windows
// of a chooser who was dropped, then queues those who need no player.
void TLcfBattleScene::CollectWaitingActors() {
    // The loop further down uses its actors without a null check and relies on this removal.
    std::erase_if(WaitingActors, [this](int member) {
        const TLcfgPlayerItem* actor = Battle.Member(member);
        return actor == nullptr || !actor->CanAct();
    });
    // A member felled (or put to sleep) while choosing chooses no more: its windows close.
    if (CurrentActor >= 0 && Choice_ != TChoice::None && Choice_ != TChoice::StatusCursor &&
        std::find(WaitingActors.begin(), WaitingActors.end(), CurrentActor) == WaitingActors.end()) {
        CloseChoiceWindows();
        CurrentActor = -1;
    }
    // Actors that choose by themselves never wait for the player.
    for (std::size_t k = 0; k < WaitingActors.size();) {
        // QueueActor takes the member out of the list, so k advances only past those who stay.
        // With 0, 2, 3 waiting and k at 1, queueing 2 leaves 0, 3, and k already points at 3.
        const int member = WaitingActors[k];
        TLcfgPlayerItem* actor = Battle.Member(member);
        const bool automatic = static_cast<std::size_t>(member) < ActorAutomatic.size() &&
                               ActorAutomatic[static_cast<std::size_t>(member)];
        if (automatic || actor->AttacksRandomEnemies() || actor->AttacksRandomAllies()) {
            // An actor can lose control in the middle of choosing, so its open windows have to go
            // first.
            if (Choice_ != TChoice::None && member == CurrentActor) CloseChoiceWindows();
            actor->Action.Reset();
            // This is the fallback. An automatic actor acting normally gets its action at once;
            // one driven to attack at random keeps this kind until its turn comes up.
            actor->Action.Kind = ActChosenWhenDue;
            if (automatic && actor->ActsNormally()) ChooseAutomatically(*actor);
            QueueActor(member);
            continue;
        }
        ++k;
    }
}

// Turns a waiting member into a queued one. The turn is counted here, once for the party and once
// for the actor, so each action must pass through exactly once.
void TLcfBattleScene::QueueActor(int member) {
    TLcfgPlayerItem* actor = Battle.Member(member);
    if (!actor) return;
    PartyInfo().CountTurn();
    ++actor->TurnsTaken;
    ActionQueue.push_back(actor);
    BattleScripter().ClearPagesDone();
    // CollectWaitingActors depends on this removal to get to the end of its loop.
    std::erase(WaitingActors, member);
    // The gauge starts again from empty when the action is queued, not when it is carried out.
    actor->Gauge = 0;
    if (static_cast<std::size_t>(member) < ActorActing.size())
        ActorActing[static_cast<std::size_t>(member)] = true;
}

// Builds the command list for one member and hands the input to it.
void TLcfBattleScene::OpenCommands(int member) {
    TLcfgPlayerItem* actor = Battle.Member(member);
    if (!actor) return;
    CurrentActor = member;
    std::vector<std::string> labels;
    std::vector<int> colors;
    // A negative id ends the list, and an id without a record is skipped. A label's position can
    // therefore differ from its slot, and DecideCommand has to repeat this same walk.
    for (int i = 0; i < 6; ++i) {
        const int id = actor->BattleCommand(i);
        if (id < 0) break;
        const TLcfBattleCMDItem* command = CommandRecord(id);
        if (!command) continue;
        labels.push_back(command->CommandName);
        // Colour 3 marks an escape that is not allowed. The entry can still be picked;
        // DecideCommand then refuses it.
        colors.push_back(command->CommandKind == CommandEscape && !EscapeAllowed() ? 3 : 0);
    }
    labels.push_back(Database().Vocabulary.Term(TermRow));
    colors.push_back(0);
    const bool small = Database().BattleSettings.BattleWindowSmall != 0;
    // Both sizes end at the same bottom edge: 172 + 68 and 160 + 80 are 240.
    const int y = small ? 172 : 160, h = small ? 68 : 80;
    // In layout 1 the window ends flush right, as 244 + 76 is 320.
    const int x = Layout == 0 ? 28 : (Layout == 1 ? 244 : 0);
    ActorCommandWindow.SetupCommands(x, Layout == 2 ? 80 : y, 76, h, labels, colors);
    ActorCommandWindow.SetActive(true);
    ActorCommandWindow.SetInputEnabled(true);
    // A fresh slide drops what is left of an earlier one; layout 0 shows the window in place
    // without sliding.
    ActorSlide_ = TSlide{};
    if (Layout != 0) StartSlide(ActorCommandWindow, ActorSlide_, true, Layout == 1 ? 1 : -1);
    StatusWindow.SetActive(false);
    Choice_ = TChoice::Commands;
    InputState = InputActorCommand;
}

// Choice_ says who gets the buttons: nobody yet, the cursor over the members, the commands, a list
// or a target window. A call handles the one choice that was open when it began.
void TLcfBattleScene::UpdateActorInput() {
    // Runs before the checks below, so automatic actors are queued even while the player's input
    // is suspended.
    CollectWaitingActors();
    if (InputSuspended_ || EndState != EndRunning || DefeatPending || VictoryPending) return;
    switch (Choice_) {
    case TChoice::None:
        // In layouts 1 and 2 the cancel button goes back to the party command also while nobody waits.
        if (Layout != 0 && InputState == InputRunning && Pressed(TButton::Cancel)) {
            ReturnToPartyCommand();
            return;
        }
        if (WaitingActors.empty()) return;
        // Layout 0 opens the commands of the first in line; the other layouts let the player pick
        // among the members.
        if (Layout == 0) {
            OpenCommands(WaitingActors.front());
        } else {
            Choice_ = TChoice::StatusCursor;
            StatusWindow.CursorIndex = WaitingActors.front();
            StatusWindow.SetActive(true);
            StatusWindow.SetInputEnabled(true);
            SelectionFlash_ = 0;
        }
        return;
    case TChoice::StatusCursor: {
        // The last waiting member may have dropped out while the cursor was open, which leaves
        // nothing to pick.
        if (WaitingActors.empty()) {
            CloseChoiceWindows();
            return;
        }
        const int member = StatusWindow.CursorIndex;
        // The chosen member flashes at once when the choice moves to it, and every 30 frames.
        if (member != SelectedMember_) SelectionFlash_ = 0;
        SelectedMember_ = member;
        // Set to 0, the counter becomes 1 and flashes at once, then again at 31 and 61.
        if (++SelectionFlash_ % 30 == 1)
            if (TLcfgPlayerItem* actor = Battle.Member(member)) FlashUnit(*actor, 31, 31, 31, 24, 16);
        if (Pressed(TButton::Cancel)) {
            ReturnToPartyCommand();
            return;
        }
        // The cursor may stand on a member who is not waiting; the button then does nothing.
        if (Pressed(TButton::Decision) &&
            std::find(WaitingActors.begin(), WaitingActors.end(), member) != WaitingActors.end()) {
            System().PlaySound(System().DecisionSound());
            OpenCommands(member);
        }
        return;
    }
    case TChoice::Commands:
        if (Pressed(TButton::Decision))
            DecideCommand();
        else if (Pressed(TButton::Cancel) && Layout != 0) {
            System().PlaySound(System().CancelSound());
            ActorCommandWindow.Hide();
            // The member keeps its place in the waiting list, so the next step opens the member
            // cursor again.
            Choice_ = TChoice::None;
            InputState = InputRunning;
        }
        return;
    case TChoice::Skill:
        if (Pressed(TButton::Decision))
            DecideSkill();
        else if (Pressed(TButton::Cancel))
            CancelChoice();
        return;
    case TChoice::Item:
        if (Pressed(TButton::Decision))
            DecideItem();
        else if (Pressed(TButton::Cancel))
            CancelChoice();
        return;
    case TChoice::TargetMonster:
    case TChoice::TargetAlly:
        if (Pressed(TButton::Decision))
            DecideTarget(Choice_ == TChoice::TargetMonster);
        else if (Pressed(TButton::Cancel))
            CancelChoice();
        return;
    }
}

// The waiting actors stay listed and can choose once the battle runs again.
void TLcfBattleScene::ReturnToPartyCommand() {
    System().PlaySound(System().CancelSound());
    CloseChoiceWindows();
    SetupWindows();
    StartSlide(PartyCommandWindow, PartySlide_, true, -1);
    // Has to come after CloseChoiceWindows, which may set the state to running.
    InputState = InputPartyCommand;
}

// Goes back to the commands from a list or a target choice, even when the target was asked for
// from a list. The half-filled action may stay, since DecideCommand resets it.
void TLcfBattleScene::CancelChoice() {
    System().PlaySound(System().CancelSound());
    // The cursors are read before the windows hide. A list that is not open keeps its remembered
    // position.
    SkillCursor_ = SkillWindow.IsSetUp() ? SkillWindow.CursorIndex : SkillCursor_;
    ItemCursor_ = ItemWindow.IsSetUp() ? ItemWindow.CursorIndex : ItemCursor_;
    SkillWindow.Hide();
    ItemWindow.Hide();
    MonsterWindow.Hide();
    AllyWindow.Hide();
    Choice_ = TChoice::Commands;
    ActorCommandWindow.SetActive(true);
    ActorCommandWindow.SetInputEnabled(true);
}

// Translates the cursor into a command id, then either confirms the action directly or opens the
// window that completes it.
void TLcfBattleScene::DecideCommand() {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    if (!actor) return;
    const int index = ActorCommandWindow.CursorIndex;
    const int count = static_cast<int>(ActorCommandWindow.Labels.size());
    // Stays as it is when the cursor is on the last entry, the row change.
    int commandId = RowCommand;
    if (index < count - 1) {
        int listed = 0;
        for (int i = 0; i < 6; ++i) {
            const int id = actor->BattleCommand(i);
            if (id < 0) break;
            if (!CommandRecord(id)) continue;
            // With slots 1, 0, 5, -1 the labels belong to 1 and 5. For index 1, slot 0 counts as
            // entry 0, the id 0 is passed over, and 5 is entry 1, the match.
            if (listed++ == index) {
                commandId = id;
                break;
            }
        }
    }
    ChosenCommand_ = commandId;
    actor->Action.Reset();
    if (commandId == RowCommand) {
        int front = 0;
        for (int i = 0; i < Battle.PartySize(); ++i)
            if (const TLcfgPlayerItem* member = Battle.Member(i); member && member->Row == 0) ++front;
        // The last member in the front row may not step back, so at least one stays there. Moving
        // forward is not restricted.
        if (actor->Row == 0 && front < 2) {
            System().PlaySound(System().BuzzerSound());
            return;
        }
        System().PlaySound(System().DecisionSound());
        actor->Action.Kind = ActBasic;
        actor->Action.SubKind = BasicChangeRow;
        Confirm();
        return;
    }
    const TLcfBattleCMDItem* command = CommandRecord(commandId);
    if (!command) return;
    // The next window takes the input. The branches that refuse a command switch it back on, or
    // the player would be stuck.
    ActorCommandWindow.SetInputEnabled(false);
    switch (command->CommandKind) {
    case CommandAttack:
        System().PlaySound(System().DecisionSound());
        actor->Action.Kind = ActBasic;
        actor->Action.SubKind = BasicAttack;
        ChooseTargetByScope(0, false);
        return;
    case CommandDefend:
        System().PlaySound(System().DecisionSound());
        actor->Action.Kind = ActBasic;
        actor->Action.SubKind = BasicDefend;
        Confirm();
        return;
    case CommandEscape:
        if (!EscapeAllowed()) {
            System().PlaySound(System().BuzzerSound());
            ActorCommandWindow.SetInputEnabled(true);
            return;
        }
        System().PlaySound(System().DecisionSound());
        actor->Action.Kind = ActBasic;
        actor->Action.SubKind = BasicEscape;
        TakePose(*actor, PoseStanding);
        Confirm();
        return;
    case CommandItem:
        System().PlaySound(System().DecisionSound());
        // The actor's list of battle items is rebuilt before the window is filled.
        actor->BuildBattleItems();
        ItemWindow.SetupList(actor->Id);
        // The list may have shrunk since the last visit: a remembered 5 in a list of 3 becomes 2,
        // and an empty list gives 0.
        ItemWindow.SetCursor(std::clamp(ItemCursor_, 0, std::max(0, ItemWindow.ItemCount - 1)));
        ItemWindow.SetActive(true);
        ItemWindow.SetInputEnabled(true);
        Choice_ = TChoice::Item;
        return;
    case CommandSkills:
    case CommandSkillSubset:
        System().PlaySound(System().DecisionSound());
        // The command id goes along because two kinds of command share this window.
        SkillWindow.SetupList(actor->Id, commandId);
        SkillWindow.SetCursor(std::clamp(SkillCursor_, 0, std::max(0, SkillWindow.ItemCount - 1)));
        SkillWindow.SetActive(true);
        SkillWindow.SetInputEnabled(true);
        Choice_ = TChoice::Skill;
        return;
    case CommandSpecial:
        // The troop's pages that answer this command (actor's command condition) do what it means, when
        // the action comes up; the action itself does nothing.
        System().PlaySound(System().DecisionSound());
        actor->Action.Kind = ActNothing;
        Confirm();
        return;
    default:
        System().PlaySound(System().BuzzerSound());
        ActorCommandWindow.SetInputEnabled(true);
        return;
    }
}

// An empty entry or a skill the actor cannot use sounds the buzzer and leaves the list open.
void TLcfBattleScene::DecideSkill() {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    const int skillId = SkillWindow.SelectedSkill();
    const TLcfSkillItem* skill = skillId > 0 ? Database().Skills.FindById(skillId) : nullptr;
    if (!actor || !skill || !actor->CanUseSkill(skillId)) {
        System().PlaySound(System().BuzzerSound());
        return;
    }
    System().PlaySound(System().DecisionSound());
    SkillCursor_ = SkillWindow.CursorIndex;
    actor->Action.Kind = ActSkill;
    actor->Action.SkillId = skillId;
    SkillWindow.SetInputEnabled(false);
    // A skill that is not of the normal kind needs no target and is confirmed at once.
    if (!skill->IsNormalSkill()) {
        actor->Action.TargetKind = TargetNone;
        Confirm();
        return;
    }
    ChooseTargetByScope(skill->SkillScope, false);
}

void TLcfBattleScene::DecideItem() {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    const int itemId = ItemWindow.SelectedItem();
    const TLcfItemItem* item = itemId > 0 ? Database().Items.FindById(itemId) : nullptr;
    // The party must still hold the item at this moment, besides the actor being able to use it.
    if (!actor || !item || !actor->CanUseItem(itemId) || !PartyInfo().HasItem(itemId)) {
        System().PlaySound(System().BuzzerSound());
        return;
    }
    System().PlaySound(System().DecisionSound());
    ItemCursor_ = ItemWindow.CursorIndex;
    actor->Action.Kind = ActItem;
    actor->Action.ItemId = itemId;
    ItemWindow.SetInputEnabled(false);
    TBattleActions actions(Battle);
    // An item that works through a skill takes over the skill's scope.
    if (const TLcfSkillItem* skill = actions.ItemSkill(*item)) {
        ChooseTargetByScope(skill->SkillScope, true);
        return;
    }
    // Otherwise item scope 0 asks for one member, and other values take the whole party.
    ChooseTargetByScope(item->ItemScope == 0 ? 3 : 4, true);
}

// Scopes 0 and 3 open a window and wait for DecideTarget. Scope 1 takes all monsters, 2 the actor
// itself and the rest the whole party; these confirm without asking.
void TLcfBattleScene::ChooseTargetByScope(int scope, bool) {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    if (!actor) return;
    const bool small = Database().BattleSettings.BattleWindowSmall != 0;
    switch (scope) {
    case 0: {
        const int y = small ? 172 : 160, h = small ? 68 : 80;
        // Outside layout 0 the list is placed at y 256, below a screen 240 high, but still takes
        // the cursor.
        if (Layout == 0)
            MonsterWindow.SetupMonsters(Battle, 0, y, 104, h);
        else
            MonsterWindow.SetupMonsters(Battle, 0, 256, 32, 80);
        MonsterWindow.SetActive(true);
        MonsterWindow.SetInputEnabled(true);
        Choice_ = TChoice::TargetMonster;
        return;
    }
    case 1:
        actor->Action.TargetKind = TargetMonsters;
        Confirm();
        return;
    case 2:
        actor->Action.TargetKind = TargetOneMember;
        actor->Action.TargetIndex = CurrentActor;
        Confirm();
        return;
    case 3:
        AllyWindow.SetupStatus(Battle, Layout, small);
        AllyWindow.FullGaugesOnly = false;
        // The cursor starts on the actor that is choosing.
        AllyWindow.SetCursor(CurrentActor);
        AllyWindow.SetActive(true);
        AllyWindow.SetInputEnabled(true);
        Choice_ = TChoice::TargetAlly;
        return;
    default:
        actor->Action.TargetKind = TargetParty;
        Confirm();
        return;
    }
}

// Writes the target into the action that the earlier choices began. Without a valid monster it
// sounds the buzzer and the choice stays open.
void TLcfBattleScene::DecideTarget(bool monsterSide) {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    if (!actor) return;
    if (monsterSide) {
        const int target = MonsterWindow.SelectedMonster();
        if (target < 0) {
            System().PlaySound(System().BuzzerSound());
            return;
        }
        actor->Action.TargetKind = TargetOneMonster;
        actor->Action.TargetIndex = target;
    } else {
        actor->Action.TargetKind = TargetOneMember;
        actor->Action.TargetIndex = AllyWindow.CursorIndex;
    }
    System().PlaySound(System().DecisionSound());
    Confirm();
}

// Every completed choice ends here: the action is queued, the windows close, and the next step can
// serve another waiting actor.
void TLcfBattleScene::Confirm() {
    TLcfgPlayerItem* actor = Battle.Member(CurrentActor);
    if (!actor) return;
    if (ChosenCommand_ > 0) actor->LastBattleCommand = ChosenCommand_;
    // The action is copied and put back, so it holds exactly what was chosen whatever happens
    // while the actor is queued.
    const TLcfgUnitActItem chosen = actor->Action;
    QueueActor(CurrentActor);
    actor->Action = chosen;
    CloseChoiceWindows();
    // Cleared last, because the lookup and the queueing above still need the member.
    CurrentActor = -1;
}

void TLcfBattleScene::StartEscape() {
    InputState = InputEscaping;
}

void TLcfBattleScene::ChooseAutomatically(TLcfgPlayerItem& actor) {
    ChooseActorAction(actor, Battle);
}

} // namespace tavrel
