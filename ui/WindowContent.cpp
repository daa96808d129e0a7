#include "ui/WindowContent.h"

namespace tavrel {

namespace {

IWindowContent*& Installed() {
    static IWindowContent* installed = nullptr;
    return installed;
}

} // namespace

IWindowContent& WindowContent() {
    if (Installed()) return *Installed();
    static IWindowContent empty;
    return empty;
}

void SetWindowContent(IWindowContent* content) {
    Installed() = content;
}

} // namespace tavrel
