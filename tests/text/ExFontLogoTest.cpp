/*
 * Checks the letter glyph atlas cell by cell, and the logo both as decoded palette and indices and
 * as a byte stream. The stream is loaded through a sheet and compared with the decoded form, so
 * the two must stay in step.
 */
#include "gfx/ExFont.h"
#include "gfx/ImageFile.h"
#include "gfx/Logo.h"
#include "gfx/VendelSheet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tavrel {
namespace {

// Glyphs lie 13 to a row in 12 by 12 cells, so glyph 27 starts at column 12, row 24.
std::vector<std::uint8_t> GlyphCell(int k) {
    const auto pixels = ExFontPixels();
    std::vector<std::uint8_t> cell;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            cell.push_back(pixels[(k / 13 * 12 + y) * ExFontWidth + k % 13 * 12 + x]);
    return cell;
}

TEST(ExFont, FiftyTwoDistinctNonBlankGlyphsOfTwoIndices) {
    ASSERT_EQ(ExFontPixels().size(), static_cast<std::size_t>(ExFontWidth * ExFontHeight));
    std::set<std::vector<std::uint8_t>> seen;
    for (int k = 0; k < 52; ++k) {
        const auto cell = GlyphCell(k);
        int lit = 0;
        for (auto p : cell) {
            EXPECT_LE(p, 1);
            // The sum counts set pixels only because indices are 0 or 1.
            lit += p;
        }
        EXPECT_GT(lit, 8) << "glyph " << k;
        seen.insert(cell);
    }
    // The set drops duplicates, so two identical glyphs would leave fewer than 52.
    EXPECT_EQ(seen.size(), 52u);
}

TEST(ExFont, LettersMapToSlotsAndOtherBytesToNone) {
    EXPECT_EQ(ExFontIndex('A'), 0);
    EXPECT_EQ(ExFontIndex('M'), 12);
    EXPECT_EQ(ExFontIndex('N'), 13);
    EXPECT_EQ(ExFontIndex('a'), 26);
    EXPECT_EQ(ExFontIndex('z'), 51);
    // '@', '[', '`' and '{' sit directly beside the letter ranges and catch off-by-one bounds;
    // 0xC1 is 'A' with its high bit set.
    for (int b : {int{'$'}, int{'0'}, int{'@'}, int{'['}, int{'`'}, int{'{'}, 0xC1})
        EXPECT_EQ(ExFontIndex(static_cast<std::uint8_t>(b)), -1);
}

TEST(Logo, FullScreenPictureWithAUsedPalette) {
    const TLogoPicture& logo = LogoPicture();
    ASSERT_EQ(logo.Palette.size(), 256u);
    ASSERT_EQ(logo.Indices.size(), static_cast<std::size_t>(LogoWidth * LogoHeight));
    std::set<int> used(logo.Indices.begin(), logo.Indices.end());
    EXPECT_GT(used.size(), 40u);
}

TEST(Logo, XyzBytesLoadIntoAFullScreenSheet) {
    const auto bytes = LogoXyz();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "XYZ1");
    TVendelSheet sheet;
    sheet.SetSize(LogoWidth, LogoHeight);
    sheet.LoadFromMemory(bytes, true);
    const TLogoPicture& logo = LogoPicture();
    EXPECT_TRUE(std::equal(logo.Indices.begin(), logo.Indices.end(), sheet.Pixels()));
    const auto& entry = sheet.Palette()[logo.Indices[0]];
    // The logo palette packs a colour as 0xRRGGBB.
    EXPECT_EQ(static_cast<std::uint32_t>(entry.Red << 16 | entry.Green << 8 | entry.Blue),
              logo.Palette[logo.Indices[0]]);
}

} // namespace
} // namespace tavrel
