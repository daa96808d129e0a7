/*
 * Hands out the installed window, else a shared one made of the interface's do-nothing defaults.
 */
#include "world/FieldMessageWindow.h"

#include "platform/GameServices.h"

namespace tavrel {

IFieldMessageWindow& FieldMessageWindow() {
    static IFieldMessageWindow none;
    return Services().MessageWindow ? *Services().MessageWindow : none;
}

} // namespace tavrel
