/*
 * Resets the flat array of level curves and reads curves and battle command ids with range checks.
 */
#include "data/tables/ParamCurves.h"

#include <algorithm>

namespace tavrel {

void ResetCurves(TParamCurves& curves) {
    curves.fill(1);
    auto sp = curves.begin() + CurveMaxSp * CurveLevels;
    std::fill(sp, sp + CurveLevels, std::uint16_t{0});
}

int CurveValue(const TParamCurves& curves, int curve, int level) {
    if (curve < 0 || curve >= CurveCount || level < 1 || level > CurveLevels) return 0;
    // Level 10 of curve 2 (attack) is element 2 * 99 + 9 = 207.
    return curves[static_cast<std::size_t>(curve * CurveLevels + level - 1)];
}

std::int32_t BattleCommandAt(const TBattleCommandIds& commands, int index) {
    if (index < 0 || index >= UsedBattleCommands) return -1;
    return commands[static_cast<std::size_t>(index)];
}

} // namespace tavrel
