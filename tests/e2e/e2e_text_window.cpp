// A screen of windows with Japanese and Latin text in several colours and a cursor, drawn
// onto the board and compared with its golden picture (TAVREL_UPDATE_GOLDEN=1 rewrites it).
#include "gfx/ImageFile.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfSystemGraphic.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "tests/platform/TempFolder.h"
#include "ui/LcfGoldWindow.h"
#include "ui/LcfHelpWindow.h"
#include "ui/LcfWindow.h"
#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavrel {
namespace {

// A System picture in the usual style: a blue gradient back, a light double-line frame, a
// golden cursor and twenty text colours shaded top to bottom.
struct TSystemArt {
    // Colours are 0xRRGGBB; Pixels holds one palette index per pixel, row by row, and stays 0
    // wherever nothing is drawn.
    std::vector<std::uint32_t> Palette = std::vector<std::uint32_t>(256, 0);
    std::vector<std::uint8_t> Pixels = std::vector<std::uint8_t>(160 * 80, 0);

    // First palette index of each group: Back takes 32 entries (1 to 32), Frame and Cursor 4 each,
    // Text 20 colours of 8 shades (60 to 219). A group that grows must not run into the next one.
    static constexpr int Back = 1, Frame = 40, Cursor = 48, Text = 60, Shadow = 250, Screen = 251;

    // There is no bounds check: x must stay below 160 and y below 80, or the write lands in
    // another row or outside the vector.
    void Set(int x, int y, int index) { Pixels[y * 160 + x] = static_cast<std::uint8_t>(index); }

    TSystemArt() {
        for (int k = 0; k < 32; ++k)
            Palette[Back + k] = Rgb(20 + k * 2, 30 + k * 3, 90 + k * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                Set(x, y, Back + y);
        const std::uint32_t frameShades[] = {0xF0F0F8, 0xB8C0D8, 0x606880, 0x303040};
        for (int k = 0; k < 4; ++k)
            Palette[Frame + k] = frameShades[k];
        const std::uint32_t cursorShades[] = {0xFFE070, 0xC8A030, 0x907020, 0xFFF4C0};
        for (int k = 0; k < 4; ++k)
            Palette[Cursor + k] = cursorShades[k];
        Border(32, Frame, 0);
        Border(64, Cursor, 0);
        // The second cursor frame starts one shade further on, so the two blink frames differ in
        // colour.
        Border(96, Cursor, 1);
        Arrows();
        // Twenty text colours: a hue each, shaded from light at the top to full at the bottom.
        const std::uint32_t hues[20] = {0xFFFFFF, 0x90C8FF, 0xFFB060, 0x9098A8, 0x80F080, 0xFF7070, 0xFFF070,
                                        0xE090FF, 0x70F0F0, 0xFFA0C0, 0xC0C0C0, 0x6080FF, 0xFF9000, 0x40C040,
                                        0xC04040, 0xC0A000, 0xA040C0, 0x00A0A0, 0xC06080, 0x808000};
        for (int n = 0; n < 20; ++n) {
            // Shades fall from 100 percent at s = 0 to 58 percent at s = 7.
            for (int s = 0; s < 8; ++s)
                Palette[Text + 8 * n + s] = Shade(hues[n], 100 - s * 6);
            // Cells are 16 by 16, ten to a row from y 48, and each shade covers two pixel rows.
            // Colour 13 starts at (48, 64) and uses indices 164 to 171.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    Set((n % 10) * 16 + x, 48 + (n / 10) * 16 + y, Text + 8 * n + std::min(7, y / 2));
        }
        Palette[Shadow] = 0x080810;
        Palette[Screen] = 0x101018;
        // These single pixels lie in the band from y 32 to 47, which the other drawing steps leave
        // empty.
        Set(0, 32, Screen);
        Set(16, 32, Shadow);
    }

    static std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }
    // Scales each channel separately, rounding down: 0x90C8FF at 58 percent becomes 83, 116, 147,
    // which is 0x537493.
    static std::uint32_t Shade(std::uint32_t rgb, int percent) {
        return Rgb(((rgb >> 16) & 255) * percent / 100, ((rgb >> 8) & 255) * percent / 100,
                   (rgb & 255) * percent / 100);
    }

    // A 32 by 32 frame: two lines round the edge with rounded corners, transparent inside.
    void Border(int left, int base, int frame) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Distance to the nearest side, 0 on the outermost ring. Rings 0 to 2 are drawn,
                // taking shades 0, 1, 2 for frame 0 and 1, 2, 3 for frame 1.
                const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
                const bool corner = (x == 0 || x == 31) && (y == 0 || y == 31);
                if (corner || edge > 2) continue;
                Set(left + x, y, base + (edge + frame) % 4);
            }
    }

    void Arrows() {
        // Each row is two pixels wider than the one before, from 2 at the tip to 12 at the base.
        // The up arrow fills y 9 to 14 and the down arrow, mirrored, y 17 to 22.
        for (int row = 0; row < 6; ++row)
            for (int x = 8 - row - 1; x <= 8 + row; ++x) {
                Set(32 + 8 + x, 8 + 1 + row, Frame);  // up, pointing up
                Set(32 + 8 + x, 16 + 6 - row, Frame); // down, pointing down
            }
    }
};

// Owns the graphic and hands out a reference to it, so it must outlive the drawing of the windows.
class TScreenEnvironment : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return Graphic; }
    int CurrentScene() override { return MenuSceneId; }
    TLcfSystemGraphic Graphic;
};

// Fixed values keep the gold window's picture the same on every run; the unit's bytes are in the
// CP932 encoding the test selects.
class TScreenContent : public IWindowContent {
public:
    int Gold() override { return 1234; }
    std::string CurrencyUnit() override { return "\x83\x53\x81\x5B\x83\x8B\x83\x68"; }
};

std::string GoldenPath() {
    return std::string(TAVREL_SOURCE_DIR) + "/tests/fixtures/golden/e2e_text_window.png";
}

// The board as 8-bit channels, the way the PNG writer widens them.
std::vector<std::uint8_t> BoardRgb(const TVendelBoard& board) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < board.Width() * board.Height(); ++i) {
        const std::uint16_t p = board.Pixels()[i];
        // Splits RGB565, then repeats each channel's top bits in its low bits so that full stays
        // full: 5-bit 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
        const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        rgb.insert(rgb.end(),
                   {static_cast<std::uint8_t>(r << 3 | r >> 2), static_cast<std::uint8_t>(g << 2 | g >> 4),
                    static_cast<std::uint8_t>(b << 3 | b >> 2)});
    }
    return rgb;
}

// Gives the same red, green, blue order as BoardRgb, so the two vectors can be compared directly.
// The bitmap must have three bytes per pixel.
std::vector<std::uint8_t> BitmapRgb(const TVendelBitmap& bitmap) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x) {
            const std::uint8_t* p = bitmap.Row(y) + 3 * x; // blue, green, red
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    return rgb;
}

TEST(E2eTextWindow, WindowsWithJapaneseAndLatinTextAndACursor) {
    // Set before any text is drawn, because the Japanese strings below are CP932 bytes.
    Options().Encoding = "CP932";
    test::TTempFolder folder;
    TSystemArt art;
    const auto png = EncodePng8(160, 80, art.Palette, art.Pixels);
    TScreenEnvironment environment;
    environment.Graphic.LoadSystemGraphicFiles(
        folder.Write("System.png", std::string(png.begin(), png.end())),
        folder.Write("System2.png", std::string(png.begin(), png.end())), std::nullopt);
    TScreenContent content;
    // The services keep the addresses of these locals, so ResetServices must run before the test
    // returns.
    Services().Windows = &environment;
    Services().WindowContent = &content;

    TLcfWindow message;
    message.Setup(8, 8, 304, 80, false);
    message.DrawText(8, 8, true, 0,
                     "Tavrel: \x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\x90\xA2\x8A\x45\x81\x42");
    message.DrawText(8, 24, true, 1, "HP 120/150  \x96\x82\x96\x40\x82\xCC\x8C\x95 +3");
    message.DrawText(8, 40, true, 2, "$A$K$M$S  Lv 12  Fire/Ice");
    message.DrawText(8, 56, true, 3, "\x8E\x67\x82\xA6\x82\xC8\x82\xA2\x8D\x80\x96\xDA (disabled)");

    TLcfWindow commands;
    commands.Setup(8, 96, 112, 96, false);
    const char* names[] = {"\x93\xB9\x8B\xEF", "\x91\x95\x94\xF5", "\x83\x58\x83\x65\x81\x5B\x83\x5E\x83\x58",
                           "\x83\x5A\x81\x5B\x83\x75", "Quit"};
    // The fourth command gets colour 3, the one the message window uses for its disabled line.
    for (int k = 0; k < 5; ++k)
        commands.DrawText(8, 8 + 16 * k, true, k == 3 ? 3 : 0, names[k]);
    commands.SetInputEnabled(true);
    commands.SetCursor(1);
    commands.Update(); // the blink tick that puts the cursor back
    DestroyInput();    // made by the window's cursor update; it must go before the timers do

    TLcfHelpWindow help;
    help.Setup(128, 96, 184, 32, false);
    help.DrawOwnText(8, 8, true, 4, "Zażółć gęślą jaźń");

    TLcfGoldWindow gold;
    gold.SetupAndRefresh(128, 160, 184, 32, false);

    TVendelBoard board;
    board.FillColor(board.BoundsRect(), environment.Graphic.BackgroundColor());
    // The four windows do not overlap, so their order does not affect the picture. The list's type
    // is spelled out because the pointers have different types.
    for (TLcfWindow* window : std::initializer_list<TLcfWindow*>{&message, &commands, &help, &gold})
        window->Draw(board);
    ResetServices();

    // The pixel range is fixed at 320 * 240, so it matches the width and height passed only while
    // the board has that size.
    const auto written =
        EncodePngRgb565(board.Width(), board.Height(), {board.Pixels(), board.Pixels() + 320 * 240});
    // Written before the checks, so the picture is there to look at when one of them fails.
    WriteFileAtomically(std::string(TAVREL_BINARY_DIR) + "/e2e_text_window.png", written);

    // What must hold whatever the glyphs look like: the cursor's gold outline around the
    // second command, and text in each of the colours used.
    const TVendelSheet& system = environment.Graphic.SystemSheet();
    const TVendelRect cursor = commands.GetCursorRect(1);
    // The window's corner is (8, 96); the further 8 pixels step past the cursor's rounded corner
    // onto its top line. That line has the first cursor shade only in blink frame 0, so the check
    // also depends on the single Update above.
    EXPECT_EQ(board.Pixel(8 + cursor.Left + 8, 96 + cursor.Top), system.Colors()[TSystemArt::Cursor]);
    // Counts exact matches with any of a colour's eight shades inside the message window, x 8 to
    // 311 and y 8 to 87. Colour 2, for example, looks for indices 76 to 83.
    for (int color : {0, 1, 2, 3}) {
        int found = 0;
        for (int y = 8; y < 88; ++y)
            for (int x = 8; x < 312; ++x)
                for (int s = 0; s < 8; ++s)
                    found += board.Pixel(x, y) == system.Colors()[TSystemArt::Text + 8 * color + s];
        EXPECT_GT(found, 30) << "colour " << color;
    }

    // Any value beginning with 1 counts. The test then goes on to read back the file just written,
    // so an update run is compared as well.
    if (const char* update = std::getenv("TAVREL_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(std::filesystem::path(GoldenPath()).parent_path());
        WriteFileAtomically(GoldenPath(), written);
    }
    std::ifstream goldenFile(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(goldenFile) << "no golden picture; run with TAVREL_UPDATE_GOLDEN=1";
    const std::vector<std::uint8_t> golden((std::istreambuf_iterator<char>(goldenFile)), {});
    // Compares decoded pixels rather than file bytes, so a change in PNG compression alone does
    // not fail the test.
    EXPECT_EQ(BitmapRgb(ReadPng(golden)), BoardRgb(board))
        << "compare " << TAVREL_BINARY_DIR << "/e2e_text_window.png";
}

} // namespace
} // namespace tavrel
