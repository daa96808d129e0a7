#include "demo/generator/DemoPalette.h"
#include "demo/generator/PixelFont.h"
#include "demo/generator/ScreenArt.h"

#include <algorithm>

namespace tavrel {

namespace {

using namespace Pal;

// Draws one icon in the 8 by 8 cell whose top left is (x, y). The cell is not cleared first, so
// pixels outside the shape keep what the canvas had.
void DrawIcon(TDemoCanvas& c, int x, int y, int kind) {
    switch (kind) {
    case 0: // sword
        c.Line(x + 1, y + 6, x + 6, y + 1, Grey5);
        c.Line(x + 2, y + 6, x + 6, y + 2, Grey3);
        c.Line(x + 1, y + 4, x + 3, y + 6, Gold1);
        c.Set(x + 1, y + 6, Brown1);
        break;
    case 1: // shield
        c.FillRect(x + 1, y + 1, 6, 4, Blue2);
        c.FillRect(x + 2, y + 5, 4, 1, Blue2);
        c.FillRect(x + 3, y + 6, 2, 1, Blue2);
        c.VLine(x + 4, y + 1, 5, Gold2);
        c.HLine(x + 1, y + 1, 6, Blue3);
        break;
    case 2: // potion
        c.FillRect(x + 3, y + 1, 2, 2, Grey4);
        c.FillEllipse(x + 4, y + 5, 3, 2.5, Red2);
        c.Set(x + 3, y + 4, Red3);
        break;
    case 3: // star
        c.VLine(x + 3, y + 0, 7, Gold2);
        c.HLine(x + 0, y + 3, 7, Gold2);
        c.FillRect(x + 2, y + 2, 3, 3, Gold3);
        break;
    case 4: // heart
        c.FillRect(x + 1, y + 2, 2, 2, Red2);
        c.FillRect(x + 4, y + 2, 2, 2, Red2);
        c.FillRect(x + 1, y + 3, 5, 2, Red2);
        c.FillRect(x + 2, y + 5, 3, 1, Red2);
        c.Set(x + 3, y + 6, Red2);
        c.Set(x + 1, y + 2, Red3);
        break;
    case 5: // coin
        c.FillEllipse(x + 3.5, y + 3.5, 3, 3, Gold1);
        c.FillEllipse(x + 3.5, y + 3.5, 2, 2, Gold2);
        c.Set(x + 3, y + 2, Gold3);
        break;
    case 6: // book
        c.FillRect(x + 1, y + 1, 6, 6, Purple2);
        c.VLine(x + 1, y + 1, 6, Purple0);
        c.HLine(x + 2, y + 5, 5, White);
        break;
    case 7: // key
        c.FrameEllipse(x + 2, y + 3, 1.6, 1.6, Gold2);
        c.HLine(x + 3, y + 3, 4, Gold2);
        c.Set(x + 6, y + 4, Gold2);
        c.Set(x + 5, y + 4, Gold2);
        break;
    default: { // gem colours
        const std::uint8_t colors[] = {Cyan1, Green2, Purple2, Red2, Blue2, Gold2, Pink1, Grey4};
        // Kinds from 8 on pick a gem colour and repeat after eight: 9 gives Green2, 16 gives Cyan1
        // again. The kind must not be negative, or the index would be too.
        const std::uint8_t col = colors[(kind - 8) % 8];
        c.FillRect(x + 2, y + 1, 4, 1, col);
        c.FillRect(x + 1, y + 2, 6, 2, col);
        c.FillRect(x + 2, y + 4, 4, 1, col);
        c.FillRect(x + 3, y + 5, 2, 1, col);
        c.Set(x + 2, y + 2, White);
        break;
    }
    }
}

// Stretches a 5 by 7 glyph to double height. With a one-pixel offset it covers columns 1 to 5 and
// rows 1 to 14 of an 8 by 16 cell.
void DrawDigit(TDemoCanvas& c, int x, int y, char digit, std::uint8_t light, std::uint8_t dark) {
    const std::uint8_t* rows = GlyphRows(digit);
    // In each glyph row, bit 4 is the leftmost pixel and bit 0 the rightmost.
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 5; ++col)
            if (rows[r] & (0x10 >> col)) {
                // The lower half of each digit a shade darker, like light falling from above.
                const std::uint8_t shade = r >= 4 ? dark : light;
                // Each glyph row fills two pixel rows: row 3 lands on y + 7 and y + 8, and the
                // darker shade begins at y + 9 with row 4.
                c.Set(x + 1 + col, y + 1 + r * 2, shade);
                c.Set(x + 1 + col, y + 2 + r * 2, shade);
            }
}

} // namespace

// Rows 0 to 31 hold the background, frame, two cursors and icons, rows 32 to 47 the single
// colours, digits and shadows, and rows 48 to 79 the text colours.
TDemoCanvas DrawSystemPicture() {
    TDemoCanvas c(160, 80);
    // Window background: a deep blue, lighter at the top. Windows stretch it, so it changes only from row to
    // row: bands of one shade with alternating rows where two bands meet.
    const std::uint8_t shades[] = {Blue2, Blue1, Blue0};
    for (int y = 0; y < 32; ++y) {
        const int band = std::min(2, y / 11);
        // Seam rows are 9, 10, 20 and 21, and the odd ones take the next band's shade. Around the
        // first seam, row 9 is Blue1, row 10 is Blue2 and row 11 is Blue1. The test on band keeps
        // row 31 from reading past the last shade.
        const bool seam = y % 11 >= 9 && band < 2;
        c.HLine(0, y, 32, shades[band + (seam && (y & 1) ? 1 : 0)]);
    }
    // Frame: a light double line with gold corners; index 0 lets the background through.
    c.FrameRect(32, 0, 32, 32, Grey2);
    c.FrameRect(33, 1, 30, 30, White);
    c.FrameRect(34, 2, 28, 28, Grey3);
    // The corners are 3 by 3, as thick as the three nested lines, and are drawn after them to
    // cover where they meet.
    for (auto [x, y] : {std::pair{32, 0}, {61, 0}, {32, 29}, {61, 29}}) {
        c.FillRect(x, y, 3, 3, Gold2);
        c.Set(x + 1, y + 1, Gold3);
    }
    // Arrows inside the frame's middle.
    for (int i = 0; i < 4; ++i) {
        // The upper arrow widens by two pixels a row, 0, 2, 4, 6, towards its base at row 14. The
        // lower one mirrors it, narrowing from its base at row 17.
        c.HLine(48 - i, 10 + i, 2 * i, White);
        c.HLine(48 - (3 - i), 18 + i, 2 * (3 - i), White);
    }
    c.HLine(44, 14, 8, Grey4);
    c.HLine(44, 17, 8, Grey4);
    // Cursor frames: a rounded light border with a sparse fill so text stays readable.
    for (int f = 0; f < 2; ++f) {
        const int ox = 64 + 32 * f;
        const std::uint8_t edge = f == 0 ? Sky3 : White, inner = f == 0 ? Sky1 : Sky2;
        // Paints just the pixels where x + y is even, a checkerboard that leaves the other half
        // untouched.
        for (int y = 1; y < 31; ++y)
            for (int x = 1; x < 31; ++x)
                if (((x + y) & 1) == 0) c.Set(ox + x, y, inner);
        // The edge lines run from 1 to 30, not 0 to 31, so the four corner pixels stay unpainted
        // and the border looks rounded.
        c.HLine(ox + 1, 0, 30, edge);
        c.HLine(ox + 1, 31, 30, edge);
        c.VLine(ox, 1, 30, edge);
        c.VLine(ox + 31, 1, 30, edge);
        // The inner highlight replaces the checkerboard along the top row and left column, so it
        // has to follow the fill.
        c.HLine(ox + 1, 1, 30, Sky2);
        c.VLine(ox + 1, 1, 30, Sky2);
    }
    // Lays the icons out four to a row: icon 5 goes to (136, 8). Icons 8 to 15 are the gems.
    for (int i = 0; i < 16; ++i)
        DrawIcon(c, 128 + 8 * (i % 4), 8 * (i / 4), i);
    c.FillRect(0, 32, 16, 16, Night0); // screen background colour
    c.FillRect(16, 32, 16, 16, Ink);   // text shadow index
    for (int d = 0; d < 10; ++d)
        DrawDigit(c, 32 + 8 * d, 32, static_cast<char>('0' + d), White, Grey4);
    DrawDigit(c, 112, 32, ':', White, Grey4);
    // Two ellipses, a larger and a smaller, centred in the 16 by 16 cells that start at x = 128
    // and x = 144.
    c.FillEllipse(136, 40, 7, 3.5, Shadow);
    c.FillEllipse(152, 40, 4.5, 2.2, Ink);
    // Text colours, each a vertical gradient sampled by the glyph rows (cell rows 4 to 15).
    const std::uint8_t ramps[20][3] = {
        {White, White, Grey5},    {Sky3, Sky2, Sky1},          {Fire4, Fire3, Fire2},
        {Grey4, Grey3, Grey2},    {Gold3, Gold2, Gold1},       {Red3, Red2, Red1},
        {Green3, Green2, Green1}, {Purple3, Purple2, Purple1}, {Cyan3, Cyan2, Cyan1},
        {Pink2, Pink1, Pink0},    {Blue3, Blue2, Blue1},       {Sand3, Sand2, Sand1},
        {Rust3, Rust2, Rust1},    {Grass5, Grass4, Grass3},    {Water6, Water5, Water4},
        {Blond3, Blond2, Blond1}, {Grey5, Grey4, Grey3},       {Skin4, Skin3, Skin2},
        {Cave5, Cave4, Cave3},    {Slate3, Slate2, Slate1},
    };
    for (int n = 0; n < 20; ++n) {
        // Ten colours to a row: colour 13 has its cell at (48, 64).
        const int ox = (n % 10) * 16, oy = 48 + (n / 10) * 16;
        for (int y = 0; y < 16; ++y) {
            // Rows 0 to 7 take the first shade, 8 to 12 the second and 13 to 15 the third. The
            // rows above 4 give a negative i and so fall into the first shade.
            const int i = y - 4;
            const std::uint8_t col = i < 4 ? ramps[n][0] : (i < 9 ? ramps[n][1] : ramps[n][2]);
            c.HLine(ox, oy + y, 16, col);
        }
    }
    return c;
}

TDemoCanvas DrawSystem2Picture() {
    TDemoCanvas c(80, 96);
    // Animated icon A: a pointing hand that bobs; B: a pulsing target ring.
    for (int f = 0; f < 3; ++f) {
        const int ox = 16 * f, bob = f == 1 ? 1 : (f == 2 ? 2 : 0);
        c.FillRect(ox + 3, 5 + bob, 8, 5, Skin3);
        c.FillRect(ox + 11, 6 + bob, 4, 2, Skin3);
        c.HLine(ox + 3, 10 + bob, 8, Skin1);
        c.Outline(ox, 0, 16, 16, Ink);
        const double r = 4 + f;
        c.FrameEllipse(ox + 8, 24, r, r, f == 2 ? Gold3 : Gold2);
        c.Set(ox + 8, 24, Gold3);
    }
    const std::uint8_t fills[3][3] = {{Green1, Green2, Green3}, {Gold1, Gold2, Gold3}, {Blue1, Blue2, Blue3}};
    for (int t = 0; t < 3; ++t) {
        const int y = 32 + 16 * t;
        // Caps: a rounded end at the inner side of each 16-pixel cell.
        c.FillRect(13, y + 5, 3, 6, Grey1);
        c.Set(13, y + 5, 0);
        c.Set(13, y + 10, 0);
        c.VLine(12, y + 6, 4, Grey1);
        c.FillRect(32, y + 5, 3, 6, Grey1);
        c.Set(34, y + 5, 0);
        c.Set(34, y + 10, 0);
        c.VLine(35, y + 6, 4, Grey1);
        c.FillRect(16, y + 5, 16, 6, Grey1);
        c.FillRect(16, y + 6, 16, 4, Ink);
        c.FillRect(48, y + 6, 16, 4, fills[t][1]);
        c.HLine(48, y + 6, 16, fills[t][2]);
        c.HLine(48, y + 9, 16, fills[t][0]);
        // Full: the time gauge (type 1) burns; a full HP or SP gauge (types 0 and 2) is its own colour, lit.
        if (t == 1) {
            c.FillRect(64, y + 6, 16, 4, Fire3);
            c.HLine(64, y + 6, 16, Fire4);
            c.HLine(64, y + 9, 16, Fire2);
        } else {
            c.FillRect(64, y + 6, 16, 4, fills[t][2]);
            c.HLine(64, y + 6, 16, White);
            c.HLine(64, y + 9, 16, fills[t][1]);
        }
    }
    for (int d = 0; d < 10; ++d)
        DrawDigit(c, 8 * d, 80, static_cast<char>('0' + d), White, Grey4);
    for (int d = 0; d < 10; ++d)
        c.Outline(8 * d, 80, 8, 16, Ink);
    return c;
}

} // namespace tavrel
