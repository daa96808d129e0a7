// Where a scene or the message window writes a command's result: the frame and depth of the command,
// found again by number when the result comes, never through a pointer kept while the scene runs.
#pragma once

#include <functional>

namespace tavrel {

class TLcfgBaseScripter;

// Grows the top frame's results to the depth (the slot starts at 0) and returns the function that stores
// a result there; it does nothing once the interpreter or the frame is gone.
std::function<void(int result)> ResultAtDepth(TLcfgBaseScripter& scripter, int depth);

} // namespace tavrel
