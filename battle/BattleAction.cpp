/*
 * Carries a unit's prepared action from validation to its effects on the targets. The unit's
 * Action record links the steps: the check reads it, a late choice may rewrite it, and target
 * lookup turns its index into unit pointers for the hit, skill, item or basic action to work on.
 * Damage and states go through Effects, while sounds, poses and flashes go to Battle.Cues(). The
 * order is check, late choice, state turns, the action itself, then the finish. FirstStrike is
 * read by the check and by the party's escape, so it is cleared at the end.
 */
#include "battle/BattleAction.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "battle/BattleActorChoice.h"
#include "battle/BattleContext.h"
#include "battle/BattleDamage.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

// Percentage points, on the same scale as the R(100) roll in PartyEscape.
constexpr int EscapeChanceStep = 10;
constexpr int MaxComboHits = 99;

bool IsMonster(const TLcfgUnitItem& unit) {
    return !unit.IsActor();
}

// Scopes from 2 up land on the user's own side, where a skill that carries the death state counts
// as a revival. SkillTargets passes the result as keepDead, so a fallen ally stays the target
// instead of being swapped for a living one.
bool Revives(const TLcfSkillItem& skill) {
    return skill.SkillScope >= 2 && skill.HasState(DeathState);
}

} // namespace

// The literals have static storage, so the returned view stays valid while the program runs.
std::string_view BasicActionMessage(int subKind) {
    switch (subKind) {
    case BasicDoubleAttack:
        return "Podwójny Atak";
    case BasicDefend:
        return "Obrona";
    case BasicObserve:
        return "Obserwacja Walki";
    case BasicCharge:
        return "Podładowanie";
    case BasicSelfDestruct:
        return "Samozniszczenie";
    case BasicEscape:
        return "Ucieczka";
    default:
        return {};
    }
}

// Example: troop 5 and party 8 give 62.5, which rounds to the even 62 and leaves a chance of 88. A
// troop three times as quick as the party gives 150 - 300, clamped to 0.
int InitialEscapeChance(const TBattleContext& battle) {
    const int troop = battle.Monsters != nullptr ? battle.Monsters->AverageAgility() : 1;
    // Kept at 1 or more because it is the divisor below.
    const int party = std::max(1, battle.PartyRecord().AverageAgility());
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and put back afterwards; otherwise later floating-point work would inherit it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(100.0 * troop / party);
    std::fesetround(previous);
    return static_cast<int>(std::clamp(150 - n, 0.0, 100.0));
}

// ---- validation and the frame of an action

TActionCheck TBattleActions::CheckAction(TLcfgUnitItem& unit) {
    TLcfgPartyInfo& party = Battle.PartyRecord();
    if (unit.IsActor() && (!party.IsMember(unit.Id) || unit.IsIncapacitated())) return TActionCheck::Finished;
    // While the party's first strike lasts, monsters lose their turn. FinishAction clears the flag
    // once an action has run to its end.
    if (IsMonster(unit) && Battle.FirstStrike) return TActionCheck::Dropped;
    const TLcfgUnitActItem& action = unit.Action;
    // Skill and item are tested again here because things may have changed since the choice, for
    // example when an earlier actor used up the last item.
    if (action.Kind == ActSkill && !unit.CanUseSkill(action.SkillId)) return TActionCheck::Dropped;
    if (action.Kind == ActItem && !party.HasItem(action.ItemId)) return TActionCheck::Dropped;
    // The party may have shrunk: with three members left, index 3 is dropped. A fallen member
    // still within range passes, as ResolveTarget deals with that case.
    if ((action.Kind == ActBasic || action.Kind == ActSkill || action.Kind == ActItem) &&
        action.TargetKind == TargetOneMember && action.TargetIndex >= party.PartySize())
        return TActionCheck::Dropped;
    // A monster's skill on a single fellow monster is dropped when it would do nothing to that
    // target, such as when the need for it has passed.
    if (IsMonster(unit) && action.Kind == ActSkill && action.TargetKind == TargetOneMonster) {
        const TLcfSkillItem* skill = Database().Skills.FindById(action.SkillId);
        const TLcfgUnitItem* target = Battle.MonsterUnit(action.TargetIndex);
        if (skill == nullptr || target == nullptr || !target->SkillHasEffectOn(*skill))
            return TActionCheck::Dropped;
    }
    return TActionCheck::Run;
}

void TBattleActions::ChooseIfDue(TLcfgUnitItem& unit) {
    // Forced random attackers choose here even if another action was prepared, so a command given
    // earlier is overwritten.
    if (unit.Action.Kind != ActChosenWhenDue && !unit.AttacksRandomEnemies() && !unit.AttacksRandomAllies())
        return;
    // An actor chooses on this battle's monsters, which need not be the process-wide table.
    if (unit.IsActor())
        ChooseActorAction(static_cast<TLcfgPlayerItem&>(unit), Battle);
    else
        unit.ChooseAction();
}

void TBattleActions::StateTurns(TLcfgUnitItem& unit) {
    // States advance on both sides whenever a unit acts, not once per round. The acting unit is
    // skipped in both loops so that it is processed a single time, at the end.
    for (TLcfgUnitItem* member : Side(false))
        if (member != &unit) Effects.ProcessStateTurn(*member);
    for (TLcfgUnitItem* monster : Side(true))
        if (monster != &unit) Effects.ProcessStateTurn(*monster);
    Effects.ProcessStateTurn(unit);
}

void TBattleActions::FinishAction(TLcfgUnitItem& unit) {
    // Cleared after the action because PartyEscape still relies on the flag while the action runs.
    Battle.FirstStrike = false;
    // An id of 0 means no switch. On is handled before off, so an id named in both ends up off.
    if (unit.Action.SwitchOn > 0) System().SetSwitch(unit.Action.SwitchOn, true);
    if (unit.Action.SwitchOff > 0) System().SetSwitch(unit.Action.SwitchOff, false);
}

// ---- targets

std::vector<TLcfgUnitItem*> TBattleActions::Side(bool monsterSide) const {
    // The list holds the battle's own units, dead or absent ones included; callers filter by
    // IsAlive or Present as they need. Monsters keep their table order, so a monster's position
    // here equals its target index.
    std::vector<TLcfgUnitItem*> units;
    if (monsterSide) {
        for (int i = 0; i < Battle.MonsterCount(); ++i)
            units.push_back(Battle.MonsterUnit(i));
    } else {
        for (int i = 0; i < Battle.PartySize(); ++i)
            if (TLcfgUnitItem* member = Battle.Member(i)) units.push_back(member);
    }
    return units;
}

TLcfgUnitItem* TBattleActions::ResolveTarget(bool monsterSide, int index, bool keepDead) const {
    const std::vector<TLcfgUnitItem*> side = Side(monsterSide);
    TLcfgUnitItem* chosen =
        index >= 0 && index < static_cast<int>(side.size()) ? side[static_cast<std::size_t>(index)] : nullptr;
    // With keepDead a dead unit is accepted as long as it is still present. A negative or too
    // large index leaves chosen null and takes the same fallback as a dead target.
    if (chosen != nullptr && (chosen->IsAlive() || (keepDead && chosen->Present != 0))) return chosen;
    for (TLcfgUnitItem* unit : side)
        if (unit->IsAlive()) return unit;
    return nullptr;
}

std::vector<TLcfgUnitItem*> TBattleActions::ActionTargets(TLcfgUnitItem& unit, bool keepDead) const {
    const TLcfgUnitActItem& action = unit.Action;
    std::vector<TLcfgUnitItem*> targets;
    switch (action.TargetKind) {
    case TargetOneMember:
    case TargetOneMonster:
        if (TLcfgUnitItem* t =
                ResolveTarget(action.TargetKind == TargetOneMonster, action.TargetIndex, keepDead))
            targets.push_back(t);
        break;
    case TargetParty:
    case TargetMonsters:
        // The group keeps dead units that are still present, so a caller that wants living targets
        // must test for that itself, as AttackAll does.
        for (TLcfgUnitItem* t : Side(action.TargetKind == TargetMonsters))
            if (t->Present != 0) targets.push_back(t);
        break;
    default:
        break;
    }
    return targets;
}

// ---- normal attacks

TAttackHit TBattleActions::NormalAttack(TLcfgUnitItem& attacker, TLcfgUnitItem& target) {
    TAttackHit hit;
    IBattleShow& show = Battle.Cues();
    const double miss = AttackMissChance(attacker, target, Battle.Formation);
    // The chance is in percent and the roll in hundredths of a percent: a miss chance of 12.5
    // becomes 1250, so rolls 0 to 1249 miss. A target that avoids attacks short-circuits the test
    // and no number is drawn. A miss returns before Charged is cleared, so the charge is kept for
    // the next hit.
    if (target.AvoidsAttacks() || Random().R(10000) < miss * 100) {
        hit.Missed = true;
        show.PlaySound(System().EvadeSound());
        show.ShowMissText(target);
        return hit;
    }
    hit.Critical = Random().R(10000) < std::int64_t{CriticalChanceAgainst(attacker, target)} * 100;
    if (hit.Critical) show.FlashScreen(28, 28, 28, 20, 8);
    std::int64_t d = attacker.IsActor() ? ActorAttackDamage(static_cast<TLcfgPlayerItem&>(attacker), target,
                                                            Battle.Formation)
                                        : AttackDamage(attacker, target, Battle.Formation);
    // The two bonuses do not stack. A charged critical hit triples the damage, and the charge is
    // spent all the same.
    if (hit.Critical)
        d *= 3;
    else if (attacker.Charged != 0)
        d *= 2;
    // Spent by the first hit that lands, so the second hit of a double attack is not doubled
    // again.
    attacker.Charged = 0;
    if (d >= 1) {
        // Spreads the damage by about 20 percent either way. For d = 100, v is 40 and the roll of
        // 0 to 40 less 20 gives 80 to 120. For d = 1, v is 1 and the result is 1 or 2.
        const std::int64_t v = std::max<std::int64_t>(1, d * 4 / 10);
        d += Random().R(static_cast<int>(std::min<std::int64_t>(v + 1, INT32_MAX))) - v / 2;
    }
    const int before = target.Hp;
    // The sum is kept in 64 bits because tripling could overflow an int; it is clamped before the
    // narrowing cast.
    Effects.HitDamage(target, static_cast<int>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX)),
                      HitPopupTimer, 10, 100);
    // Measured from the HP really lost, since HitDamage may change the amount it is given.
    hit.Damage = before - target.Hp;
    if (attacker.IsActor() && target.IsAlive()) WeaponStates(static_cast<TLcfgPlayerItem&>(attacker), target);
    return hit;
}

void TBattleActions::WeaponStates(TLcfgPlayerItem& actor, TLcfgUnitItem& target) {
    const TLcfItemItem* weapon = actor.HandWeapon();
    if (weapon == nullptr || weapon->ItemStateChance < 1) return;
    for (std::size_t i = 0; i < weapon->ItemStates.size(); ++i) {
        // The list is indexed by state id less one: a set entry at position 2 stands for state 3.
        if (weapon->ItemStates[i] == 0) continue;
        const int state = static_cast<int>(i) + 1;
        // The weapon either cures its states or inflicts them, never both. The HasState tests skip
        // attempts that could change nothing.
        if (weapon->ItemStateMode != 0) {
            if (target.HasState(state)) Effects.CureState(target, state, weapon->ItemStateChance);
        } else if (!target.HasState(state)) {
            Effects.InflictState(target, state, weapon->ItemStateChance);
        }
    }
}

bool TBattleActions::AttacksAgain(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) const {
    // SubKind counts only together with ActBasic, so a leftover value under another kind does not
    // grant a second hit.
    const bool twice = attacker.WeaponAttacksTwice() ||
                       (attacker.Action.Kind == ActBasic && attacker.Action.SubKind == BasicDoubleAttack);
    return twice && target.IsAlive() && attacker.Action.Kind != ActNothing;
}

int TBattleActions::ComboHits(const TLcfgUnitItem& unit) const {
    if (!unit.IsActor()) return 1;
    const auto& actor = static_cast<const TLcfgPlayerItem&>(unit);
    // The combo applies when the actor's last command is the one it was set for; otherwise the
    // attack delivers its hits once.
    if (actor.ComboCommand == 0 || actor.LastBattleCommand != actor.ComboCommand) return 1;
    const TLcfBattleCMDItem* command = Database().BattleSettings.BattleCommands.FindById(actor.ComboCommand);
    if (command == nullptr || command->CommandKind < CommandAttack ||
        command->CommandKind > CommandSkillSubset)
        return 1;
    // A count of 0 still gives one hit, and 150 is cut to 99.
    return std::clamp(actor.ComboCount, 1, MaxComboHits);
}

// ---- skills

void TBattleActions::PaySkillCost(TLcfgUnitItem& unit, const TLcfSkillItem& skill) {
    // A negative cost is raised to 0 so that casting cannot add SP.
    unit.LoseSp(std::max(0, unit.SkillSpCost(skill)));
}

TSkillTargets TBattleActions::SkillTargets(TLcfgUnitItem& user, const TLcfSkillItem& skill) {
    TSkillTargets result;
    const bool monsterUser = IsMonster(user);
    // Scopes 0 and 1 aim at the other side. For a monster casting scope 0, enemies and monsterUser
    // are both true, so monsterSide is false and the skill lands on the party.
    const bool enemies = skill.SkillScope <= 1;
    // The side the skill lands on: the user's enemies or its own.
    const bool monsterSide = enemies != monsterUser;
    result.OnMonsterSide = monsterSide;
    switch (skill.SkillScope) {
    case 0:
    case 3:
        if (TLcfgUnitItem* t = ResolveTarget(monsterSide, user.Action.TargetIndex, Revives(skill)))
            result.Units.push_back(t);
        break;
    case 2:
        result.Units.push_back(&user);
        break;
    default:
        for (TLcfgUnitItem* t : Side(monsterSide))
            if (t->Present != 0) result.Units.push_back(t);
        break;
    }
    // Copied before reflection replaces Units, so the first animation can still be shown on the
    // original targets.
    result.Aimed = result.Units;
    if (!enemies || result.Units.empty()) return result;
    bool reflects = false;
    // A single living target that reflects turns the whole skill back, even for those beside it
    // that do not reflect.
    for (const TLcfgUnitItem* t : result.Units)
        reflects = reflects || (t->IsAlive() && t->ReflectsMagic());
    if (!reflects) return result;
    result.Reflected = true;
    result.OnMonsterSide = monsterUser;
    // A single-target skill hits its caster; a group skill hits everyone present on the caster's
    // side. The new targets are not tested for reflection, so a skill comes back at most once.
    if (skill.SkillScope == 0) {
        result.Units = {&user};
    } else {
        result.Units.clear();
        for (TLcfgUnitItem* t : Side(monsterUser))
            if (t->Present != 0) result.Units.push_back(t);
    }
    return result;
}

void TBattleActions::UseSwitchSkill(const TLcfSkillItem& skill) {
    Battle.Cues().PlaySound(skill.SkillSound);
    if (skill.SkillSwitch > 0) System().SetSwitch(skill.SkillSwitch, true);
}

// ---- items

bool TBattleActions::UseItem(TLcfgUnitItem& unit) {
    if (unit.IsActor()) Battle.Cues().TakePose(unit, PoseItem);
    const TLcfItemItem* item = Database().Items.FindById(unit.Action.ItemId);
    if (item == nullptr) return false;
    // Uses up the item in the party's stock. The item record belongs to the database, so it can
    // still be read after the last one is gone.
    Battle.PartyRecord().UseItem(unit.Action.ItemId, item->ItemUses, item->ItemUseSkill != 0);
    return !(item->ItemType == ItemSpecial && item->ItemUseKind != 0);
}

const TLcfSkillItem* TBattleActions::ItemSkill(const TLcfItemItem& item) const {
    // The range test depends on the equipment types being consecutive values from ItemWeapon to
    // ItemAccessory.
    const bool invokes =
        (item.ItemType >= ItemWeapon && item.ItemType <= ItemAccessory) || item.ItemType == ItemSpecial;
    return invokes ? Database().Skills.FindById(item.ItemSkill) : nullptr;
}

bool TBattleActions::ApplyItem(TLcfgUnitItem& unit, const TLcfItemItem& item) {
    if (item.ItemType == ItemMedicine) {
        Battle.Cues().PlaySound(System().ItemUseSound());
        bool took = false;
        // A non-zero scope treats the whole party. The |= does not short-circuit, so the remaining
        // members still get the medicine after one has taken it.
        if (item.ItemScope != 0) {
            for (TLcfgUnitItem* member : Side(false))
                took |= Effects.ApplyMedicine(*member, item);
        } else if (TLcfgUnitItem* member = Battle.Member(unit.Action.TargetIndex)) {
            // The index is used directly rather than through ResolveTarget, so a fallen member
            // remains the target and is not replaced.
            took = Effects.ApplyMedicine(*member, item);
        }
        return took;
    }
    if (item.ItemType == ItemSwitchOn) {
        Battle.Cues().PlaySound(System().ItemUseSound());
        if (item.ItemSwitch > 0) System().SetSwitch(item.ItemSwitch, true);
        return true;
    }
    return false;
}

// ---- basic actions

void TBattleActions::SelfDestruct(TLcfgUnitItem& monster) {
    // The monster leaves the battle before the damage is dealt, whether or not a member is hurt.
    monster.Present = 0;
    Battle.Cues().PlaySound(System().MonsterDeathSound());
    Battle.Cues().FadeOutUnit(monster, MonsterFadeFrames);
    for (TLcfgUnitItem* member : Side(false)) {
        if (!member->IsAlive()) continue;
        // No miss or critical roll is made. Attack 100 against defence 60 gives 70; the spread
        // below then yields 56 to 84.
        std::int64_t d = std::max(0, monster.EffectiveAttack() - member->EffectiveDefence() / 2);
        if (d > 0) {
            const std::int64_t v = std::max<std::int64_t>(1, d * 4 / 10);
            d += Random().R(static_cast<int>(v + 1)) - v / 2;
        }
        Effects.HitDamage(*member, static_cast<int>(d), HitPopupTimer, 10, 100);
    }
}

bool TBattleActions::PartyEscape() {
    // The roll stands first, so a number is drawn even on a first strike, when the result does not
    // matter.
    if (Random().R(100) < Battle.EscapeChance || Battle.FirstStrike) {
        for (TLcfgUnitItem* member : Side(false)) {
            // The whole party's actions are cleared, so members who had yet to act have nothing
            // left to carry out.
            member->Action.Reset();
            if (!member->IsIncapacitated()) Battle.Cues().TakePose(*member, PoseEscape);
        }
        Battle.Cues().PlaySound(System().EscapeSound());
        Battle.Escaped = true;
        return true;
    }
    // There is no upper limit here: 95 becomes 105, which simply succeeds on the next try because
    // the roll stays below 100.
    Battle.EscapeChance += EscapeChanceStep;
    return false;
}

bool TBattleActions::Escape(TLcfgUnitItem& unit) {
    if (IsMonster(unit)) {
        if (Battle.Formation == FormationSurround) return false;
        Battle.Cues().PlaySound(System().EscapeSound());
        unit.Present = 0;
        Battle.Cues().FadeOutUnit(unit, MonsterFadeFrames);
        return true;
    }
    if (PartyEscape()) return true;
    // The failed attempt becomes a basic action that does nothing, so whoever reads the action
    // later no longer sees an escape.
    unit.Action.SubKind = BasicNothing;
    Battle.Cues().TakePose(unit, PoseStanding);
    return false;
}

void TBattleActions::Transform(TLcfgUnitItem& monster) {
    // This test is what makes the cast to a monster below valid.
    if (!IsMonster(monster)) return;
    static_cast<TLcfgMonsterItem&>(monster).Transform(monster.Action.TransformInto);
    Battle.Cues().FlashUnit(monster, 31, 31, 31, 31, 20);
}

void TBattleActions::SimpleBasic(TLcfgUnitItem& unit) {
    switch (unit.Action.SubKind) {
    case BasicDefend:
        if (unit.IsActor()) Battle.Cues().TakePose(unit, PoseDefend);
        break;
    case BasicCharge:
        // Holds until the unit's next normal attack that lands, where NormalAttack doubles the
        // damage and resets it.
        unit.Charged = 1;
        break;
    case BasicNothing:
        Battle.Cues().TakePose(unit, PoseNothing);
        break;
    case BasicChangeRow:
        Battle.Cues().TakePose(unit, PoseRowChange);
        // Just the coming row is switched here, 0 to 1 or back to 0; the current row is not
        // touched.
        unit.NextRow = unit.NextRow == 0 ? 1 : 0;
        break;
    default:
        break;
    }
}

// ---- a whole action at once

void TBattleActions::AttackAll(TLcfgUnitItem& unit) {
    for (TLcfgUnitItem* target : ActionTargets(unit)) {
        for (int combo = ComboHits(unit); combo > 0; --combo) {
            // Tested before each combo hit, so hits left over when the target dies are lost and do
            // not pass to another one. A combo of 3 with a double attack gives up to 6 hits.
            if (!target->IsAlive()) break;
            NormalAttack(unit, *target);
            if (AttacksAgain(unit, *target)) NormalAttack(unit, *target);
        }
    }
}

void TBattleActions::SkillAtOnce(TLcfgUnitItem& unit, int skillId, bool fromItem) {
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    if (skill == nullptr) return;
    // Paid before the skill's type is looked at, so the SP is spent even if the skill then finds
    // no target. A skill invoked by an item is free.
    if (!fromItem) PaySkillCost(unit, *skill);
    if (skill->SkillType == SkillSwitchOn) {
        UseSwitchSkill(*skill);
        return;
    }
    if (!skill->IsNormalSkill()) return;
    // Units is a direct member of the returned temporary, so the loop keeps that temporary alive
    // until it ends.
    for (TLcfgUnitItem* target : SkillTargets(unit, *skill).Units)
        Effects.ApplySkill(unit, *target, *skill);
}

void TBattleActions::PerformActionAtOnce(TLcfgUnitItem& unit) {
    switch (CheckAction(unit)) {
    case TActionCheck::Finished:
        return;
    // A dropped action is cleared, while a finished one is left as it was; neither reaches the
    // state turns or FinishAction.
    case TActionCheck::Dropped:
        unit.Action.Reset();
        return;
    case TActionCheck::Run:
        break;
    }
    ChooseIfDue(unit);
    if (IsMonster(unit)) Battle.Cues().FlashUnit(unit, 31, 31, 31, 10, 10);
    StateTurns(unit);
    // Tested after the state turns because these may have left the unit unable to act. The early
    // return skips FinishAction, so FirstStrike and the action's switches stay as they are.
    if (unit.Action.Kind == ActNothing || !unit.CanAct()) {
        // A monster that does nothing after all shows no sign of acting.
        if (IsMonster(unit)) Battle.Cues().FlashUnit(unit, 0, 0, 0, 0, 0);
        return;
    }
    switch (unit.Action.Kind) {
    case ActBasic:
        switch (unit.Action.SubKind) {
        case BasicAttack:
        case BasicDoubleAttack:
            AttackAll(unit);
            break;
        case BasicSelfDestruct:
            SelfDestruct(unit);
            break;
        case BasicEscape:
            Escape(unit);
            break;
        default:
            SimpleBasic(unit);
            break;
        }
        break;
    case ActSkill:
        SkillAtOnce(unit, unit.Action.SkillId, false);
        break;
    case ActTransform:
        Transform(unit);
        break;
    case ActItem:
        if (const TLcfItemItem* item = Database().Items.FindById(unit.Action.ItemId)) {
            UseItem(unit);
            if (const TLcfSkillItem* skill = ItemSkill(*item)) {
                // Records the invoked skill in the action, whose kind remains ActItem.
                unit.Action.SkillId = skill->Id;
                SkillAtOnce(unit, skill->Id, true);
            } else
                ApplyItem(unit, *item);
        }
        break;
    default:
        break;
    }
    FinishAction(unit);
}

} // namespace tavrel
