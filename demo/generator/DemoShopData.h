// What the demo adds for its shops: spring water that costs nothing (bought without gold, never sold),
// whetstones the armourer hands out by the 99, and the armourer, a buy-only shop of weapons and armour.
#pragma once

#include "data/LD_Database.h"
#include "demo/generator/DemoMapPlan.h"

namespace tavrel {

namespace DemoShopItem {
enum : int { SpringWater = 20, Whetstone };
}
constexpr int ArmourerX = 26, ArmourerY = 9;

void FillDemoShopTables(TDEZEVEROVED& root);
// The armourer in the town.
TDemoEventPlan ArmourerEvent();

} // namespace tavrel
