// The local date and time as the day number save headers store, so saves written elsewhere read the same.
#pragma once

namespace tavrel {

// Days since 30 December 1899 in local time, with the time of day as the fraction.
double LocalWindowsDateNow();
// The same for a local civil date and time (month 1-12, day 1-31).
double WindowsDateOf(int year, int month, int day, int hour, int minute, double second);

} // namespace tavrel
