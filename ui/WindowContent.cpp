/*
 * Looks up the installed content on each call; the game-backed fallback is only built when first
 * needed.
 */
#include "ui/WindowContent.h"

#include "platform/GameServices.h"
#include "ui/GameWindowSources.h"

namespace tavrel {

IWindowContent& WindowContent() {
    if (Services().WindowContent) return *Services().WindowContent;
    static TGameWindowContent game;
    return game;
}

} // namespace tavrel
