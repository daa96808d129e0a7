// The battle scene's small rules, kept apart so they can be checked alone: when the gauges move, when the
// party command's escape works, and what a victory hands out.
#pragma once

#include <vector>

namespace tavrel {

class TLcfgMonster;
class TLcfgUnitItem;

// Gauges never move in the party command (state 0) or while escaping (4); in the wait mode only in state 1
// while no command, skill, item or target window is open.
bool GaugesMove(int inputState, bool waitMode, bool choiceWindowOpen);

// The escape entry of the party command works in the first turn (turn counter 0) of a battle that allows
// escaping and that the party starts with the initiative (its first strike, or formation 1 or 3).
bool PartyCommandEscapes(bool canEscape, int turnCount, bool firstStrike, int formation);

// Whether the battle events run again after a battler's action (trigger point 2): after every monster's
// action, and after an actor's only when it used a switch skill or a switch item.
bool EventsRunAfterAction(const TLcfgUnitItem& unit);

// A drop happens when R(100) <= chance, so a chance of 0 still drops once in 100 draws.
bool DropsItem(int chance);

struct TBattleRewards {
    int Exp = 0;
    int Gold = 0;
    std::vector<int> Items; // ids of dropped items that name an item record
};

// The present monsters' experience and gold (each kept to its maximum) and their drops, drawn now.
TBattleRewards SumRewards(const TLcfgMonster& monsters);

} // namespace tavrel
