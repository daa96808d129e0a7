// The effect primitives of battle actions (damage, healing, parameters, absorption, states, attribute
// shifts), each tried with a chance in percent; the skill and medicine effects on one target built from
// them; and the per-turn state processing. They run in battle and, on a default context, from the menu.
#pragma once

namespace tavrel {

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgUnitItem;
struct TBattleContext;

// Popup timer of a hit's number.
constexpr int HitPopupTimer = 128;
// Death collapse and escape fade of a monster, in frames.
constexpr int MonsterFadeFrames = 36;
constexpr int MonsterBlinkFrames = 20;

class TBattleEffects {
public:
    explicit TBattleEffects(TBattleContext& battle) : Battle(battle) {}

    // ---- primitives; each returns whether something changed. Success of a chance: R(100) < chance.
    // recoverFactor: a living target recovers from damage-curable states when R(10) < it.
    bool HitDamage(TLcfgUnitItem& target, int amount, int popup, int recoverFactor, int chance);
    bool HitHeal(TLcfgUnitItem& target, int amount, int chance);
    // param: ParamMaxSp for SP, ParamAttack .. ParamAgility for the battle modifiers.
    bool LowerParam(TLcfgUnitItem& target, int param, int chance, int amount);
    bool RaiseParam(TLcfgUnitItem& target, int param, int chance, int amount);
    bool AbsorbHp(TLcfgUnitItem& user, TLcfgUnitItem& target, int chance, int amount);
    bool AbsorbSp(TLcfgUnitItem& user, TLcfgUnitItem& target, int chance, int amount);
    bool InflictState(TLcfgUnitItem& target, int state, int chance);
    bool CureState(TLcfgUnitItem& target, int state, int chance);
    bool LowerResistance(TLcfgUnitItem& target, int attrib, int chance);
    bool RaiseResistance(TLcfgUnitItem& target, int attrib, int chance);

    // One turn of every held state: recovery, then the HP and SP changes.
    void ProcessStateTurn(TLcfgUnitItem& unit);
    // Held states that a hit may cure.
    void RecoverOnDamage(TLcfgUnitItem& unit);

    // The skill's effect on one target; false (and the miss text) when nothing took.
    bool ApplySkill(TLcfgUnitItem& user, TLcfgUnitItem& target, const TLcfSkillItem& skill);
    // A medicine on one party member; false when nothing took.
    bool ApplyMedicine(TLcfgUnitItem& target, const TLcfItemItem& item);

    // What the death of a unit shows (a monster's sound and collapse).
    void HandleDeath(TLcfgUnitItem& unit);

    TBattleContext& Battle;

private:
    // Damage of a hit on a defending target: halved, quartered with a strong guard.
    static int Guarded(const TLcfgUnitItem& target, int amount);
    void DamageCues(TLcfgUnitItem& target, int amount);
};

} // namespace tavrel
