/*
 * Installs the save slots of the player, the three vehicles, the teleport targets and the map. The
 * slots look up the live records when they run, while Validate reads into a scratch record that is
 * then dropped. Control also passes between slots: writing the player stamps the current edit
 * counts into the record, and after a load the map's last step uses the player's map id and the
 * reading context to rebuild the map.
 */
#include "data/LD_Database.h"
#include "save/LGD_SaveData.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LGD_Teleport.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

// The kind is captured by value because the functions outlive this call.
TSaveRecordSlot VehicleSlot(int kind) {
    TSaveRecordSlot slot;
    slot.Reset = [kind] { Vehicle(kind).Reset(); };
    slot.Write = [kind](TLcfWriter& out) { Vehicle(kind).WriteChunks(out); };
    slot.Read = [kind](TLcfReader& in, const TSaveReadContext&) { Vehicle(kind).ReadChunks(in); };
    slot.Validate = [kind](TLcfReader& in, const TSaveReadContext&) {
        TLcfgShip scratch(kind);
        scratch.ReadChunks(in);
    };
    slot.AfterRead = [kind](const TSaveReadContext&) { Vehicle(kind).RefreshGraphic(); };
    return slot;
}

// The map file the loaded state stands on, its tiles (a generated map's made anew), and the saved
// events joined to their map events again (or fresh ones when the map file was edited since). The
// display position, the substitutions and the panorama settings stay as saved.
void RestoreMap(const TSaveReadContext& context) {
    TLcfgMap& map = GameMap();
    TLcfgParty& player = PlayerCharacter();
    // A player on no map leaves nothing to load or to join events to.
    if (player.MapId <= 0) return;
    // The map file comes first, since the saved events are joined to the events it holds.
    map.LoadMapFile(player.MapId);
    player.RefreshGraphic();
    map.AttachSavedEvents(context.MapStatesValid());
}

} // namespace

void InstallWorldSaveSlots(TLcfgSaveData& data) {
    TSaveRecordSlot player;
    player.Reset = [] { PlayerCharacter().Reset(); };
    player.Write = [](TLcfWriter& out) {
        TLcfgParty& party = PlayerCharacter();
        const TLcfgMap& map = GameMap();
        // The loaded map's count is used only when it is the player's map: with both on map 7 it
        // comes from memory, but with the player on 7 and map 3 loaded it is read from the file.
        // The test for a positive id keeps two zero ids from passing as a match.
        party.MapSaveCount = map.MapId() == party.MapId && party.MapId > 0 ? map.MapFile().MapSaveCount
                                                                           : MapFileSaveCount(party.MapId);
        // Both counts are set on the live player before it is written, so the file carries the
        // values that a later load compares with the current ones.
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

    TSaveRecordSlot teleport;
    // The teleport targets are a table, so this slot uses Clear, Write and Read where the single
    // records use Reset, WriteChunks and ReadChunks.
    teleport.Reset = [] { TeleportTable().Clear(); };
    teleport.Write = [](TLcfWriter& out) { TeleportTable().Write(out); };
    teleport.Read = [](TLcfReader& in, const TSaveReadContext&) { TeleportTable().Read(in); };
    teleport.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        TLcfgTeleport scratch;
        scratch.Read(in);
    };
    data.SetSlot(ChunkTeleport, std::move(teleport));

    TSaveRecordSlot map;
    map.Reset = [] { GameMap().Reset(); };
    map.Write = [](TLcfWriter& out) { GameMap().WriteChunks(out); };
    map.Read = [](TLcfReader& in, const TSaveReadContext&) { GameMap().ReadChunks(in); };
    map.Validate = [](TLcfReader& in, const TSaveReadContext&) {
        // The scratch map is kept on the heap and released when the check ends, also when reading
        // throws.
        auto scratch = std::make_unique<TLcfgMap>();
        scratch->ReadChunks(in);
    };
    // This waits until every chunk is in because it needs the loaded player's map id.
    map.AfterRead = RestoreMap;
    data.SetSlot(ChunkMap, std::move(map));

    // Placing the player on another map enters that map.
    data.EnterStartMap = [](int mapId, int x, int y) { PlayerCharacter().SetPosition(mapId, x, y); };
}

} // namespace tavrel
