/*
 * Gives windows their environment through one replaceable pointer, with a game-backed object
 * behind it when that is null.
 */
#include "ui/WindowEnvironment.h"

#include "ui/GameWindowSources.h"

namespace tavrel {

namespace {

IWindowEnvironment*& Installed() {
    static IWindowEnvironment* installed = nullptr;
    return installed;
}

} // namespace

IWindowEnvironment& WindowEnvironment() {
    if (Installed()) return *Installed();
    static TGameWindowEnvironment game;
    return game;
}

void SetWindowEnvironment(IWindowEnvironment* environment) {
    // References fetched earlier still name the previous environment.
    Installed() = environment;
}

} // namespace tavrel
