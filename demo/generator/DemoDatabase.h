// The demo's database: every table filled, written as one database file.
#pragma once

#include "data/LD_Database.h"

#include <cstdint>
#include <vector>

namespace tavrel {

// Actors, classes, skills, items, states, monsters, troops, animations and battle settings.
void FillDemoBattleTables(TDEZEVEROVED& root);
// System, vocabulary, tile sets, terrain, attributes, switch and variable names, common events.
void FillDemoSystemTables(TDEZEVEROVED& root);

// The database file.
std::vector<std::uint8_t> WriteDemoDatabase();

} // namespace tavrel
