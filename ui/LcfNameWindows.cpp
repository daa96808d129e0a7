/*
 * Lets a name be put together from a grid of characters and shows it in two-byte slots. The grid
 * is written in UTF-8 and turned into the game's code page on first use, one cached copy per code
 * page, and both the drawing and the cursor read the cells through the same lookup. An empty cell
 * is the covered half of a wide label: it is not drawn and the cursor steps over it. The cursor is
 * a single list cell that is moved by changing the window's margins, so the positions used for
 * drawing and for moving must stay equal.
 */
#include "ui/LcfNameWindows.h"

#include <map>
#include <optional>

#include "platform/MultiInput.h"
#include "platform/text/GlyphRenderer.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

// MoveCursorTo knows a label by its leading "<", so no plain cell may begin with that character.
const std::string Symbols = "<Symbol>";
const std::string Letters = "<Letter>";
const std::string Finish = "< OK >  ";

// A cell of one space is a real character to choose, unlike the empty cells beside the labels. Any
// page number but 1 gives the first page.
const TNamePage& PagesUtf8(int page) {
    static const std::array<TNamePage, 2> pages = {{
        {{
            {"A", "B", "C", "D", "E", "a", "b", "c", "d", "e"},
            {"F", "G", "H", "I", "J", "f", "g", "h", "i", "j"},
            {"K", "L", "M", "N", "O", "k", "l", "m", "n", "o"},
            {"P", "Q", "R", "S", "T", "p", "q", "r", "s", "t"},
            {"U", "V", "W", "X", "Y", "u", "v", "w", "x", "y"},
            {"Z", "Ł", "Ó", "Ż", " ", "z", "ł", "ó", "ż", " "},
            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
            {"Ą", "Ę", "Ś", "Ć", "Ź", "ą", "ę", "ś", "ć", "ź"},
            {" ", " ", " ", " ", " ", " ", Symbols, "", Finish, ""},
        }},
        {{
            {"!", "?", ",", ".", "/", "$F", "$G", "$H", "$I", "$J"},
            {":", ";", "(", ")", "@", "$K", "$L", "$M", "$N", " "},
            {"[", "]", "{", "}", "*", "$O", "$P", "$Q", "$R", "$S"},
            {"+", "-", "^", "%", "#", "$T", "$U", "$V", "$W", "$X"},
            {"`", "~", "\"", "'", "=", "$Y", "$Z", " ", " ", " "},
            {"&", "|", "_", "\\", " ", "$C", "$o", "$a", "$b", "$c"},
            {"$s", "$t", "$u", "$v", " ", "$D", "$E", "$p", "$q", "$r"},
            {"$w", "$x", "$y", "$z", " ", "ą", "ę", "ś", "ć", "ź"},
            {" ", " ", " ", " ", " ", " ", Letters, "", Finish, ""},
        }},
    }};
    return pages[page == 1 ? 1 : 0];
}

// Reads forms of one to three bytes; for Ł the bytes C5 81 give (5 << 6) | 1 = 0x141. Empty,
// cut-off and longer forms give 0, which NameCharacterPage treats like ASCII and copies unchanged.
char32_t FirstCodePoint(std::string_view utf8) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    if (utf8.empty()) return 0;
    if (b(0) < 0x80) return b(0);
    if ((b(0) & 0xE0) == 0xC0 && utf8.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if ((b(0) & 0xF0) == 0xE0 && utf8.size() >= 3)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

// The code page's bytes of every character outside ASCII it can write, read back from each byte (and pair,
// in a two-byte code page).
std::map<char32_t, std::string> ReverseCodePage(const TCodePage& codePage) {
    // emplace keeps the first entry, so a character reachable by several byte values gets the
    // lowest. Bytes with no character are left out.
    std::map<char32_t, std::string> bytes;
    for (int first = 0x80; first < 0x100; ++first) {
        const auto lead = static_cast<char>(first);
        if (codePage.IsLeadByte(static_cast<std::uint8_t>(first))) {
            for (int second = 0x40; second < 0x100; ++second) {
                const std::string pair{lead, static_cast<char>(second)};
                if (std::optional<char32_t> code = codePage.ToUnicode(pair)) bytes.emplace(*code, pair);
            }
            continue;
        }
        const std::string single(1, lead);
        if (std::optional<char32_t> code = codePage.ToUnicode(single)) bytes.emplace(*code, single);
    }
    return bytes;
}

// The letter without its mark, for a code page that lacks the marked one.
std::string BaseLetter(char32_t letter) {
    static const std::map<char32_t, char> bases = {
        {U'Ł', 'L'}, {U'Ó', 'O'}, {U'Ż', 'Z'}, {U'ł', 'l'}, {U'ó', 'o'}, {U'ż', 'z'},
        {U'Ą', 'A'}, {U'Ę', 'E'}, {U'Ś', 'S'}, {U'Ć', 'C'}, {U'Ź', 'Z'}, {U'ą', 'a'},
        {U'ę', 'e'}, {U'ś', 's'}, {U'ć', 'c'}, {U'ź', 'z'},
    };
    // A letter not in the table gives an empty string, which would make its cell one the cursor
    // skips.
    const auto found = bases.find(letter);
    return found != bases.end() ? std::string(1, found->second) : std::string();
}

} // namespace

const TNamePage& NameCharacterPageUtf8(int page) {
    return PagesUtf8(page);
}

const TNamePage& NameCharacterPage(int page) {
    // Made once per code page: the game's code page is set when the game opens.
    static std::map<std::string, std::array<TNamePage, 2>> made;
    const TCodePage& codePage = GlyphRenderer().CodePage();
    auto found = made.find(codePage.Name());
    if (found == made.end()) {
        std::array<TNamePage, 2> pages;
        const std::map<char32_t, std::string> reverse = ReverseCodePage(codePage);
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < NameRows; ++r)
                for (int c = 0; c < NameColumns; ++c) {
                    const std::string& cell = PagesUtf8(p)[r][c];
                    const char32_t first = FirstCodePoint(cell);
                    // ASCII cells, including the dollar pairs and the labels, are copied whole.
                    // The other branches replace the cell by its first character alone, so a cell
                    // outside ASCII must hold just one.
                    if (first < 0x80) {
                        pages[p][r][c] = cell;
                    } else if (auto bytes = reverse.find(first); bytes != reverse.end()) {
                        pages[p][r][c] = bytes->second;
                    } else {
                        pages[p][r][c] = BaseLetter(first);
                    }
                }
        found = made.emplace(codePage.Name(), pages).first;
    }
    // The reference stays valid when another code page is added later, because a std::map does not
    // move its entries; CellText passes it on.
    return found->second[page == 1 ? 1 : 0];
}

// Stops before the character that would cross the limit: two double-byte characters with a limit
// of 3 give 2 bytes. The limit counts bytes, not characters.
std::string CutOnCharacters(std::string_view text, std::size_t limit) {
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = codePage.CharLength(text, end);
        if (end + length > limit) break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

void TLcfNameViewWindow::SetName(std::string_view text) {
    NameText = std::string(text);
    // Points at the slot where the next character goes: 4 or 5 bytes give 2 * 16 + 48 = 80, the
    // third slot. The whole text is kept; the cut to the byte limit happens in Refresh.
    LeftMargin = static_cast<int>(NameText.size() / 2) * 16 + 48;
    Refresh();
}

void TLcfNameViewWindow::Refresh() {
    TLcfWindow::Refresh();
    // Each slot takes the characters that start in its two bytes, so a two-byte character of a text that
    // mixes widths is never split over two slots.
    const std::string shown = CutOnCharacters(NameText, NameByteLimit);
    const TCodePage& codePage = GlyphRenderer().CodePage();
    std::size_t pos = 0;
    // For a single-byte, a double-byte and a single-byte character the first slot takes bytes 0 to
    // 2 at x 48 and the second takes byte 3 at x 64. A slot starts at most one byte late, so it
    // still has a character to take.
    for (int slot = 0; slot < NameByteLimit / 2 && pos < shown.size(); ++slot) {
        const std::size_t start = pos;
        while (pos < shown.size() && pos < static_cast<std::size_t>(2 * slot + 2))
            pos += codePage.CharLength(shown, pos);
        DrawText(16 * slot + 48, 8, true, 0, shown.substr(start, pos - start));
    }
}

const std::string& TLcfNameInputWindow::CellText(int row, int column) const {
    static const std::string none;
    // Positions outside the grid read as an empty cell, and the static string keeps the returned
    // reference valid.
    if (row < 0 || row >= NameRows || column < 0 || column >= NameColumns) return none;
    return NameCharacterPage(NamePage)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TLcfNameInputWindow::Refresh() {
    TLcfWindow::Refresh();
    for (int r = 0; r < NameRows; ++r)
        for (int c = 0; c < NameColumns; ++c) {
            const std::string& cell = CellText(r, c);
            if (cell.empty()) continue;
            // The right five columns stand 6 pixels further off: column 4 is at 104 and column 5
            // at 134. MoveCursorTo uses the same sums, and a change must be made in both.
            DrawText(c > 4 ? 24 * c + 14 : 24 * c + 8, 16 * r + 8, true, 0, cell);
        }
    DrawCell(0, true);
}

void TLcfNameInputWindow::MoveCursorTo(int row, int column) {
    CharRow = row;
    CharColumn = column;
    // The old cell is redrawn without the cursor before the margins change, since they say where
    // cell 0 lies; afterwards its place would be lost.
    DrawCell(0, false);
    LeftMargin = column > 4 ? 24 * column + 14 : 24 * column + 8;
    TopMargin = 16 * row + 8;
    const std::string& cell = CellText(row, column);
    CursorWidth = !cell.empty() && cell[0] == '<' ? 36 : 12;
    BlinkCounter = 0;
    DrawCell(0, true);
}

void TLcfNameInputWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady() || !InputEnabled) return;
    const TButtonSet repeated = Input().Repeated();
    int r = CharRow, c = CharColumn;
    if (repeated.Has(TButton::Down)) r = (r + 1) % NameRows;
    if (repeated.Has(TButton::Up)) r = (r + NameRows - 1) % NameRows;
    const bool right = repeated.Has(TButton::Right), left = repeated.Has(TButton::Left);
    if (right) c = (c + 1) % NameColumns;
    if (left) c = (c + NameColumns - 1) % NameColumns;
    // A sideways move onto the covered half of a label takes one more step the same way: in the
    // last row right from column 6 lands on 8, and left from column 0 passes 9 and lands on 8.
    if (CellText(r, c).empty()) {
        if (right) c = (c + 1) % NameColumns;
        if (left) c = (c + NameColumns - 1) % NameColumns;
    }
    // Catches vertical moves: down from column 7 into the last row lands on an empty cell and goes
    // back to the label at column 6.
    if (CellText(r, c).empty()) c = (c + NameColumns - 1) % NameColumns;
    if (r == CharRow && c == CharColumn) return;
    WindowEnvironment().PlayCursorSound();
    MoveCursorTo(r, c);
}

} // namespace tavrel
