// Battle settings of the database (top-level record 29) and the battle command table.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

enum TBattleCommandKind : std::int32_t {
    CommandAttack = 0,
    CommandSkills = 1,
    CommandSkillSubset = 2,
    CommandDefend = 3,
    CommandItem = 4,
    CommandEscape = 5,
    CommandSpecial = 6,
};

class TLcfBattleCMDItem : public TCatalogItem {
public:
    std::string CommandName;  // label in the battle command window
    std::int32_t CommandKind; // TBattleCommandKind

    TLcfBattleCMDItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfBattleCMD : public TCatalogOf<TLcfBattleCMDItem> {
public:
    TLcfBattleCMD() : TCatalogOf(LookupMessage::BattleCommand) {}
};

class TLcfBattle : public TCatalogBaseItem {
public:
    std::int32_t AutoPlacement;
    // Stored twice, as chunks 4 and 15; the one read last wins.
    std::int32_t ContinueAfterDefeat;
    std::int32_t BattleOption1;
    std::int32_t BattleLayout;
    std::uint8_t BattleOption2;
    TLcfBattleCMD BattleCommands;
    std::int32_t DefeatCommonEvent;
    std::int32_t BattleWindowSmall;
    std::uint8_t BattleWindowTransparent;
    std::uint8_t DefeatTeleport;
    std::int32_t DefeatMap;
    std::int32_t DefeatX;
    std::int32_t DefeatY;
    std::int32_t DefeatDirection;

    TLcfBattle() { Reset(); }
    const TChunkSchema& Schema() const override;
};

} // namespace tavrel
