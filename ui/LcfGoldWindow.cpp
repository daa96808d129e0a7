/*
 * Draws the gold amount and its unit right-aligned, and redraws whenever the base update changes
 * whether the window is ready.
 */
#include "ui/LcfGoldWindow.h"

#include "ui/WindowContent.h"

#include <cstdio>

namespace tavrel {

void TLcfGoldWindow::Refresh() {
    TLcfWindow::Refresh();
    if (!IsReady()) return;
    IWindowContent& content = WindowContent();
    const std::string unit = content.CurrencyUnit();
    const int unitLength = static_cast<int>(unit.size());
    char amount[16];
    std::snprintf(amount, sizeof amount, "%6d", content.Gold());
    // At 6 pixels a byte, a one-byte unit starts at Width - 14, exactly where the six-digit amount
    // from Width - 50 ends.
    DrawText(Width - 6 * unitLength - 44, 8, true, 0, amount);
    DrawText(Width - 6 * unitLength - 8, 8, true, 1, unit);
}

void TLcfGoldWindow::Update() {
    const bool wasReady = IsReady();
    TLcfWindow::Update();
    if (IsReady() != wasReady) Refresh();
}

} // namespace tavrel
