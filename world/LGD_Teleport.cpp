/*
 * Keeps teleport targets in a table keyed by map id and carries out a chosen one by moving the
 * party. Record 0 is the escape target, so Clear and Read both put it back after changing the
 * list.
 */
#include "world/LGD_Teleport.h"

#include "data/ChunkSchema.h"
#include "data/map/MapTree.h"
#include "party/LGD_System.h"
#include "platform/Errors.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"

namespace tavrel {

const TChunkSchema& TLcfgTeleportItem::Schema() const {
    using Self = TLcfgTeleportItem;
    static const TChunkSchema schema{
        LCF_INT(1, TargetMap, 0),   LCF_INT(2, TargetX, 0),      LCF_INT(3, TargetY, 0),
        LCF_FLAG(4, SetsSwitch, 0), LCF_INT(5, TargetSwitch, 0),
    };
    return schema;
}

void TLcfgTeleportItem::Execute() {
    TLcfgParty& player = PlayerCharacter();
    player.LeaveVehicleNow();
    int map = TargetMap;
    // An area entry is only part of a map, so the party goes to its parent map instead.
    if (const TXRUDTRQGTLItem* entry = MapTree().FindById(TargetMap); entry && entry->EntryKind == EntryArea)
        map = entry->ParentMap;
    player.SetPosition(map, TargetX, TargetY);
    player.MoveDirection = DirDown;
    player.Facing = DirDown;
    // Set before the pages are refreshed, so that page conditions see the switch on.
    if (SetsSwitch) System().SetSwitch(TargetSwitch, true);
    GameMap().Events.RefreshPages();
}

void TLcfgTeleport::Clear() {
    TCatalog::Clear();
    FindOrCreate(0);
}

void TLcfgTeleport::Read(TLcfReader& in) {
    try {
        TCatalog::Read(in);
    } catch (...) {
        // A read that fails midway may leave no record 0, so it is restored before the error goes
        // on to the caller.
        FindOrCreate(0);
        throw;
    }
    FindOrCreate(0);
}

void TLcfgTeleport::SetTarget(int map, int x, int y, bool setsSwitch, int switchId) {
    // A map has one target: setting it again overwrites the old record.
    TLcfgTeleportItem& item = FindOrCreate(map);
    item.TargetMap = map;
    item.TargetX = x;
    item.TargetY = y;
    item.SetsSwitch = setsSwitch ? 1 : 0;
    item.TargetSwitch = switchId;
}

void TLcfgTeleport::RemoveTarget(int map) {
    std::erase_if(Items, [map](const auto& item) { return item->Id == map; });
}

TLcfgTeleportItem& TLcfgTeleport::TargetAt(int index) {
    if (index < 0 || index >= Count()) AssertionFailure("LGD_Teleport", 169);
    return *ItemAt(index);
}

TLcfgTeleportItem& TLcfgTeleport::TargetById(int map) {
    TLcfgTeleportItem* item = FindById(map);
    if (!item) AssertionFailure("LGD_Teleport", 176);
    return *item;
}

TLcfgTeleport& TeleportTable() {
    static TLcfgTeleport table;
    return table;
}

} // namespace tavrel
