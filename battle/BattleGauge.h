// How far a battler's time gauge moves in one step of the battle.
#pragma once

#include <cstdint>

namespace tavrel {

// 300000 div ((total x 100) div (agility + 1)), from the clamped effective agility of the battler and the
// sum of every present battler's. When the inner quotient is 0 (an agility above the sum, or a sum of 0)
// the gauge fills at once instead of dividing by zero.
int GaugeStep(std::int64_t totalAgility, int agility);

} // namespace tavrel
