// Where the save header's time of saving comes from: the local date and time as a day number, unless the
// wiring (a headless run) or a test installs its own clock as Services().SaveClock.
#pragma once

namespace tavrel {

// Days since 30 December 1899 with the time of day as the fraction.
double SaveTimeNow();

} // namespace tavrel
