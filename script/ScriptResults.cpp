/*
 * Ties a late result to the command that asked for it: the slot is reset at once, and the returned
 * function holds only numbers, looks up interpreter and frame when called, and clamps the result
 * to 0..254.
 */
#include "script/ScriptResults.h"

#include <algorithm>
#include <cstdint>

#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"

namespace tavrel {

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
