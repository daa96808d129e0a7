#include "save/SaveClock.h"

#include "platform/LocalDate.h"

namespace tavrel {

namespace {
TSaveClock& Installed() {
    static TSaveClock clock;
    return clock;
}
} // namespace

double SaveTimeNow() {
    return Installed() ? Installed()() : LocalWindowsDateNow();
}

void SetSaveClock(TSaveClock clock) {
    Installed() = std::move(clock);
}

} // namespace tavrel
