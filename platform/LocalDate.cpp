/*
 * Expresses a date and time as days since 30 December 1899, with the time of day as the fraction,
 * for given values or for the local clock.
 */
#include "platform/LocalDate.h"

#include <chrono>
#include <ctime>

namespace tavrel {

// The month counts from 1. For 1 January 1900 at 06:00 the days are 2 and the fraction is 21600 /
// 86400, which gives 2.25.
double WindowsDateOf(int year, int month, int day, int hour, int minute, double second) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days base = year_month_day{std::chrono::year{1899}, December, std::chrono::day{30}};
    const double days = static_cast<double>((date - base).count());
    return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double LocalWindowsDateNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The broken-down time stops at whole seconds, so the milliseconds come from the same clock
    // reading; a second reading could already belong to the next second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0, hence the two additions.
    return WindowsDateOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec + static_cast<double>(millis) / 1000.0);
}

} // namespace tavrel
