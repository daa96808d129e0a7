/*
 * Checks how palette sheets reach a 16-bit 5-6-5 board: how palette, tone, flash, hue and
 * brightness form the colour table, and how draws, stretches, turns, waves and fills clip and
 * blend. Sheet pixels hold palette indices and a draw shows them through the table that Colors()
 * returns, so many expectations are a table lookup at the source position. MakeSheet supplies
 * known colours, NumberedSheet gives each pixel its own index, and ColourAt tells what a source
 * pixel should look like on the board. The tone and flash setters refresh the table themselves,
 * though SetTone can be told to leave it for a later UpdateColors. The last test feeds in extreme
 * numbers and asks just that the calls return.
 */
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tavrel {
namespace {

// Each colour fills its 5-6-5 fields completely: 31 << 11, 63 << 5 and 31. The palette bytes 248
// and 252 used below reach them exactly, since 248 >> 3 is 31 and 252 >> 2 is 63.
constexpr std::uint16_t Red = 0xF800, Green = 0x07E0, Blue = 0x001F, White = 0xFFFF;

// Entries 1-3 are pure red, green and blue; entry i >= 16 is a distinct grey-free colour for position tests.
TVendelSheet MakeSheet(int width, int height) {
    TVendelSheet sheet(width, height);
    // Entry 0 and entries 4 to 15 are left as the constructor made them; the tests that draw index
    // 0 expect it to be black.
    sheet.SetPaletteEntry(1, 248, 0, 0);
    sheet.SetPaletteEntry(2, 0, 252, 0);
    sheet.SetPaletteEntry(3, 0, 0, 248);
    for (int i = 16; i < 256; ++i)
        sheet.SetPaletteEntry(i, i, 255 - i, (i * 3) & 255);
    // One rebuild after the whole palette is written brings the colour table in line with it.
    sheet.UpdateColors();
    return sheet;
}

// Pixel (x, y) holds index 16 + y * width + x.
TVendelSheet NumberedSheet(int width, int height) {
    // The index has to fit a byte, so width * height may be at most 240; a larger sheet would wrap
    // and repeat colours. Starting at 16 also keeps pixels off index 0, which a transparent sheet
    // leaves out.
    TVendelSheet sheet = MakeSheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.SetPixel(x, y, static_cast<std::uint8_t>(16 + y * width + x));
    return sheet;
}

// The lookup uses the current table, so after a draw it includes the tone and brightness that the
// draw used.
std::uint16_t ColourAt(const TVendelSheet& sheet, int x, int y) {
    return sheet.Colors()[sheet.Pixel(x, y)];
}

TEST(SheetColors, ToneSaturationFlashAndBrightnessWorkOnTheTable) {
    struct TCase {
        const char* Name;
        int R, G, B;
        std::function<void(TVendelSheet&)> Set;
        std::uint16_t Want;
    };
    // Takes values already in field units, red and blue 0 to 31 and green 0 to 63, without
    // checking them; 2048 and 32 are the shifts by 11 and 5.
    auto rgb = [](int r, int g, int b) { return static_cast<std::uint16_t>(r * 2048 + g * 32 + b); };
    // The wanted values are worked out in field units after the low bits are dropped: 123, 45, 67
    // becomes 15, 11, 8. Flash weighs in 32nds, so strength 16 turns black into 31 * 16 / 32 = 15.
    // A flash green of 31 counts double and ends at 62, not 63. Flash input is clamped first: 99
    // acts as 31, -4 as 0 and strength 500 as 32.
    const std::vector<TCase> cases{
        {"neutral drops the low bits", 123, 45, 67, [](TVendelSheet&) {}, rgb(15, 11, 8)},
        {"neutral white", 255, 255, 255, [](TVendelSheet&) {}, White},
        {"saturation 0 is grey", 248, 0, 0, [](TVendelSheet& s) { s.OwnColor().SetTone(100, 100, 100, 0); },
         rgb(9, 18, 9)},
        {"saturation 200", 160, 160, 80, [](TVendelSheet& s) { s.OwnColor().SetTone(100, 100, 100, 200); },
         rgb(22, 44, 0)},
        {"own and screen tone add", 128, 128, 128,
         [](TVendelSheet& s) {
             // Tones combine as own + screen - 100. Red gets 50 + 90 - 100 = 40 and falls to 16 *
             // 40 / 100 = 6; green gets 150 and climbs half of the way from 32 to 63, to 47; blue
             // gets 200 and reaches 31.
             s.OwnColor().SetTone(50, 150, 100, 100);
             s.ScreenColor().SetTone(90, 100, 200, 100);
         },
         rgb(16 * 40 / 100, 32 + 50 * 31 / 100, 31)},
        {"tones beyond the range still add", 128, 128, 128,
         [](TVendelSheet& s) {
             // The sum is taken from the raw values: red 250 + 40 - 100 = 190 gives 16 + 13 = 29.
             // Cutting 250 to 200 before adding would give 140 and a red of 22, so this case pins
             // the order.
             s.OwnColor().SetTone(250, 100, -40, 100);
             s.ScreenColor().SetTone(40, 100, 150, 100);
         },
         rgb(16 + 90 * 15 / 100, 32, 16 * 10 / 100)},
        {"full flash reaches green 62", 0, 0, 0,
         [](TVendelSheet& s) { s.OwnColor().SetFlash(31, 31, 31, 32); }, rgb(31, 62, 31)},
        {"half flash", 0, 0, 0, [](TVendelSheet& s) { s.ScreenColor().SetFlash(31, 31, 31, 16); },
         rgb(15, 31, 15)},
        {"flash values from data are clamped", 0, 0, 0,
         [](TVendelSheet& s) { s.OwnColor().SetFlash(99, 99, -4, 500); }, rgb(31, 62, 0)},
        {"brightness 50", 248, 252, 0,
         [](TVendelSheet& s) {
             // Below 100 brightness scales towards black, 31 * 50 / 100 = 15 and 63 * 50 / 100 =
             // 31.
             s.SetBrightness(50);
             s.UpdateColors();
         },
         rgb(15, 31, 0)},
        {"brightness 150", 0, 252, 248,
         [](TVendelSheet& s) {
             // Above 100 it moves each field towards its maximum: red 0 rises to 31 * 50 / 100 =
             // 15, while green and blue are already full and stay there.
             s.SetBrightness(150);
             s.UpdateColors();
         },
         rgb(15, 63, 31)},
    };
    for (const TCase& c : cases) {
        // A new sheet for each case keeps one case's tone, flash or brightness out of the next.
        TVendelSheet sheet(1, 1);
        sheet.SetPaletteEntry(7, c.R, c.G, c.B);
        sheet.UpdateColors();
        // The tone and flash cases make no UpdateColors call, so the comparison below also proves
        // that those setters rebuild the table by default.
        c.Set(sheet);
        EXPECT_EQ(sheet.Colors()[7], c.Want) << c.Name;
    }
}

TEST(SheetColors, SettersWithoutUpdateLeaveTheTableUntilAsked) {
    TVendelSheet sheet = MakeSheet(1, 1);
    // The last argument false postpones the rebuild, which lets several settings change at the
    // cost of one. Until UpdateColors the old red remains; afterwards tone 0 in the three channels
    // gives black.
    sheet.OwnColor().SetTone(0, 0, 0, 100, false);
    EXPECT_EQ(sheet.Colors()[1], Red);
    sheet.UpdateColors();
    EXPECT_EQ(sheet.Colors()[1], 0);
    // ResetColor restores the neutral tone and rebuilds the table at once, as no UpdateColors call
    // follows it.
    sheet.OwnColor().ResetColor();
    EXPECT_EQ(sheet.Colors()[1], Red);
}

TEST(SheetColors, HueRotationSparesEntryZero) {
    TVendelSheet sheet(1, 1);
    sheet.SetPaletteEntry(0, 255, 0, 0);
    sheet.SetPaletteEntry(1, 255, 0, 0);
    // A mixed colour is included because a rotation by 0 has to return it exactly, where a round
    // trip through another colour model could be off by one.
    sheet.SetPaletteEntry(2, 10, 20, 30);
    const TVendelPalette before = sheet.Palette();
    sheet.RotateHue(0);
    EXPECT_EQ(sheet.Palette(), before);
    // The rotation rewrites the palette itself. Red turned by 120 degrees is green, and entry 0
    // keeps its red although it held the same colour as entry 1.
    sheet.RotateHue(120);
    EXPECT_EQ(sheet.Palette()[0], (TVendelPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(sheet.Palette()[1], (TVendelPaletteEntry{0, 255, 0, 0}));
    sheet.RotateHue(-120);
    EXPECT_EQ(sheet.Palette()[1], (TVendelPaletteEntry{255, 0, 0, 0}));
    // The table matches the palette without an UpdateColors call in this test, so RotateHue has to
    // refresh it.
    EXPECT_EQ(sheet.Colors()[1], Red);
}

// The sheet is one row of indices 1, 0, 2, 3, which puts the possibly transparent index between
// coloured ones. On the white board a skipped pixel shows as White and a drawn index 0 as black.
TEST(BoardDraw, OpacityTransparencyAndClipping) {
    TVendelSheet sheet = MakeSheet(4, 1);
    sheet.SetPixel(0, 0, 1);
    sheet.SetPixel(1, 0, 0);
    sheet.SetPixel(2, 0, 2);
    sheet.SetPixel(3, 0, 3);
    struct TCase {
        const char* Name;
        bool Transparent;
        int Opacity;
        std::array<std::uint16_t, 4> Want; // on a white board
    };
    // At opacity 127 the source weighs 128 and the board 129, in 256ths. Red over white keeps red
    // at 31 * 257 >> 8 = 31, while green becomes 63 * 129 >> 8 = 31 and blue 31 * 129 >> 8 = 15.
    // At 254 the board's weight of 2 is lost in the shift, so the result equals the opaque one
    // here.
    const std::vector<TCase> cases{
        {"opaque", false, 255, {Red, 0, Green, Blue}},
        {"transparent", true, 255, {Red, White, Green, Blue}},
        {"254 blends", false, 254, {Red, 0, Green, Blue}},
        {"0 keeps the board", false, 0, {White, White, White, White}},
        {"127 transparent",
         true,
         127,
         {(31 << 11) | (31 << 5) | 15, White, (15 << 11) | (63 << 5) | 15, (15 << 11) | (31 << 5) | 31}},
    };
    for (const TCase& c : cases) {
        TVendelBoard board(6, 2);
        board.Clear(White);
        sheet.SetTransparent(c.Transparent);
        sheet.SetOpacity(c.Opacity);
        // Drawing at (1, 1) on a 6 by 2 board leaves a free column on either side and a free row
        // above, which the last three checks use to catch writes outside the target.
        board.DrawSheet(1, 1, sheet.BoundsRect(), sheet);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(board.Pixel(1 + x, 1), c.Want[x]) << c.Name << " column " << x;
        EXPECT_EQ(board.Pixel(0, 1), White) << c.Name;
        EXPECT_EQ(board.Pixel(5, 1), White) << c.Name;
        EXPECT_EQ(board.Pixel(1, 0), White) << c.Name;
    }
}

// Wide rows go through the eight-pixel loops; every pixel must match the one-pixel rule.
TEST(BoardDraw, WideRowsMatchThePixelRule) {
    // A width of 37 is four groups of eight and five pixels over, so both the wide loop and the
    // remainder run in each row.
    TVendelSheet sheet = MakeSheet(37, 3);
    // One pixel in five is index 0, since 7 and 5 share no factor, so the zeros fall on changing
    // places within the groups of eight. The others get indices 16 to 215.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 37; ++x)
            sheet.SetPixel(x, y,
                           static_cast<std::uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 16 + (x * 11 + y) % 200));
    // Opacity 255 is the plain copy and the rest blend; 1 and 0 sit at the end where the board's
    // own colour dominates.
    for (bool transparent : {false, true})
        for (int opacity : {255, 254, 200, 128, 1, 0}) {
            TVendelBoard board(40, 4);
            for (int i = 0; i < 160; ++i)
                board.Pixels()[i] = static_cast<std::uint16_t>(i * 977 + 12345);
            // The blend needs the board's old pixels, which the draw overwrites, so they are
            // copied first.
            const TVendelBoard before = board;
            sheet.SetTransparent(transparent);
            sheet.SetOpacity(opacity);
            board.DrawSheet(1, 1, sheet.BoundsRect(), sheet);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 37; ++x) {
                    const std::uint8_t p = sheet.Pixel(x, y);
                    const std::uint16_t d = before.Pixel(x + 1, y + 1), c = sheet.Colors()[p];
                    std::uint16_t want = c;
                    // Transparency comes before opacity: a transparent index 0 leaves the board
                    // pixel as it was at any opacity.
                    if (transparent && p == 0) {
                        want = d;
                    } else if (opacity < 255) {
                        // The weights add up to 257, not 256, so a field that is full on both
                        // sides stays full: 31 * 257 >> 8 is 31 and 63 * 257 >> 8 is 63. With
                        // opacity 200 they are 201 and 56, and a red of 31 over 0 gives 31 * 201
                        // >> 8 = 24.
                        const int h = opacity + 1, k = 257 - h;
                        want = static_cast<std::uint16_t>((((c >> 11) * h + (d >> 11) * k) >> 8) << 11 |
                                                          ((((c >> 5) & 63) * h + ((d >> 5) & 63) * k) >> 8)
                                                              << 5 |
                                                          (((c & 31) * h + (d & 31) * k) >> 8));
                    }
                    ASSERT_EQ(board.Pixel(x + 1, y + 1), want)
                        << "transparent " << transparent << " opacity " << opacity << " at " << x << "," << y;
                }
            // Column 38 is the first one past the drawn columns 1 to 37, where a group of eight
            // running too far would show.
            EXPECT_EQ(board.Pixel(38, 1), before.Pixel(38, 1));
        }
}

TEST(BoardDraw, ClippingAgainstBoardAndSheet) {
    TVendelSheet sheet = NumberedSheet(20, 3);
    TVendelBoard board(8, 4);
    board.DrawSheet(-10, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(0, 0), ColourAt(sheet, 10, 0)); // the source from its 11th column
    EXPECT_EQ(board.Pixel(7, 2), ColourAt(sheet, 17, 2));
    EXPECT_EQ(board.Pixel(0, 3), 0);

    // A source rectangle reaching past the sheet (cells computed from data) copies only what exists.
    board.Clear(White);
    // The rectangle is left, top, right, bottom with the last two excluded. Cutting three columns
    // and one row off the source moves the target by as much, so sheet pixel (0, 0) lands on (2 +
    // 3, 1 + 1) = (5, 2).
    board.DrawSheet(2, 1, {-3, -1, 25, 2}, sheet);
    EXPECT_EQ(board.Pixel(4, 1), White);
    EXPECT_EQ(board.Pixel(5, 2), ColourAt(sheet, 0, 0));
    EXPECT_EQ(board.Pixel(7, 2), ColourAt(sheet, 2, 0));
    EXPECT_EQ(board.Pixel(7, 3), ColourAt(sheet, 2, 1));
    EXPECT_EQ(board.Pixel(5, 1), White);

    board.Clear(White);
    // Three ways to have nothing to draw: an empty source rectangle, a target beyond the right
    // edge, and a source wholly beside the 20-column sheet.
    board.DrawSheet(0, 0, {5, 0, 5, 3}, sheet);
    board.DrawSheet(100, 0, sheet.BoundsRect(), sheet);
    board.DrawSheet(0, 0, {30, 0, 40, 3}, sheet);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(board.Pixel(x, y), White);
}

TEST(BoardDraw, BoardBrightnessReachesEverySheet) {
    TVendelSheet sheet = MakeSheet(2, 1);
    sheet.SetPixel(0, 0, 2);
    sheet.SetPixel(1, 0, 0);
    sheet.SetPaletteEntry(0, 100, 100, 100);
    sheet.UpdateColors();
    TVendelBoard board(2, 1);
    // Brightness 100 comes last to show that the sheet's colours come back unharmed after black
    // and white. Entry 0 holds 100, 100, 100, which is 12, 25, 12 in field units.
    for (auto [brightness, want0, want1] : {std::tuple{0, 0, 0}, std::tuple{200, 0xFFFF, 0xFFFF},
                                            std::tuple{100, 0x07E0, (12 << 11) | (25 << 5) | 12}}) {
        board.SetBrightness(brightness);
        // The sheet is told nothing; the draw hands it the board's brightness, as the check on
        // Brightness() confirms.
        board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
        EXPECT_EQ(board.Pixel(0, 0), want0) << brightness;
        EXPECT_EQ(board.Pixel(1, 0), want1) << brightness;
        EXPECT_EQ(sheet.Brightness(), brightness);
    }
    board.SetBrightness(50);
    // The fill colour is read as 0xRRGGBB, here 200, 100, 50, and halved as bytes before it is
    // packed to 5-6-5.
    board.FillColor({0, 0, 1, 1}, 0xC86432);
    EXPECT_EQ(board.Pixel(0, 0), Rgb565(100, 50, 25));
    board.SetBrightness(150);
    // At 150 each byte goes half of the way to 255: 100 becomes 177 and 0 becomes 127. The
    // rectangle overhangs the 2 by 1 board on each side and is clipped.
    board.FillColor({-5, -5, 10, 10}, 0x640000);
    EXPECT_EQ(board.Pixel(1, 0), Rgb565(100 + 50 * 155 / 100, 127, 127));
}

// The fill goes by bytes, by whole blocks and by single pixels; each must stop exactly at its end.
TEST(BoardDraw, FillsCoverExactlyTheirPixels) {
    // 0 and 0xABAB have two equal bytes and could be filled bytewise; 0x1234 cannot, and a
    // bytewise fill would show as a wrong value.
    for (std::uint16_t value : {std::uint16_t{0}, std::uint16_t{0xABAB}, std::uint16_t{0x1234}}) {
        // The counts lie just below, on and just above 32, on 64, and at 77 with 13 left over.
        // With 0 the buffer is just its two guard pixels and neither may change.
        for (std::size_t count : {0, 1, 31, 32, 33, 64, 77}) {
            std::vector<std::uint16_t> pixels(count + 2, 0x5A5A);
            FillPixels(pixels.data() + 1, count, value);
            EXPECT_EQ(pixels.front(), 0x5A5A);
            EXPECT_EQ(pixels.back(), 0x5A5A);
            for (std::size_t i = 1; i <= count; ++i)
                ASSERT_EQ(pixels[i], value) << count << " " << i;
        }
    }
    TVendelBoard board(70, 3);
    board.Clear(0x1234);
    // 68 pixels from column 1 to 68, so the run starts off the row's beginning and is no multiple
    // of 32.
    board.FillColor({1, 1, 69, 2}, 0xFFFFFF);
    for (int x = 0; x < 70; ++x) {
        EXPECT_EQ(board.Pixel(x, 0), 0x1234);
        EXPECT_EQ(board.Pixel(x, 1), x == 0 || x == 69 ? 0x1234 : 0xFFFF) << x;
        EXPECT_EQ(board.Pixel(x, 2), 0x1234);
    }
    board.FillColor({-3, 0, 90, 3}, 0x000000);
    for (int x = 0; x < 70; ++x)
        EXPECT_EQ(board.Pixel(x, 1) | board.Pixel(x, 2) | board.Pixel(x, 0), 0) << x;
}

// Each step changes the sheet by another route after it has been drawn once, so a draw that reused
// stale converted pixels would show the previous colour.
TEST(BoardDraw, ConvertedCopyFollowsPixelAndColourChanges) {
    TVendelSheet sheet = MakeSheet(2, 2);
    sheet.FillRect(sheet.BoundsRect(), 1);
    TVendelBoard board(2, 2);
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(1, 1), Red);
    sheet.SetPixel(1, 1, 2);
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(1, 1), Green);
    // This write goes through the row itself and not through SetPixel, and the next draw still has
    // to pick it up.
    sheet.Row(1)[1] = 3;
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(1, 1), Blue);
    sheet.SetPaletteEntry(3, 248, 252, 248);
    sheet.UpdateColors();
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(1, 1), White);
    // Now just the table changes, not the indices; pixel (0, 0) still holds index 1 and turns from
    // red to black.
    sheet.OwnColor().SetTone(0, 0, 0, 100);
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(0, 0), 0);
}

TEST(BoardDraw, StretchAndZoomAreNearestNeighbour) {
    TVendelSheet sheet = NumberedSheet(2, 2);
    TVendelBoard board(6, 6);
    board.StretchSheet({1, 1, 5, 5}, sheet, sheet.BoundsRect());
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(board.Pixel(x, y), ColourAt(sheet, (x - 1) / 2, (y - 1) / 2)) << x << "," << y;
    EXPECT_EQ(board.Pixel(5, 5), 0);

    // Cut at the board's top-left: the mapping still counts from the unclipped rectangle.
    board.Clear();
    // The target is 6 by 6, three board pixels per source pixel. Board column 0 is the fourth
    // target column, so it shows source column 3 * 2 / 6 = 1; counting from the clipped edge would
    // give 0.
    board.StretchSheet({-3, -1, 3, 5}, sheet, sheet.BoundsRect());
    EXPECT_EQ(board.Pixel(0, 0), ColourAt(sheet, 1, 0));
    EXPECT_EQ(board.Pixel(2, 4), ColourAt(sheet, 1, 1));
    EXPECT_EQ(board.Pixel(3, 0), 0);

    // Shrinking picks every other column.
    TVendelSheet wide = NumberedSheet(8, 1);
    board.Clear();
    board.StretchSheet({0, 0, 4, 1}, wide, wide.BoundsRect());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(board.Pixel(x, 0), ColourAt(wide, 2 * x, 0));

    // A source reaching past the sheet draws only the part on it.
    board.Clear(White);
    // The scale stays 1 because it comes from the rectangles as given, not from the 2 by 2 part
    // that exists.
    board.StretchSheet({0, 0, 4, 4}, sheet, {0, 0, 4, 4});
    EXPECT_EQ(board.Pixel(1, 1), ColourAt(sheet, 1, 1));
    EXPECT_EQ(board.Pixel(2, 2), White);

    // Zoom 1 rounds the corner halves to even; zoom 2 stretches about the centre.
    board.Clear();
    // The left edge is 2.5 - 1 = 1.5, which rounds to 2; the point (1, 1) of the source is what
    // sits on the given position.
    board.DrawSheetZoomed(2.5, 2.5, 1, 1, 1, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(2, 2), ColourAt(sheet, 0, 0));
    board.Clear();
    // The target runs from 3 - 2 * 1 = 1 up to, but not including, 3 + 2 * 1 = 5, hence the black
    // pixel at (5, 5).
    board.DrawSheetZoomed(3, 3, 2, 1, 1, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.Pixel(1, 1), ColourAt(sheet, 0, 0));
    EXPECT_EQ(board.Pixel(4, 4), ColourAt(sheet, 1, 1));
    EXPECT_EQ(board.Pixel(5, 5), 0);
}

TEST(BoardDraw, RotationByByteAngles) {
    TVendelSheet sheet = NumberedSheet(4, 4);
    TVendelBoard plain(16, 16), turned(16, 16);
    plain.DrawSheet(6, 6, sheet.BoundsRect(), sheet);
    // With angle 0 and zoom 1 a turn about (8, 8), with source centre (2, 2), must equal a plain
    // draw at (6, 6), pixel for pixel.
    turned.DrawSheetRotated(8, 8, 1, 0, 2, 2, sheet.BoundsRect(), sheet);
    EXPECT_EQ(std::vector<std::uint16_t>(turned.Pixels(), turned.Pixels() + 256),
              std::vector<std::uint16_t>(plain.Pixels(), plain.Pixels() + 256));

    // A quarter turn about (8.5, 8.5): source column u lands on row 7 + u and source row v on column 10 - v;
    // the box of the truncated corners, [6, 10) both ways, leaves out column u = 3 and row v = 0.
    for (int angle : {64, 64 - 256, 64 + 512}) {
        TVendelBoard board(16, 16);
        board.DrawSheetRotated(8.5, 8.5, 1, angle, 2, 2, sheet.BoundsRect(), sheet);
        for (int u = 0; u < 3; ++u) {
            for (int v = 1; v < 4; ++v)
                EXPECT_EQ(board.Pixel(10 - v, 7 + u), ColourAt(sheet, u, v))
                    << angle << ": " << u << "," << v;
            EXPECT_EQ(board.Pixel(10, 7 + u), 0);
            EXPECT_EQ(board.Pixel(6, 7 + u), 0);
        }
        EXPECT_EQ(board.Pixel(8, 10), 0);
    }
    TVendelBoard none(4, 4);
    // A zoom of zero or less draws nothing; a negative one does not mirror the picture.
    none.DrawSheetRotated(2, 2, 0, 0, 2, 2, sheet.BoundsRect(), sheet);
    none.DrawSheetRotated(2, 2, -1, 0, 2, 2, sheet.BoundsRect(), sheet);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(none.Pixels()[i], 0);
}

TEST(BoardDraw, WaveShiftsRowsAlongTheSine) {
    TVendelSheet sheet = NumberedSheet(4, 4);
    TVendelBoard board(16, 8);
    // Period 4 over 4 rows: phases 0, 64, 128, 192 give offsets 0, 2, 0, -2.
    board.DrawSheetWaved(8, 4, 1, 0, 4, 2, 2, 2, sheet.BoundsRect(), sheet);
    // A full wave is 256 phase steps, so the second row, at 64, gets the full depth of 2 and the
    // fourth, at 192, gets -2. The unshifted picture starts at (8 - 2, 4 - 2) = (6, 2).
    const int offsets[4] = {0, 2, 0, -2};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(board.Pixel(6 + offsets[y] + x, 2 + y), ColourAt(sheet, x, y)) << x << "," << y;

    TVendelBoard flat(16, 8), plain(16, 8);
    // Depth 0 has to cancel the wave whatever the phase and period are, which leaves a plain draw.
    flat.DrawSheetWaved(8, 4, 1, -37, 3, 0, 2, 2, sheet.BoundsRect(), sheet);
    plain.DrawSheet(6, 2, sheet.BoundsRect(), sheet);
    EXPECT_EQ(std::vector<std::uint16_t>(flat.Pixels(), flat.Pixels() + 128),
              std::vector<std::uint16_t>(plain.Pixels(), plain.Pixels() + 128));

    // Far off the left edge and with a period of 0 nothing is drawn and nothing breaks.
    TVendelBoard edge(4, 4);
    edge.DrawSheetWaved(-1, 2, 1, 0, 4, 100, 2, 2, sheet.BoundsRect(), sheet);
    edge.DrawSheetWaved(2, 2, 1, 0, 0, 1, 2, 2, sheet.BoundsRect(), sheet);
}

TEST(SheetCopy, CopyFromClipsAndSkipsTransparentZero) {
    TVendelSheet source = NumberedSheet(3, 3);
    source.SetPixel(1, 1, 0);
    TVendelSheet target(4, 4);
    target.FillRect(target.BoundsRect(), 9);
    source.SetTransparent(true);
    // Source column 0 lands on target column 3 and source row 1 on row 0, so one column and two
    // rows of the source fit the target. Cells outside keep the 9.
    target.CopyFrom(2, -1, {-1, 0, 3, 3}, source);
    EXPECT_EQ(target.Pixel(2, 0), 9); // from source column -1: not there
    EXPECT_EQ(target.Pixel(3, 0), source.Pixel(0, 1));
    EXPECT_EQ(target.Pixel(3, 1), source.Pixel(0, 2));
    EXPECT_EQ(target.Pixel(1, 0), 9);
    source.SetTransparent(false);
    // Without transparency index 0 is copied like any other value, which gives the blank pixel at
    // (1, 1) that the checks below rely on.
    target.CopyFrom(0, 0, {0, 0, 3, 3}, source);
    EXPECT_EQ(target.Pixel(1, 1), 0);
    EXPECT_TRUE(target.SameContent({0, 0, 1, 1}, {0, 0, 1, 1}));
    // Rectangles of different size are unequal before a pixel is compared; the next check compares
    // two overlapping stretches of the untouched row 3.
    EXPECT_FALSE(target.SameContent({0, 0, 1, 1}, {0, 0, 2, 1}));
    EXPECT_TRUE(target.SameContent({0, 3, 3, 4}, {1, 3, 4, 4}));
    EXPECT_TRUE(target.IsBlank({1, 1, 2, 2}));
    // The whole sheet is not solid because one pixel holds index 0; a single pixel of another
    // index is solid.
    EXPECT_FALSE(target.IsSolid(target.BoundsRect()));
    EXPECT_TRUE(target.IsSolid({0, 0, 1, 1}));
    target.Mirror();
    EXPECT_EQ(target.Pixel(3, 0), source.Pixel(0, 0));
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// Positions, sizes, zooms and angles from data may be anything: drawing clips or draws nothing, never fails.
TEST(BoardDraw, ExtremeArgumentsAreSafe) {
    TVendelSheet sheet = NumberedSheet(8, 8);
    sheet.SetTransparent(true);
    TVendelBoard board(16, 16);
    constexpr int Big = std::numeric_limits<int>::max(), Small = std::numeric_limits<int>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    for (int v : {Small, Small / 2, -1000000, -9, 0, 7, 1000000, Big / 2, Big}) {
        // Halving before the negation keeps the smallest int in range, because its own negation
        // would overflow in the test.
        board.DrawSheet(v, -(v / 2), sheet.BoundsRect(), sheet);
        // For large values the right edge lies left of the left edge, so inverted rectangles are
        // covered too.
        board.DrawSheet(3, 3, {v, 0, v / 2 + 4, 8}, sheet);
        board.StretchSheet({v / 2, 0, v / 2 + 64, 64}, sheet, sheet.BoundsRect());
        board.StretchSheet({0, 0, 16, 16}, sheet, {v / 2, v / 2, v / 2 + 3, v / 2 + 3});
        board.DrawSheetWaved(v, 8, 1, v, 3, v, 4, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetWaved(8, 8, 2, v, v, v / 3, 4, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetRotated(8, 8, 1, v, 4, 4, sheet.BoundsRect(), sheet);
        // Board and sheet are copied onto themselves here, so source and target can overlap as
        // well as lie far apart.
        board.CopyBoard(v, v, {0, 0, 16, 16}, board);
        sheet.CopyFrom(v, 0, {0, 0, 8, 8}, sheet);
    }
    // Each value serves as zoom, as position and as centre. NaN matters because it fails each
    // ordered comparison and can slip through a simple range check.
    for (double z : {nan, inf, -inf, 1e300, 1e-300, 0.0, -2.0, 1e6}) {
        board.DrawSheetZoomed(8, 8, z, 4, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetRotated(8, 8, z, 32, 4, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetRotated(z, -z, 1, 32, z, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetWaved(8, 8, z, 0, 4, 2, 4, 4, sheet.BoundsRect(), sheet);
        board.DrawSheetZoomed(z, z, 2, z, 4, sheet.BoundsRect(), sheet);
    }
    SUCCEED();
}

} // namespace
} // namespace tavrel
