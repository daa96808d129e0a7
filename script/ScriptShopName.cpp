// The shop and name-entry commands: they hand their parameters to the scene and open it. The shop's
// result is written at the command's frame and depth, where the shop result cases read it.
#include <algorithm>
#include <cstdint>

#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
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
    TLcfgScriptData& frame = s.Top();
    frame.SetBranchResult(line.Indent, 1);
    // The interpreter and frame are found again by number when the shop writes, so a visit that outlives
    // them (a reset, a loaded game) writes nowhere.
    const std::uint64_t serial = s.State.Serial;
    const int frameNumber = frame.Id;
    const int depth = line.Indent;
    request.StoreResult = [serial, frameNumber, depth](int result) {
        TLcfgScriptState* state = StateBySerial(serial);
        if (!state) return;
        if (TLcfgScriptData* target = state->Frames.FindById(frameNumber))
            target->SetBranchResult(depth, static_cast<std::uint8_t>(std::clamp(result, 0, 1)));
    };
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
