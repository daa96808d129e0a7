/*
 * Chooses battle event pages by their trigger conditions and runs their commands step by step.
 * StartBattlePage tests the troop's pages in order through BattleTriggerHolds, hands the first
 * match to the base interpreter and marks it done. UpdateBattle then executes its lines over as
 * many calls as waits and messages require. Done marks are kept by page number, not by troop, so
 * they have to be cleared before another troop's pages are tried.
 */
#include "battle/BattleScripter.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "data/tables/LD_MonGroup.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/MultiInput.h"
#include "platform/RunLog.h"
#include "script/ScriptWindow.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel {

namespace {

// The turn rule of the party's counter, for any counter: with every = 0 the turn equals first, else it is
// at least first and in step with it. 64-bit so that damaged data dividing by -1 cannot trap.
bool TurnsMatch(std::int64_t turn, int every, int first) {
    // The period is tested first because the remainder below cannot take 0. With every 3 and first
    // 7 the turns 7, 10 and 13 match, while 1 and 4 are in step but too early.
    if (every == 0) return turn == first;
    return turn >= first && turn % every == std::int64_t{first} % every;
}

// HP as a percentage of the maximum; a maximum of 0 or less (damaged data) counts as 0 percent.
std::int64_t HpPercent(const TLcfgUnitItem& unit) {
    // The division rounds down, so 1 HP of 200 counts as 0 percent and fails a range that starts
    // at 1.
    const int maxHp = unit.MaxHp();
    return maxHp > 0 ? std::int64_t{unit.Hp} * 100 / maxHp : 0;
}

// Both ends belong to the range; with low above high nothing matches.
bool InRange(std::int64_t value, int low, int high) {
    return value >= low && value <= high;
}

// The party member who is the given actor, nullptr when that actor is not in the party.
TLcfgPlayerItem* PartyActor(const TBattleContext& battle, int actorId) {
    for (int i = 0; i < battle.PartySize(); ++i)
        if (TLcfgPlayerItem* member = battle.Member(i); member && member->Id == actorId) return member;
    return nullptr;
}

// Tests one condition of a trigger. A monster or actor that cannot be found makes its condition
// fail. The unit plays different parts: the HP conditions only need one to be given, the turn
// conditions accept none but reject a different battler, and the command condition needs exactly
// the named actor.
bool ConditionHolds(std::uint16_t flag, const TLcfBattleEventTrigger& t, const TLcfgUnitItem* unit,
                    const TBattleContext& battle) {
    TLcfgPartyInfo& party = battle.PartyRecord();
    switch (flag) {
    case TriggerOnSwitchA:
        return System().GetSwitch(t.TriggerSwitchA);
    case TriggerOnSwitchB:
        return System().GetSwitch(t.TriggerSwitchB);
    case TriggerOnVariable:
        return System().GetVariable(t.TriggerVariable) >= t.TriggerVariableValue;
    case TriggerOnTurn:
        return party.TurnMatches(t.TriggerTurnA, t.TriggerTurnB);
    case TriggerOnFatigue: {
        const int fatigue = party.Fatigue();
        return t.TriggerFatigueMin <= fatigue && fatigue <= t.TriggerFatigueMax;
    }
    case TriggerOnMonsterHp: {
        const TLcfgUnitItem* monster = battle.MonsterUnit(t.TriggerMonster);
        // The unit need not be the monster whose HP is tested, so another battler's action can
        // meet this condition.
        return unit && monster && InRange(HpPercent(*monster), t.TriggerMonsterHpMin, t.TriggerMonsterHpMax);
    }
    case TriggerOnActorHp: {
        const TLcfgPlayerItem* actor = PartyActor(battle, t.TriggerActor);
        return unit && actor && InRange(HpPercent(*actor), t.TriggerActorHpMin, t.TriggerActorHpMax);
    }
    case TriggerOnMonsterTurn: {
        const TLcfgUnitItem* monster = battle.MonsterUnit(t.TriggerTurnMonster);
        // Without a unit the turn count alone decides; with one, the page belongs to that
        // monster's own action.
        if (!monster || (unit && unit != monster)) return false;
        return TurnsMatch(monster->TurnsTaken, t.TriggerTurnMonsterA, t.TriggerTurnMonsterB);
    }
    case TriggerOnActorTurn: {
        const TLcfgPlayerItem* actor = PartyActor(battle, t.TriggerTurnActor);
        if (!actor || (unit && unit != actor)) return false;
        return TurnsMatch(actor->TurnsTaken, t.TriggerTurnActorA, t.TriggerTurnActorB);
    }
    case TriggerOnCommand: {
        const TLcfgPlayerItem* actor = PartyActor(battle, t.TriggerCommandActor);
        // The last command counts only for the actor whose action is being handled, so this never
        // holds when no unit is given.
        return unit && actor && unit == actor && actor->LastBattleCommand == t.TriggerCommand;
    }
    default:
        return false;
    }
}

// Both lists hold the same ten flags and differ only in order. A new condition must be added to
// both, to ConditionHolds, and to TurnFlags or StateFlags.
constexpr std::uint16_t BeforeOrder[] = {
    TriggerOnTurn,    TriggerOnMonsterTurn, TriggerOnActorTurn, TriggerOnCommand,   TriggerOnSwitchA,
    TriggerOnSwitchB, TriggerOnVariable,    TriggerOnFatigue,   TriggerOnMonsterHp, TriggerOnActorHp};
constexpr std::uint16_t AfterOrder[] = {
    TriggerOnSwitchA, TriggerOnSwitchB, TriggerOnVariable,    TriggerOnFatigue,   TriggerOnMonsterHp,
    TriggerOnActorHp, TriggerOnTurn,    TriggerOnMonsterTurn, TriggerOnActorTurn, TriggerOnCommand};
constexpr std::uint16_t TurnFlags =
    TriggerOnTurn | TriggerOnMonsterTurn | TriggerOnActorTurn | TriggerOnCommand;
constexpr std::uint16_t StateFlags = TriggerOnSwitchA | TriggerOnSwitchB | TriggerOnVariable |
                                     TriggerOnFatigue | TriggerOnMonsterHp | TriggerOnActorHp;

} // namespace

// Every condition set in the flags must hold. Before an action a page also needs at least one turn
// or command condition, and after an action at least one switch, variable, fatigue or HP
// condition. A page with only a switch can therefore start after an action or in the command phase
// but not before an action, while one with a switch and a turn can start at all three points.
bool BattleTriggerHolds(const TLcfBattleEventTrigger& trigger, int point, const TLcfgUnitItem* unit,
                        const TBattleContext& battle) {
    const std::uint16_t flags = trigger.TriggerFlags;
    if (flags == 0) return false;
    if (point == TriggerBeforeAction && (flags & TurnFlags) == 0) return false;
    if (point == TriggerAfterAction && (flags & StateFlags) == 0) return false;
    if (point != TriggerBeforeAction && point != TriggerAfterAction && point != TriggerCommandPhase)
        return false;
    // The command phase shares the order of the point before an action.
    for (std::uint16_t flag : point == TriggerAfterAction ? AfterOrder : BeforeOrder)
        if ((flags & flag) != 0 && !ConditionHolds(flag, trigger, unit, battle)) return false;
    return true;
}

// The base interpreter is given OwnState, which already exists because its holder comes first in
// the list of base classes.
TLcfgBattleScripter::TLcfgBattleScripter() : TLcfgBaseScripter(OwnState) {
    InstallBattleEventCommands();
}

// Beyond the base interpreter's reset this lets every page start again.
void TLcfgBattleScripter::Reset() {
    TLcfgBaseScripter::Reset();
    ClearPagesDone();
}

bool TLcfgBattleScripter::StartBattlePage(const TLcfMonGroupItem& troop, int point, const TLcfgUnitItem* unit,
                                          const TBattleContext& battle) {
    const TLcfBattleEventPage& pages = troop.TroopEventPages;
    for (int k = 0; k < pages.Count(); ++k) {
        const auto* page = static_cast<const TLcfBattleEventPageItem*>(pages.ItemAt(k));
        // A page number from damaged data outside 1..100 has no done byte and never starts.
        if (!page || page->Id < 1 || page->Id > MaxBattlePages) continue;
        std::uint8_t& done = PageDone[static_cast<std::size_t>(page->Id)];
        // The done byte is tested first, so the conditions of a finished page are not evaluated.
        // Pages that share a number share the byte, and the first to start blocks the others.
        if (done != 0 || !BattleTriggerHolds(page->PageTrigger, point, unit, battle)) continue;
        CallScript(page->Script, 0);
        done = 1;
        LogRunEvent("battle page " + std::to_string(page->Id));
        // Further pages whose conditions hold are left for later calls, which skip this one by its
        // done byte.
        return true;
    }
    return false;
}

// Each pass goes through the waits in a fixed order (frames, pooled message lines, the open
// window) before it runs one line. eventsMayRun is cleared only when a command asks to wait; the
// other exits leave it as the caller set it.
void TLcfgBattleScripter::UpdateBattle(const TBattleContext& battle, bool& eventsMayRun) {
    const TLcfMessageWindow& window = MessageWindow();
    // The limit gives control back to the battle when a page loops without waiting; the next call
    // goes on from there.
    for (int count = 0; count < MaxCommandsPerFrame; ++count) {
        if (!IsRunning()) return;
        // One frame is used up per call and no line runs in it, so a wait of 3 holds three calls.
        if (State.WaitFrames > 0) {
            --State.WaitFrames;
            return;
        }
        if (MessagePool().Count() > 0) {
            // Pooled lines wait for a window that is still in use, unless its ClosePhase is 1.
            if (window.IsSetUp() && window.ClosePhase != 1) return;
            if (ScriptWindow::ShowPooledLines()) State.WaitingForMessage = 1;
            return;
        }
        // Set when the pooled lines were shown; the script goes on once the window is no longer
        // set up.
        if (State.WaitingForMessage) {
            if (window.IsSetUp()) return;
            State.WaitingForMessage = 0;
        }
        if (State.MeasureTime) ++State.FrameCount;
        // Looked up again before every line, because a command may have brought down the last
        // monster. Without a monster list nobody counts as alive and no line runs.
        bool anyAlive = false;
        if (battle.Monsters)
            for (int i = 0; i < battle.MonsterCount() && !anyAlive; ++i)
                if (const TLcfgUnitItem* monster = battle.MonsterUnit(i)) anyAlive = monster->IsAlive();
        if (!anyAlive) return;
        if (!ExecuteCommand()) {
            eventsMayRun = false;
            return;
        }
    }
}

void TLcfgBattleScripter::EndFrame() {
    TLcfgBaseScripter::EndFrame();
    Input().ClearInput();
}

// All callers share this one interpreter with its done marks. The first call constructs it, which
// also installs the battle commands.
TLcfgBattleScripter& BattleScripter() {
    static TLcfgBattleScripter scripter;
    return scripter;
}

} // namespace tavrel
