/*
 * Keeps one line of narrowed text and redraws only when it changes, so callers may set it on every
 * update.
 */
#include "ui/LcfHelpWindow.h"

#include "platform/text/GlyphRenderer.h"

namespace tavrel {

std::string NarrowSpaces(std::string_view text) {
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::string result(text);
    for (std::size_t pos = 0; pos < result.size();) {
        const std::size_t length = codePage.CharLength(result, pos);
        // Stepping by whole characters keeps the second byte of a double-byte character from being
        // tested.
        if (length == 1 && result[pos] == ' ') result[pos] = '\x01';
        pos += length;
    }
    return result;
}

void TLcfHelpWindow::SetText(std::string_view text) {
    std::string narrowed = NarrowSpaces(text);
    if (narrowed == Text) return;
    Text = std::move(narrowed);
    Refresh();
}

void TLcfHelpWindow::Refresh() {
    TLcfWindow::Refresh();
    DrawText(8, 8, true, 0, Text);
}

void TLcfHelpWindow::Hide() {
    // Forgetting the text makes the next SetText draw even the same description.
    Text.clear();
    TLcfWindow::Hide();
}

} // namespace tavrel
