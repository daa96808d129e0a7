/*
 * Sends every caller to one source, chosen anew at each call by whether a pointer is set.
 */
#include "ui/WindowContent.h"

#include "ui/GameWindowSources.h"

namespace tavrel {

namespace {

IWindowContent*& Installed() {
    static IWindowContent* installed = nullptr;
    return installed;
}

} // namespace

IWindowContent& WindowContent() {
    if (Installed()) return *Installed();
    // Built on the first call without an installed source, then kept.
    static TGameWindowContent game;
    return game;
}

void SetWindowContent(IWindowContent* content) {
    Installed() = content;
}

} // namespace tavrel
