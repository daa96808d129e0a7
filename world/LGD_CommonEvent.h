// The runtime common events: one record per common event of the database, each holding the parallel
// interpreter its script runs in, and the rules that start them (auto start, parallel). Reset for a new game
// and before a save is read; always as many records as the database has common events.
#pragma once

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "world/LGD_ScriptData.h"

namespace tavrel {

class TLcfCommonEventItem;

class TLcfgCommonEventItem : public TCatalogItem {
public:
    TLcfgScriptState Parallel;

    TLcfgCommonEventItem() { Reset(); }
    const TChunkSchema& Schema() const override;

    // The database's common event of the same id (nullptr when the database has none).
    const TLcfCommonEventItem* Source() const;
    // One frame step of a parallel common event whose switch allows it.
    void UpdateParallel();
    // An auto-start common event whose switch allows it and whose script has more than its end line.
    bool IsAutoStartReady() const;
};

class TLcfgCommonEvent : public TCatalogOf<TLcfgCommonEventItem> {
public:
    TLcfgCommonEvent() : TCatalogOf(LookupMessage::CommonEvent) {}
    // Ids 1 to count: records kept, missing ones made, those above count dropped.
    void Resize(int count);
    void Complete(int count) { Resize(count); }
    // Every parallel common event's step, in id order.
    void UpdateParallel();
};

TLcfgCommonEvent& CommonEventStates();

} // namespace tavrel
