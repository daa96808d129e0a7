// Rotated and waved drawing of sheets onto the board.
#include "gfx/VendelAngle.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavrel {

namespace {

// Truncation toward zero, kept inside a range where the integer arithmetic that follows cannot overflow.
std::int64_t Trunc(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -4e15, 4e15));
}

int TruncInt(double v) {
    return static_cast<int>(std::clamp<std::int64_t>(Trunc(v), -1000000000, 1000000000));
}

std::int64_t FloorDiv64(std::int64_t a, std::int64_t d) {
    const std::int64_t q = a / d;
    return (a % d != 0 && (a < 0) != (d < 0)) ? q - 1 : q;
}

// Steps k = First .. Last - 1 along a row.
struct TRun {
    std::int64_t First, Last;
};

// start + k * step stays in 0 .. 2^32 - 1 for every k of 0 .. count - 1.
bool Unwrapped(std::int64_t start, std::int64_t step, std::int64_t count) {
    const std::int64_t end = start + (count - 1) * step;
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    return std::min(start, end) >= 0 && std::max(start, end) < limit;
}

// The steps of run at which lo <= start + k * step < hi.
TRun Within(TRun run, std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi) {
    std::int64_t first, last;
    if (step == 0) {
        if (start >= lo && start < hi) return run;
        return {0, 0};
    }
    if (step > 0) {
        first = FloorDiv64(lo - start + step - 1, step);
        last = FloorDiv64(hi - start + step - 1, step);
    } else {
        first = FloorDiv64(start - hi, -step) + 1;
        last = FloorDiv64(start - lo, -step) + 1;
    }
    run.First = std::max(run.First, first);
    run.Last = std::min(run.Last, last);
    if (run.Last < run.First) run.Last = run.First;
    return run;
}

} // namespace

void TVendelBoard::DrawSheetRotated(double centreX, double centreY, double zoom, int angle, double halfHeight,
                                    double halfWidth, const TVendelRect& source, TVendelSheet& sheet) {
    if (!(zoom > 0)) return;
    SyncBrightness(sheet);
    const double s = SinOfAngle(angle), c = CosOfAngle(angle);
    const double w = source.Width(), h = source.Height();
    const std::int64_t x0 = Trunc(centreX - zoom * (halfWidth * c - halfHeight * s));
    const std::int64_t y0 = Trunc(centreY - zoom * (halfWidth * s + halfHeight * c));
    const std::int64_t x1 = Trunc(zoom * w * c + static_cast<double>(x0));
    const std::int64_t y1 = Trunc(zoom * w * s + static_cast<double>(y0));
    const std::int64_t x2 = Trunc(static_cast<double>(x0) - zoom * h * s);
    const std::int64_t y2 = Trunc(zoom * h * c + static_cast<double>(y0));
    const std::int64_t x3 = Trunc(zoom * w * c + static_cast<double>(x2));
    const std::int64_t y3 = Trunc(zoom * w * s + static_cast<double>(y2));
    auto within = [](std::int64_t v, int limit) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
    };
    const int left = within(std::min({x0, x1, x2, x3}), Width_);
    const int top = within(std::min({y0, y1, y2, y3}), Height_);
    const int right = within(std::max({x0, x1, x2, x3}), Width_);
    const int bottom = within(std::max({y0, y1, y2, y3}), Height_);
    if (left >= right || top >= bottom) return;
    // The source rectangle is read only where it lies on the sheet.
    const std::int64_t sLeft = std::max(source.Left, 0), sTop = std::max(source.Top, 0);
    const std::int64_t sRight = std::min(source.Right, sheet.Width()),
                       sBottom = std::min(source.Bottom, sheet.Height());
    if (sLeft >= sRight || sTop >= sBottom) return;
    const std::uint32_t du = static_cast<std::uint32_t>(Trunc(c * 65536 / zoom));
    const std::uint32_t dv = static_cast<std::uint32_t>(Trunc(-s * 65536 / zoom));
    const std::uint16_t* table = sheet.Colors().data();
    const bool transparent = sheet.Transparent();
    const int opacity = sheet.Opacity();
    const TVendelSheet& from = sheet;
    const std::int64_t stepU = Trunc(c * 65536 / zoom), stepV = Trunc(-s * 65536 / zoom);
    const std::int64_t count = right - left;
    for (int y = top; y < bottom; ++y) {
        const double dx = left - centreX, dy = y - centreY;
        const std::int64_t startU = Trunc(((dx * c + dy * s) / zoom + halfWidth + source.Left) * 65536);
        const std::int64_t startV = Trunc(((-s * dx + dy * c) / zoom + halfHeight + source.Top) * 65536);
        std::uint16_t* out = Row(y);
        // While neither coordinate leaves the 32-bit range along the row, the pixels that land on the source
        // rectangle are one run, found without testing each.
        TRun run{0, count};
        if (Unwrapped(startU, stepU, count) && Unwrapped(startV, stepV, count)) {
            run = Within(run, startU, stepU, sLeft << 16, sRight << 16);
            run = Within(run, startV, stepV, sTop << 16, sBottom << 16);
            std::int64_t su = startU + run.First * stepU, sv = startV + run.First * stepV;
            for (std::int64_t k = run.First; k < run.Last; ++k) {
                span::Put(out[left + k], table, from.Row(static_cast<int>(sv >> 16))[su >> 16], transparent,
                          opacity);
                su += stepU;
                sv += stepV;
            }
            continue;
        }
        std::uint32_t u = static_cast<std::uint32_t>(startU);
        std::uint32_t v = static_cast<std::uint32_t>(startV);
        for (int x = left; x < right; ++x) {
            const std::uint32_t su = u >> 16, sv = v >> 16;
            if (su >= sLeft && su < sRight && sv >= sTop && sv < sBottom)
                span::Put(out[x], table, from.Row(static_cast<int>(sv))[su], transparent, opacity);
            u += du;
            v += dv;
        }
    }
}

void TVendelBoard::DrawSheetWaved(int centreX, int centreY, double zoom, int phase, int period, int amplitude,
                                  double halfHeight, double halfWidth, const TVendelRect& source,
                                  TVendelSheet& sheet) {
    if (period <= 0 || !(zoom > 0)) return;
    // In 64 bits: centres and sizes from data may lie anywhere.
    using I64 = std::int64_t;
    const I64 left = I64{centreX} - TruncInt(halfWidth * zoom);
    const I64 top = I64{centreY} - TruncInt(halfHeight * zoom);
    const I64 right = I64{centreX} + TruncInt(halfWidth * zoom);
    const I64 bottom = I64{centreY} + TruncInt(halfHeight * zoom);
    const I64 sw = source.Width(), sh = source.Height();
    const I64 destWidth = TruncInt(zoom * static_cast<double>(sw));
    const I64 destHeight = TruncInt(zoom * static_cast<double>(sh));
    if (right <= left || bottom <= top || sw <= 0 || sh <= 0 || destWidth <= 0 || destHeight <= 0) return;
    SyncBrightness(sheet);
    const TVendelSheet& from = sheet;
    const std::uint16_t* table = from.Colors().data();
    const bool transparent = from.Transparent();
    const int opacity = from.Opacity();
    const I64 firstRow = std::max<I64>(top, 0);
    const I64 lastRow = std::min<I64>(bottom, Height_);
    for (I64 y = firstRow; y < lastRow; ++y) {
        const I64 q = y - firstRow;
        const I64 sy = std::min<I64>(sh - 1, sh * (y - top) / (bottom - top)) + source.Top;
        if (sy < 0 || sy >= from.Height()) continue;
        const I64 step = sh * q * 256 / destHeight / period;
        const int offset =
            TruncInt(zoom * amplitude * SinOfAngle(static_cast<int>((I64{phase} + step) % 256)));
        const std::uint8_t* in = from.Row(static_cast<int>(sy));
        std::uint16_t* out = Row(static_cast<int>(y));
        const I64 rowLeft = left + offset;
        const I64 first = std::max<I64>(0, -rowLeft);
        const I64 last = std::min<I64>(destWidth, Width_ - rowLeft);
        if (first >= last) continue;
        // Column i reads sw * i div extent; stepped without a division per pixel.
        const I64 extent = right - left;
        I64 whole = sw * first / extent, part = sw * first % extent;
        const I64 wholeStep = sw / extent, partStep = sw % extent;
        for (I64 i = first; i < last; ++i) {
            const I64 sx = std::min<I64>(sw - 1, whole) + source.Left;
            if (sx >= 0 && sx < from.Width())
                span::Put(out[rowLeft + i], table, in[sx], transparent, opacity);
            whole += wholeStep;
            part += partStep;
            if (part >= extent) {
                part -= extent;
                ++whole;
            }
        }
    }
}

} // namespace tavrel
