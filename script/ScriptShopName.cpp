// The shop and name-entry commands: they hand their parameters to the scene and open it. The shop's
// result is written at the command's frame and depth, where the shop result cases read it.
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptResults.h"
#include "script/ScriptWindow.h"
#include "ui/SceneRequests.h"

namespace tavrel {

namespace {

void OpenShop(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TShopRequest& request = ShopRequest();
    request.Kind = line.ParamAt(0);
    request.MessageSet = line.ParamAt(1);
    request.Items.clear();
    for (int i = 4; i < line.ParamCount(); ++i)
        request.Items.push_back(line.ParamAt(i));
    // Found again by frame number and depth when the shop writes, so a visit that outlives the interpreter
    // (a reset, a loaded game) writes nowhere.
    request.StoreResult = ResultAtDepth(s, line.Indent);
    ScriptWindow::Close();
    if (SceneObject(SceneShop) != nullptr) SetActiveScene(SceneShop);
}

void NameEntry(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TNameEntryRequest& request = NameEntryRequest();
    request.ActorId = line.ParamAt(0);
    request.FirstTable = line.ParamAt(1);
    request.StartFromName = line.ParamAt(2) != 0;
    ScriptWindow::Close();
    if (SceneObject(SceneName) != nullptr) SetActiveScene(SceneName);
}

} // namespace

void AddShopNameCommands(TCommandTable& table) {
    table.Set(Cmd::OpenShop, OpenShop);
    table.Set(Cmd::NameEntry, NameEntry);
}

} // namespace tavrel
