/*
 * Hands out the installed interpreter, else a shared one made of do-nothing defaults.
 */
#include "world/FieldScripts.h"

#include "platform/GameServices.h"

namespace tavrel {

IFieldScripts& FieldScripts() {
    static IFieldScripts defaults;
    return Services().Scripts ? *Services().Scripts : defaults;
}

} // namespace tavrel
