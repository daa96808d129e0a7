// The map commands: transfers and positions, vehicles, terrain and event queries, the map's tile set,
// panorama, encounter steps and tiles, erase event.
#include <algorithm>
#include <string>

#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

// A value of the line: the parameter itself, or the variable it names when byVariable.
int ValueOf(const TLcfEventScriptLine& line, int index, bool byVariable) {
    // The parameter is either the value itself or a variable number: 7 gives 7, or with byVariable
    // whatever variable 7 holds when the command runs.
    const int value = line.ParamAt(index);
    return byVariable ? System().GetVariable(value) : value;
}

// Directions 1..4 of a command face up, right, down, left; other values keep the facing.
void Face(TLcfgCharacter& character, int direction) {
    // 0, negative numbers and 5 upwards leave here, so the subtraction and the cast to a byte
    // below only see 1..4 and give 0..3.
    if (direction < 1 || direction > 4) return;
    character.MoveDirection = static_cast<std::uint8_t>(direction - 1);
    character.UpdateFacing();
}

// Shared by both transfer commands. The request is handed to the field scene first; the foreground
// script then has it carried out at once, before its next line runs, while a parallel script only
// leaves the request behind. Without a field scene nothing happens.
void Transfer(TLcfgBaseScripter& s, int map, int x, int y, int direction) {
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    scene->RequestTransfer(map, x, y, direction);
    // A parallel script's transfer waits for the end of the map frame.
    if (!s.IsForeground()) return;
    // Read before the transfer, since DoTransfer can change the player's map. After a transfer
    // within the same map the two are equal and the frames keep their event ids.
    const int oldMap = PlayerCharacter().MapId;
    scene->DoTransfer();
    // The events of the old map are gone: no frame may refer to one of them by its id any more.
    if (PlayerCharacter().MapId != oldMap)
        for (TLcfgScriptData& frame : s.State.Frames)
            frame.EventId = 0;
}

void TransferPlayer(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // A line with fewer than four parameters has no direction, and 0 is passed for it.
    const int direction = line.ParamCount() < 4 ? 0 : line.ParamAt(3);
    Transfer(s, line.ParamAt(0), line.ParamAt(1), line.ParamAt(2), direction);
}

void TransferPlayerByVariables(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // The map and the coordinates come from variables, but the direction is still a plain
    // parameter.
    const int direction = line.ParamCount() < 4 ? 0 : line.ParamAt(3);
    Transfer(s, ValueOf(line, 0, true), ValueOf(line, 1, true), ValueOf(line, 2, true), direction);
}

// Parameters 0 to 2 name the variables for map, x and y. The pages are refreshed once, after all
// three are written, so the refresh sees the complete position.
void StorePlayerPosition(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const TLcfgParty& player = PlayerCharacter();
    TLcfgSystem& system = System();
    system.SetVariable(line.ParamAt(0), player.MapId);
    system.SetVariable(line.ParamAt(1), player.X);
    system.SetVariable(line.ParamAt(2), player.Y);
    TLcfgBaseScripter::RefreshPages();
}

void RideOrLeaveVehicle(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    PlayerCharacter().BoardOrLeave();
}

void SetVehiclePosition(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const int which = line.ParamAt(0);
    // Parameter values 0, 1 and 2 stand for vehicles 1, 2 and 3, hence the added one; any other
    // number is dropped before the lookup.
    if (which < 0 || which > 2) return;
    TLcfgShip& vehicle = Vehicle(which + 1);
    TLcfgParty& player = PlayerCharacter();
    // Only 1 selects variables; 0 and any other number leave map, x and y as constants.
    const bool byVariable = line.ParamAt(1) == 1;
    const int map = ValueOf(line, 2, byVariable);
    const int x = ValueOf(line, 3, byVariable);
    const int y = ValueOf(line, 4, byVariable);
    // The ridden vehicle goes where the player goes.
    TLcfgCharacter& placed = player.InVehicle() && player.RiddenVehicle() == &vehicle
                                 ? static_cast<TLcfgCharacter&>(player)
                                 : static_cast<TLcfgCharacter&>(vehicle);
    placed.SetPosition(map, x, y);
    // The direction in parameter 5 counts only when the position is given by constants.
    if (!byVariable) Face(placed, line.ParamAt(5));
}

void SetEventPosition(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgCharacter& character = s.ResolveCharacter(line.ParamAt(0));
    const bool byVariable = line.ParamAt(1) == 1;
    const int x = ValueOf(line, 2, byVariable);
    const int y = ValueOf(line, 3, byVariable);
    // Map events keep no map of their own (0); the player and the vehicles stay on theirs, since a map
    // number of 0 would take the player off the map.
    const bool mapEvent = &character != &PlayerCharacter() && &character != &Vehicle(VehicleBoat) &&
                          &character != &Vehicle(VehicleShip) && &character != &Vehicle(VehicleAirship);
    character.SetPosition(mapEvent ? 0 : character.MapId, x, y);
    // As with vehicles, the direction applies to constant positions only; here it is parameter 4,
    // because the line carries no map.
    if (!byVariable) Face(character, line.ParamAt(4));
}

void SwapEventPositions(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgCharacter& first = s.ResolveCharacter(line.ParamAt(0));
    TLcfgCharacter& second = s.ResolveCharacter(line.ParamAt(1));
    // The first position is saved before it is overwritten. From (3,4) and (8,9) the first goes to
    // (8,9) and the second to the saved (3,4); without the copy both would end at (8,9). Each
    // character is placed with its own map number.
    const int x1 = first.X, y1 = first.Y;
    first.SetPosition(first.MapId, second.X, second.Y);
    second.SetPosition(second.MapId, x1, y1);
}

void GetTerrainId(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const bool byVariable = line.ParamAt(0) == 1;
    // Parameter 3 names the variable that receives the terrain; parameters 1 and 2 are x and y,
    // both constants or both variable numbers.
    System().SetVariable(line.ParamAt(3),
                         GameMap().TerrainAt(ValueOf(line, 1, byVariable), ValueOf(line, 2, byVariable)));
    TLcfgBaseScripter::RefreshPages();
}

void GetEventId(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    const bool byVariable = line.ParamAt(0) == 1;
    System().SetVariable(line.ParamAt(3),
                         GameMap().EventIdAt(ValueOf(line, 1, byVariable), ValueOf(line, 2, byVariable)));
    TLcfgBaseScripter::RefreshPages();
}

void ChangeTileSet(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    GameMap().SetTileSet(line.ParamAt(0));
}

void ChangePanorama(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgMap& map = GameMap();
    map.PanLoopH = line.ParamAt(0) != 0 ? 1 : 0;
    map.PanLoopV = line.ParamAt(1) != 0 ? 1 : 0;
    map.PanAutoH = line.ParamAt(2) != 0 ? 1 : 0;
    map.PanSpeedH = line.ParamAt(3);
    map.PanAutoV = line.ParamAt(4) != 0 ? 1 : 0;
    map.PanSpeedV = line.ParamAt(5);
    map.SetPanorama(line.String);
}

void ChangeEncounterSteps(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    GameMap().SetEncounterSteps(line.ParamAt(0));
}

void ChangeTile(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    GameMap().ChangeTile(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2));
}

void EraseEvent(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    // CurrentEvent may give null, and then nothing is erased. Otherwise the event is only marked
    // inactive here; its record is not removed.
    if (TLcfgEventItem* event = s.CurrentEvent()) event->Active = 0;
}

} // namespace

void AddMapCommands(TCommandTable& table) {
    table.Set(Cmd::TransferPlayer, TransferPlayer);
    table.Set(Cmd::TransferPlayerByVariables, TransferPlayerByVariables);
    table.Set(Cmd::StorePlayerPosition, StorePlayerPosition);
    table.Set(Cmd::RideOrLeaveVehicle, RideOrLeaveVehicle);
    table.Set(Cmd::SetVehiclePosition, SetVehiclePosition);
    table.Set(Cmd::SetEventPosition, SetEventPosition);
    table.Set(Cmd::SwapEventPositions, SwapEventPositions);
    table.Set(Cmd::GetTerrainId, GetTerrainId);
    table.Set(Cmd::GetEventId, GetEventId);
    table.Set(Cmd::ChangeTileSet, ChangeTileSet);
    table.Set(Cmd::ChangePanorama, ChangePanorama);
    table.Set(Cmd::ChangeEncounterSteps, ChangeEncounterSteps);
    table.Set(Cmd::ChangeTile, ChangeTile);
    table.Set(Cmd::EraseEvent, EraseEvent);
}

} // namespace tavrel
