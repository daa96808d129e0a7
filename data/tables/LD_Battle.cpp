/*
 * Binds the battle settings record and the rows of its command table to chunk numbers and default
 * values. Both schemas are static, so they are built once and shared by all objects of their type.
 */
#include "data/tables/LD_Battle.h"

namespace tavrel {

const TChunkSchema& TLcfBattleCMDItem::Schema() const {
    using Self = TLcfBattleCMDItem;
    static const TChunkSchema schema{
        LCF_STRING(1, CommandName, false),
        LCF_INT(2, CommandKind, 0),
    };
    return schema;
}

const TChunkSchema& TLcfBattle::Schema() const {
    using Self = TLcfBattle;
    // Chunks 4 and 15 name the same field, so their defaults must stay equal. BattleCommands
    // starts with one record.
    static const TChunkSchema schema{
        LCF_INT(2, AutoPlacement, 0),
        LCF_INT(4, ContinueAfterDefeat, 0),
        LCF_INT(6, BattleOption1, 0),
        LCF_INT(7, BattleLayout, 0),
        LCF_FLAG(9, BattleOption2, 1),
        LCF_TABLE(10, BattleCommands, lcf::Records<1>),
        LCF_INT(15, ContinueAfterDefeat, 0),
        LCF_INT(16, DefeatCommonEvent, 1),
        LCF_INT(20, BattleWindowSmall, 0),
        LCF_FLAG(24, BattleWindowTransparent, 0),
        LCF_FLAG(25, DefeatTeleport, 0),
        LCF_INT(26, DefeatMap, 1),
        LCF_INT(27, DefeatX, 0),
        LCF_INT(28, DefeatY, 0),
        LCF_INT(29, DefeatDirection, 0),
    };
    return schema;
}

} // namespace tavrel
