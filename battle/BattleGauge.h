// How far a battler's time gauge moves in one step of the battle, and one step of every gauge with the
// actors it fills and the monster it lets act.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

// 300000 div ((total x 100) div (agility + 1)), from the clamped effective agility of the battler and the
// sum of every present battler's. When the inner quotient is 0 (an agility above the sum, or a sum of 0)
// the gauge fills at once instead of dividing by zero.
int GaugeStep(std::int64_t totalAgility, int agility);

struct TBattleContext;

// The sum of the effective agility of every present party member and present monster (alive or not).
std::int64_t TotalAgility(const TBattleContext& battle);

struct TGaugeTick {
    // Party indices whose gauges became full in this step.
    std::vector<int> FilledActors;
    // The monster whose gauge overflowed and that may act now (at most one per step), -1 for none.
    int ActingMonster = -1;
};

// One step of every gauge. Actors that can act and are not acting (actorActing[i] false) fill; monsters fill
// unless acting; the first monster found above full while monsters may act is taken (its gauge to 0).
TGaugeTick AdvanceGauges(TBattleContext& battle, const std::vector<bool>& actorActing);

} // namespace tavrel
