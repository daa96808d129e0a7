// Where the save header's time of saving comes from: the local date and time as the Windows
// date number, unless a test or a replay installs its own.
#pragma once

#include <functional>

namespace tavrel {

// Days since 30 December 1899 with the time of day as the fraction.
using TSaveClock = std::function<double()>;

double SaveTimeNow();
// An empty function returns to the local clock.
void SetSaveClock(TSaveClock clock);

} // namespace tavrel
