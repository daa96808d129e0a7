// The teleport targets the menu's teleport skills offer, and the escape target (record 0, always there).
// Saved as a table; reset for a new game.
#pragma once

#include <cstdint>

#include "data/Catalog.h"

namespace tavrel {

class TLcfgTeleportItem : public TCatalogItem {
public:
    std::int32_t TargetMap;
    std::int32_t TargetX;
    std::int32_t TargetY;
    std::uint8_t SetsSwitch;
    std::int32_t TargetSwitch;

    TLcfgTeleportItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Places the party at the target (leaving any vehicle), facing down, and turns the switch on.
    void Execute();
};

class TLcfgTeleport : public TCatalogOf<TLcfgTeleportItem> {
public:
    TLcfgTeleport() : TCatalogOf(std::string_view{}) { Clear(); }
    // Empties the list but for a fresh escape record.
    void Clear();
    void Read(TLcfReader& in) override;

    TLcfgTeleportItem& EscapeTarget() { return FindOrCreate(0); }
    void SetTarget(int map, int x, int y, bool setsSwitch, int switchId);
    void RemoveTarget(int map);
    // Callers only ask for records they have seen in the list.
    TLcfgTeleportItem& TargetAt(int index);
    TLcfgTeleportItem& TargetById(int map);
};

TLcfgTeleport& TeleportTable();

} // namespace tavrel
