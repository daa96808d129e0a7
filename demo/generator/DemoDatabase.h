// The demo's database: every table filled, written as one database file.
#pragma once

#include "data/LD_Database.h"
#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Job.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "data/tables/LD_Player.h"
#include "data/tables/LD_Skill.h"
#include "data/tables/LD_Status.h"

#include <cstdint>
#include <vector>

namespace tavrel {

// The tables of actors, battles and their kin, held here until the database root carries them.
struct TDemoBattleTables {
    TLcfPlayer Actors;
    TLcfSkill Skills;
    TLcfItem Items;
    TLcfMonster Monsters;
    TLcfMonGroup Troops;
    TLcfStatus States;
    TLcfAnimation Animations;
    TLcfBattle Battle;
    TLcfJob Classes;
};

void FillDemoBattleTables(TDemoBattleTables& tables);
void FillDemoSystemTables(TDEZEVEROVED& root);

// The database file: the root's chunks and the battle tables' chunks, in ascending id order.
std::vector<std::uint8_t> WriteDemoDatabase();

} // namespace tavrel
