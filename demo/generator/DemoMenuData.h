// What the demo adds for its main menu: the whole command list, a revival feather, a bell (a switch
// item whose common event shows it rang), a teleport scroll and a steel sword to compare in the
// equipment screen; the travel pack of a new game with the teleport targets, and the escape target of
// the dungeon.
#pragma once

#include "data/LD_Database.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace DemoMenuItem {
enum : int { Feather = 16, Bell, ReturnScroll, SteelSword };
}
inline constexpr int DemoBellSwitch = 18;
inline constexpr int DemoBellEvent = 3;

void FillDemoMenuTables(TDEZEVEROVED& root);
// The travel pack and the teleport targets, given once when a new game begins.
void AddTravelPack(TScriptBuilder& script);
// The escape target: the dungeon's entrance on the field while inside, none elsewhere.
void SetDungeonEscape(TScriptBuilder& script);
void ClearEscape(TScriptBuilder& script);

} // namespace tavrel
