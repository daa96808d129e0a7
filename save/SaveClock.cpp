/*
 * Chooses the clock on each call, so one installed later takes effect at once.
 */
#include "save/SaveClock.h"

#include "platform/GameServices.h"
#include "platform/LocalDate.h"

namespace tavrel {

double SaveTimeNow() {
    return Services().SaveClock ? Services().SaveClock() : LocalWindowsDateNow();
}

} // namespace tavrel
