// Internal failures raised by the window classes, all reported from the unit GameWindows.
#pragma once

#include "platform/Errors.h"

namespace tavrel {

// Lines of the unit the failures are reported from; players quote them in bug reports.
namespace GameWindowsLine {
inline constexpr int BadLayout = 212;     // a window set up with no columns or a negative size
inline constexpr int ChoiceResult = 1283; // a choice decided with nowhere to store it
} // namespace GameWindowsLine

[[noreturn]] inline void GameWindowsAssertion(int line) {
    AssertionFailure("GameWindows", line);
}

} // namespace tavrel
