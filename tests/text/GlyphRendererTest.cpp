/*
 * Checks the path from text bytes to pixels: a code page splits bytes into characters and converts
 * them to Unicode, and a renderer turns each character into a mask with an advance of 6 or 12.
 * Glyph takes bytes in the renderer's code page, while GlyphOf takes a Unicode character directly,
 * and both share one cache. The process-wide renderer follows the encoding option, so a test that
 * changes the option has to put it back. UTF-8 decoding is checked separately, without a code
 * page.
 */
#include "platform/text/GlyphRenderer.h"
#include "platform/Errors.h"
#include "platform/Options.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

int LitCount(const TGlyphMask& mask) {
    int count = 0;
    for (auto p : mask.Pixels)
        count += p != 0;
    return count;
}

// Gives -1 for a blank mask, which would pass an upper bound on its own; the test of "A" therefore
// checks the lit count too.
int RightmostLitColumn(const TGlyphMask& mask) {
    int right = -1;
    for (int y = 0; y < TGlyphMask::Size; ++y)
        for (int x = 0; x < TGlyphMask::Size; ++x)
            if (mask.Lit(x, y)) right = std::max(right, x);
    return right;
}

TEST(CodePage, Cp932LeadBytesAreTheTwoJisRanges) {
    TCodePage page("CP932");
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(page.IsLeadByte(static_cast<std::uint8_t>(b)), lead) << b;
    }
    EXPECT_TRUE(page.IsDoubleByte());
    // Not Shift-JIS: the backslash and tilde stay ASCII.
    EXPECT_EQ(page.ToUnicode("\\"), U'\\');
    EXPECT_EQ(page.ToUnicode("~"), U'~');
    EXPECT_EQ(page.ToUnicode("\x82\xA0"), U'\u3042');
    EXPECT_EQ(page.ToUnicode("\x81\x43"), U'\uFF0C');
    // A lead byte with an invalid second byte and a lead byte cut off by the end both give no
    // character.
    EXPECT_EQ(page.ToUnicode("\x81\x20"), std::nullopt);
    EXPECT_EQ(page.ToUnicode("\x81"), std::nullopt);
}

TEST(CodePage, CharLengthPairsALeadByteWithWhateverFollows) {
    TCodePage page("CP932");
    // The characters start at 0, 1, 3 and 5; offset 6 is the end of the text and has length 0.
    const std::string text = "a\x82\xA0\x81 \x81";
    EXPECT_EQ(page.CharLength(text, 0), 1u);
    EXPECT_EQ(page.CharLength(text, 1), 2u);
    EXPECT_EQ(page.CharLength(text, 3), 2u); // lead byte with a space after it
    EXPECT_EQ(page.CharLength(text, 5), 1u); // lead byte at the end
    EXPECT_EQ(page.CharLength(text, 6), 0u);
}

TEST(CodePage, SingleByteCodePageHasNoLeadBytes) {
    TCodePage page("CP1252");
    EXPECT_FALSE(page.IsDoubleByte());
    EXPECT_EQ(page.CharLength("\x82\xA0", 0), 1u);
    EXPECT_EQ(page.ToUnicode("\x80"), U'\u20AC');
}

TEST(CodePage, UnknownNameIsAClearFailure) {
    EXPECT_THROW(TCodePage("NO-SUCH-PAGE-42"), ETavrelError);
}

TEST(GlyphRenderer, HalfAndFullWidthCharacters) {
    TGlyphRenderer renderer("CP932");
    const TGlyphMask& a = renderer.Glyph("A");
    EXPECT_EQ(a.Advance, 6);
    EXPECT_GT(LitCount(a), 10);
    EXPECT_LT(RightmostLitColumn(a), 6);
    const TGlyphMask& hiragana = renderer.Glyph("\x82\xA0");
    EXPECT_EQ(hiragana.Advance, 12);
    EXPECT_GE(RightmostLitColumn(hiragana), 6);
    const TGlyphMask& kanji = renderer.Glyph("\x8A\xBF"); // a kanji of level 1
    EXPECT_EQ(kanji.Advance, 12);
    EXPECT_GT(LitCount(kanji), 20);
}

TEST(GlyphRenderer, CharactersMissingFromThePrimaryFaceComeFromTheFallback) {
    TGlyphRenderer renderer("CP932");
    const TGlyphMask& kanji = renderer.GlyphOf(U'\u4EFC'); // an extension kanji the bitmap face lacks
    EXPECT_EQ(kanji.Advance, 12);
    EXPECT_GT(LitCount(kanji), 15);
}

TEST(GlyphRenderer, UnconvertibleAndControlBytesAreBlank) {
    TGlyphRenderer renderer("CP932");
    for (const char* bytes : {"\x81\x20", "\x81", "\xA0", "\x01", " ", "\xF0\x40"})
        EXPECT_EQ(LitCount(renderer.Glyph(bytes)), 0)
            << static_cast<int>(static_cast<unsigned char>(bytes[0]));
}

TEST(GlyphRenderer, CacheGivesTheSameMaskAndSharesItAcrossCodes) {
    TGlyphRenderer renderer("CP932");
    // Addresses are compared, not pixels, so a second mask drawn for the same character would fail
    // even if it looked identical.
    const TGlyphMask* first = &renderer.Glyph("B");
    EXPECT_EQ(first, &renderer.Glyph("B"));
    EXPECT_EQ(first, &renderer.GlyphOf(U'B'));
    // Copied before the cache is dropped, so the last comparison doesn't read through the old
    // pointer.
    const auto pixels = first->Pixels;
    renderer.DropCache();
    EXPECT_EQ(renderer.Glyph("B").Pixels, pixels);
}

TEST(GlyphRenderer, CacheStopsGrowingAtItsCapAndStillDraws) {
    TGlyphRenderer renderer("CP932");
    // Fills the cache with exactly its maximum of different characters, so the next new one
    // arrives when there is no room left.
    for (char32_t c = 0x4E00; c < 0x4E00 + TGlyphRenderer::MaxCachedGlyphs; ++c)
        renderer.GlyphOf(c);
    const TGlyphMask& beyond = renderer.GlyphOf(U'\u3042');
    EXPECT_EQ(beyond.Advance, 12);
    EXPECT_GT(LitCount(beyond), 20);
    EXPECT_GT(LitCount(renderer.Glyph("A")), 10);
}

TEST(GlyphRenderer, PolishLettersDrawWhateverTheCodePage) {
    TGlyphRenderer renderer("CP932");
    for (char32_t c : {U'ą', U'ę', U'ł', U'ś', U'ż', U'Ź'}) {
        const TGlyphMask& mask = renderer.GlyphOf(c);
        EXPECT_EQ(mask.Advance, 6);
        EXPECT_GT(LitCount(mask), 5) << static_cast<int>(c);
    }
    EXPECT_NE(renderer.GlyphOf(U'ą').Pixels, renderer.GlyphOf(U'a').Pixels);
}

TEST(GlyphRenderer, Cp1252DrawsEveryByteAsOneHalfWidthCharacter) {
    TGlyphRenderer renderer("CP1252");
    const TGlyphMask& euro = renderer.Glyph("\x80");
    EXPECT_EQ(euro.Advance, 6);
    EXPECT_GT(LitCount(euro), 5);
    EXPECT_EQ(renderer.Glyph("\xE9").Pixels, renderer.GlyphOf(U'é').Pixels);
}

TEST(GlyphRenderer, ProcessRendererFollowsTheEncodingOption) {
    // The option is shared by the whole process. A failed EXPECT doesn't leave the test, so the
    // restore at the end still runs.
    const std::string saved = Options().Encoding;
    Options().Encoding = "CP1252";
    EXPECT_FALSE(GlyphRenderer().CodePage().IsDoubleByte());
    Options().Encoding = "CP932";
    EXPECT_TRUE(GlyphRenderer().CodePage().IsLeadByte(0x82));
    Options().Encoding = saved;
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct TCase {
        std::string Text;
        std::vector<char32_t> Expected;
    };
    // A malformed sequence gives one U+FFFD per rejected byte. In C0 80 78 neither of the first
    // two bytes can start a character, so two replacements come before 'x'; ED A0 80 would encode
    // a surrogate and gives three.
    const TCase cases[] = {
        {"Zażółć", {U'Z', U'a', U'ż', U'ó', U'ł', U'ć'}},
        {"\xE3\x81\x82!", {U'\u3042', U'!'}},
        {"\xC3", {0xFFFD}},
        {"\xC0\x80x", {0xFFFD, 0xFFFD, U'x'}},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // NextUtf8 moves pos itself and has to advance on malformed bytes too, or this loop would
        // never end.
        for (std::size_t pos = 0; pos < c.Text.size();)
            got.push_back(NextUtf8(c.Text, pos));
        EXPECT_EQ(got, c.Expected) << c.Text;
    }
}

} // namespace
} // namespace tavrel
