/*
 * Describes the one chunk a common event's state is saved in and makes sure that a record exists
 * for each id up to the count.
 */
#include "save/LGD_CommonEvent.h"

namespace tavrel {

const TChunkSchema& TLcfgCommonEventItem::Schema() const {
    using Self = TLcfgCommonEventItem;
    static const TChunkSchema schema{
        LCF_RECORD(1, Parallel),
    };
    return schema;
}

void TLcfgCommonEvent::Complete(int count) {
    for (int id = 1; id <= count; ++id)
        FindOrCreate(id);
}

TLcfgCommonEvent& CommonEventStates() {
    static TLcfgCommonEvent states;
    return states;
}

} // namespace tavrel
