// The state of each common event between frames (its parallel interpreter), one record per
// common event of the database. Reset for a new game and before a save is read.
#pragma once

#include "data/Catalog.h"
#include "save/LGD_ScriptState.h"

namespace tavrel {

class TLcfgCommonEventItem : public TCatalogItem {
public:
    TLcfgScriptState Parallel;

    TLcfgCommonEventItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfgCommonEvent : public TCatalogOf<TLcfgCommonEventItem> {
public:
    // One record for every common event of the database, ids 1 to count.
    void Complete(int count);
};

TLcfgCommonEvent& CommonEventStates();

} // namespace tavrel
