#include "battle/BattleGauge.h"

#include <algorithm>

#include "party/LGD_Unit.h"

namespace tavrel {

int GaugeStep(std::int64_t totalAgility, int agility) {
    const std::int64_t inner = std::max<std::int64_t>(0, totalAgility) * 100 / (std::int64_t{agility} + 1);
    if (inner <= 0) return MaxGauge;
    return static_cast<int>(std::min<std::int64_t>(MaxGauge, MaxGauge / inner));
}

} // namespace tavrel
