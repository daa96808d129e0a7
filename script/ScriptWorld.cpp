// The commands of the map that the demo's doors, save points and one-time scenes need before the map
// commands arrive in full: transfer, erase event and the save scene.
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "ui/SaveFileRequest.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

void TransferPlayer(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    const int direction = line.ParamCount() < 4 ? 0 : line.ParamAt(3);
    scene->RequestTransfer(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2), direction);
    // A parallel script's transfer waits for the end of the map frame.
    if (!s.IsForeground()) return;
    const int oldMap = PlayerCharacter().MapId;
    scene->DoTransfer();
    // The events of the old map are gone: no frame may refer to one of them by its id any more.
    if (PlayerCharacter().MapId != oldMap)
        for (TLcfgScriptData& frame : s.State.Frames)
            frame.EventId = 0;
}

void EraseEvent(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    if (TLcfgEventItem* event = s.CurrentEvent()) event->Active = 0;
}

void OpenSaveScene(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    SaveFileRequest() = TSaveFileRequest{true, false};
    SetActiveScene(SceneSaveFile);
}

} // namespace

void AddWorldCommands(TCommandTable& table) {
    table.Set(Cmd::TransferPlayer, TransferPlayer);
    table.Set(Cmd::EraseEvent, EraseEvent);
    table.Set(Cmd::OpenSaveScene, OpenSaveScene);
}

} // namespace tavrel
