// Durations of commands: tenths of a second become frames, and a command's wait option.
#pragma once

#include <algorithm>
#include <cstdint>

#include "script/LGD_Scripter.h"

namespace tavrel {

// Tenths of a second as frames (6 a tenth); a negative duration is 0, a huge one stays within int.
inline int TenthsToFrames(int tenths) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(tenths) * 6, 0, INT32_MAX));
}

// The wait option: at least one frame.
inline void WaitFor(TLcfgBaseScripter& scripter, int frames) {
    scripter.State.WaitFrames = std::max(1, frames);
}

} // namespace tavrel
