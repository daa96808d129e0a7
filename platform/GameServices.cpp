/*
 * Holds the one TGameServices, built on first use; a reset assigns fresh defaults into the same
 * object, so references stay valid.
 */
#include "platform/GameServices.h"

namespace tavrel {

TGameServices& Services() {
    static TGameServices services;
    return services;
}

void ResetServices() {
    Services() = TGameServices{};
}

} // namespace tavrel
