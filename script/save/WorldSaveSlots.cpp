/*
 * Connects the player, the three vehicles and the entry into a map to the save data through
 * callbacks. The live objects are looked up when a callback runs, not when it is installed.
 * Validation reads the chunks into a temporary object, so the live one is not overwritten by a
 * record that is only being checked.
 */
#include "data/LD_Database.h"
#include "script/save/LGD_SaveData.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

TSaveRecordSlot VehicleSlot(int kind) {
    TSaveRecordSlot slot;
    // The kind is captured by value, because the callbacks outlive this call.
    slot.Reset = [kind] { Vehicle(kind).Reset(); };
    slot.Write = [kind](TLcfWriter& out) { Vehicle(kind).WriteChunks(out); };
    slot.Read = [kind](TLcfReader& in, const TSaveReadContext&) { Vehicle(kind).ReadChunks(in); };
    slot.Validate = [kind](TLcfReader& in, const TSaveReadContext&) {
        TLcfgShip scratch(kind);
        scratch.ReadChunks(in);
    };
    slot.AfterRead = [kind] { Vehicle(kind).RefreshGraphic(); };
    return slot;
}

} // namespace

void InstallWorldSaveSlots(TLcfgSaveData& data) {
    TSaveRecordSlot player;
    player.Reset = [] { PlayerCharacter().Reset(); };
    player.Write = [](TLcfWriter& out) {
        TLcfgParty& party = PlayerCharacter();
        // Both counts are stamped before WriteChunks, so the record carries those of the map and
        // database in use at saving.
        party.MapSaveCount = MapFileSaveCount(party.MapId);
        party.DatabaseSaveCount = Database().System.SaveCount;
        party.WriteChunks(out);
    };
    player.Read = [](TLcfReader& in, const TSaveReadContext&) { PlayerCharacter().ReadChunks(in); };
    player.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        TLcfgParty scratch;
        scratch.ReadChunks(in);
    };
    data.SetSlot(ChunkPlayer, std::move(player));
    data.SetSlot(ChunkVehicle1, VehicleSlot(1));
    data.SetSlot(ChunkVehicle2, VehicleSlot(2));
    data.SetSlot(ChunkVehicle3, VehicleSlot(3));

    data.EnterStartMap = [](int map, int x, int y) {
        // The position comes first, so the map is entered with the player already placed.
        PlayerCharacter().SetPosition(map, x, y);
        if (IWorldMap* world = CurrentWorldMap()) world->EnterMap(true);
    };
    data.EnterLoadedMap = [] {
        if (IWorldMap* world = CurrentWorldMap()) world->EnterMap(false);
    };
}

} // namespace tavrel
