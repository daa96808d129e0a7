/*
 * Maps tile ids to slots of the terrain and passage tables and holds the chunk layout of those
 * tables. The lookups go through TileSlot first and then check the slot against the size of their
 * own table.
 */
#include "data/LD_ChipSet.h"

#include <algorithm>

namespace tavrel {

// The slot does not tell the layer: 3100 gives (3100 - 3000) / 50 + 3 = 5, and 10005 gives 5 too,
// so the caller must pick the lookup that fits the tile's layer. Ids from 5000 have one slot each,
// 5000 being slot 18 and 5143 the last lower slot, 161.
int TileSlot(std::int32_t tileId) {
    if (tileId < 3000) return tileId / 1000;
    if (tileId < 4000) return (tileId - 3000) / 50 + 3;
    if (tileId < 5000) return (tileId - 4000) / 50 + 6;
    if (tileId < 10000) return tileId - 4982;
    return std::clamp(tileId - 10000, 0, UpperTileSlots - 1);
}

const TChunkSchema& TLcfChipSetItem::Schema() const {
    using Self = TLcfChipSetItem;
    static const TChunkSchema schema{
        LCF_STRING(1, ChipSetName, true),
        LCF_STRING(2, ChipSetGraphic, true),
        LCF_FIXED(3, TerrainTable, LcfFill(1)),
        LCF_FIXED(4, LowerPassage, LcfFill(15)),
        LCF_FIXED(5, UpperPassage, LcfFill(15, {31})),
        LCF_INT(11, AnimationType, 0),
        LCF_INT(12, AnimationSpeed, 0),
    };
    return schema;
}

int TLcfChipSetItem::TerrainOfTile(std::int32_t tileId) const {
    int slot = TileSlot(tileId);
    return slot >= 0 && slot < LowerTileSlots ? TerrainTable[static_cast<std::size_t>(slot)] : 0;
}

int TLcfChipSetItem::LowerPassageOfTile(std::int32_t tileId) const {
    int slot = TileSlot(tileId);
    return slot >= 0 && slot < LowerTileSlots ? LowerPassage[static_cast<std::size_t>(slot)] : 0;
}

int TLcfChipSetItem::UpperPassageOfTile(std::int32_t tileId) const {
    int slot = TileSlot(tileId);
    return slot >= 0 && slot < UpperTileSlots ? UpperPassage[static_cast<std::size_t>(slot)] : 0;
}

} // namespace tavrel
