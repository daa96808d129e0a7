/*
 * Lays out the chunks of a troop and its members, and tells whether the troop may be met on a
 * terrain. Event pages start with one record, while the member table is given no starting records.
 */
#include "data/tables/LD_MonGroup.h"

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfMonGroupMonsterItem::Schema() const {
    using Self = TLcfMonGroupMonsterItem;
    static const TChunkSchema schema{
        LCF_INT(1, MemberMonster, 1),
        LCF_INT(2, MemberX, 0),
        LCF_INT(3, MemberY, 0),
        LCF_FLAG(4, MemberHidden, 0),
    };
    return schema;
}

const TChunkSchema& TLcfMonGroupItem::Schema() const {
    using Self = TLcfMonGroupItem;
    static const TChunkSchema schema{
        LCF_STRING(1, TroopName, true),
        LCF_TABLE(2, TroopMembers),
        LCF_INT(3, TroopAutoAlign, 0),
        LCF_INT(4, TroopTerrainCount, 0),
        LCF_SIZED(5, TroopTerrains, TroopTerrainCount),
        LCF_FLAG(6, TroopRandomAppearance, 0),
        LCF_TABLE(11, TroopEventPages, lcf::Records<1>),
    };
    return schema;
}

// The fallback is 1, so with the list {0} terrain 1 is refused and terrain 2 allowed.
bool TLcfMonGroupItem::TroopOnTerrain(int terrain) const {
    return ListEntry(TroopTerrainCount, TroopTerrains, terrain, 1) != 0;
}

} // namespace tavrel
