// The program's own EXFONT sheet: 52 symbol glyphs printed by "$A" to "$z" in texts.
#pragma once

#include <cstdint>
#include <span>

namespace tavrel {

inline constexpr int ExFontWidth = 156;
inline constexpr int ExFontHeight = 48;
inline constexpr int ExFontGlyphSize = 12;

// 156 by 48 palette indices, row by row: 0 black (background), 1 white (glyph). Glyph k of
// "A".."Z","a".."z" sits at column k mod 13, row k div 13.
std::span<const std::uint8_t> ExFontPixels();

// The glyph slot of "$" + letter, or -1 when the byte is not an ASCII letter.
inline int ExFontIndex(std::uint8_t letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    if (letter >= 'a' && letter <= 'z') return 26 + letter - 'a';
    return -1;
}

} // namespace tavrel
