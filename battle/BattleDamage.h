// The damage bases of battle: attack damage (general and by an actor's attacking hand), skill power, the
// attribute rule both share, and the miss chances of attacks and evadable skills.
#pragma once

#include <functional>

namespace tavrel {

class TLcfSkillItem;
class TLcfgPlayerItem;
class TLcfgUnitItem;

// Damage and healing per hit, and SP changes.
constexpr int MaxHitDamage = 9999;
constexpr int MaxSpChange = 999;

// base adjusted by the target's rates for the attack's attributes: the largest rate of the weapon kind P and
// of the magic kind M; both present: (base x P div 100) x M div 100, or base x min(P, M) div 100 when one is
// negative. Ids the attack names that are no attribute are left out.
int AttributeAdjusted(int base, const std::function<bool(int)>& hasAttribute, const TLcfgUnitItem& target);

// Normal-attack damage before critical, charge and variance. formation is the battle's.
int AttackDamage(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target, int formation);
int ActorAttackDamage(const TLcfgPlayerItem& actor, const TLcfgUnitItem& target, int formation);

// The skill's power on the target, with the variance drawn. Also the menu's skill effects use it.
int SkillPower(const TLcfgUnitItem& user, const TLcfSkillItem& skill, const TLcfgUnitItem& target);

// The evasion factor (1 + 0.5 x (q - 1)) with q = the target's agility over the attacker's.
double EvasionFactor(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target);

// Miss chance of a normal attack in percent; 0 for a target that cannot act, 100 for one that avoids
// attacks.
double AttackMissChance(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target, int formation);

// Hit chance of a skill on the target: its success rate, or for an evadable skill aimed at enemies the
// rate after evasion.
int SkillHitChance(const TLcfgUnitItem& user, const TLcfSkillItem& skill, const TLcfgUnitItem& target);

// Critical chance in percent: 0 against a target that prevents criticals or of the attacker's own side.
int CriticalChanceAgainst(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target);

} // namespace tavrel
