/*
 * Computes the numbers behind attacks and skills: damage bases, hit and miss percentages and the
 * critical chance. Attack damage starts from attack and defence with the attacker's row bonus,
 * passes through the attribute rates and may end with a reduction for the target's row. Skill
 * power shares the attribute step but ignores rows and adds a random spread. Neither unit is
 * changed, and only SkillPower draws a random number. Integer products are formed in 64 bits and
 * clamped back to int, so large values from data do not overflow.
 */
#include "battle/BattleDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "battle/BattleContext.h"
#include "data/LD_Database.h"
#include "party/LGD_Player.h"
#include "party/LGD_Unit.h"
#include "platform/Random.h"

namespace tavrel {

namespace {

constexpr int RowBonus = 125;
constexpr int RowReduction = 75;
constexpr double RowEvasion = 25;
constexpr double RaisedEvasion = 25;

int ClampInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

bool BackRow(const TLcfgUnitItem& unit) {
    // A monster counts as front row whatever its Row holds.
    return unit.IsActor() && unit.Row != 0;
}

// The formation favours the unit's row: the front row normally, the back row when attacked from behind,
// every row when surrounded.
bool RowFavoured(const TLcfgUnitItem& unit, int formation) {
    if (formation == FormationNormal || formation == FormationFirstStrike) return !BackRow(unit);
    if (formation == FormationBackAttack) return BackRow(unit);
    // A pincer ends up false here and in RowSheltered, so it brings neither the bonus nor the
    // reduction.
    return formation == FormationSurround;
}

// The row the formation exposes less: the back row normally, the front row from behind, every row
// surrounded.
bool RowSheltered(const TLcfgUnitItem& unit, int formation) {
    if (formation == FormationNormal || formation == FormationFirstStrike) return BackRow(unit);
    if (formation == FormationBackAttack) return !BackRow(unit);
    return formation == FormationSurround;
}

int AttackBase(int attack, const TLcfgUnitItem& attacker, const TLcfgUnitItem& target, int formation) {
    // Attack 100 against defence 40 gives 50 - 10 = 40, which a favoured actor raises to 50. The
    // floor of 0 keeps a high defence from producing negative damage.
    std::int64_t b = std::max(0, attack / 2 - target.EffectiveDefence() / 4);
    if (attacker.IsActor() && RowFavoured(attacker, formation)) b = b * RowBonus / 100;
    return ClampInt(b);
}

int WithTargetRow(int damage, const TLcfgUnitItem& target, int formation) {
    if (!RowSheltered(target, formation)) return damage;
    return ClampInt(std::int64_t{damage} * RowReduction / 100);
}

} // namespace

int AttributeAdjusted(int base, const std::function<bool(int)>& hasAttribute, const TLcfgUnitItem& target) {
    std::optional<int> weapon, magic;
    for (const TLcfAttribItem& attrib : Database().Attributes) {
        if (!hasAttribute(attrib.Id)) continue;
        const int rate = attrib.AttribRate(target.EffectiveAttributeRank(attrib.Id));
        // A kind stays empty until an attribute of it is found, which keeps a rate of 0 or below
        // distinct from no rate at all.
        std::optional<int>& kind = attrib.AttribKind == 0 ? weapon : magic;
        kind = kind ? std::max(*kind, rate) : rate;
    }
    const std::int64_t b = base;
    if (weapon && magic) {
        // Each division truncates before the next step: base 55 with rates 150 and 50 gives 82,
        // then 41. If a rate is negative only the smaller one counts, so two negative rates cannot
        // multiply into a positive result; base 50 with 150 and -50 gives -25.
        if (*weapon >= 0 && *magic >= 0) return ClampInt(b * *weapon / 100 * *magic / 100);
        return ClampInt(b * std::min(*weapon, *magic) / 100);
    }
    if (weapon) return ClampInt(b * *weapon / 100);
    if (magic) return ClampInt(b * *magic / 100);
    return base;
}

int AttackDamage(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target, int formation) {
    int b = AttackBase(attacker.EffectiveAttack(), attacker, target, formation);
    b = AttributeAdjusted(
        b, [&](int attrib) { return attacker.AttackHasAttribute(attrib); }, target);
    return target.IsActor() ? WithTargetRow(b, target, formation) : b;
}

int ActorAttackDamage(const TLcfgPlayerItem& actor, const TLcfgUnitItem& target, int formation) {
    int b = AttackBase(actor.HandAttack(), actor, target, formation);
    // Only the weapon of the attacking hand supplies attributes. With no weapon no attribute
    // matches, and the base comes back unchanged.
    const TLcfItemItem* weapon = actor.HandWeapon();
    b = AttributeAdjusted(
        b, [&](int attrib) { return weapon != nullptr && weapon->HasAttrib(attrib); }, target);
    // Unlike in AttackDamage, monsters get the row reduction too: as front row they are sheltered
    // in a back attack or a surround.
    return WithTargetRow(b, target, formation);
}

int SkillPower(const TLcfgUnitItem& user, const TLcfSkillItem& skill, const TLcfgUnitItem& target) {
    std::int64_t p = std::int64_t{skill.SkillBaseEffect} +
                     std::int64_t{user.EffectiveAttack()} * skill.SkillPhysicalRate / 20 +
                     std::int64_t{user.EffectiveSpirit()} * skill.SkillMagicalRate / 40;
    // Only scopes 0 and 1 subtract the target's defence and spirit. With a physical rate of 10,
    // attack 100 adds 50 and defence 40 takes away 10.
    if (skill.SkillScope <= 1 && skill.SkillIgnoreDefence == 0)
        p -= std::int64_t{target.EffectiveDefence()} * skill.SkillPhysicalRate / 40 +
             std::int64_t{target.EffectiveSpirit()} * skill.SkillMagicalRate / 80;
    int power = ClampInt(std::max<std::int64_t>(p, 0));
    power = AttributeAdjusted(
        power, [&](int attrib) { return skill.HasAttrib(attrib); }, target);
    if (power > 0 && skill.SkillVariance > 0) {
        // Powers and variances from data of any size: the spread is drawn within the int range.
        const std::int64_t w =
            std::clamp<std::int64_t>(std::int64_t{power} * skill.SkillVariance / 10, 1, INT32_MAX - 1);
        // Power 100 with variance 4 gives w = 40, so the result lies between 80 and 120. The cap
        // on w leaves room for the + 1 within int.
        power = ClampInt(std::int64_t{power} + Random().R(static_cast<int>(w + 1)) - w / 2);
    }
    return power;
}

double EvasionFactor(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) {
    const int attackerAgility = attacker.HandAgility();
    // The divisor is at least 1, so an agility of 0 cannot divide by zero. Equal agility gives a
    // factor of 1, and a target twice as fast gives 1.5.
    const double q = static_cast<double>(target.EffectiveAgility()) / std::max(1, attackerAgility);
    return 1 + 0.5 * (q - 1);
}

double AttackMissChance(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target, int formation) {
    if (target.AvoidsAttacks()) return 100;
    // MinHitRate scales the hit rate as a percentage: 80 with 50 leaves 40, a miss chance of 60.
    double m = 100 - std::int64_t{attacker.HitRate()} * attacker.MinHitRate() / 100;
    if (!attacker.IgnoresEvasion()) {
        m *= EvasionFactor(attacker, target);
        if (target.RaisesEvasion()) m += RaisedEvasion;
        if ((attacker.IsActor() || target.IsActor()) && formation != FormationPincer &&
            RowSheltered(target, formation))
            m += RowEvasion;
    }
    // Comes after the evasion bonuses so that it cancels them all.
    if (!target.CanAct()) m = 0;
    return m;
}

int SkillHitChance(const TLcfgUnitItem& user, const TLcfSkillItem& skill, const TLcfgUnitItem& target) {
    const int h = skill.SkillSuccessRate;
    if (skill.SkillFailureMessage != 3 || skill.SkillScope > 1) return h;
    double m = 100 - std::int64_t{h} * user.MinHitRate() / 100;
    if (!user.IgnoresEvasion()) {
        m *= EvasionFactor(user, target);
        if (target.RaisesEvasion()) m += RaisedEvasion;
    }
    if (!target.CanAct()) m = 0;
    // The fraction of the miss chance is dropped: 12.5 becomes 12, a hit chance of 88. A miss
    // chance above 100 gives a negative result, which fails any percent draw.
    return ClampInt(100 - static_cast<std::int64_t>(std::trunc(m)));
}

int CriticalChanceAgainst(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) {
    if (target.PreventsCriticals() || attacker.IsSameSide(target)) return 0;
    return attacker.CriticalChance();
}

} // namespace tavrel
