/*
 * Carries out what battle actions do to a unit. The primitives roll a chance, cap the amount,
 * change the target and report whether the effect took. ApplySkill gets one power and one hit
 * chance from the damage rules and passes both to the primitives the skill calls for, so the
 * effects roll separately; ApplyMedicine uses the same primitives with a chance of 100. A unit's
 * States list has one slot per state id, starting at id 1: 0 means not held, other values count
 * turns. Death cues are given by HandleDeath, which has to run after the HP has changed.
 */
#include "battle/BattleEffects.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleContext.h"
#include "battle/BattleDamage.h"
#include "data/LD_Database.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LGD_Unit.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

constexpr int RecoverDraws = 10;

// A chance of 0 or less fails and one of 100 or more succeeds, so callers need not clamp it.
bool Draw(int chance) {
    return Random().R(100) < chance;
}

int Clamp64(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

// Part of a maximum from data: fixed + maximum x percent div 100 in 64 bits.
std::int64_t Portion(int fixed, int maximum, int percent) {
    return std::int64_t{fixed} + std::int64_t{maximum} * percent / 100;
}

// The shift stored for an attribute (1: none).
int StoredShift(const TLcfgUnitItem& unit, int attrib) {
    // An id outside the table reads as 1 both before and after a shift, so the resistance
    // primitives report no change for it.
    if (attrib < 1 || static_cast<std::size_t>(attrib) > unit.AttributeShifts.size()) return 1;
    return unit.AttributeShifts[static_cast<std::size_t>(attrib - 1)];
}

bool AimsAtEnemies(const TLcfSkillItem& skill) {
    return skill.SkillScope <= 1;
}

} // namespace

// ---- primitives

int TBattleEffects::Guarded(const TLcfgUnitItem& target, int amount) {
    // Counts only while the target's current action is the basic defend. The division truncates:
    // 50 becomes 25, or 12 with a strong guard.
    if (target.Action.Kind != ActBasic || target.Action.SubKind != BasicDefend) return amount;
    return target.HasStrongGuard() ? amount / 4 : amount / 2;
}

void TBattleEffects::DamageCues(TLcfgUnitItem& target, int amount) {
    IBattleShow& show = Battle.Cues();
    if (target.IsActor()) {
        // A hit of 0 still plays the sound but asks for no damaged pose.
        if (amount > 0) show.TakePose(target, PoseDamaged);
        show.PlaySound(System().ActorDamageSound());
    } else {
        show.PlaySound(System().MonsterDamageSound());
        show.BlinkUnit(target, MonsterBlinkFrames);
    }
}

void TBattleEffects::HandleDeath(TLcfgUnitItem& unit) {
    // Returns for actors and living monsters, so callers can call it after a change without
    // checking first. It keeps no record of earlier calls: on a monster that is already dead it
    // gives the cues again.
    if (unit.Hp > 0 || unit.IsActor()) return;
    IBattleShow& show = Battle.Cues();
    show.PlaySound(System().MonsterDeathSound());
    show.FadeOutUnit(unit, MonsterFadeFrames);
}

bool TBattleEffects::HitDamage(TLcfgUnitItem& target, int amount, int popup, int recoverFactor, int chance) {
    if (!Draw(chance)) return false;
    // Negative damage heals, and healing is capped like damage, so any int from data stays in range.
    const int d = std::clamp(Guarded(target, amount), -MaxHitDamage, MaxHitDamage);
    // A negative amount leaves here as healing, before the damage cues, the popup timer and the
    // recovery from states.
    if (d < 0) return HitHeal(target, -d, chance);
    DamageCues(target, d);
    target.Damage(d, true);
    target.PopupTimer = popup;
    // Only a survivor can shake off states through the hit; a recoverFactor of 3 lets that happen
    // in three draws out of ten.
    if (target.Hp <= 0) {
        HandleDeath(target);
    } else if (Random().R(RecoverDraws) < recoverFactor) {
        RecoverOnDamage(target);
    }
    return true;
}

bool TBattleEffects::HitHeal(TLcfgUnitItem& target, int amount, int chance) {
    // The dead cannot be healed here. ApplySkill and ApplyMedicine therefore give a revived target
    // its HP separately, after the states are cured.
    if (!Draw(chance) || target.Hp <= 0) return false;
    const int a = std::min(MaxHitDamage, amount);
    if (a <= 0) return false;
    target.Heal(a);
    return true;
}

bool TBattleEffects::LowerParam(TLcfgUnitItem& target, int param, int chance, int amount) {
    if (!Draw(chance)) return false;
    const int a = std::clamp(amount, 0, MaxSpChange);
    // SP counts as lowered only if LoseSp reports a loss, so a target with nothing to lose does
    // not make the effect take.
    if (param == ParamMaxSp) return target.LoseSp(a) > 0;
    return target.ChangeBattleMod(param, -a) != 0;
}

bool TBattleEffects::RaiseParam(TLcfgUnitItem& target, int param, int chance, int amount) {
    if (!Draw(chance)) return false;
    const int a = std::clamp(amount, 0, MaxSpChange);
    // Once the chance succeeds, raising counts as taken without a look at how far SP or the
    // modifier moved.
    if (param == ParamMaxSp) {
        target.GainSp(a);
        return true;
    }
    target.ChangeBattleMod(param, a);
    return true;
}

bool TBattleEffects::AbsorbHp(TLcfgUnitItem& user, TLcfgUnitItem& target, int chance, int amount) {
    if (!Draw(chance)) return false;
    const int a = std::min(MaxHitDamage, Guarded(target, amount));
    // The drain is limited to the HP the target has left, and the user is healed by that same
    // figure: an amount of 80 against 30 HP moves 30. A dead target or a negative amount gives 0
    // or less and ends without cues.
    const int d = std::min(target.Hp, a);
    if (d <= 0) return false;
    DamageCues(target, d);
    target.Damage(d, true);
    user.Heal(d);
    HandleDeath(target);
    return true;
}

bool TBattleEffects::AbsorbSp(TLcfgUnitItem& user, TLcfgUnitItem& target, int chance, int amount) {
    if (!Draw(chance)) return false;
    // Limited to the SP the target holds, so the user does not gain more than was there.
    const int d = std::min(target.Sp, std::min(MaxSpChange, amount));
    if (d <= 0) return false;
    target.LoseSp(d);
    user.GainSp(d);
    return true;
}

bool TBattleEffects::InflictState(TLcfgUnitItem& target, int state, int chance) {
    const TLcfStatusItem* record = Database().States.FindById(state);
    if (record == nullptr) return false;
    // A state already held counts as success without a draw, and its turn count stays as it is.
    if (target.HasState(state)) return true;
    // Stays 0 for a rank outside 0 to 4, which makes the draw below fail.
    int rate = 0;
    switch (target.StateRank(state)) {
    case 0:
        rate = record->StateChanceA;
        break;
    case 1:
        rate = record->StateChanceB;
        break;
    case 2:
        rate = record->StateChanceC;
        break;
    case 3:
        rate = record->StateChanceD;
        break;
    case 4:
        rate = record->StateChanceE;
        break;
    default:
        break;
    }
    // Chance 80 with a rate of 50 gives 40, and a protection of 25 leaves 40 x 75 / 100 = 30, so
    // R(100) must come out below 30. Clamping the protection keeps the factor from going negative
    // or above 100.
    const std::int64_t scaled = std::int64_t{chance} * rate / 100;
    const std::int64_t protection = std::clamp(target.StateProtection(state), 0, 100);
    if (Random().R(100) >= scaled * (100 - protection) / 100) return false;
    target.AddState(state);
    // The state may have taken the unit's HP to 0, so the death cues are checked after it is
    // added.
    HandleDeath(target);
    return target.HasState(state);
}

bool TBattleEffects::CureState(TLcfgUnitItem& target, int state, int chance) {
    if (!Draw(chance) || !target.HasState(state)) return false;
    target.RemoveState(state);
    // Read back from the unit, so a state that is still held after the removal does not count as
    // cured.
    return !target.HasState(state);
}

bool TBattleEffects::LowerResistance(TLcfgUnitItem& target, int attrib, int chance) {
    if (!Draw(chance)) return false;
    const int before = StoredShift(target, attrib);
    target.ShiftAttributeRankDown(attrib);
    // Success is judged by the stored shift, so a shift that did not move, for instance at its
    // limit, counts as nothing taken.
    return StoredShift(target, attrib) != before;
}

bool TBattleEffects::RaiseResistance(TLcfgUnitItem& target, int attrib, int chance) {
    if (!Draw(chance)) return false;
    const int before = StoredShift(target, attrib);
    target.ShiftAttributeRankUp(attrib);
    return StoredShift(target, attrib) != before;
}

// ---- states per turn

void TBattleEffects::ProcessStateTurn(TLcfgUnitItem& unit) {
    for (std::size_t i = 0; i < unit.States.size(); ++i) {
        if (unit.States[i] == 0) continue;
        const int id = static_cast<int>(i) + 1;
        const TLcfStatusItem* state = Database().States.FindById(id);
        if (state == nullptr) continue;
        // Recovery is tried only once the count has passed the hold turns: with 3, the first draw
        // comes at a count of 4. A state cured here is skipped for the rest of the turn and
        // changes no HP or SP.
        if (unit.States[i] > state->StateHoldTurns && Draw(state->StateRecoveryChance)) {
            unit.RemoveState(id);
            continue;
        }
        // Stops at the top value, because wrapping round to 0 would read as a state that is not
        // held.
        if (unit.States[i] < UINT16_MAX) ++unit.States[i];
        // Negative amounts from data change nothing; the others are capped like any hit.
        const int hp =
            Clamp64(Portion(state->StateHpFixed, unit.MaxHp(), state->StateHpPercent), 0, MaxHitDamage);
        // Kind 0 takes HP without killing, kind 1 restores it, and other kinds leave it alone. A
        // fixed part of 5 with 10 percent of a maximum of 200 makes 25.
        if (state->StateHpChangeKind == 0)
            unit.DamageNonLethal(hp);
        else if (state->StateHpChangeKind == 1)
            unit.Heal(hp);
        const int sp =
            Clamp64(Portion(state->StateSpFixed, unit.MaxSp(), state->StateSpPercent), 0, MaxSpChange);
        if (state->StateSpChangeKind == 0)
            unit.LoseSp(sp);
        else if (state->StateSpChangeKind == 1)
            unit.GainSp(sp);
    }
}

void TBattleEffects::RecoverOnDamage(TLcfgUnitItem& unit) {
    for (std::size_t i = 0; i < unit.States.size(); ++i) {
        if (unit.States[i] == 0) continue;
        const int id = static_cast<int>(i) + 1;
        const TLcfStatusItem* state = Database().States.FindById(id);
        if (state != nullptr && Draw(state->StateDamageRecovery)) unit.RemoveState(id);
    }
}

// ---- a skill and a medicine on one target

bool TBattleEffects::ApplySkill(TLcfgUnitItem& user, TLcfgUnitItem& target, const TLcfSkillItem& skill) {
    // An absent target ends here without the miss text.
    if (target.Present == 0) return false;
    // Drawn once, so all effects of this use share the same variance.
    const int a = SkillPower(user, skill, target);
    const int h = SkillHitChance(user, skill, target);
    // Noted before any effect runs, because the revival step below needs to know how the target
    // started.
    const bool dead = target.Hp <= 0;
    bool took = false;

    if (!AimsAtEnemies(skill)) {
        // A dead ally can only be reached by a skill that lists the death state.
        if (dead && !skill.HasState(DeathState)) return false;
        if (skill.SkillAffectHp != 0) took |= HitHeal(target, a, h);
        if (skill.SkillAffectSp != 0) took |= RaiseParam(target, ParamMaxSp, h, a);
        if (skill.SkillAffectAttack != 0) took |= RaiseParam(target, ParamAttack, h, a);
        if (skill.SkillAffectDefence != 0) took |= RaiseParam(target, ParamDefence, h, a);
        if (skill.SkillAffectSpirit != 0) took |= RaiseParam(target, ParamSpirit, h, a);
        if (skill.SkillAffectAgility != 0) took |= RaiseParam(target, ParamAgility, h, a);
        if (skill.SkillAffectAttribDefence != 0)
            for (std::size_t i = 0; i < skill.SkillAttribs.size(); ++i)
                if (skill.SkillAttribs[i] != 0) took |= RaiseResistance(target, static_cast<int>(i) + 1, h);
    } else {
        if (!target.IsAlive()) return false;
        const bool hpSp = skill.SkillAffectHp != 0 || skill.SkillAffectSp != 0;
        if (skill.SkillAffectHp != 0 && skill.SkillAbsorb != 0) {
            took |= AbsorbHp(user, target, h, a);
            // The drain killed the target, so the remaining effects and states are skipped and the
            // skill counts as taken.
            if (target.Hp <= 0) return true;
        }
        if (skill.SkillAffectSp != 0 && skill.SkillAbsorb != 0) took |= AbsorbSp(user, target, h, a);
        if (skill.SkillAffectHp != 0 && skill.SkillAbsorb == 0) {
            took |= HitDamage(target, a, HitPopupTimer, skill.SkillPhysicalRate, h);
            if (target.Hp <= 0) return true;
        }
        if (skill.SkillAffectSp != 0 && skill.SkillAbsorb == 0) took |= LowerParam(target, ParamMaxSp, h, a);
        // If the skill works on HP or SP, the parameter and resistance changes follow only when
        // that part took; without an HP or SP part they are tried directly.
        if (took || !hpSp) {
            if (skill.SkillAffectAttack != 0) took |= LowerParam(target, ParamAttack, h, a);
            if (skill.SkillAffectDefence != 0) took |= LowerParam(target, ParamDefence, h, a);
            if (skill.SkillAffectSpirit != 0) took |= LowerParam(target, ParamSpirit, h, a);
            if (skill.SkillAffectAgility != 0) took |= LowerParam(target, ParamAgility, h, a);
            if (target.Hp > 0 && skill.SkillAffectAttribDefence != 0)
                for (std::size_t i = 0; i < skill.SkillAttribs.size(); ++i)
                    if (skill.SkillAttribs[i] != 0)
                        took |= LowerResistance(target, static_cast<int>(i) + 1, h);
        }
    }

    // Ally skills cure and enemy skills inflict; the reverse flag swaps both.
    const bool cures = AimsAtEnemies(skill) != (skill.SkillOption1 == 0);
    for (std::size_t i = 0; i < skill.SkillStates.size(); ++i) {
        if (skill.SkillStates[i] == 0) continue;
        const int state = static_cast<int>(i) + 1;
        took |= cures ? CureState(target, state, h) : InflictState(target, state, h);
    }
    // HitHeal refused the target while it was dead, so a revived one gets its HP here. Without an
    // HP effect the power is read as a percentage of the maximum: power 50 on 400 HP adds 199 to
    // what the cure left.
    if (cures && dead && target.Hp > 0) {
        const std::int64_t heal =
            skill.SkillAffectHp != 0 ? std::int64_t{a} - 1 : std::int64_t{a} * target.MaxHp() / 100 - 1;
        if (heal > 0) target.Heal(Clamp64(heal, 0, MaxHitDamage));
    }

    if (!took) {
        Battle.Cues().ShowMissText(target);
        // The evade sound belongs to the same skills that SkillHitChance treats as evadable.
        if (skill.SkillFailureMessage == 3 && AimsAtEnemies(skill))
            Battle.Cues().PlaySound(System().EvadeSound());
    }
    return took;
}

bool TBattleEffects::ApplyMedicine(TLcfgUnitItem& target, const TLcfItemItem& item) {
    if (item.ItemReviveOnly != 0 && target.Hp > 0) return false;
    // The use restrictions are tested only for actors and only while EquipByClass is 0. The
    // IsActor test is also what permits the cast below.
    if (Database().System.EquipByClass == 0 && target.IsActor()) {
        const auto& actor = static_cast<const TLcfgPlayerItem&>(target);
        if (!item.ActorMayUse(actor.Id) || !item.ClassMayUse(actor.ClassId() + 1)) return false;
    }
    const bool dead = target.Hp <= 0;
    bool took = false;
    // Kept uncapped because it serves twice: for a living target at once, and for a revived one
    // after the cures. Fixed 50 plus 20 percent of 300 gives 110.
    const std::int64_t hp = Portion(item.ItemHp, target.MaxHp(), item.ItemHpPercent);
    if (item.ItemHpPercent > 0 || item.ItemHp > 0)
        took |= HitHeal(target, Clamp64(hp, INT32_MIN, INT32_MAX), 100);
    if (item.ItemSpPercent > 0 || item.ItemSp > 0)
        took |= RaiseParam(
            target, ParamMaxSp, 100,
            Clamp64(Portion(item.ItemSp, target.MaxSp(), item.ItemSpPercent), INT32_MIN, INT32_MAX));
    for (std::size_t i = 0; i < item.ItemStates.size(); ++i)
        if (item.ItemStates[i] != 0) took |= CureState(target, static_cast<int>(i) + 1, 100);
    // Applies only if a cure brought the target back. The max turns an amount of 0 into no healing
    // instead of -1.
    if (dead && target.Hp > 0) target.Heal(Clamp64(std::max<std::int64_t>(0, hp - 1), 0, MaxHitDamage));
    return took;
}

} // namespace tavrel
