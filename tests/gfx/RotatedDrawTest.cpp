// The rotated draw against the rule it follows, written out pixel by pixel (16.16 steps through the source,
// unsigned high halves, the source rectangle's bounds), over random centres, zooms, angles, sizes and
// source rectangles: the drawing loops may skip work, never change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/VendelAngle.h"
#include "gfx/VendelBoard.h"
#include "platform/Random.h"

namespace tavrel {
namespace {

// The clamp comes first because converting a double beyond the 64-bit range is undefined in C++.
// Its limits lie below 2^53, so whole numbers stay exact, and the cast then cuts toward zero.
std::int64_t Trunc(double v) {
    return static_cast<std::int64_t>(std::clamp(v, -4e15, 4e15));
}

// Mind the order: hh comes before hw. Together they give the source point, counted from the source
// rectangle's top-left, that lands on (cx, cy). The box around the four turned corners limits the
// work, and each board pixel inside it is mapped back into the source.
void ReferenceRotated(TVendelBoard& board, double cx, double cy, double z, int angle, double hh, double hw,
                      const TVendelRect& s, const TVendelSheet& sheet) {
    const double sn = SinOfAngle(angle), cs = CosOfAngle(angle);
    const double w = s.Width(), h = s.Height();
    // The other corners build on this already truncated one, so its rounding carries over; working
    // them out from cx and cy directly could move the box by a pixel.
    const std::int64_t x0 = Trunc(cx - z * (hw * cs - hh * sn)), y0 = Trunc(cy - z * (hw * sn + hh * cs));
    const std::int64_t x1 = Trunc(z * w * cs + x0), y1 = Trunc(z * w * sn + y0);
    const std::int64_t x2 = Trunc(x0 - z * h * sn), y2 = Trunc(z * h * cs + y0);
    const std::int64_t x3 = Trunc(z * w * cs + x2), y3 = Trunc(z * w * sn + y2);
    auto within = [](std::int64_t v, int limit) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
    };
    const int left = within(std::min({x0, x1, x2, x3}), board.Width());
    const int top = within(std::min({y0, y1, y2, y3}), board.Height());
    const int right = within(std::max({x0, x1, x2, x3}), board.Width());
    const int bottom = within(std::max({y0, y1, y2, y3}), board.Height());
    const std::int64_t sl = std::max(s.Left, 0), st = std::max(s.Top, 0);
    const std::int64_t sr = std::min(s.Right, sheet.Width()), sb = std::min(s.Bottom, sheet.Height());
    // A negative step wraps modulo 2^32, so adding it still moves backwards. At zoom 2 without
    // rotation du is 32768, half a source pixel per board pixel.
    const auto du = static_cast<std::uint32_t>(Trunc(cs * 65536 / z));
    const auto dv = static_cast<std::uint32_t>(Trunc(-sn * 65536 / z));
    for (int y = top; y < bottom; ++y) {
        const double dx = left - cx, dy = y - cy;
        auto u = static_cast<std::uint32_t>(Trunc(((dx * cs + dy * sn) / z + hw + s.Left) * 65536));
        auto v = static_cast<std::uint32_t>(Trunc(((-sn * dx + dy * cs) / z + hh + s.Top) * 65536));
        for (int x = left; x < right; ++x) {
            // A position left of or above the sheet wraps as well: -1 pixel is 0xFFFF0000, whose
            // high half, 65535, fails the upper bound.
            const std::uint32_t su = u >> 16, sv = v >> 16;
            if (su >= sl && su < sr && sv >= st && sv < sb) {
                const std::uint8_t p = sheet.Pixel(static_cast<int>(su), static_cast<int>(sv));
                if (p != 0) board.Row(y)[x] = sheet.Colors()[p];
            }
            u += du;
            v += dv;
        }
    }
}

TEST(RotatedDraw, EveryPixelIsTheOneTheRuleGives) {
    TRandom random(11);
    for (int round = 0; round < 400; ++round) {
        const int w = 1 + random.R(90), h = 1 + random.R(90);
        TVendelSheet sheet(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.SetPixel(x, y, static_cast<std::uint8_t>(random.R(6)));
        for (int i = 1; i < 6; ++i)
            sheet.SetPaletteEntry(i, 40 * i, 255 - 30 * i, 17 * i);
        sheet.UpdateColors();
        sheet.SetTransparent(true);
        // Right and bottom are picked independently of left and top, so some rectangles are
        // inverted. No source pixel passes both bounds then, and the board must stay untouched.
        const TVendelRect source{random.R(w + 10) - 5, random.R(h + 10) - 5, random.R(w + 10),
                                 random.R(h + 10)};
        const double cx = random.R(400) - 40 + random.R(100) / 100.0,
                     cy = random.R(320) - 40 + random.R(7) / 8.0;
        // Adding 1 keeps the zoom off zero, since the reference divides by it.
        const double zoom = (1 + random.R(400)) / 100.0;
        const int angle = random.R(512) - 128;
        const double hh = random.R(60) / 2.0, hw = random.R(60) / 2.0;
        TVendelBoard drawn, expected;
        drawn.Clear(0x1111);
        expected.Clear(0x1111);
        drawn.DrawSheetRotated(cx, cy, zoom, angle, hh, hw, source, sheet);
        ReferenceRotated(expected, cx, cy, zoom, angle, hh, hw, source, sheet);
        int differing = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                differing += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        ASSERT_EQ(differing, 0) << "round " << round << " angle " << angle << " zoom " << zoom;
    }
}

} // namespace
} // namespace tavrel
