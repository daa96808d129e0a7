// Movement commands: move routes (the waiting for them is the flow family's), cancelling every route,
// the player's visibility and a character's flash.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/map/CommandCodes.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptTiming.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

void SetMoveRoute(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgCharacter* character = &s.ResolveCharacter(line.ParamAt(0));
    // The route of a vehicle the player rides is the player's.
    TLcfgParty& player = PlayerCharacter();
    if (player.InVehicle() && static_cast<TLcfgCharacter*>(player.RiddenVehicle()) == character)
        character = &player;
    // Parameters 0 to 3 are the character and the route's settings; the rest hold the route
    // itself, one byte per parameter. Each is cut to its low 8 bits, and the whole run is parsed
    // at once. A line with four parameters or fewer gives an empty byte list.
    std::vector<std::uint8_t> bytes;
    for (int i = 4; i < line.ParamCount(); ++i)
        bytes.push_back(static_cast<std::uint8_t>(line.ParamAt(i)));
    TLcfMoveCommandList commands;
    commands.Parse(bytes);
    character->SetMoveRoute(commands, line.ParamAt(1), line.ParamAt(2) != 0, line.ParamAt(3) != 0);
}

void CancelAllMoveRoutes(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    TLcfgMap& map = GameMap();
    for (int i = 0; i < map.CharacterCount(); ++i)
        map.CharacterAt(i).EndMoveRoute();
}

void PlayerVisibility(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // The parameter says whether the player is visible, the opposite of what SetHidden takes: 0
    // hides, any other number shows.
    PlayerCharacter().SetHidden(line.ParamAt(0) == 0);
}

void FlashCharacter(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgCharacter& character = s.ResolveCharacter(line.ParamAt(0));
    // The length is converted once, so the flash and the wait for it use the same number of
    // frames.
    const int frames = TenthsToFrames(line.ParamAt(5));
    // The first four flash values are limited to 0..31: 40 becomes 31 and -3 becomes 0.
    character.SetFlash(std::clamp(line.ParamAt(1), 0, 31), std::clamp(line.ParamAt(2), 0, 31),
                       std::clamp(line.ParamAt(3), 0, 31), std::clamp(line.ParamAt(4), 0, 31), frames);
    if (line.ParamAt(6) != 0) WaitFor(s, frames);
}

} // namespace

void AddMovementCommands(TCommandTable& table) {
    table.Set(Cmd::SetMoveRoute, SetMoveRoute);
    table.Set(Cmd::CancelAllMoveRoutes, CancelAllMoveRoutes);
    table.Set(Cmd::PlayerVisibility, PlayerVisibility);
    table.Set(Cmd::FlashCharacter, FlashCharacter);
}

} // namespace tavrel
