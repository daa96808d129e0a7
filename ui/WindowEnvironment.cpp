/*
 * Looks up the installed environment on each call; the game-backed fallback is only built when
 * first needed.
 */
#include "ui/WindowEnvironment.h"

#include "platform/GameServices.h"
#include "ui/GameWindowSources.h"

namespace tavrel {

IWindowEnvironment& WindowEnvironment() {
    if (Services().Windows) return *Services().Windows;
    static TGameWindowEnvironment game;
    return game;
}

} // namespace tavrel
