/*
 * Ties the chunk ids of map events to the members that hold their values, with one schema for each
 * of three nested records. An event holds a table of pages, and a page holds its conditions, move
 * route and script. Each schema is a function static, built on the first call and then shared by
 * all instances.
 */
#include "data/map/LcfEvent.h"

namespace tavrel {

const TChunkSchema& TLcfEventCondition::Schema() const {
    using Self = TLcfEventCondition;
    static const TChunkSchema schema{
        LCF_FIXED(1, ConditionFlags),     LCF_INT(2, ConditionSwitchA, 1), LCF_INT(3, ConditionSwitchB, 1),
        LCF_INT(4, ConditionVariable, 1), LCF_INT(5, ConditionValue, 0),   LCF_INT(6, ConditionItem, 1),
        LCF_INT(7, ConditionActor, 0),    LCF_INT(8, ConditionTimer1, 0),  LCF_INT(9, ConditionTimer2, 0),
        LCF_INT(10, ConditionCompare, 1),
    };
    return schema;
}

const TChunkSchema& TLcfEventPageItem::Schema() const {
    using Self = TLcfEventPageItem;
    // ScriptLength is listed before Script and named again in its entry; the base class refreshes
    // it from the script's bytes before writing.
    static const TChunkSchema schema{
        LCF_RECORD(2, PageCondition),     LCF_STRING(21, PageGraphic, true),
        LCF_INT(22, PageGraphicIndex, 0), LCF_FIXED(23, PageDirection, LcfFill(2)),
        LCF_INT(24, PagePattern, 1),      LCF_FIXED(25, PageTransparent),
        LCF_FIXED(31, PageMoveType),      LCF_INT(32, PageMoveFrequency, 3),
        LCF_FIXED(33, PageTrigger),       LCF_FIXED(34, PageLayer),
        LCF_FIXED(35, PageNoOverlap),     LCF_FIXED(36, PageAnimationType),
        LCF_INT(37, PageMoveSpeed, 3),    LCF_RECORD(41, PageMoveRoute),
        LCF_INT(51, ScriptLength, 0),     LCF_SCRIPT(52, Script, ScriptLength),
    };
    return schema;
}

const TChunkSchema& TLcfEventItem::Schema() const {
    using Self = TLcfEventItem;
    // The <1> gives a reset event its single default page.
    static const TChunkSchema schema{
        LCF_STRING(1, EventName, true),
        LCF_INT(2, EventX, 0),
        LCF_INT(3, EventY, 0),
        LCF_TABLE(5, EventPages, lcf::Records<1>),
    };
    return schema;
}

} // namespace tavrel
