/*
 * Binds the battler-animation settings to chunks 2 to 14, leaving 10 and 11 without an entry; the
 * fields default to 0 except CbaPose (1) and CbaSpeed (3).
 */
#include "data/tables/LD_CbaData.h"

namespace tavrel {

const TChunkSchema& TLcfCBADataItem::Schema() const {
    using Self = TLcfCBADataItem;
    static const TChunkSchema schema{
        LCF_INT(2, CbaKind, 0),        LCF_INT(3, CbaWeaponAnimation, 0), LCF_INT(4, CbaMovement, 0),
        LCF_INT(5, CbaAfterImage, 0),  LCF_INT(6, CbaAttacks, 0),         LCF_INT(7, CbaRanged, 0),
        LCF_FLAG(8, CbaRangedFlag, 0), LCF_INT(9, CbaRangedAnimation, 0), LCF_INT(12, CbaRangedSpeed, 0),
        LCF_INT(13, CbaPose, 1),       LCF_INT(14, CbaSpeed, 3),
    };
    return schema;
}

} // namespace tavrel
