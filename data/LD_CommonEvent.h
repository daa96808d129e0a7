// Common events of the database (top-level table 25): scripts called by number or started by
// their trigger.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/map/LcfBaseEventPage.h"

namespace tavrel {

enum TCommonEventTrigger : std::uint8_t {
    CommonAutoStart = 3,
    CommonParallel = 4,
    CommonCalled = 5,
};

class TLcfCommonEventItem : public TLcfBaseEventPageItem {
public:
    std::string CommonEventName;
    std::uint8_t CommonEventTrigger;
    std::uint8_t CommonEventUseSwitch;
    std::int32_t CommonEventSwitch;

    TLcfCommonEventItem() { Reset(); }
    explicit TLcfCommonEventItem(TLcfToRead tag) : TLcfBaseEventPageItem(tag) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
};

class TLcfCommonEvent : public TLcfScriptTableOf<TLcfCommonEventItem> {
public:
    TLcfCommonEvent() : TLcfScriptTableOf(LookupMessage::CommonEvent) {}
};

} // namespace tavrel
