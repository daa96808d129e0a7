/*
 * Binds the chunk ids of an attribute record to its fields and defaults, and picks one of the five
 * rate fields by rank.
 */
#include "data/LD_Attrib.h"

namespace tavrel {

const TChunkSchema& TLcfAttribItem::Schema() const {
    using Self = TLcfAttribItem;
    static const TChunkSchema schema{
        LCF_STRING(1, AttribName, true), LCF_FIXED(2, AttribKind),      LCF_INT(11, AttribRateA, 300),
        LCF_INT(12, AttribRateB, 200),   LCF_INT(13, AttribRateC, 100), LCF_INT(14, AttribRateD, 50),
        LCF_INT(15, AttribRateE, 0),
    };
    return schema;
}

// With the schema defaults, rank 0 gives 300 and rank 4 gives 0, so a result of 0 does not tell
// rank E from an unknown rank.
std::int32_t TLcfAttribItem::AttribRate(int rank) const {
    switch (rank) {
    case 0:
        return AttribRateA;
    case 1:
        return AttribRateB;
    case 2:
        return AttribRateC;
    case 3:
        return AttribRateD;
    case 4:
        return AttribRateE;
    default:
        return 0;
    }
}

} // namespace tavrel
