// The choice an actor makes by itself (auto battle, and an actor forced to attack at random): skills rated
// by what they would do to each target against the value of a normal attack.
#pragma once

namespace tavrel {

class TLcfSkillItem;
class TLcfgPlayerItem;
class TLcfgUnitItem;
struct TBattleContext;

// Value of the skill used by the actor on the target (allies: the share of missing HP it heals, or a revival;
// enemies: the share of HP it takes, a kill and the first living monster counting more), less the SP it
// costs.
double SkillValue(const TLcfgPlayerItem& actor, const TLcfSkillItem& skill, const TLcfgUnitItem& target,
                  const TBattleContext& battle);
// Value of a normal attack of the actor on a monster, without the random part.
double AttackValue(const TLcfgPlayerItem& actor, const TLcfgUnitItem& monster, const TBattleContext& battle);

// Fills the actor's action.
void ChooseActorAction(TLcfgPlayerItem& actor, const TBattleContext& battle);

// The choice on the running battle's monsters (the process-wide table and its formation), for the actor's
// own ChooseAction.
void ChooseActorActionInBattle(TLcfgUnitItem& actor);

} // namespace tavrel
