/*
 * Binds the chunk ids of a terrain record to its fields and gives the default of most of them.
 */
#include "data/LD_Ground.h"

namespace tavrel {

const TChunkSchema& TLcfGroundItem::Schema() const {
    using Self = TLcfGroundItem;
    // Ids need not be contiguous: 8 and 10, for example, have no entry here. Vehicle 3 differs
    // from the other two in that it may pass by default and has a landing flag, also 1 by default.
    // FootstepSound names no default in this list, since TLcfSound has a schema with its own. The
    // four special battle chances start at 15, 10, 10 and 5, while SpecialBattleFlags starts at 0.
    static const TChunkSchema schema{
        LCF_STRING(1, TerrainName, true),
        LCF_INT(2, TerrainDamage, 0),
        LCF_INT(3, EncounterRate, 100),
        LCF_STRING(4, TerrainBackdrop, true),
        LCF_FLAG(5, Vehicle1Pass, 0),
        LCF_FLAG(6, Vehicle2Pass, 0),
        LCF_FLAG(7, Vehicle3Pass, 1),
        LCF_FLAG(9, Vehicle3Land, 1),
        LCF_FIXED(11, BushDepth),
        LCF_RECORD(15, FootstepSound),
        LCF_FLAG(16, FootstepOnDamageOnly, 0),
        LCF_INT(17, BackgroundKind, 0),
        LCF_STRING(21, Layer1Graphic, true),
        LCF_FLAG(22, Layer1ScrollH, 0),
        LCF_FLAG(23, Layer1ScrollV, 0),
        LCF_INT(24, Layer1SpeedH, 0),
        LCF_INT(25, Layer1SpeedV, 0),
        LCF_FLAG(30, Layer2Enabled, 0),
        LCF_STRING(31, Layer2Graphic, true),
        LCF_FLAG(32, Layer2ScrollH, 0),
        LCF_FLAG(33, Layer2ScrollV, 0),
        LCF_INT(34, Layer2SpeedH, 0),
        LCF_INT(35, Layer2SpeedV, 0),
        LCF_INT(40, SpecialBattleFlags, 0),
        LCF_INT(41, SpecialBattleChance1, 15),
        LCF_INT(42, SpecialBattleChance2, 10),
        LCF_INT(43, SpecialBattleChance3, 10),
        LCF_INT(44, SpecialBattleChance4, 5),
        LCF_INT(45, TerrainOption1, 0),
        LCF_INT(46, TerrainGridBase, 120),
        LCF_INT(47, TerrainGridDepth, 392),
        LCF_INT(48, TerrainGridWidth, 16000),
    };
    return schema;
}

} // namespace tavrel
