// Terrain of the database (top-level table 16): step damage, encounters, vehicles, battle
// backgrounds and the automatic battle placement grid.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LcfMusic.h"
#include "data/LookupMessages.h"

namespace tavrel {

// One terrain record. The numeric fields have no initialisers and rely on the Reset call in the
// constructor, which works from the schema, so a new field needs a schema entry as well.
class TLcfGroundItem : public TCatalogItem {
public:
    std::string TerrainName;
    std::int32_t TerrainDamage;
    std::int32_t EncounterRate;
    std::string TerrainBackdrop;
    std::uint8_t Vehicle1Pass;
    std::uint8_t Vehicle2Pass;
    std::uint8_t Vehicle3Pass;
    std::uint8_t Vehicle3Land;
    // Stored as a chunk of fixed size, unlike the flags around it and the integers.
    std::uint8_t BushDepth;
    TLcfSound FootstepSound;
    std::uint8_t FootstepOnDamageOnly;
    std::int32_t BackgroundKind;
    std::string Layer1Graphic;
    std::uint8_t Layer1ScrollH;
    std::uint8_t Layer1ScrollV;
    std::int32_t Layer1SpeedH;
    std::int32_t Layer1SpeedV;
    // Only layer 2 has a switch of its own; layer 1 has just its graphic, scroll flags and speeds.
    std::uint8_t Layer2Enabled;
    std::string Layer2Graphic;
    std::uint8_t Layer2ScrollH;
    std::uint8_t Layer2ScrollV;
    std::int32_t Layer2SpeedH;
    std::int32_t Layer2SpeedV;
    std::int32_t SpecialBattleFlags;
    std::int32_t SpecialBattleChance1;
    std::int32_t SpecialBattleChance2;
    std::int32_t SpecialBattleChance3;
    std::int32_t SpecialBattleChance4;
    std::int32_t TerrainOption1;
    // The grid starts as base 120, depth 392 and width 16000.
    std::int32_t TerrainGridBase;
    std::int32_t TerrainGridDepth;
    std::int32_t TerrainGridWidth;

    // A virtual call made here resolves to this class, so Reset already finds the terrain schema.
    TLcfGroundItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfGround : public TCatalogOf<TLcfGroundItem> {
public:
    TLcfGround() : TCatalogOf(LookupMessage::Terrain) {}
};

} // namespace tavrel
