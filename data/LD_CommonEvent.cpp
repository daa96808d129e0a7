/*
 * Binds a common event's chunk ids to its name, trigger, switch condition and script; the script
 * entry refers to ScriptLength, which chunk 21 holds.
 */
#include "data/LD_CommonEvent.h"

namespace tavrel {

const TChunkSchema& TLcfCommonEventItem::Schema() const {
    using Self = TLcfCommonEventItem;
    static const TChunkSchema schema{
        LCF_STRING(1, CommonEventName, true),  LCF_FIXED(11, CommonEventTrigger, LcfFill(5)),
        LCF_FLAG(12, CommonEventUseSwitch, 0), LCF_INT(13, CommonEventSwitch, 1),
        LCF_INT(21, ScriptLength, 0),          LCF_SCRIPT(22, Script, ScriptLength),
    };
    return schema;
}

} // namespace tavrel
