// Troops of the database (top-level table 15): members, where they may be met, battle event pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/tables/LD_BattleEventPage.h"

namespace tavrel {

class TLcfMonGroupMonsterItem : public TCatalogItem {
public:
    std::int32_t MemberMonster;
    std::int32_t MemberX;
    std::int32_t MemberY;
    std::uint8_t MemberHidden; // starts absent until an event brings it in

    TLcfMonGroupMonsterItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfMonGroupMonster : public TCatalogOf<TLcfMonGroupMonsterItem> {};

class TLcfMonGroupItem : public TCatalogItem {
public:
    std::string TroopName;
    TLcfMonGroupMonster TroopMembers;
    std::int32_t TroopAutoAlign; // non-zero: members are placed automatically
    std::int32_t TroopTerrainCount;
    std::vector<std::uint8_t> TroopTerrains; // non-zero per terrain id - 1: may be met there
    std::uint8_t TroopRandomAppearance;      // members after the first may randomly stay away
    TLcfBattleEventPage TroopEventPages;

    TLcfMonGroupItem() { Reset(); }
    explicit TLcfMonGroupItem(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;

    // Whether the troop may be met on a terrain; a terrain beyond the list counts as allowed.
    bool TroopOnTerrain(int terrain) const;
};

class TLcfMonGroup : public TCatalogOf<TLcfMonGroupItem> {
public:
    TLcfMonGroup() : TCatalogOf(LookupMessage::Troop) {}
};

} // namespace tavrel
