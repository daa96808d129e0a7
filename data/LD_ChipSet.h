// Tile sets of the database (top-level table 20): graphic, terrain and passage flags per tile slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

inline constexpr int LowerTileSlots = 162;
inline constexpr int UpperTileSlots = 144;

// Passage flag bits; the low four bits are the directions in which the tile may be passed.
enum TPassageFlag : std::uint8_t {
    PassageDown = 0x01,
    PassageLeft = 0x02,
    PassageRight = 0x04,
    PassageUp = 0x08,
    PassageAbove = 0x10,
    PassageWallEdge = 0x20,
};

// Slot of a tile id in the lower-layer tables (162 slots) or, from 10000, the upper-layer table.
int TileSlot(std::int32_t tileId);

class TLcfChipSetItem : public TCatalogItem {
public:
    std::string ChipSetName;
    std::string ChipSetGraphic;
    std::array<std::uint16_t, LowerTileSlots> TerrainTable;
    std::array<std::uint8_t, LowerTileSlots> LowerPassage;
    std::array<std::uint8_t, UpperTileSlots> UpperPassage;
    std::int32_t AnimationType;
    std::int32_t AnimationSpeed;

    TLcfChipSetItem() { Reset(); }
    const TChunkSchema& Schema() const override;

    // 0 for a tile whose slot is outside its table.
    int TerrainOfTile(std::int32_t tileId) const;
    int LowerPassageOfTile(std::int32_t tileId) const;
    int UpperPassageOfTile(std::int32_t tileId) const;
};

class TLcfChipSet : public TCatalogOf<TLcfChipSetItem> {
public:
    TLcfChipSet() : TCatalogOf(LookupMessage::ChipSet) {}
};

} // namespace tavrel
