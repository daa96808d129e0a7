// Map events: their pages, each with its conditions, graphic, movement, move route and script.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/map/LcfBaseEventPage.h"
#include "data/map/LcfMoveRoute.h"

namespace tavrel {

// Bits of ConditionFlags.
enum TEventConditionFlag : std::uint8_t {
    // Each flag is its own bit, so they combine in one byte: switch A together with the variable
    // is 0x01 | 0x04 = 0x05.
    ConditionOnSwitchA = 0x01,
    ConditionOnSwitchB = 0x02,
    ConditionOnVariable = 0x04,
    ConditionOnItem = 0x08,
    ConditionOnActor = 0x10,
    ConditionOnTimer1 = 0x20,
    ConditionOnTimer2 = 0x40,
};

class TLcfEventCondition : public TCatalogBaseItem {
public:
    // These members have no initialisers; their first values come from the schema defaults through
    // Reset(), so a new member also needs a schema entry or a value set elsewhere.
    std::uint8_t ConditionFlags;
    std::int32_t ConditionSwitchA;
    std::int32_t ConditionSwitchB;
    std::int32_t ConditionVariable;
    std::int32_t ConditionValue;
    std::int32_t ConditionItem;
    std::int32_t ConditionActor;
    std::int32_t ConditionTimer1;
    std::int32_t ConditionTimer2;
    // 0 equal, 1 at least, 2 at most, 3 greater, 4 less, 5 not equal; other values always hold.
    std::int32_t ConditionCompare;

    // Reset() runs in this class's own constructor because a virtual call made from a base
    // constructor would not reach this Schema().
    TLcfEventCondition() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfEventCondition PageCondition;
    std::string PageGraphic;
    std::int32_t PageGraphicIndex;
    std::uint8_t PageDirection;
    std::int32_t PagePattern;
    std::uint8_t PageTransparent;
    std::uint8_t PageMoveType;
    std::int32_t PageMoveFrequency;
    std::uint8_t PageTrigger;
    std::uint8_t PageLayer;
    std::uint8_t PageNoOverlap;
    std::uint8_t PageAnimationType;
    std::int32_t PageMoveSpeed;
    TLcfMoveRoute PageMoveRoute;

    TLcfEventPageItem() { Reset(); }
    // The tag goes on to the base so that Script starts without the closing line, which a
    // default-built script would allocate.
    explicit TLcfEventPageItem(TLcfToRead tag) : TLcfBaseEventPageItem(tag) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
};

// The table of one event's pages, not a single page. Its base indexes the page scripts in batches
// of four after all pages are read.
class TLcfEventPage : public TLcfScriptTableOf<TLcfEventPageItem> {
public:
    TLcfEventPage() : TLcfScriptTableOf(LookupMessage::EventPage) {}
};

class TLcfEventItem : public TCatalogItem {
public:
    std::string EventName;
    std::int32_t EventX;
    std::int32_t EventY;
    TLcfEventPage EventPages;

    // A reset event has one default page, id 1.
    TLcfEventItem() { Reset(); }
    // The tag only selects this constructor; it is not passed to the base or to EventPages.
    explicit TLcfEventItem(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
};

class TLcfEvent : public TCatalogOf<TLcfEventItem> {
public:
    TLcfEvent() : TCatalogOf(LookupMessage::Event) {}
};

} // namespace tavrel
