// The demo's conversations: the herbalist who talks over several pages and remembers the answer to her
// question, the child's guessing game, the elder's door with a number lock and the house behind it.
#pragma once

#include "demo/generator/DemoMapPlan.h"

#include <vector>

namespace tavrel {

// Where the herbalist stands in the town and where the elder's door is.
constexpr int HerbalistX = 12, HerbalistY = 10;
constexpr int ElderDoorX = 14, ElderDoorY = 4;
// The door inside the elder's house, in the middle of its bottom wall.
constexpr int ElderHouseDoorX = 9, ElderHouseDoorY = 12;
// The code of the elder's lock.
constexpr int DoorCode = 472;

TDemoEventPlan HerbalistEvent();
std::vector<TLcfEventScriptLine> ChildScript();
TDemoEventPlan ElderDoorEvent();
// What the elder adds at the end of his talk: the lock's code, told through a variable.
std::vector<TLcfEventScriptLine> ElderCodeLines();
TDemoMapPlan ElderHouse();

} // namespace tavrel
