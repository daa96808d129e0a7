/*
 * Gives switch and variable records their schemas, each with a single chunk, id 1, that holds the
 * name.
 */
#include "data/LD_Switch.h"

namespace tavrel {

const TChunkSchema& TLcfSwitchItem::Schema() const {
    using Self = TLcfSwitchItem;
    static const TChunkSchema schema{LCF_STRING(1, SwitchName, true)};
    return schema;
}

const TChunkSchema& TLcfVariableItem::Schema() const {
    using Self = TLcfVariableItem;
    static const TChunkSchema schema{LCF_STRING(1, VariableName, true)};
    return schema;
}

} // namespace tavrel
