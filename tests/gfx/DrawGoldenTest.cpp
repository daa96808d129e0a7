// Pinned output of every way of drawing a sheet: each case draws one sheet under eight settings (transparent
// or not; opacity 255, 254, 100 and 0) onto a board of varied colours, at normal and dimmed board brightness,
// and the hash of all the boards must stay the one recorded. Any change to the drawing loops that alters a
// single pixel fails here; the cases reach past every edge of the board and of the sheet, so under the
// address sanitiser they also guard the reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

namespace tavrel {
namespace {

// Scattered indices, about one in six of them 0, on a palette with no two colours alike.
TVendelSheet SpeckledSheet(int width, int height) {
    // The size alone fixes the pixels, since the seed starts from the same constant in each call.
    // Changing the seed, the multiplier or the order of the two loops changes every hash recorded
    // for this sheet.
    TVendelSheet sheet(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2 to the 32nd, which is well defined, so the
            // sequence is the same on every platform.
            seed = seed * 1103515245 + 12345;
            // Separate shifts of the seed decide whether a pixel is 0 and which colour it has
            // otherwise. The first step gives seed 3554416254; its upper half 54236 leaves 2
            // modulo 6, so the pixel is not blank, and (seed >> 8) % 255 is 198, which makes the
            // index 199.
            const std::uint32_t r = (seed >> 16) % 6;
            // The 1 + keeps the other branch within 1 to 255, so zeros come only from r.
            sheet.SetPixel(x, y, static_cast<std::uint8_t>(r == 0 ? 0 : 1 + (seed >> 8) % 255));
        }
    // Multiplying by the odd number 37 modulo 256 gives a different red for each index, and 255 -
    // i does the same for blue, so a mistaken index shows up as a mistaken colour.
    for (int i = 0; i < 256; ++i)
        sheet.SetPaletteEntry(i, (i * 37) & 255, (i * 91 + 40) & 255, 255 - i);
    sheet.UpdateColors();
    return sheet;
}

// A disc of rings in the upper half only, index 0 all around: blank rows and blank margins, as the halves of
// a picture with its transparent colour have.
TVendelSheet UpperHalfSheet() {
    TVendelSheet sheet(64, 64);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Squared distance from the point (32, 32), which lies just below the last row filled.
            const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            // The radius is 30 and the rings are 60 squared units wide: the largest d drawn, 899,
            // gives 1 + 14 = 15, so the disc uses indices 1 to 15. Row 2 is still blank because
            // its smallest d is exactly 900.
            sheet.SetPixel(x, y, static_cast<std::uint8_t>(d < 900 ? 1 + d / 60 : 0));
        }
    for (int i = 1; i < 32; ++i)
        sheet.SetPaletteEntry(i, 8 * i, 255 - 6 * i, (i * 53) & 255);
    sheet.UpdateColors();
    return sheet;
}

// Writes every pixel from its position alone, so each setting starts from the same board and
// pixels that a drawing should leave untouched are pinned too. The products wrap as unsigned
// numbers, and the cast keeps bits 13 to 28.
void FillBoard(TVendelBoard& board) {
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.Row(y)[x] = static_cast<std::uint16_t>((x * 2654435761u + y * 40503u) >> 13);
}

// FNV-1a over the pixels row by row, continuing from the hash passed in, so that several boards
// chain into one value.
std::uint64_t Fnv(std::uint64_t hash, const TVendelBoard& board) {
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const std::uint16_t p = board.Row(y)[x];
            // The low byte goes in before the high one, by value and not by memory layout, so the
            // result does not depend on the machine's byte order.
            hash = (hash ^ (p & 255)) * 1099511628211ull;
            hash = (hash ^ (p >> 8)) * 1099511628211ull;
        }
    return hash;
}

using TDraw = std::function<void(TVendelBoard&, TVendelSheet&)>;

struct TCase {
    const char* Name;
    // Any value other than 0 selects the disc.
    int Sheet; // 0 speckled 37 by 29, 1 upper half of a 64 by 64 disc
    TDraw Draw;
    // One value for all sixteen boards of the case, so a mismatch tells which case changed but not
    // under which setting.
    std::uint64_t Hash;
};

// Chains two brightness levels, two transparency modes and four opacities into one hash. The order
// of the loops is part of the result: swapping them changes every recorded value even when no
// pixel differs.
std::uint64_t HashOf(const TCase& c) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int brightness : {100, 60})
        for (bool transparent : {false, true})
            for (int opacity : {255, 254, 100, 0}) {
                // Sheet and board are built anew for each setting, because the drawing gets both
                // by non-const reference and nothing may carry over into the next board.
                TVendelSheet sheet = c.Sheet == 0 ? SpeckledSheet(37, 29) : UpperHalfSheet();
                sheet.SetTransparent(transparent);
                sheet.SetOpacity(opacity);
                TVendelBoard board;
                FillBoard(board);
                board.SetBrightness(brightness);
                c.Draw(board, sheet);
                hash = Fnv(hash, board);
            }
    return hash;
}

// The lambdas here and below capture by value, because they are kept in the static table long
// after the arguments are gone.
TDraw Plain(int x, int y, TVendelRect source) {
    return [=](TVendelBoard& b, TVendelSheet& s) { b.DrawSheet(x, y, source, s); };
}
TDraw Stretched(TVendelRect destination, TVendelRect source) {
    return [=](TVendelBoard& b, TVendelSheet& s) { b.StretchSheet(destination, s, source); };
}
TDraw Zoomed(double cx, double cy, double zoom) {
    return [=](TVendelBoard& b, TVendelSheet& s) {
        // The half height is passed before the half width, both as whole numbers: 14 and 18 for
        // the 37 by 29 sheet.
        b.DrawSheetZoomed(cx, cy, zoom, s.Height() / 2, s.Width() / 2, s.BoundsRect(), s);
    };
}
// An empty source stands for the whole sheet. It is resolved inside the lambda, since the sheet
// does not exist yet when the table is built.
TDraw Rotated(double cx, double cy, double zoom, int angle, TVendelRect source = {0, 0, 0, 0}) {
    return [=](TVendelBoard& b, TVendelSheet& s) {
        const TVendelRect r = source.IsEmpty() ? s.BoundsRect() : source;
        // Halves are real numbers here, 14.5 and 18.5 for the speckled sheet, unlike the whole
        // ones in Zoomed and Waved.
        b.DrawSheetRotated(cx, cy, zoom, angle, r.Height() / 2.0, r.Width() / 2.0, r, s);
    };
}
TDraw Waved(int cx, int cy, double zoom, int phase, int period, int amplitude,
            TVendelRect source = {0, 0, 0, 0}) {
    return [=](TVendelBoard& b, TVendelSheet& s) {
        const TVendelRect r = source.IsEmpty() ? s.BoundsRect() : source;
        // The halves are those of the source, not of the sheet: {-4, -3, 41, 33} is 45 by 36 and
        // gives 18 and 22.
        b.DrawSheetWaved(cx, cy, zoom, phase, period, amplitude, r.Height() / 2, r.Width() / 2, r, s);
    };
}

const std::vector<TCase>& Cases() {
    // Four cases share the hash 0x161cae2d9bafece5: the three with zoom 0 and the rotation far off
    // the board. They draw nothing, so this is the hash of the untouched boards, whichever sheet
    // is used. Another case arriving at this value has stopped drawing.
    static const std::vector<TCase> cases{
        {"plain inside", 0, Plain(40, 30, {0, 0, 37, 29}), 0xe0427a82836b18bdull},
        {"plain at negative corner", 0, Plain(-10, -7, {0, 0, 37, 29}), 0x1615803f8a1ab4e5ull},
        {"plain past right and bottom", 0, Plain(300, 225, {0, 0, 37, 29}), 0x821b894a01518f46ull},
        {"plain source off the sheet", 0, Plain(100, 100, {-5, -3, 50, 40}), 0x4ce380d34a6d5269ull},
        {"plain half disc", 1, Plain(7, 9, {0, 0, 64, 64}), 0xe8d559c0fa7e918dull},
        {"stretch up", 0, Stretched({10, 20, 110, 77}, {0, 0, 37, 29}), 0xa6bd54c78cfca17bull},
        {"stretch down", 0, Stretched({200, 100, 219, 111}, {0, 0, 37, 29}), 0x876f937666751303ull},
        {"stretch across the left and top", 0, Stretched({-50, -40, 70, 60}, {3, 2, 30, 25}),
         0xbef0cbd174ee8538ull},
        {"stretch across the right and bottom", 1, Stretched({250, 190, 350, 290}, {0, 0, 64, 64}),
         0x6e82a0fbfb500a29ull},
        {"stretch source off the sheet", 0, Stretched({30, 30, 130, 90}, {-10, -8, 45, 35}),
         0x9d35c680eb8d2f02ull},
        {"stretch flat and wide", 1, Stretched({0, 100, 320, 103}, {0, 0, 64, 64}), 0x0d41b1657292dce5ull},
        {"zoom 1", 0, Zoomed(100.5, 80.5, 1.0), 0x45767e0a46b42fb8ull},
        {"zoom 1.5 half disc", 1, Zoomed(160, 120, 1.5), 0xf84164c2dd1e87e5ull},
        {"zoom 0.37 off the left", 1, Zoomed(-3, 50, 0.37), 0xb615b5d054dffd85ull},
        {"zoom 0", 0, Zoomed(100, 100, 0.0), 0x161cae2d9bafece5ull},
        {"zoom huge", 0, Zoomed(160, 120, 40.0), 0x42cb65234c7e52a4ull},
        {"rotate 0", 0, Rotated(100, 90, 1.0, 0), 0xf20e12c82899ef0dull},
        {"rotate 1", 1, Rotated(100, 90, 1.0, 1), 0xc71304ec1180d005ull},
        {"rotate quarter", 0, Rotated(50.5, 60.25, 1.0, 64), 0xe0a6530b506e8c59ull},
        {"rotate 100 zoom 1.7", 1, Rotated(160, 120, 1.7, 100), 0x4d7b9b139bd28719ull},
        {"rotate half turn", 0, Rotated(200, 200, 1.0, 128), 0x92abb60e49525a1cull},
        {"rotate negative angle", 1, Rotated(60, 60, 0.8, -37), 0x6686d8ca70d6fa19ull},
        {"rotate across the left and top", 1, Rotated(-5, 10, 1.25, 200), 0x84f156b1ae87add5ull},
        {"rotate across the right and bottom", 0, Rotated(318, 236, 2.0, 33), 0x0a42e5f5f1716829ull},
        {"rotate source off the sheet", 0, Rotated(120, 120, 1.0, 20, {-6, -4, 44, 33}),
         0x599e72fa2641b5beull},
        {"rotate tiny zoom", 1, Rotated(120, 120, 0.05, 45), 0xbb575daacbf3d511ull},
        {"rotate zoom 0", 1, Rotated(120, 120, 0.0, 45), 0x161cae2d9bafece5ull},
        {"rotate huge zoom", 0, Rotated(160, 120, 30.0, 77), 0xdcfb9c6aaef33d58ull},
        {"rotate far off", 0, Rotated(-5000, 3000, 1.0, 10), 0x161cae2d9bafece5ull},
        {"wave gentle", 1, Waved(100, 100, 1.0, 0, 32, 4), 0x94eb04341cde8551ull},
        {"wave phase and zoom", 0, Waved(150, 80, 1.5, 77, 32, 13), 0x6151c7f4416f34ffull},
        {"wave shrunk", 1, Waved(100, 100, 0.6, 200, 5, 20), 0x8e205cef38690c31ull},
        {"wave across the left", 0, Waved(5, 100, 1.0, 30, 32, 12), 0xacf03333d06f59b0ull},
        {"wave across the right and bottom", 1, Waved(310, 230, 2.0, 100, 32, 30), 0xd5a235b7c0de5195ull},
        {"wave across the top", 1, Waved(100, -10, 1.0, 8, 32, 8), 0xca429084a92070f5ull},
        {"wave negative amplitude", 0, Waved(100, 100, 1.0, 64, 16, -25), 0xf3fe81f69601a683ull},
        {"wave source off the sheet", 0, Waved(100, 100, 1.0, 0, 32, 6, {-4, -3, 41, 33}),
         0xf542d202a9e3695aull},
        {"wave huge zoom", 0, Waved(160, 120, 25.0, 40, 32, 3), 0x252ed88bbb655795ull},
        {"wave zoom 0", 0, Waved(160, 120, 0.0, 40, 32, 3), 0x161cae2d9bafece5ull},
    };
    return cases;
}

TEST(DrawGolden, EveryDrawingOperationKeepsItsPixels) {
    bool print = false;
    for (const TCase& c : Cases()) {
        const std::uint64_t hash = HashOf(c);
        // EXPECT lets the loop go on after a mismatch, so one run names every case that changed.
        EXPECT_EQ(hash, c.Hash) << c.Name;
        print = print || hash != c.Hash;
    }
    // A deliberate change of the drawing prints the new table to paste in after looking at the pictures.
    if (print)
        for (const TCase& c : Cases())
            std::printf("%s: 0x%016llxull\n", c.Name, static_cast<unsigned long long>(HashOf(c)));
}

} // namespace
} // namespace tavrel
