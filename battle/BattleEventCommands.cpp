// The commands that only make sense inside a battle: common event calls, forced escapes, combos, the
// monsters' HP, SP, states and presence, the backdrop, battle animations, the battle branch and the end.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/BattleAction.h"
#include "battle/BattleEffects.h"
#include "battle/BattleScripter.h"
#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "script/ScriptCommands.h"
#include "script/ScriptConditions.h"

namespace tavrel {

namespace {

constexpr std::uint8_t BranchFalse = 1;

// Gate of the commands below: nullptr when the interpreter is no battle scripter or has no battle
// attached. The commands then do nothing, except the branch, which counts as false.
TLcfgBattleScripter* InBattle(TLcfgBaseScripter& s) {
    auto* battle = dynamic_cast<TLcfgBattleScripter*>(&s);
    return battle && battle->Battle ? battle : nullptr;
}

// A monster index of the troop; a missing one (damaged data, a smaller troop) is nullptr.
TLcfgMonsterItem* MonsterAt(const TBattleContext& battle, int index) {
    // The cast relies on the units of a troop being monster items; nullptr passes through it
    // unchanged.
    return static_cast<TLcfgMonsterItem*>(battle.MonsterUnit(index));
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CallCommonEvent(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    if (!InBattle(s)) return;
    s.CallScript(Database().CommonEvents.GetById(line.ParamAt(0)).Script, 0);
}

void ForceEscape(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b || !b->CanEscape) return;
    TBattleContext& battle = *b->Battle;
    // A line with fewer than three parameters reads as having the option off.
    const bool option = line.ParamCount() >= 3 && line.ParamAt(2) != 0;
    TBattleActions actions(battle);
    // Parameter 0 selects who escapes: 0 the party, 1 all living monsters, 2 the one monster named
    // by parameter 1.
    switch (line.ParamAt(0)) {
    case 0: {
        // With the option set, a pincer blocks the party's escape, just as a surround blocks that
        // of the monsters in case 1.
        if (option && battle.Formation == FormationPincer) return;
        // Set before the attempt, which reads the chance from the context. The monsters lose their
        // actions even if no actor is left standing to make it.
        battle.EscapeChance = 100;
        battle.MonstersMayAct = false;
        bool anyStanding = false;
        for (int i = 0; i < battle.PartySize(); ++i)
            if (const TLcfgPlayerItem* actor = battle.Member(i); actor && !actor->IsIncapacitated())
                anyStanding = true;
        // One escape attempt moves the whole party; with the chance at 100 it succeeds.
        if (anyStanding) actions.PartyEscape();
        return;
    }
    case 1:
        if (option && battle.Formation == FormationSurround) return;
        battle.EscapeChance = 100;
        for (int i = 0; i < battle.MonsterCount(); ++i)
            if (TLcfgMonsterItem* monster = MonsterAt(battle, i); monster && monster->IsAlive())
                actions.Escape(*monster);
        return;
    case 2: {
        // A surround blocks a single monster whether or not the option is set.
        if (battle.Formation == FormationSurround) return;
        battle.EscapeChance = 100;
        if (TLcfgMonsterItem* monster = MonsterAt(battle, line.ParamAt(1)); monster && monster->IsAlive())
            actions.Escape(*monster);
        return;
    }
    default:
        return;
    }
}

void ChangeCombo(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b) return;
    // Looked up by id in the actor table, so the actor need not be in the party. An unknown id is
    // ignored.
    if (TLcfgPlayerItem* actor = b->Battle->ActorTable().FindById(line.ParamAt(0))) {
        actor->ComboCommand = line.ParamAt(1);
        actor->ComboCount = line.ParamAt(2);
    }
}

void ChangeMonsterHp(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b) return;
    TLcfgMonsterItem* monster = MonsterAt(*b->Battle, line.ParamAt(0));
    if (!monster) return;
    int amount = 0;
    // Parameter 2 selects the source of the amount: a constant, the variable with the given
    // number, or a percentage. Other values leave it at 0.
    switch (line.ParamAt(2)) {
    case 0:
        amount = line.ParamAt(3);
        break;
    case 1:
        amount = System().GetVariable(line.ParamAt(3));
        break;
    // The percentage is taken of the current HP, not the maximum: 25 percent of 90 gives 22.
    case 2:
        // Even 0 percent changes HP by 1.
        amount = std::max(1, ClampToInt(std::int64_t{line.ParamAt(3)} * monster->Hp / 100));
        break;
    default:
        break;
    }
    // Remembered so that the death cues play only when this command brings the monster down, not
    // when it was already dead.
    const int before = monster->Hp;
    // Parameter 1 is 0 to heal and 1 to damage; anything else changes nothing. Parameter 4 becomes
    // the second argument of Damage, for which the hits in TBattleEffects pass true.
    if (line.ParamAt(1) == 0)
        monster->Heal(amount);
    else if (line.ParamAt(1) == 1)
        monster->Damage(amount, line.ParamAt(4) != 0);
    if (before >= 1 && monster->Hp <= 0) TBattleEffects(*b->Battle).HandleDeath(*monster);
}

void ChangeMonsterSp(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b) return;
    TLcfgMonsterItem* monster = MonsterAt(*b->Battle, line.ParamAt(0));
    if (!monster) return;
    // SP has no percentage form: a source other than constant or variable gives 0.
    const int amount = line.ParamAt(2) == 0   ? line.ParamAt(3)
                       : line.ParamAt(2) == 1 ? System().GetVariable(line.ParamAt(3))
                                              : 0;
    if (line.ParamAt(1) == 0)
        monster->GainSp(amount);
    else if (line.ParamAt(1) == 1)
        monster->LoseSp(amount);
}

void ChangeMonsterState(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b) return;
    TLcfgMonsterItem* monster = MonsterAt(*b->Battle, line.ParamAt(0));
    if (!monster) return;
    // 0 adds the state and 1 removes it. The state is set directly, with no chance, rank or
    // protection as in InflictState.
    if (line.ParamAt(1) == 0)
        monster->AddState(line.ParamAt(2));
    else if (line.ParamAt(1) == 1)
        monster->RemoveState(line.ParamAt(2));
}

void ShowHiddenMonster(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b) return;
    // Only the presence flag changes. From then on ApplySkill and animations aimed at the whole
    // troop include the monster.
    if (TLcfgMonsterItem* monster = MonsterAt(*b->Battle, line.ParamAt(0))) monster->Present = 1;
}

void ChangeBattleBackdrop(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    // The battle can be attached without a scene, and then there is no backdrop to change.
    if (!b || !b->Scene) return;
    b->Scene->Start.BackdropName = line.String;
    // The name and the cleared terrain have to be in place before the reload, which comes last.
    b->Scene->Start.TerrainId = 0;
    b->Scene->ReloadBackdrop();
}

void ShowBattleAnimation(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    if (!b || !b->Scene) return;
    TBattleContext& battle = *b->Battle;
    const int target = line.ParamAt(1);
    std::vector<TLcfgUnitItem*> targets;
    // Parameter 3 turns the target to the party, but only in lines with more than four parameters.
    // Shorter ones aim at monsters. A negative target means the whole side.
    if (line.ParamCount() > 4 && line.ParamAt(3) != 0) {
        for (int i = 0; i < battle.PartySize(); ++i)
            if (TLcfgPlayerItem* actor = battle.Member(i); actor && (target < 0 || actor->Id == target))
                targets.push_back(actor);
        // A named actor who is not in the party shows no animation, while the whole-party form
        // goes on even with an empty list.
        if (target >= 0 && targets.empty()) return;
    } else if (target < 0) {
        for (int i = 0; i < battle.MonsterCount(); ++i)
            if (TLcfgUnitItem* monster = battle.MonsterUnit(i); monster && monster->Present)
                targets.push_back(monster);
    } else {
        // A single monster is taken whether or not it is present, unlike in the whole-troop form
        // above.
        TLcfgUnitItem* monster = battle.MonsterUnit(target);
        if (!monster) return;
        targets.push_back(monster);
    }
    b->Scene->PlayAnimation(line.ParamAt(0), std::move(targets));
    // Waits only if the animation really started. The wait is its frame count times the ticks per
    // frame, so 20 frames hold the script for 20 x AnimationFrameTicks.
    if (line.ParamAt(2) != 0 && b->Scene->AnimationPlaying())
        s.State.WaitFrames = TLcfBattleScene::AnimationFrameTicks * b->Scene->Animation.FrameCount();
}

bool BattleCondition(const TLcfgBattleScripter& b, const TLcfEventScriptLine& line) {
    const TBattleContext& battle = *b.Battle;
    switch (line.ParamAt(0)) {
    case 0:
        // Parameter 2 at 0 asks for the switch to be on, any other value for it to be off.
        return System().GetSwitch(line.ParamAt(1)) == (line.ParamAt(2) == 0);
    case 1: {
        // Parameter 2 decides whether parameter 3 is the number itself or the variable holding it;
        // parameter 4 selects the comparison.
        const std::int64_t other =
            line.ParamAt(2) == 0 ? line.ParamAt(3) : System().GetVariable(line.ParamAt(3));
        return CompareValues(System().GetVariable(line.ParamAt(1)), other, line.ParamAt(4));
    }
    case 2: {
        const TLcfgPlayerItem* actor = battle.ActorTable().FindById(line.ParamAt(1));
        // An actor or monster that is not found makes the condition false.
        return actor && actor->ActsNormally();
    }
    case 3: {
        const TLcfgUnitItem* monster = battle.MonsterUnit(line.ParamAt(1));
        return monster && monster->ActsNormally();
    }
    default:
        // Kinds 4 and 5 compare with the target and actor of the action in progress, which nothing keeps
        // up to date during a battle, so they never hold.
        return false;
    }
}

void BattleBranch(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgBattleScripter* b = InBattle(s);
    TLcfgScriptData& frame = s.Top();
    // Outside a battle the condition counts as false, so the script moves past the branch body
    // instead of running it.
    if (b && BattleCondition(*b, line)) {
        frame.SetBranchResult(line.Indent, BranchTaken);
    } else {
        // The result is stored under the line's indent, so nested branches at other indents keep
        // their own.
        frame.SetBranchResult(line.Indent, BranchFalse);
        s.SkipToSameIndent(line.Indent);
    }
}

void EndBattleCommand(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    TLcfgBattleScripter* b = InBattle(s);
    // Needs the scene as well, since the scene carries out the abort.
    if (b && b->Scene) b->Scene->AbortBattle();
}

void AddBattleEventCommands(TCommandTable& table) {
    table.Set(Cmd::CallCommonEventInBattle, CallCommonEvent);
    table.Set(Cmd::ForceEscape, ForceEscape);
    table.Set(Cmd::ChangeCombo, ChangeCombo);
    table.Set(Cmd::ChangeMonsterHp, ChangeMonsterHp);
    table.Set(Cmd::ChangeMonsterSp, ChangeMonsterSp);
    table.Set(Cmd::ChangeMonsterState, ChangeMonsterState);
    table.Set(Cmd::ShowHiddenMonster, ShowHiddenMonster);
    table.Set(Cmd::ChangeBattleBackdrop, ChangeBattleBackdrop);
    table.Set(Cmd::ShowBattleAnimation, ShowBattleAnimation);
    table.Set(Cmd::BattleConditionalBranch, BattleBranch);
    table.Set(Cmd::EndBattle, EndBattleCommand);
}

} // namespace

void InstallBattleEventCommands() {
    // The static initialiser runs once, so repeated calls do not add the command family again. The
    // comma expression only supplies a value to store.
    static const bool installed = (AddCommandFamily(AddBattleEventCommands), true);
    (void)installed;
}

} // namespace tavrel
