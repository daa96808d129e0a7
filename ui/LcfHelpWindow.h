// The one-line window that describes the selected entry of a list.
#pragma once

#include "ui/LcfWindow.h"

#include <string>
#include <string_view>

namespace tavrel {

class TLcfHelpWindow : public TLcfWindow {
public:
    // Stores the text with its half-width spaces made 3 pixels wide; redraws when it changed.
    void SetText(std::string_view text);
    void Refresh() override;
    void Hide() override;

    std::string Text;
};

// The text with every single-byte space (not the bytes of a double-byte character) replaced
// by byte 1, which text drawing advances by 3 pixels.
std::string NarrowSpaces(std::string_view text);

} // namespace tavrel
