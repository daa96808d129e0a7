// The name entry's windows: the name being typed, in two-byte slots, and the two pages of characters to
// pick from, drawn in the game's code page.
#pragma once

#include "ui/LcfWindow.h"

#include <array>
#include <string>
#include <string_view>

namespace tavrel {

inline constexpr int NameRows = 9;
inline constexpr int NameColumns = 10;
// The longest name the view shows and the entry makes, in bytes.
inline constexpr int NameByteLimit = 12;

using TNamePage = std::array<std::array<std::string, NameColumns>, NameRows>;

// The cells of page 0 or 1 in the game's code page. A marked letter the code page cannot write (a Japanese
// or Western game) stands as its unmarked letter, so no row of the page is left without cells.
const TNamePage& NameCharacterPage(int page);
// The same cells as written for a Central European (Windows-1250) game, in UTF-8.
const TNamePage& NameCharacterPageUtf8(int page);

// The text's first bytes up to the limit, cut on whole characters of the game's code page.
std::string CutOnCharacters(std::string_view text, std::size_t limit);

class TLcfNameViewWindow : public TLcfWindow {
public:
    void SetName(std::string_view text);
    void Refresh() override;

    std::string NameText;
};

class TLcfNameInputWindow : public TLcfWindow {
public:
    void Refresh() override;
    void Update() override;
    void MoveCursorTo(int row, int column);
    const std::string& CellText(int row, int column) const;
    const std::string& CurrentCell() const { return CellText(CharRow, CharColumn); }

    int CharColumn = 0;
    int CharRow = 0;
    int NamePage = 0;
};

} // namespace tavrel
