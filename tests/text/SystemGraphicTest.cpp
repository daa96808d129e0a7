/*
 * Checks drawing from the System and System2 pictures: window frames, cursors and backgrounds,
 * then timers, icons and gauges, then text. The generated pictures give each area its own indices,
 * so one sampled pixel tells which source cell was drawn there. Sheets are compared by palette
 * index and the board by 16-bit colour. The text tests build the expected pixels from the glyph
 * masks and compare them with what was painted. The encoding option is shared by the process and
 * steers text drawing, so each test starts by setting it.
 */
#include "gfx/ExFont.h"
#include "platform/AssetLookup.h"
#include "platform/Errors.h"
#include "platform/Options.h"
#include "tests/text/SystemFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrel {
namespace {

using test::SystemIndex::CursorCell;
using test::SystemIndex::FrameCell;

// The generated pictures use no index 255, so a pixel that still holds it was not drawn on.
constexpr std::uint8_t Marker = 255;

TVendelSheet MarkedSheet(int width, int height) {
    TVendelSheet sheet(width, height);
    sheet.FillRect(sheet.BoundsRect(), Marker);
    return sheet;
}

// Each test gets its own fixture, which writes the pictures to a scratch folder and loads them.
// Graphic refers into Fixture and so has to be declared after it.
class SystemGraphicTest : public ::testing::Test {
protected:
    // Set again for each test because some tests below switch the code page.
    void SetUp() override { Options().Encoding = "CP932"; }
    test::TSystemFixture Fixture;
    TLcfSystemGraphic& Graphic = Fixture.Graphic;
};

TEST_F(SystemGraphicTest, FrameCellsByWindowSize) {
    struct TCase {
        int Width, Height;
        std::map<std::pair<int, int>, int> Expected;
    };
    // A cell's index is its column plus 4 times its row within the 32 by 32 area, so + 12 is
    // column 0 of row 3, the bottom-left corner.
    const int tl = FrameCell + 0, tr = FrameCell + 3, bl = FrameCell + 12, br = FrameCell + 15;
    // In the 17 by 17 case the corners cover columns 0 to 7 and 9 to 16. Key (7, 0) is sampled at
    // (8, 1), the single column where the top edge shows between them.
    const TCase cases[] = {
        // Below 8 nothing at all.
        {7, 24, {{{0, 0}, Marker}, {{0, 8}, Marker}}},
        {24, 7, {{{0, 0}, Marker}, {{8, 0}, Marker}}},
        // 8 by 8: the four corners on one spot, the last drawn wins.
        {8, 8, {{{0, 0}, br}}},
        // Up to 16: corners only, no edges.
        {16, 16, {{{0, 0}, tl}, {{8, 0}, tr}, {{0, 8}, bl}, {{8, 8}, br}}},
        // 17: one middle cell per edge, one pixel of it left beside the corner.
        {17,
         17,
         {{{7, 0}, FrameCell + 2},
          {{7, 9}, FrameCell + 14},
          {{0, 7}, FrameCell + 8},
          {{9, 7}, FrameCell + 11}}},
        // 40 by 24: alternating top cells (48,0), (40,0), (48,0); one side cell each.
        {40,
         24,
         {{{0, 0}, tl},
          {{8, 0}, FrameCell + 2},
          {{16, 0}, FrameCell + 1},
          {{24, 0}, FrameCell + 2},
          {{32, 0}, tr},
          {{8, 16}, FrameCell + 14},
          {{16, 16}, FrameCell + 13},
          {{0, 8}, FrameCell + 8},
          {{32, 8}, FrameCell + 11},
          {{16, 8}, Marker},
          {{0, 16}, bl},
          {{32, 16}, br}}},
    };
    for (const auto& c : cases) {
        TVendelSheet sheet = MarkedSheet(64, 48);
        Graphic.DrawWindowFrame(sheet, 0, 0, c.Width, c.Height);
        std::map<std::pair<int, int>, int> got;
        // Sampled one pixel right and down of the key, because the top-left pixel of each source
        // cell is index 0 and would show the marker instead.
        for (const auto& [at, index] : c.Expected)
            got[at] = sheet.Pixel(at.first + 1, at.second + 1);
        EXPECT_EQ(got, c.Expected) << c.Width << "x" << c.Height;
    }
}

TEST_F(SystemGraphicTest, FrameLeavesIndexZeroOfTheSystemPictureTransparent) {
    TVendelSheet sheet = MarkedSheet(40, 40);
    Graphic.DrawWindowFrame(sheet, 4, 4, 24, 24);
    // The frame's first pixel is index 0 in the source, so the marker stays; its right neighbour
    // is already the corner cell.
    EXPECT_EQ(sheet.Pixel(4, 4), Marker);
    EXPECT_EQ(sheet.Pixel(5, 4), FrameCell);
    // The flag on the shared sheet has to read off after the frame is drawn, although the frame
    // itself was drawn with index 0 left out.
    EXPECT_FALSE(Graphic.SystemSheet().Transparent());
}

TEST_F(SystemGraphicTest, CursorCellsByRectangleSize) {
    struct TCase {
        TVendelRect Rect;
        int Frame;
        std::map<std::pair<int, int>, int> Expected;
    };
    // The second cursor frame has its indices 20 higher, so a wrong frame can't pass for the right
    // one.
    const int c0 = CursorCell, c1 = CursorCell + 20;
    // Unlike the window frame, the cursor also fills its inside: in the 32 by 24 case (8, 8) shows
    // cell 10 and (16, 8) cell 9, alternating columns 2 and 1 like the edges. At 8 by 8 all four
    // corners share one spot and the bottom-right one, cell 15, stays on top.
    const TCase cases[] = {
        {{0, 0, 7, 16}, 0, {{{0, 0}, Marker}}},
        {{0, 0, 16, 7}, 0, {{{0, 0}, Marker}}},
        {{0, 0, 8, 8}, 0, {{{0, 0}, c0 + 15}}},
        {{0, 0, 8, 8}, 1, {{{0, 0}, c1 + 15}}},
        {{0, 0, 16, 16}, 1, {{{0, 0}, c1}, {{8, 0}, c1 + 3}, {{0, 8}, c1 + 12}, {{8, 8}, c1 + 15}}},
        {{0, 0, 32, 24},
         0,
         {{{0, 0}, c0},
          {{8, 0}, c0 + 2},
          {{16, 0}, c0 + 1},
          {{24, 0}, c0 + 3},
          {{0, 8}, c0 + 8},
          {{8, 8}, c0 + 10},
          {{16, 8}, c0 + 9},
          {{24, 8}, c0 + 11},
          {{0, 16}, c0 + 12},
          {{8, 16}, c0 + 14},
          {{16, 16}, c0 + 13},
          {{24, 16}, c0 + 15}}},
    };
    for (const auto& c : cases) {
        TVendelSheet sheet = MarkedSheet(48, 32);
        Graphic.DrawCursor(sheet, c.Rect, c.Frame);
        std::map<std::pair<int, int>, int> got;
        for (const auto& [at, index] : c.Expected)
            got[at] = sheet.Pixel(at.first + 1, at.second + 1);
        EXPECT_EQ(got, c.Expected) << c.Rect.Width() << "x" << c.Rect.Height() << " frame " << c.Frame;
    }
}

TEST_F(SystemGraphicTest, BackgroundTiledOrStretched) {
    for (bool tiled : {true, false}) {
        Graphic.SetTiledBackground(tiled);
        TVendelSheet sheet = MarkedSheet(80, 60);
        Graphic.DrawWindowBackground(sheet, 3, 2, 70, 45);
        // Mismatches are counted so that a broken mapping gives one failure and not up to 3150.
        int wrong = 0;
        for (int i = 0; i < 45; ++i)
            for (int j = 0; j < 70; ++j) {
                // Tiling repeats every 32 pixels. Stretching scales with integer division: the
                // last column, j = 69, gives 69 * 32 / 70 = 31, which is still inside the 32 pixel
                // source.
                const int expected = tiled ? test::SystemIndex::Background(j % 32, i % 32)
                                           : test::SystemIndex::Background(j * 32 / 70, i * 32 / 45);
                wrong += sheet.Pixel(3 + j, 2 + i) != expected;
            }
        EXPECT_EQ(wrong, 0) << (tiled ? "tiled" : "stretched");
        // Column 2 is just left of the area and column 73 is the first one past its right edge, 3
        // + 70. Both rows are inside it, so these two pixels test the sides.
        EXPECT_EQ(sheet.Pixel(2, 2), Marker);
        EXPECT_EQ(sheet.Pixel(73, 46), Marker);
    }
}

TEST_F(SystemGraphicTest, WindowClipsToTheSheet) {
    TVendelSheet sheet = MarkedSheet(20, 20);
    Graphic.DrawWindow(sheet, -10, -6, 64, 48);
    // Sheet pixel (19, 19) is window pixel (29, 25), which maps to source pixel (14, 16). Clipping
    // must not change the scale, which still comes from the full 64 by 48 size. The point lies
    // inside the 8 pixel border, so the background shows, and it is stretched without
    // SetTiledBackground being called.
    EXPECT_EQ(sheet.Pixel(19, 19), test::SystemIndex::Background(29 * 32 / 64, 25 * 32 / 48));
}

TEST_F(SystemGraphicTest, BackgroundColorIsThePaletteColourOfItsPixel) {
    // The fixture gives this palette entry a colour outside its usual formula, so reading a
    // neighbouring entry would fail.
    EXPECT_EQ(Graphic.BackgroundColor(), 0x123456u);
    EXPECT_EQ(Graphic.ShadowIndex(), test::SystemIndex::Shadow);
}

TEST_F(SystemGraphicTest, GaugeOverlayIsTheLastGaugeRowTranslucent) {
    TVendelSheet& overlay = Graphic.GaugeOverlaySheet();
    EXPECT_EQ(overlay.Width(), 80);
    EXPECT_EQ(overlay.Height(), 16);
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(overlay.Pixel(16 * cell + 3, 5), test::System2Index::Gauge + 10 + cell);
    EXPECT_EQ(overlay.Opacity(), 96);
    EXPECT_TRUE(overlay.Transparent());
    EXPECT_TRUE(Graphic.System2Sheet().Transparent());
}

TEST_F(SystemGraphicTest, LoadsByNameFromTheGameFolderAndRaisesForAMissingPicture) {
    SetGameFolder(Fixture.Folder.Path());
    TLcfSystemGraphic graphic;
    // The names differ in case from the files on disk, Test.png and Test2.png, and must still be
    // found.
    graphic.LoadSystemGraphic("test", "TEST2", std::nullopt);
    EXPECT_EQ(graphic.BackgroundColor(), 0x123456u);
    // Without a third name there is no frame overlay and its sheet stays empty; a name that can't
    // be found raises instead.
    EXPECT_EQ(graphic.FrameOverlaySheet().Width(), 0);
    EXPECT_THROW(graphic.LoadSystemGraphic("Nowhere", "Test2", std::nullopt), ETavrelError);
    EXPECT_THROW(graphic.LoadSystemGraphic("Test", "Test2", std::string("Nowhere")), ETavrelError);
}

// --- display pieces -------------------------------------------------------------------

class DisplayPiecesTest : public SystemGraphicTest {
protected:
    // The board holds 16-bit colours and no indices, so expected indices are first looked up in
    // the colours of the sheet they came from.
    std::uint16_t SystemColor(int index) { return Graphic.SystemSheet().Colors()[index]; }
    std::uint16_t System2Color(int index) { return Graphic.System2Sheet().Colors()[index]; }
    TVendelBoard Board;
};

TEST_F(DisplayPiecesTest, TimerShowsMinutesAndSecondsWithABlinkingColon) {
    struct TCase {
        int Frames;
        int Digits[4];
        bool Colon;
    };
    // Sixty frames make a second, and the colon shows in the second half of it. 3629 is 60 seconds
    // and 29 frames, so 01:00 without a colon; one frame more turns it on. Negative counts show as
    // zero.
    const TCase cases[] = {{3599, {0, 0, 5, 9}, true}, {3629, {0, 1, 0, 0}, false},
                           {3630, {0, 1, 0, 0}, true}, {0, {0, 0, 0, 0}, false},
                           {-5, {0, 0, 0, 0}, false},  {99 * 3600 + 59 * 60 + 30, {9, 9, 5, 9}, true}};
    for (const auto& c : cases) {
        Board.Clear();
        Graphic.DrawTimer(Board, 10, 20, c.Frames);
        // Digits are 8 pixels wide, and the gap at offset 16 belongs to the colon, which is
        // sampled at 10 + 16 = 26.
        const int offsets[4] = {0, 8, 24, 32};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Board.Pixel(10 + offsets[k] + 3, 27),
                      SystemColor(test::SystemIndex::Digit + c.Digits[k]))
                << c.Frames << " digit " << k;
        EXPECT_EQ(Board.Pixel(26, 27), c.Colon ? SystemColor(test::SystemIndex::Colon) : 0) << c.Frames;
    }
}

TEST_F(DisplayPiecesTest, AnimatedIconsRunFrames0121) {
    std::vector<int> framesA, framesB;
    // Each picture lasts 20 counts and the cycle 80, so counters 80 and 90 are back at frame 0. If
    // neither frame colour matched, the list would come out shorter and fail the comparison.
    for (int counter = 0; counter < 100; counter += 10) {
        Board.Clear();
        Graphic.DrawAnimatedIconA(Board, 0, 0, counter);
        Graphic.DrawAnimatedIconB(Board, 20, 0, counter);
        for (int f = 0; f < 3; ++f) {
            if (Board.Pixel(5, 5) == System2Color(test::System2Index::IconA + f)) framesA.push_back(f);
            if (Board.Pixel(25, 5) == System2Color(test::System2Index::IconB + f)) framesB.push_back(f);
        }
    }
    const std::vector<int> expected = {0, 0, 1, 1, 2, 2, 1, 1, 0, 0};
    EXPECT_EQ(framesA, expected);
    EXPECT_EQ(framesB, expected);
}

TEST_F(DisplayPiecesTest, GaugeCapsBackgroundAndFill) {
    using test::System2Index::Gauge;
    // The left cap lies before x = 50. A fill of 10 covers columns 50 to 59, so 59 shows the fill
    // cell and 60 is the first column of bare background.
    Graphic.DrawGauge(Board, 50, 100, 1, 10);
    EXPECT_EQ(Board.Pixel(40, 105), System2Color(Gauge + 5 + 0));
    EXPECT_EQ(Board.Pixel(70, 105), System2Color(Gauge + 5 + 1));
    EXPECT_EQ(Board.Pixel(80, 105), System2Color(Gauge + 5 + 2));
    EXPECT_EQ(Board.Pixel(59, 105), System2Color(Gauge + 5 + 3));
    EXPECT_EQ(Board.Pixel(60, 105), System2Color(Gauge + 5 + 1));
    Graphic.DrawGauge(Board, 50, 100, 2, 25);
    // At 25 the fill reaches column 74 and uses cell 4 of its row, where the shorter fill above
    // used cell 3.
    EXPECT_EQ(Board.Pixel(74, 105), System2Color(Gauge + 10 + 4));
}

TEST_F(DisplayPiecesTest, DigitsIconsArrowsAndVehicleShadow) {
    Graphic.DrawDigits(Board, 100, 0, 407);
    // Digits advance 8 pixels from the left: 4 at 100, 0 at 108 and 7 at 116. Nothing is drawn
    // from 124 on.
    EXPECT_EQ(Board.Pixel(103, 5), System2Color(test::System2Index::Digit + 4));
    EXPECT_EQ(Board.Pixel(111, 5), System2Color(test::System2Index::Digit + 0));
    EXPECT_EQ(Board.Pixel(119, 5), System2Color(test::System2Index::Digit + 7));
    EXPECT_EQ(Board.Pixel(127, 5), 0);

    Graphic.DrawSmallIcon(Board, 200, 50, 2, 3);
    EXPECT_EQ(Board.Pixel(201, 51), SystemColor(test::SystemIndex::Icon + 2 + 12));
    EXPECT_EQ(Board.Pixel(200, 50), 0); // index 0 of the icon is transparent
    // The icon area has columns 0 to 3, so column 4 draws nothing and doesn't reach into other
    // pixels.
    Graphic.DrawSmallIcon(Board, 220, 50, 4, 0);
    EXPECT_EQ(Board.Pixel(221, 51), 0);

    Graphic.DrawUpArrow(Board, 0, 200);
    Graphic.DrawDownArrow(Board, 0, 220);
    // An arrow is two cells side by side, from columns 1 and 2 of the frame area: row 1 for up,
    // row 2 for down.
    EXPECT_EQ(Board.Pixel(1, 201), SystemColor(FrameCell + 1 + 4));
    EXPECT_EQ(Board.Pixel(9, 201), SystemColor(FrameCell + 2 + 4));
    EXPECT_EQ(Board.Pixel(1, 221), SystemColor(FrameCell + 1 + 8));

    Graphic.DrawVehicleShadow(Board, 150, 150, 1020);
    EXPECT_EQ(Board.Pixel(152, 152), SystemColor(test::SystemIndex::VehicleShadow + 1));
    // The shadow is drawn from the same sheet as the other System pieces, so its opacity must be
    // back at 255 or later draws would come out faded.
    EXPECT_EQ(Graphic.SystemSheet().Opacity(), 255);
    Graphic.DrawVehicleShadow(Board, 170, 150, 0);
    EXPECT_EQ(Board.Pixel(172, 152), 0);
}

// --- text -----------------------------------------------------------------------------

class PaintTextTest : public SystemGraphicTest {
protected:
    // What PaintText must leave for one 12 by 12 mask at (x, 0) in colour n.
    static std::vector<int> Expected(const TGlyphMask& mask, int n, int shadow) {
        // The block is 14 by 15 because the glyph sits 2 rows down and its shadow one pixel
        // further right and down. A lit mask pixel (0, 0) gives text at column 0, row 2 and shadow
        // at column 1, row 3.
        std::vector<int> cells(14 * 15, 0);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (mask.Lit(j, i) && shadow) cells[(i + 3) * 14 + j + 1] = shadow;
        // A second pass over the whole mask, so text wins wherever it meets the shadow of a
        // neighbouring pixel.
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (mask.Lit(j, i)) cells[(i + 2) * 14 + j] = test::SystemIndex::TextColor + n;
        return cells;
    }
    static std::vector<int> Painted(const TVendelSheet& sheet, int x) {
        std::vector<int> cells(14 * 15, 0);
        for (int i = 0; i < 15; ++i)
            for (int j = 0; j < 14; ++j)
                cells[i * 14 + j] = sheet.Pixel(x + j, i);
        return cells;
    }
    // Counts shadow pixels as well as text; right itself is not included.
    static int LitIn(const TVendelSheet& sheet, int left, int right) {
        int lit = 0;
        for (int y = 0; y < sheet.Height(); ++y)
            for (int x = left; x < right; ++x)
                lit += sheet.Pixel(x, y) != 0;
        return lit;
    }
    // Fills in the pixels and leaves the advance alone, since Expected reads only the pixels.
    // Glyph 51 starts at column 144, row 36.
    static TGlyphMask ExFontGlyph(int k) {
        TGlyphMask mask;
        const auto pixels = ExFontPixels();
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                mask.Pixels[i * 12 + j] = pixels[(k / 13 * 12 + i) * ExFontWidth + k % 13 * 12 + j];
        return mask;
    }
    // The width matters: the cut-off near the right edge is tested against 120.
    TVendelSheet Sheet{120, 20};
};

TEST_F(PaintTextTest, DollarCodes) {
    const int shadow = test::SystemIndex::Shadow;
    // "$A": the first EXFONT glyph, 12 pixels wide.
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "$A", 0), 12);
    EXPECT_EQ(Painted(Sheet, 0), Expected(ExFontGlyph(0), 0, shadow));
    // "$z": the last one.
    Sheet.Clear();
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "$z", 0), 12);
    EXPECT_EQ(Painted(Sheet, 0), Expected(ExFontGlyph(51), 0, shadow));
    // "$$": one "$", 6 pixels wide.
    Sheet.Clear();
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "$$", 0), 6);
    EXPECT_EQ(Painted(Sheet, 0), Expected(GlyphRenderer().Glyph("$"), 0, shadow));
    // A trailing "$", and "$" before a non-letter, draw "$".
    Sheet.Clear();
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "$", 0), 6);
    EXPECT_EQ(Painted(Sheet, 0), Expected(GlyphRenderer().Glyph("$"), 0, shadow));
    // Only widths are compared from here on, so pixels left from the earlier draws do no harm.
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "a$", 0), 12);
    EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, "$1", 0), 12);
}

TEST_F(PaintTextTest, ColourThirteenSamplesTheCellAt48_64) {
    // The third argument is the colour number. Colours lie ten to a row in 16 pixel cells from row
    // 48, so 13 is at column 3 * 16 = 48, row 48 + 16 = 64. The border of each cell has another
    // index, which exposes sampling outside the inner square.
    Graphic.PaintText(Sheet, 0, 13, "W", 0);
    EXPECT_EQ(Painted(Sheet, 0), Expected(GlyphRenderer().Glyph("W"), 13, test::SystemIndex::Shadow));
}

TEST_F(PaintTextTest, ShadowIndexZeroMeansNoShadow) {
    test::TSystemFixture noShadow(0);
    noShadow.Graphic.PaintText(Sheet, 0, 2, "W", 0);
    EXPECT_EQ(Painted(Sheet, 0), Expected(GlyphRenderer().Glyph("W"), 2, 0));
}

TEST_F(PaintTextTest, WidthsOfBytesControlCodeAndDoubleByteCharacters) {
    struct TCase {
        std::string Encoding, Text;
        int End;
    };
    // The control byte takes 3 pixels, so 6 + 3 + 6 = 15. Its string is split because "\x01B"
    // would be read as a single escape. "$$x$Ab" is 6 + 6 + 12 + 6 = 30.
    const TCase cases[] = {
        {"CP932", "AB", 12},
        {"CP932",
         "A\x01"
         "B",
         15},
        {"CP932", "\x82\xA0", 12}, // a double-byte character
        {"CP932", "\x82\xA0\x41", 18},
        {"CP932", "\x81\x20", 12},  // an unconvertible pair still takes its two bytes
        {"CP932", "x\x81", 12},     // a lead byte at the end stands alone
        {"CP1252", "\x82\xA0", 12}, // every byte one character
        {"CP1252", "\x82", 6},
        {"CP932", "$$x$Ab", 30},
        {"CP932", "$\x82\xA0", 18}, // "$" before a lead byte stands alone
    };
    for (const auto& c : cases) {
        Options().Encoding = c.Encoding;
        Sheet.Clear();
        EXPECT_EQ(Graphic.PaintText(Sheet, 0, 0, c.Text, 0), c.End) << c.Encoding << " " << c.Text;
        // Measuring has to agree with painting for each text, or text placed by its measured width
        // would be off.
        EXPECT_EQ(Graphic.TextWidth(c.Text), c.End) << c.Encoding << " " << c.Text;
    }
    Options().Encoding = "CP932";
    Sheet.Clear();
    // The pair still advances 12 pixels but leaves no mark, not even a shadow.
    Graphic.PaintText(Sheet, 0, 0, "\x81\x20", 0);
    EXPECT_EQ(LitIn(Sheet, 0, 120), 0);
}

TEST_F(PaintTextTest, ClosingPunctuationMayEndSixPixelsFromTheEdge) {
    // Sheet 120 wide: a character must end before 114, or exactly at 114 when it is one of
    // the four closing marks.
    for (const char* mark : {"\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44"}) {
        Sheet.Clear();
        // 102 + 12 = 114, exactly on the limit.
        Graphic.PaintText(Sheet, 102, 0, mark, 0);
        EXPECT_GT(LitIn(Sheet, 102, 120), 0) << static_cast<int>(static_cast<unsigned char>(mark[1]));
    }
    Sheet.Clear();
    Graphic.PaintText(Sheet, 102, 0, "\x82\xA0", 0); // hiragana A is cut
    EXPECT_EQ(LitIn(Sheet, 102, 120), 0);
    Sheet.Clear();
    // 101 + 12 = 113, below the limit.
    Graphic.PaintText(Sheet, 101, 0, "\x82\xA0", 0); // one pixel further left it fits
    EXPECT_GT(LitIn(Sheet, 101, 120), 0);
    Sheet.Clear();
    Graphic.PaintText(Sheet, 108, 0, "W", 0); // a half-width letter ending at 114 is cut
    EXPECT_EQ(LitIn(Sheet, 108, 120), 0);
}

TEST_F(PaintTextTest, OwnTextsDrawTheSameWhateverTheGamesCodePage) {
    const std::string polish = "Zażółć gęślą";
    Options().Encoding = "CP932";
    // The twelve characters take 6 pixels each, although several are two bytes long in UTF-8;
    // counting bytes would give more.
    EXPECT_EQ(Graphic.PaintOwnText(Sheet, 0, 0, polish, 0), 72);
    // A copy of all 120 by 20 pixels, because the same sheet is cleared and painted again under
    // the other code page.
    const std::vector<std::uint8_t> cp932(Sheet.Pixels(), Sheet.Pixels() + 120 * 20);
    Sheet.Clear();
    Options().Encoding = "CP1252";
    Graphic.PaintOwnText(Sheet, 0, 0, polish, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(Sheet.Pixels(), Sheet.Pixels() + 120 * 20), cp932);
    Sheet.Clear();
    Graphic.PaintOwnText(Sheet, 0, 0, "ą", 0);
    EXPECT_EQ(Painted(Sheet, 0), Expected(GlyphRenderer().GlyphOf(U'ą'), 0, test::SystemIndex::Shadow));
    EXPECT_EQ(TLcfSystemGraphic::OwnTextWidth(polish), 72);
    // Three UTF-8 bytes form one full-width character, so 12 and not 18.
    EXPECT_EQ(TLcfSystemGraphic::OwnTextWidth("\xE3\x81\x82"), 12);
    // Tests that don't use this fixture skip its SetUp, so the option is put back here.
    Options().Encoding = "CP932";
}

} // namespace
} // namespace tavrel
