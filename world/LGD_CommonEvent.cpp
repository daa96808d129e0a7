/*
 * Steps the parallel common events and tells which auto-start ones may begin. A record keeps only
 * its id and its interpreter; trigger, switch and script are looked up in the database by id at
 * each call, so a record without a database entry does nothing. Starting an auto-start event is
 * left to the caller.
 */
#include "world/LGD_CommonEvent.h"

#include "data/ChunkSchema.h"
#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "world/FieldScripts.h"

namespace tavrel {

namespace {

bool SwitchAllows(const TLcfCommonEventItem& source) {
    return !source.CommonEventUseSwitch || System().GetSwitch(source.CommonEventSwitch);
}

} // namespace

const TChunkSchema& TLcfgCommonEventItem::Schema() const {
    using Self = TLcfgCommonEventItem;
    static const TChunkSchema schema{
        LCF_RECORD(1, Parallel),
    };
    return schema;
}

const TLcfCommonEventItem* TLcfgCommonEventItem::Source() const {
    return Database().CommonEvents.FindById(Id);
}

void TLcfgCommonEventItem::UpdateParallel() {
    const TLcfCommonEventItem* source = Source();
    // A switch that goes off holds the interpreter where it stands; it goes on from there.
    if (!source || !SwitchAllows(*source) || source->CommonEventTrigger != CommonParallel) return;
    FieldScripts().UpdateParallel(Parallel, 0, source->Script);
}

bool TLcfgCommonEventItem::IsAutoStartReady() const {
    const TLcfCommonEventItem* source = Source();
    return source && source->CommonEventTrigger == CommonAutoStart && SwitchAllows(*source) &&
           source->Script.LineCount() > 1;
}

void TLcfgCommonEvent::Resize(int count) {
    // Ids 1 to 5 with a count of 3: 5 goes first, then 4. Taking the last record leaves none
    // behind it to renumber.
    while (!Empty() && ItemAt(Count() - 1)->Id > count)
        DeleteAndRenumber(ItemAt(Count() - 1)->Id);
    for (int id = 1; id <= count; ++id)
        FindOrCreate(id);
}

void TLcfgCommonEvent::UpdateParallel() {
    for (TLcfgCommonEventItem& common : *this)
        common.UpdateParallel();
}

TLcfgCommonEvent& CommonEventStates() {
    static TLcfgCommonEvent states;
    return states;
}

} // namespace tavrel
