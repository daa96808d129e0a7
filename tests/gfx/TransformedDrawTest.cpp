// The rotated, stretched and waved draws against the rules they follow, written out pixel by pixel (16.16
// steps through the source with unsigned high halves, the column and row reads of a stretch, the wave's row
// offsets), over random centres, zooms, angles, sizes, source rectangles, opacities and board brightness: the
// drawing loops may skip work, never change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/VendelAngle.h"
#include "gfx/VendelBoard.h"
#include "platform/Random.h"

namespace tavrel {
namespace {

std::int64_t Trunc(double v) {
    return static_cast<std::int64_t>(std::clamp(v, -4e15, 4e15));
}

// Source pixel p of the sheet onto one board pixel: index 0 kept out when transparent, 255 copies, below it
// each channel is (h * source + (257 - h) * board) div 256 with h = opacity + 1.
void Put(std::uint16_t& out, const TVendelSheet& sheet, std::uint8_t p) {
    if (sheet.Transparent() && p == 0) return;
    const std::uint32_t s = sheet.Colors()[p], d = out;
    if (sheet.Opacity() > 254) {
        out = static_cast<std::uint16_t>(s);
        return;
    }
    const std::uint32_t h = static_cast<std::uint32_t>(sheet.Opacity()) + 1, k = 257 - h;
    const std::uint32_t r = ((s >> 11) * h + (d >> 11) * k) / 256;
    const std::uint32_t g = (((s >> 5) & 63) * h + ((d >> 5) & 63) * k) / 256;
    const std::uint32_t b = ((s & 31) * h + (d & 31) * k) / 256;
    out = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

bool OnSheet(const TVendelSheet& sheet, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height();
}

void ReferenceRotated(TVendelBoard& board, double cx, double cy, double z, int angle, double hh, double hw,
                      const TVendelRect& s, const TVendelSheet& sheet) {
    const double sn = SinOfAngle(angle), cs = CosOfAngle(angle);
    const double w = s.Width(), h = s.Height();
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
    const auto du = static_cast<std::uint32_t>(Trunc(cs * 65536 / z));
    const auto dv = static_cast<std::uint32_t>(Trunc(-sn * 65536 / z));
    for (int y = top; y < bottom; ++y) {
        const double dx = left - cx, dy = y - cy;
        auto u = static_cast<std::uint32_t>(Trunc(((dx * cs + dy * sn) / z + hw + s.Left) * 65536));
        auto v = static_cast<std::uint32_t>(Trunc(((-sn * dx + dy * cs) / z + hh + s.Top) * 65536));
        for (int x = left; x < right; ++x) {
            const std::uint32_t su = u >> 16, sv = v >> 16;
            if (su >= sl && su < sr && sv >= st && sv < sb)
                Put(board.Row(y)[x], sheet, sheet.Pixel(static_cast<int>(su), static_cast<int>(sv)));
            u += du;
            v += dv;
        }
    }
}

// Destination pixel x of d reads (x - d.left) * s.width div d.width + s.left, drawn where that lies on the
// source rectangle and on the sheet.
void ReferenceStretched(TVendelBoard& board, const TVendelRect& d, const TVendelSheet& sheet,
                        const TVendelRect& s) {
    if (d.IsEmpty() || s.IsEmpty()) return;
    for (int y = std::max(d.Top, 0); y < std::min(d.Bottom, board.Height()); ++y) {
        const std::int64_t sy = std::int64_t{y - d.Top} * s.Height() / d.Height() + s.Top;
        if (sy < s.Top || sy >= s.Bottom) continue;
        for (int x = std::max(d.Left, 0); x < std::min(d.Right, board.Width()); ++x) {
            const std::int64_t sx = std::int64_t{x - d.Left} * s.Width() / d.Width() + s.Left;
            if (sx >= s.Left && sx < s.Right && OnSheet(sheet, sx, sy))
                Put(board.Row(y)[x], sheet, sheet.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

void ReferenceWaved(TVendelBoard& board, int cx, int cy, double z, int phase, int period, int amplitude,
                    double hh, double hw, const TVendelRect& s, const TVendelSheet& sheet) {
    if (period <= 0 || !(z > 0)) return;
    const std::int64_t left = cx - Trunc(hw * z), top = cy - Trunc(hh * z);
    const std::int64_t right = cx + Trunc(hw * z), bottom = cy + Trunc(hh * z);
    const std::int64_t sw = s.Width(), sh = s.Height();
    const std::int64_t width = Trunc(z * sw), height = Trunc(z * sh);
    if (right <= left || bottom <= top || sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return;
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    for (std::int64_t y = firstRow; y < std::min<std::int64_t>(bottom, board.Height()); ++y) {
        const std::int64_t sy = std::min(sh - 1, sh * (y - top) / (bottom - top)) + s.Top;
        const std::int64_t turn = (phase + sh * (y - firstRow) * 256 / height / period) % 256;
        const std::int64_t offset = Trunc(z * amplitude * SinOfAngle(static_cast<int>(turn)));
        for (std::int64_t i = 0; i < width; ++i) {
            const std::int64_t x = left + offset + i;
            const std::int64_t sx = std::min(sw - 1, sw * i / (right - left)) + s.Left;
            if (x >= 0 && x < board.Width() && OnSheet(sheet, sx, sy))
                Put(board.Row(static_cast<int>(y))[x], sheet,
                    sheet.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

// A random sheet (about one pixel in six of index 0, now and then whole blank rows and margins) with a random
// source rectangle, transparency, opacity and board brightness, and two boards of the same random colours.
struct TRound {
    TVendelSheet Sheet;
    TVendelRect Source;
    TVendelBoard Drawn, Expected;

    explicit TRound(TRandom& random) {
        const int w = 1 + random.R(90), h = 1 + random.R(90);
        Sheet.SetSize(w, h);
        const int blankTop = random.R(3) == 0 ? random.R(h) : 0,
                  blankLeft = random.R(3) == 0 ? random.R(w) : 0;
        for (int y = blankTop; y < h; ++y)
            for (int x = blankLeft; x < w; ++x)
                Sheet.SetPixel(x, y, static_cast<std::uint8_t>(random.R(6) == 0 ? 0 : 1 + random.R(255)));
        for (int i = 1; i < 256; ++i)
            Sheet.SetPaletteEntry(i, (40 * i) & 255, 255 - i, (17 * i) & 255);
        Sheet.UpdateColors();
        Sheet.SetTransparent(random.R(4) != 0);
        const int opacities[] = {255, 254, 0, random.R(256)};
        Sheet.SetOpacity(opacities[random.R(4)]);
        // Mostly not empty, now and then reaching off the sheet.
        const int left = random.R(w + 5) - 5, top = random.R(h + 5) - 5;
        Source = {left, top, left + random.R(w + 5) - 1, top + random.R(h + 5) - 1};
        const int brightness[] = {100, 100, 40, 170};
        const int b = brightness[random.R(4)];
        for (TVendelBoard* board : {&Drawn, &Expected}) {
            board->SetBrightness(b);
            TRandom colours(static_cast<std::uint32_t>(w * 131 + h));
            for (int y = 0; y < board->Height(); ++y)
                for (int x = 0; x < board->Width(); ++x)
                    board->Row(y)[x] = static_cast<std::uint16_t>(colours.R(65536));
        }
    }

    int Differing() const {
        const std::size_t n = static_cast<std::size_t>(Drawn.Width()) * Drawn.Height();
        if (std::equal(Drawn.Pixels(), Drawn.Pixels() + n, Expected.Pixels())) return 0;
        int differing = 0;
        for (std::size_t i = 0; i < n; ++i)
            differing += Drawn.Pixels()[i] != Expected.Pixels()[i] ? 1 : 0;
        return differing;
    }
};

TEST(TransformedDraw, RotatedPixelsAreTheOnesTheRuleGives) {
    TRandom random(11);
    int drawing = 0; // rounds that change the board at all, so the comparison is not of empty draws
    for (int round = 0; round < 300; ++round) {
        TRound r(random);
        const double cx = random.R(400) - 40 + random.R(100) / 100.0,
                     cy = random.R(320) - 40 + random.R(7) / 8.0;
        const double zoom = (1 + random.R(400)) / 100.0;
        const int angle = random.R(512) - 128;
        const double hh = random.R(60) / 2.0, hw = random.R(60) / 2.0;
        // The draw first: it brings the sheet's colours in step with the board, which the reference reads.
        r.Drawn.DrawSheetRotated(cx, cy, zoom, angle, hh, hw, r.Source, r.Sheet);
        drawing += r.Differing() > 0 ? 1 : 0;
        ReferenceRotated(r.Expected, cx, cy, zoom, angle, hh, hw, r.Source, r.Sheet);
        ASSERT_EQ(r.Differing(), 0) << "round " << round << " angle " << angle << " zoom " << zoom;
    }
    EXPECT_GT(drawing, 100);
}

TEST(TransformedDraw, StretchedPixelsAreTheOnesTheRuleGives) {
    TRandom random(12);
    int drawing = 0; // rounds that change the board at all, so the comparison is not of empty draws
    for (int round = 0; round < 300; ++round) {
        TRound r(random);
        const int x = random.R(400) - 60, y = random.R(320) - 60;
        const TVendelRect d{x, y, x + random.R(250) - 10, y + random.R(200) - 10};
        r.Drawn.StretchSheet(d, r.Sheet, r.Source);
        drawing += r.Differing() > 0 ? 1 : 0;
        ReferenceStretched(r.Expected, d, r.Sheet, r.Source);
        ASSERT_EQ(r.Differing(), 0) << "round " << round;
    }
    EXPECT_GT(drawing, 100);
}

TEST(TransformedDraw, WavedPixelsAreTheOnesTheRuleGives) {
    TRandom random(13);
    int drawing = 0; // rounds that change the board at all, so the comparison is not of empty draws
    for (int round = 0; round < 300; ++round) {
        TRound r(random);
        const int cx = random.R(360) - 20, cy = random.R(280) - 20;
        const double zoom = (1 + random.R(300)) / 100.0;
        const int phase = random.R(600) - 100, period = random.R(40) - 2, amplitude = random.R(80) - 40;
        const double hh = (1 + random.R(60)) / 2.0, hw = (1 + random.R(60)) / 2.0;
        r.Drawn.DrawSheetWaved(cx, cy, zoom, phase, period, amplitude, hh, hw, r.Source, r.Sheet);
        drawing += r.Differing() > 0 ? 1 : 0;
        ReferenceWaved(r.Expected, cx, cy, zoom, phase, period, amplitude, hh, hw, r.Source, r.Sheet);
        ASSERT_EQ(r.Differing(), 0) << "round " << round << " zoom " << zoom << " period " << period;
    }
    EXPECT_GT(drawing, 100);
}

// A lower part draws in one pass what the two halves of the sheet (rows above its row, rows from it on, index
// 0 elsewhere) draw one after the other, each with its own opacity, whatever the way of drawing.
TEST(TransformedDraw, ALowerPartDrawsAsTwoHalfSheetsInTurn) {
    TRandom random(14);
    int drawing = 0;
    for (int round = 0; round < 250; ++round) {
        TRound r(random);
        r.Sheet.SetTransparent(true);
        const int h = r.Sheet.Height(), w = r.Sheet.Width();
        const TVendelLowerPart lower{random.R(h + 6) - 3, random.R(3) == 0 ? 255 : random.R(256)};
        TVendelSheet upperHalf = r.Sheet, lowerHalf = r.Sheet;
        upperHalf.FillRect({0, lower.Row, w, h}, 0);
        lowerHalf.FillRect({0, 0, w, lower.Row}, 0);
        lowerHalf.SetOpacity(lower.Opacity);
        const int kind = round % 5;
        const double cx = random.R(360) - 20 + random.R(4) / 4.0, cy = random.R(280) - 20 + random.R(8) / 8.0;
        const double zoom = (1 + random.R(300)) / 100.0;
        const int angle = random.R(256), phase = random.R(256), amplitude = random.R(40) - 20;
        const double hh = (1 + random.R(60)) / 2.0, hw = (1 + random.R(60)) / 2.0;
        const TVendelRect d = TVendelRect::FromSize(random.R(360) - 20, random.R(280) - 20, 1 + random.R(150),
                                                    1 + random.R(150));
        auto draw = [&](TVendelBoard& board, TVendelSheet& sheet, const TVendelLowerPart* part) {
            switch (kind) {
            case 0:
                board.DrawSheet(d.Left, d.Top, r.Source, sheet, part);
                break;
            case 1:
                board.StretchSheet(d, sheet, r.Source, part);
                break;
            case 2:
                board.DrawSheetZoomed(cx, cy, zoom, hh, hw, r.Source, sheet, part);
                break;
            case 3:
                board.DrawSheetRotated(cx, cy, zoom, angle, hh, hw, r.Source, sheet, part);
                break;
            default:
                board.DrawSheetWaved(static_cast<int>(cx), static_cast<int>(cy), zoom, phase, 32, amplitude,
                                     hh, hw, r.Source, sheet, part);
                break;
            }
        };
        TVendelBoard before;
        before.CopyFrom(r.Drawn);
        draw(r.Expected, upperHalf, nullptr);
        draw(r.Expected, lowerHalf, nullptr);
        draw(r.Drawn, r.Sheet, &lower);
        ASSERT_EQ(r.Differing(), 0) << "round " << round << " kind " << kind << " row " << lower.Row;
        const std::size_t n = static_cast<std::size_t>(before.Width()) * before.Height();
        drawing += std::equal(before.Pixels(), before.Pixels() + n, r.Drawn.Pixels()) ? 0 : 1;
    }
    EXPECT_GT(drawing, 100);
}

} // namespace
} // namespace tavrel
