// The battle start of an event: the battle's parameters from the command line, and the result handed back
// to the frame and depth of the command when the battle ends.
#include <cstdint>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "world/LGD_Party.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

std::string TerrainBackdrop(int terrainId) {
    const TLcfGroundItem* terrain = terrainId > 0 ? Database().Terrains.FindById(terrainId) : nullptr;
    return terrain ? terrain->TerrainBackdrop : std::string();
}

void StartBattle(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    TFieldBattle battle;
    switch (line.ParamAt(0)) {
    case 0:
        battle.TroopId = line.ParamAt(1);
        break;
    case 1:
        battle.TroopId = System().GetVariable(line.ParamAt(1));
        break;
    default:
        battle.TroopId = 0;
        break;
    }
    const bool long7 = line.ParamCount() > 7;
    const int layout = long7 ? line.ParamAt(7) : 1;
    const int terrain = long7 ? line.ParamAt(8) : 1;
    switch (line.ParamAt(2)) {
    case 0:
        if (!System().BattleBackdrop.empty()) {
            battle.Backdrop = System().BattleBackdrop;
            battle.TerrainId = System().BattleTerrain;
        } else {
            battle.TerrainId = PlayerCharacter().TerrainId();
            battle.Backdrop = TerrainBackdrop(battle.TerrainId);
        }
        break;
    case 1:
        battle.Backdrop = line.String;
        battle.BackdropLayout = layout;
        battle.TerrainId = 0;
        break;
    case 2:
        battle.TerrainId = terrain;
        battle.Backdrop = TerrainBackdrop(terrain);
        break;
    default:
        break;
    }
    battle.CanEscape = line.ParamAt(3) > 0;
    battle.DefeatHandled = line.ParamAt(4) > 0;
    battle.FirstStrike = line.ParamAt(5) != 0;
    battle.FromEvent = true;
    const int formation = line.ParamCount() > 6 ? line.ParamAt(6) : 0;
    battle.Formation = formation;

    TLcfgScriptData& frame = s.Top();
    const int depth = line.Indent;
    // The result cases read the entry at the command's depth; it exists before the battle writes it.
    frame.SetBranchResult(depth, BranchTaken);
    const std::uint64_t serial = s.State.Serial;
    const int frameNumber = frame.Id;
    const bool escapeEndsEvent = line.ParamAt(3) == 1;
    battle.StoreResult = [serial, frameNumber, depth, escapeEndsEvent](int result) {
        TLcfgScriptState* state = StateBySerial(serial);
        if (!state) return;
        TLcfgScriptData* target = state->Frames.FindById(frameNumber);
        if (!target) return;
        target->SetBranchResult(depth, static_cast<std::uint8_t>(result));
        if (escapeEndsEvent && result == 1) target->LineIndex = target->LineCount();
    };
    scene->Battle = std::move(battle);
    scene->StartBattle();
    // The terrain may have chosen a formation; the command's own one stands.
    scene->Battle.Formation = formation;
}

} // namespace

void AddBattleCommands(TCommandTable& table) {
    table.Set(Cmd::StartBattle, StartBattle);
}

} // namespace tavrel
