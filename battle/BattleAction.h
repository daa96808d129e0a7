// Carrying out a battler's prepared action: its validation, the targets it resolves to, each hit of a normal
// attack, skills (with magic reflection), items, defend, charge, self-destruct, escape and transformation.
// The battle scene calls these steps while it plays the poses, animations and messages between them (an
// actor's attack hit by hit inside its attack pose, a skill's cost at the cast); PerformActionAtOnce runs a
// whole action without them (tests, fuzzing, benchmarks).
#pragma once

#include <string_view>
#include <vector>

#include "battle/BattleEffects.h"

namespace tavrel {

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;
class TLcfgUnitItem;
struct TBattleContext;

// What the validation of an action found.
enum class TActionCheck {
    Run,      // carry it out
    Finished, // an actor gone from the party or incapacitated: nothing happens, the action ends
    Dropped,  // the action cannot be carried out any more: the acting mark goes, battle events may run
};

struct TAttackHit {
    bool Missed = false;
    bool Critical = false;
    int Damage = 0; // as dealt, after guard and cap
};

// Targets of a skill after magic reflection.
struct TSkillTargets {
    std::vector<TLcfgUnitItem*> Units;
    // The units the skill was aimed at, before any reflection.
    std::vector<TLcfgUnitItem*> Aimed;
    // The skill comes back: its animation plays again on the caster's side and it acts there.
    bool Reflected = false;
    // Its animation plays on the monsters' side.
    bool OnMonsterSide = false;
};

// The message a monster's basic action shows, empty for attack and nothing.
std::string_view BasicActionMessage(int subKind);

// 4 of the battle start: clamp(150 - N, 0, 100), N the troop's average agility in percent of the party's,
// rounded half to even.
int InitialEscapeChance(const TBattleContext& battle);

class TBattleActions {
public:
    explicit TBattleActions(TBattleContext& battle) : Battle(battle), Effects(battle) {}

    // ---- the steps of an action, in the order the scene runs them
    TActionCheck CheckAction(TLcfgUnitItem& unit);
    // A unit whose action is chosen when due, or that attacks at random, chooses now.
    void ChooseIfDue(TLcfgUnitItem& unit);
    // ProcessStateTurn for every other party member, every other monster, then the unit.
    void StateTurns(TLcfgUnitItem& unit);
    // After the action: the first-strike flag goes, the action's switches are set.
    void FinishAction(TLcfgUnitItem& unit);

    // ---- targets
    // The party member or monster an index names; a dead one is replaced by the first living one of its
    // side unless keepDead. nullptr when the side has nobody to take.
    TLcfgUnitItem* ResolveTarget(bool monsterSide, int index, bool keepDead) const;
    // Every unit the unit's prepared action aims at (attack, self-destruct, item, skill without reflection).
    std::vector<TLcfgUnitItem*> ActionTargets(TLcfgUnitItem& unit, bool keepDead = false) const;
    std::vector<TLcfgUnitItem*> Side(bool monsterSide) const;

    // ---- normal attacks
    TAttackHit NormalAttack(TLcfgUnitItem& attacker, TLcfgUnitItem& target);
    // A second hit follows: a weapon that attacks twice or the double attack, on a target still alive.
    bool AttacksAgain(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) const;
    // How many times the actor's attack animation delivers its hits (the combo of battle events).
    int ComboHits(const TLcfgUnitItem& unit) const;
    // Every hit of an attack on its targets at once: the combo's hits, each with its second hit.
    void AttackAll(TLcfgUnitItem& unit);

    // ---- skills
    // The SP the unit pays for the skill (with the half-cost rule), taken from it.
    void PaySkillCost(TLcfgUnitItem& unit, const TLcfSkillItem& skill);
    TSkillTargets SkillTargets(TLcfgUnitItem& user, const TLcfSkillItem& skill);
    // A switch skill: its sound, and its switch on.
    void UseSwitchSkill(const TLcfSkillItem& skill);

    // ---- items
    // An actor takes the item pose and the party uses one up. Returns whether the item's name is shown (not
    // for a special item that announces its skill).
    bool UseItem(TLcfgUnitItem& unit);
    // The skill an equipment or special item invokes, nullptr for other items.
    const TLcfSkillItem* ItemSkill(const TLcfItemItem& item) const;
    // A medicine on its targets or a switch item, with the item-use sound; true when anything took.
    bool ApplyItem(TLcfgUnitItem& unit, const TLcfItemItem& item);

    // ---- basic actions
    void SelfDestruct(TLcfgUnitItem& monster);
    // A monster leaves (nothing in a surround); an actor tries the party's escape. True when it got away.
    bool Escape(TLcfgUnitItem& unit);
    // The party's escape: success with R(100) < EscapeChance or on first strike; a failure raises
    // EscapeChance by 10.
    bool PartyEscape();
    void Transform(TLcfgUnitItem& monster);
    // Defend, observe, charge, nothing and change row.
    void SimpleBasic(TLcfgUnitItem& unit);

    // The whole action without animations or waits.
    void PerformActionAtOnce(TLcfgUnitItem& unit);

    TBattleContext& Battle;
    TBattleEffects Effects;

private:
    void SkillAtOnce(TLcfgUnitItem& unit, int skillId, bool fromItem);
    void WeaponStates(TLcfgPlayerItem& actor, TLcfgUnitItem& target);
};

} // namespace tavrel
