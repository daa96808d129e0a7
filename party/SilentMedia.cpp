/*
 * Hands out one silent media object, built on the first call.
 */
#include "party/SystemMedia.h"

namespace tavrel {

ISystemMedia& SilentMedia() {
    static TSilentMedia media;
    return media;
}

} // namespace tavrel
