// Parameter curves and battle-command lists shared by actors and classes.
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

inline constexpr int CurveCount = 6;
inline constexpr int CurveLevels = 99;

// Curves in order: maximum HP, maximum SP, attack, defence, spirit, agility.
enum TParamCurve : int { CurveMaxHp, CurveMaxSp, CurveAttack, CurveDefence, CurveSpirit, CurveAgility };

// Six curves of 99 levels, curve-major: level L of curve c is element c * 99 + L - 1.
using TParamCurves = std::array<std::uint16_t, CurveCount * CurveLevels>;

// Every curve at 1, except maximum SP at 0.
void ResetCurves(TParamCurves& curves);

// 0 for a curve outside 0 to 5 or a level outside 1 to 99.
int CurveValue(const TParamCurves& curves, int curve, int level);

// Seven stored command ids of which only the first six are used; -1 means none.
using TBattleCommandIds = std::array<std::int32_t, 7>;
inline constexpr int UsedBattleCommands = 6;

// -1 for an index outside 0 to 5.
std::int32_t BattleCommandAt(const TBattleCommandIds& commands, int index);

} // namespace tavrel
