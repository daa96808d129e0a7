// The commands of teleport and escape targets, the four permissions and opening the main menu.
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "world/LGD_Teleport.h"

namespace tavrel {

namespace {

// Turns any non-zero parameter 0 into 1, so these commands store just 0 or 1 in the four
// permissions.
std::uint8_t Flag(const TLcfEventScriptLine& line) {
    return line.ParamAt(0) != 0 ? 1 : 0;
}

void ChangeTeleportTargets(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // Record 0 is the escape target, which has a command of its own.
    if (line.ParamAt(1) == 0) return;
    // Parameter 0 picks the operation: 0 stores a target under the number in parameter 1, any
    // other value removes the one with that number and ignores the remaining parameters.
    if (line.ParamAt(0) == 0)
        TeleportTable().SetTarget(line.ParamAt(1), line.ParamAt(2), line.ParamAt(3), line.ParamAt(4) != 0,
                                  line.ParamAt(5));
    else
        TeleportTable().RemoveTarget(line.ParamAt(1));
}

void SetEscapeTarget(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // The reference writes straight into the table's record. All five fields are set together, so
    // none of them keeps a value from an earlier target.
    TLcfgTeleportItem& escape = TeleportTable().EscapeTarget();
    escape.TargetMap = line.ParamAt(0);
    escape.TargetX = line.ParamAt(1);
    escape.TargetY = line.ParamAt(2);
    escape.SetsSwitch = line.ParamAt(3) != 0 ? 1 : 0;
    escape.TargetSwitch = line.ParamAt(4);
}

void OpenMainMenu(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    // Only the active scene is switched; the MenuAllowed permission is not asked here, so a script
    // can open the menu even while that permission is 0.
    SetActiveScene(SceneMenu);
}

} // namespace

void AddPermissionCommands(TCommandTable& table) {
    table.Set(Cmd::ChangeTeleportTargets, ChangeTeleportTargets);
    table.Set(Cmd::AllowTeleport, [](TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
        System().TeleportAllowed = Flag(line);
    });
    table.Set(Cmd::SetEscapeTarget, SetEscapeTarget);
    table.Set(Cmd::AllowEscape, [](TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
        System().EscapeAllowed = Flag(line);
    });
    table.Set(Cmd::AllowSaving,
              [](TLcfgBaseScripter&, const TLcfEventScriptLine& line) { System().SaveAllowed = Flag(line); });
    table.Set(Cmd::AllowMainMenu,
              [](TLcfgBaseScripter&, const TLcfEventScriptLine& line) { System().MenuAllowed = Flag(line); });
    table.Set(Cmd::OpenMainMenu, OpenMainMenu);
}

} // namespace tavrel
