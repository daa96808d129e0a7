#include "script/ScriptResults.h"

#include <algorithm>
#include <cstdint>

#include "script/LGD_Scripter.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"

namespace tavrel {

namespace {

TLcfgScriptState* StateBySerial(std::uint64_t serial) {
    if (ForegroundScript().Serial == serial) return &ForegroundScript();
    for (TLcfgEventItem& event : GameMap().Events)
        if (event.Parallel.Serial == serial) return &event.Parallel;
    for (TLcfgCommonEventItem& common : CommonEventStates())
        if (common.Parallel.Serial == serial) return &common.Parallel;
    return nullptr;
}

} // namespace

std::function<void(int result)> ResultAtDepth(TLcfgBaseScripter& scripter, int depth) {
    TLcfgScriptData& frame = scripter.Top();
    frame.SetBranchResult(depth, 0);
    const std::uint64_t serial = scripter.State.Serial;
    const int frameNumber = frame.Id;
    return [serial, frameNumber, depth](int result) {
        TLcfgScriptState* state = StateBySerial(serial);
        if (!state) return;
        if (TLcfgScriptData* target = state->Frames.FindById(frameNumber))
            target->SetBranchResult(depth, static_cast<std::uint8_t>(std::clamp(result, 0, 254)));
    };
}

} // namespace tavrel
