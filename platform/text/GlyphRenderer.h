// Glyphs of the game's texts: one character drawn white on black into a 12 by 12 mask.
#pragma once

#include "platform/text/CodePage.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrel {

struct TGlyphMask {
    static constexpr int Size = 12;
    // Row-major, Size by Size; non-zero is a lit pixel.
    std::array<std::uint8_t, Size * Size> Pixels{};
    // The font's advance: 6 for a half-width, 12 for a full-width character.
    int Advance = 6;

    bool Lit(int column, int row) const { return Pixels[row * Size + column] != 0; }
};

class TGlyphRenderer {
public:
    // The fonts open on the first glyph asked for, so code that only needs the code page's
    // byte rules works without them.
    explicit TGlyphRenderer(const std::string& encoding);
    ~TGlyphRenderer();
    TGlyphRenderer(const TGlyphRenderer&) = delete;
    TGlyphRenderer& operator=(const TGlyphRenderer&) = delete;

    const TCodePage& CodePage() const { return CodePage_; }

    // One character of the game's code page (one byte, or a lead byte and its partner).
    // Bytes the code page cannot convert, and control bytes, give a blank mask.
    const TGlyphMask& Glyph(std::string_view character);
    // One character given by its Unicode value: the program's own texts.
    const TGlyphMask& GlyphOf(char32_t character);

    // The Mincho face was asked for. Both faces map to the same 12-pixel bitmap font, since
    // no fitting 12-pixel Mincho exists on the system; the choice is kept for when one does.
    void SetMincho(bool mincho) { Mincho_ = mincho; }
    bool Mincho() const { return Mincho_; }

    // Empties both caches (measurement of the cold path).
    void DropCache();

    // Far above the characters of any one code page and the program's own texts together.
    static constexpr std::size_t MaxCachedGlyphs = 16384;

private:
    struct TFonts;
    const TGlyphMask& Render(char32_t character);

    TCodePage CodePage_;
    std::unique_ptr<TFonts> Fonts_;
    bool Mincho_ = false;
    std::deque<TGlyphMask> Masks_;     // stable addresses for the returned references
    std::vector<std::int32_t> ByCode_; // game character (byte or lead * 256 + trail) to mask
    std::unordered_map<char32_t, std::int32_t> ByUnicode_;
    TGlyphMask Scratch_; // the uncached glyph last drawn
};

// The process-wide renderer for the code page of Options().Encoding, made on first use of that
// code page.
TGlyphRenderer& GlyphRenderer();

// Decodes the UTF-8 character at pos and moves pos past it; a malformed sequence gives
// U+FFFD and moves one byte.
char32_t NextUtf8(std::string_view text, std::size_t& pos);

} // namespace tavrel
