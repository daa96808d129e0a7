// Rotated and waved drawing of sheets onto the board.
#include "gfx/VendelAngle.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSpan.h"
#include "gfx/VendelSpanWide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tavrel {

namespace {

// Truncation toward zero, kept inside a range where the integer arithmetic that follows cannot overflow.
std::int64_t Trunc(double v) {
    // clamp lets NaN through, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -4e15, 4e15));
}

int TruncInt(double v) {
    return static_cast<int>(std::clamp<std::int64_t>(Trunc(v), -1000000000, 1000000000));
}

// Steps k = First .. Last - 1 along a row.
struct TRun {
    std::int64_t First, Last;
};

// Along a row the 32-bit coordinate (start + k * step) mod 2^32, k = 0 .. count - 1, lies in [low, high)
// exactly when the 64-bit one does: no value of the row comes within reach of a copy of the window 2^32 away.
bool WrapFree(std::int64_t start, std::int64_t step, std::int64_t count, std::int64_t low,
              std::int64_t high) {
    const std::int64_t end = start + (count - 1) * step;
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    return high <= limit && std::min(start, end) >= high - limit && std::max(start, end) < low + limit;
}

std::int64_t FloorDiv64(std::int64_t a, std::int64_t d) {
    const std::int64_t q = a / d;
    return (a % d != 0 && (a < 0) != (d < 0)) ? q - 1 : q;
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

// The source window of the rotated draw in source pixels: left, top inclusive, right, bottom exclusive.
struct TWindow {
    std::int64_t Left, Top, Right, Bottom;
};

// Narrows rows [first, last) of the destination area to those that can reach the window: when no row of the
// area comes near a 32-bit wrap of its coordinates, a row reaches the window only if it crosses the window's
// image on the board, give or take the error of the rows' stepped positions. Otherwise leaves them. The
// position of destination pixel (x, y) in the source is ((x - cx) c + (y - cy) s) / z + offsetU and
// (-(x - cx) s + (y - cy) c) / z + offsetV.
void ReachingRows(double cx, double cy, double z, double s, double c, double offsetU, double offsetV,
                  const TVendelRect& area, const TWindow& window, int& first, int& last) {
    constexpr double limit = 4294967296.0;
    const double count = area.Width();
    // A row's coordinates are stepped from its start: each step is off by less than a unit of 1/65536.
    const double error = count + 4;
    if (window.Right > 65536 || window.Bottom > 65536) return;
    const double uLow = static_cast<double>(window.Left) * 65536,
                 uHigh = static_cast<double>(window.Right) * 65536;
    const double vLow = static_cast<double>(window.Top) * 65536,
                 vHigh = static_cast<double>(window.Bottom) * 65536;
    for (const int x : {area.Left, area.Right - 1})
        for (const int y : {area.Top, area.Bottom - 1}) {
            const double u = (((x - cx) * c + (y - cy) * s) / z + offsetU) * 65536;
            const double v = ((-(x - cx) * s + (y - cy) * c) / z + offsetV) * 65536;
            if (!(u >= uHigh - limit + error && u < uLow + limit - error && v >= vHigh - limit + error &&
                  v < vLow + limit - error))
                return;
        }
    // The window's corners carried onto the board: y = cy + a s + b c with a, b the corner's offsets from the
    // centre times the zoom.
    double yMin = 1e300, yMax = -1e300;
    for (const double u : {static_cast<double>(window.Left), static_cast<double>(window.Right)})
        for (const double v : {static_cast<double>(window.Top), static_cast<double>(window.Bottom)}) {
            const double y = cy + (u - offsetU) * z * s + (v - offsetV) * z * c;
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    const double margin = 2 + z * error / 65536;
    if (!(yMin - margin > area.Top - 1.0) && !(yMax + margin < area.Bottom + 1.0)) return;
    first = static_cast<int>(std::clamp(std::floor(yMin - margin), static_cast<double>(area.Top),
                                        static_cast<double>(area.Bottom)));
    last = static_cast<int>(std::clamp(std::ceil(yMax + margin) + 1, static_cast<double>(first),
                                       static_cast<double>(area.Bottom)));
}

} // namespace

void TVendelBoard::DrawSheetRotated(double centreX, double centreY, double zoom, int angle, double halfHeight,
                                    double halfWidth, const TVendelRect& source, TVendelSheet& sheet,
                                    const TVendelLowerPart* lower) {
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
    // The source rectangle is read only where it lies on the sheet, and on a transparent sheet only where it
    // has ink: nothing else would be drawn.
    const TVendelSheet& from = sheet;
    std::int64_t sLeft = std::max(source.Left, 0), sTop = std::max(source.Top, 0);
    std::int64_t sRight = std::min(source.Right, sheet.Width()),
                 sBottom = std::min(source.Bottom, sheet.Height());
    if (from.Transparent()) {
        const TVendelRect& ink = from.InkBounds();
        sLeft = std::max<std::int64_t>(sLeft, ink.Left);
        sTop = std::max<std::int64_t>(sTop, ink.Top);
        sRight = std::min<std::int64_t>(sRight, ink.Right);
        sBottom = std::min<std::int64_t>(sBottom, ink.Bottom);
    }
    if (sLeft >= sRight || sTop >= sBottom) return;
    const std::uint32_t du = static_cast<std::uint32_t>(Trunc(c * 65536 / zoom));
    const std::uint32_t dv = static_cast<std::uint32_t>(Trunc(-s * 65536 / zoom));
    const std::uint16_t* table = from.Colors().data();
    const bool transparent = from.Transparent();
    const int opacity = from.Opacity();
    const std::uint32_t weight = static_cast<std::uint32_t>(opacity) + 1;
    const std::size_t stride = static_cast<std::size_t>(from.Width());
    // The source's colours come from the sheet's converted rows (kept until its colours or pixels change),
    // read beside the indices rather than looked up through them. Both point at row 0; only rows sTop to
    // sBottom - 1 are read.
    const std::uint8_t* pixels = from.Pixels();
    const std::uint16_t* converted =
        from.ConvertedRows(static_cast<int>(sTop), static_cast<int>(sBottom - sTop)) -
        static_cast<std::size_t>(sTop) * stride;
    const std::int64_t stepU = Trunc(c * 65536 / zoom), stepV = Trunc(-s * 65536 / zoom);
    const std::int64_t count = right - left;
    const span::TScratchRow scratch = span::ScratchRow(static_cast<std::size_t>(count));
    int firstRow = top, lastRow = bottom;
    ReachingRows(centreX, centreY, zoom, s, c, halfWidth + source.Left, halfHeight + source.Top,
                 {left, top, right, bottom}, {sLeft, sTop, sRight, sBottom}, firstRow, lastRow);
    // First every row's start and run, then the pixels: the rows' divisions do not wait on one another, nor
    // on the drawing between them.
    struct TRowPlan {
        std::int64_t StartU, StartV;
        TRun Run;
        bool Wraps;
    };
    thread_local std::vector<TRowPlan> plans;
    plans.resize(static_cast<std::size_t>(std::max(lastRow - firstRow, 0)));
    for (int y = firstRow; y < lastRow; ++y) {
        TRowPlan& plan = plans[static_cast<std::size_t>(y - firstRow)];
        const double dx = left - centreX, dy = y - centreY;
        plan.StartU = Trunc(((dx * c + dy * s) / zoom + halfWidth + source.Left) * 65536);
        plan.StartV = Trunc(((-s * dx + dy * c) / zoom + halfHeight + source.Top) * 65536);
        // While neither coordinate wraps onto the source along the row, the pixels that land on it are one
        // run, found without testing each.
        plan.Wraps = !WrapFree(plan.StartU, stepU, count, sLeft << 16, sRight << 16) ||
                     !WrapFree(plan.StartV, stepV, count, sTop << 16, sBottom << 16);
        if (plan.Wraps) continue;
        plan.Run = Within({0, count}, plan.StartU, stepU, sLeft << 16, sRight << 16);
        plan.Run = Within(plan.Run, plan.StartV, stepV, sTop << 16, sBottom << 16);
    }
    for (int y = firstRow; y < lastRow; ++y) {
        const TRowPlan& plan = plans[static_cast<std::size_t>(y - firstRow)];
        std::uint16_t* out = Row(y);
        if (!plan.Wraps) {
            // The run is gathered, then drawn as a plain run; inside it both coordinates lie on the source,
            // so they fit 32 bits unsigned.
            const int n = static_cast<int>(plan.Run.Last - plan.Run.First);
            if (n <= 0) continue;
            span::GatherLine(
                pixels, converted, stride, static_cast<std::uint32_t>(plan.StartU + plan.Run.First * stepU),
                static_cast<std::uint32_t>(plan.StartV + plan.Run.First * stepV), du, dv, n, scratch);
            if (!lower) {
                span::AnyRun(transparent, opacity > 254, out + left + plan.Run.First, scratch.Colours,
                             scratch.Indices, n, weight);
                continue;
            }
            // Along the row the source row only grows or only shrinks: the pixels above the lower part and
            // those in it are two runs, each drawn with its own opacity.
            const std::int64_t split = std::clamp<std::int64_t>(lower->Row, sTop, sBottom);
            const TRun above = Within(plan.Run, plan.StartV, stepV, sTop << 16, split << 16);
            const TRun below = Within(plan.Run, plan.StartV, stepV, split << 16, sBottom << 16);
            for (const auto& [part, partOpacity] :
                 {std::pair{above, opacity}, std::pair{below, OpacityOfRow(from, lower, split)}}) {
                const std::int64_t skip = part.First - plan.Run.First;
                if (part.Last > part.First)
                    span::AnyRun(transparent, partOpacity > 254, out + left + part.First,
                                 scratch.Colours + skip, scratch.Indices + skip,
                                 static_cast<int>(part.Last - part.First),
                                 static_cast<std::uint32_t>(partOpacity) + 1);
            }
            continue;
        }
        std::uint32_t u = static_cast<std::uint32_t>(plan.StartU);
        std::uint32_t v = static_cast<std::uint32_t>(plan.StartV);
        for (int x = left; x < right; ++x) {
            const std::uint32_t su = u >> 16, sv = v >> 16;
            if (su >= sLeft && su < sRight && sv >= sTop && sv < sBottom)
                span::Put(out[x], table, from.Row(static_cast<int>(sv))[su], transparent,
                          OpacityOfRow(from, lower, sv));
            u += du;
            v += dv;
        }
    }
}

void TVendelBoard::DrawSheetWaved(int centreX, int centreY, double zoom, int phase, int period, int amplitude,
                                  double halfHeight, double halfWidth, const TVendelRect& source,
                                  TVendelSheet& sheet, const TVendelLowerPart* lower) {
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
    const bool transparent = from.Transparent();
    const I64 extent = right - left;
    const I64 firstRow = std::max<I64>(top, 0);
    const I64 lastRow = std::min<I64>(bottom, Height_);
    for (I64 y = firstRow; y < lastRow; ++y) {
        const I64 q = y - firstRow;
        const I64 sy = std::min<I64>(sh - 1, sh * (y - top) / (bottom - top)) + source.Top;
        if (sy < 0 || sy >= from.Height()) continue;
        // A blank row of a transparent sheet draws nothing wherever the wave puts it.
        const TVendelInkRow ink =
            transparent ? from.InkRows()[static_cast<std::size_t>(sy)] : TVendelInkRow{0, from.Width()};
        if (ink.First >= ink.Last) continue;
        const int opacity = OpacityOfRow(from, lower, sy);
        const bool opaque = opacity > 254;
        const std::uint32_t weight = static_cast<std::uint32_t>(opacity) + 1;
        const I64 step = sh * q * 256 / destHeight / period;
        const int offset =
            TruncInt(zoom * amplitude * SinOfAngle(static_cast<int>((I64{phase} + step) % 256)));
        std::uint16_t* out = Row(static_cast<int>(y));
        const I64 rowLeft = left + offset;
        I64 first = std::max<I64>(0, -rowLeft);
        I64 last = std::min<I64>(destWidth, Width_ - rowLeft);
        if (first >= last) continue;
        if (extent == sw && last <= sw) {
            // Column i reads source column i: the row is drawn straight from the sheet, over the columns that
            // lie on it and hold ink.
            first = std::max<I64>(first, ink.First - I64{source.Left});
            last = std::min<I64>(last, ink.Last - I64{source.Left});
            if (first >= last) continue;
            const I64 sx = source.Left + first;
            span::AnyRun(transparent, opaque, out + rowLeft + first,
                         from.ConvertedRow(static_cast<int>(sy)) + sx, from.Row(static_cast<int>(sy)) + sx,
                         static_cast<int>(last - first), weight);
            continue;
        }
        // Column i reads sw * i div extent; stepped without a division per pixel, gathered, then drawn as a
        // plain run over the columns that lie on the sheet (one stretch of them, as the reads only grow).
        const std::uint8_t* in = from.Row(static_cast<int>(sy));
        const std::uint16_t* table = from.Colors().data();
        const span::TScratchRow scratch = span::ScratchRow(static_cast<std::size_t>(last - first));
        I64 whole = sw * first / extent, part = sw * first % extent;
        const I64 wholeStep = sw / extent, partStep = sw % extent;
        I64 drawnFirst = last, drawnLast = first;
        for (I64 i = first; i < last; ++i) {
            const I64 sx = std::min<I64>(sw - 1, whole) + source.Left;
            if (sx >= 0 && sx < from.Width()) {
                const std::uint8_t p = in[sx];
                scratch.Indices[i - first] = p;
                scratch.Colours[i - first] = table[p];
                drawnFirst = std::min(drawnFirst, i);
                drawnLast = i + 1;
            }
            whole += wholeStep;
            part += partStep;
            if (part >= extent) {
                part -= extent;
                ++whole;
            }
        }
        if (drawnFirst < drawnLast)
            span::AnyRun(transparent, opaque, out + rowLeft + drawnFirst,
                         scratch.Colours + (drawnFirst - first), scratch.Indices + (drawnFirst - first),
                         static_cast<int>(drawnLast - drawnFirst), weight);
    }
}

} // namespace tavrel
