/*
 * Holds the run's one settings object, built with its defaults on first use.
 */
#include "platform/Options.h"

namespace tavrel {

TOptions& Options() {
    static TOptions options;
    return options;
}

} // namespace tavrel
