/*
 * Clips sheet pixels to the board and writes them in horizontal runs of 16-bit colours, with fills
 * and board copies beside them. A zoomed draw is rounded to whole pixels and passed to
 * StretchSheet or DrawSheet, and a stretch that keeps the size also ends in DrawSheet. Both settle
 * the clipping first, then bring the sheet to the board's brightness, and only then read its
 * converted colours, which depend on that brightness. A lower part changes the opacity from one
 * source row on, so it splits the work by rows.
 */
#include "gfx/VendelBoard.h"

#include "gfx/VendelClip.h"
#include "gfx/VendelSpan.h"
#include "gfx/VendelSpanWide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrel {

namespace {

// Below 100 the channel is scaled towards 0, above 100 its distance to 255 is shortened: 200 at 50
// percent gives 100, and 100 at 150 percent gives 100 + 50 * 155 / 100 = 177. With brightness kept
// to 0-200, the result stays within 0-255.
int AdjustChannel(int c, int brightness) {
    if (brightness < 100) return c * brightness / 100;
    if (brightness > 100) return c + (brightness - 100) * (255 - c) / 100;
    return c;
}

// Destination positions [first, last) of one axis of a stretch whose source position falls inside
// [sourceLow, sourceHigh); position p reads (p - dLow) * sExtent / dExtent + sLow. Fills map with the reads.
bool StretchAxis(int dLow, int dExtent, int sLow, int sExtent, int limit, int sourceLow, int sourceHigh,
                 int& first, int& last, std::vector<int>& map) {
    first = std::max(dLow, 0);
    // The sum is taken in 64 bits because a position plus an extent from data may exceed an int.
    last = static_cast<int>(std::min<std::int64_t>(std::int64_t{dLow} + dExtent, limit));
    map.clear();
    if (first >= last) return false;
    // The reads only grow with p; they are stepped as a whole part and a remainder, without a division each.
    const std::int64_t start = (std::int64_t{first} - dLow) * sExtent;
    // For dLow 0, dExtent 5, sLow 10 and sExtent 3 the reads are 10, 10, 11, 11, 12: part gains 3
    // a step and carries into read on reaching 5. The extent is positive here, since first < last.
    std::int64_t read = start / dExtent + sLow, part = start % dExtent;
    const std::int64_t wholeStep = sExtent / dExtent, partStep = sExtent % dExtent;
    for (int p = first; p < last; ++p) {
        if (read >= sourceHigh) {
            last = p;
            break;
        }
        // Positions before the source window move first along, so map[0] belongs to first and the
        // map holds last - first entries.
        if (read < sourceLow)
            first = p + 1;
        else
            map.push_back(static_cast<int>(read));
        read += wholeStep;
        part += partStep;
        if (part >= dExtent) {
            part -= dExtent;
            ++read;
        }
    }
    return first < last;
}

} // namespace

void FillPixels(std::uint16_t* pixels, std::size_t count, std::uint16_t value) {
    // A value with two equal bytes, such as 0x0000 or 0xFFFF, can be set bytewise.
    if ((value & 255) == (value >> 8)) {
        std::memset(pixels, value & 255, count * sizeof(std::uint16_t));
        return;
    }
    // A fixed-size block copy becomes plain vector stores whatever the vectoriser decides.
    constexpr std::size_t block = 32;
    std::uint16_t pattern[block];
    for (std::uint16_t& p : pattern)
        p = value;
    std::size_t i = 0;
    for (; i + block <= count; i += block)
        std::memcpy(pixels + i, pattern, sizeof pattern);
    for (; i < count; ++i)
        pixels[i] = value;
}

void TVendelBoard::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The new pixels are already zeroed by assign, so only an unchanged size needs Clear.
    // Brightness is kept either way.
    if (width != Width_ || height != Height_) {
        Width_ = width;
        Height_ = height;
        Pixels_.assign(static_cast<std::size_t>(width) * height, 0);
        return;
    }
    Clear();
}

void TVendelBoard::FillColor(const TVendelRect& rect, std::uint32_t rgb) {
    const int r = AdjustChannel(static_cast<int>((rgb >> 16) & 255), Brightness_);
    const int g = AdjustChannel(static_cast<int>((rgb >> 8) & 255), Brightness_);
    const int b = AdjustChannel(static_cast<int>(rgb & 255), Brightness_);
    const std::uint16_t colour = Rgb565(r, g, b);
    const TVendelRect area = rect.Intersect(BoundsRect());
    if (area.Width() <= 0) return;
    // Rows of full width lie end to end in memory, so one fill covers them all. The max keeps a
    // negative height from turning into a huge unsigned count.
    if (area.Width() == Width_) {
        FillPixels(Row(area.Top), static_cast<std::size_t>(Width_) * std::max(area.Height(), 0), colour);
        return;
    }
    for (int y = area.Top; y < area.Bottom; ++y)
        FillPixels(Row(y) + area.Left, static_cast<std::size_t>(area.Width()), colour);
}

void TVendelBoard::CopyBoard(int x, int y, const TVendelRect& source, const TVendelBoard& board) {
    TVendelClip c;
    if (!ClipCopy(x, y, source, Width_, Height_, board.Width_, board.Height_, c)) return;
    // Raw pixels are moved without applying brightness. memmove allows source and destination to
    // overlap within a row when a board is copied onto itself.
    for (int row = 0; row < c.Height; ++row)
        std::memmove(Row(c.Y + row) + c.X, board.Row(c.SourceY + row) + c.SourceX,
                     static_cast<std::size_t>(c.Width) * sizeof(std::uint16_t));
}

void TVendelBoard::SyncBrightness(TVendelSheet& sheet) const {
    if (sheet.Brightness() != Brightness_) {
        sheet.SetBrightness(Brightness_);
        sheet.UpdateColors();
    }
}

namespace {

template <bool Transparent, bool Opaque>
void DrawRows(TVendelBoard& board, const TVendelClip& c, const TVendelSheet& sheet, int opacity) {
    // Opacity 0-255 becomes weight 1-256, so full opacity is exactly 256.
    const std::uint32_t weight = static_cast<std::uint32_t>(opacity) + 1;
    const std::size_t sheetStride = static_cast<std::size_t>(sheet.Width());
    const std::size_t boardStride = static_cast<std::size_t>(board.Width());
    const std::uint16_t* colours = sheet.ConvertedRows(c.SourceY, c.Height) + c.SourceX;
    const std::uint8_t* indices = sheet.Row(c.SourceY) + c.SourceX;
    std::uint16_t* out = board.Row(c.Y) + c.X;
    // Long rows that read the board (blends, transparency) gain from the wide loops; copies are memcpy
    // already.
    const bool wide = c.Width >= 32 && (Transparent || !Opaque) && span::HaveWideRuns();
    for (int row = 0; row < c.Height; ++row) {
        if (wide)
            span::WideRun(Transparent, Opaque, out, colours, indices, c.Width, weight);
        else
            span::Run<Transparent, Opaque>(out, colours, indices, c.Width, weight);
        out += boardStride;
        colours += sheetStride;
        indices += sheetStride;
    }
}

// Transparency and opacity are decided once per clip, which picks a row loop with both fixed at
// compile time. Only 255 counts as opaque.
void DrawClip(TVendelBoard& board, const TVendelClip& c, const TVendelSheet& sheet, int opacity) {
    const bool opaque = opacity > 254;
    if (sheet.Transparent())
        opaque ? DrawRows<true, true>(board, c, sheet, opacity)
               : DrawRows<true, false>(board, c, sheet, opacity);
    else
        opaque ? DrawRows<false, true>(board, c, sheet, opacity)
               : DrawRows<false, false>(board, c, sheet, opacity);
}

} // namespace

void TVendelBoard::DrawSheet(int x, int y, const TVendelRect& source, TVendelSheet& sheet,
                             const TVendelLowerPart* lower) {
    TVendelClip c;
    // A draw that is clipped away returns before the sheet's brightness is touched.
    if (!ClipCopy(x, y, source, Width_, Height_, sheet.Width(), sheet.Height(), c)) return;
    SyncBrightness(sheet);
    const TVendelSheet& from = sheet;
    // The rows above the lower part, then those in it.
    const int split = lower ? std::clamp(lower->Row, c.SourceY, c.SourceY + c.Height) : c.SourceY + c.Height;
    // With source rows 10 to 29 and a lower part from row 16, upper takes 6 rows and rest starts 6
    // board rows further down with 14. Without a lower part, rest has no rows.
    TVendelClip upper = c, rest = c;
    upper.Height = split - c.SourceY;
    rest.Y += upper.Height;
    rest.SourceY = split;
    rest.Height = c.Height - upper.Height;
    if (upper.Height > 0) DrawClip(*this, upper, from, from.Opacity());
    if (rest.Height > 0) DrawClip(*this, rest, from, OpacityOfRow(from, lower, split));
}

void TVendelBoard::StretchSheet(const TVendelRect& destination, TVendelSheet& sheet,
                                const TVendelRect& source, const TVendelLowerPart* lower) {
    if (destination.Width() == source.Width() && destination.Height() == source.Height()) {
        DrawSheet(destination.Left, destination.Top, source, sheet, lower);
        return;
    }
    if (destination.IsEmpty() || source.IsEmpty()) return;
    // Kept per thread so that repeated stretches reuse the memory; StretchAxis clears them before
    // filling.
    thread_local std::vector<int> columns, rows;
    int x0, x1, y0, y1;
    if (!StretchAxis(destination.Left, destination.Width(), source.Left, source.Width(), Width_,
                     std::max(source.Left, 0), std::min(source.Right, sheet.Width()), x0, x1, columns))
        return;
    if (!StretchAxis(destination.Top, destination.Height(), source.Top, source.Height(), Height_,
                     std::max(source.Top, 0), std::min(source.Bottom, sheet.Height()), y0, y1, rows))
        return;
    SyncBrightness(sheet);
    const TVendelSheet& from = sheet;
    const bool transparent = from.Transparent();
    // Both axes reported something to draw, so n is at least 1 and columns has a front and a back.
    const int n = x1 - x0;
    // The reads only grow along a row: when they are consecutive, the row is drawn straight from the sheet.
    const bool straight = columns.back() - columns.front() == n - 1;
    const span::TScratchRow scratch = span::ScratchRow(static_cast<std::size_t>(n));
    // Rows that read the same source row (an enlargement) draw the same run, gathered once.
    int gatheredRow = -1, first = 0, last = 0;
    const std::uint16_t* colours = nullptr;
    const std::uint8_t* indices = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int sy = rows[static_cast<std::size_t>(y - y0)];
        if (sy != gatheredRow) {
            gatheredRow = sy;
            // On a transparent sheet only the columns that read the row's ink are drawn.
            first = 0;
            last = n;
            if (transparent) {
                const TVendelInkRow ink = from.InkRows()[static_cast<std::size_t>(sy)];
                // The columns are sorted, so two binary searches find the range: columns 4, 4, 5,
                // 5, 6 with ink from 5 up to but excluding 6 give first 2 and last 4.
                first = static_cast<int>(std::lower_bound(columns.begin(), columns.end(), ink.First) -
                                         columns.begin());
                last = static_cast<int>(std::lower_bound(columns.begin(), columns.end(), ink.Last) -
                                        columns.begin());
            }
            if (first >= last) continue;
            if (straight) {
                colours = from.ConvertedRow(sy) + columns[static_cast<std::size_t>(first)];
                indices = from.Row(sy) + columns[static_cast<std::size_t>(first)];
            } else {
                // Gathering starts at column first, so scratch entry 0 belongs to board position
                // x0 + first, just as in the straight case.
                span::GatherColumns(from.Row(sy), from.ConvertedRow(sy), columns.data() + first, last - first,
                                    scratch);
                colours = scratch.Colours;
                indices = scratch.Indices;
            }
        }
        // Needed besides the check above: further board rows reading the same blank source row
        // skip the gathering block and arrive here with the stored empty range.
        if (first >= last) continue;
        // Opacity follows the source row, not the board row, so the split falls at the same place
        // in the picture at any scale.
        const int opacity = OpacityOfRow(from, lower, sy);
        span::AnyRun(transparent, opacity > 254, Row(y) + x0 + first, colours, indices, last - first,
                     static_cast<std::uint32_t>(opacity) + 1);
    }
}

void TVendelBoard::DrawSheetZoomed(double centreX, double centreY, double zoom, double halfHeight,
                                   double halfWidth, const TVendelRect& source, TVendelSheet& sheet,
                                   const TVendelLowerPart* lower) {
    // NaN becomes 0 and huge values are limited to 1e9, which keeps the conversion defined and
    // lets the difference of two edges, at most 2e9, fit an int.
    auto round = [](double v) {
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9));
    };
    // At zoom 1 only the top left corner is rounded, so the source keeps its size. Rounding both
    // edges could change it: centre 10 with half width 1.5 gives 8.5 and 11.5, which round to 8
    // and 12, a width of 4 instead of 3.
    if (zoom != 1.0) {
        StretchSheet({round(centreX - zoom * halfWidth), round(centreY - zoom * halfHeight),
                      round(centreX + zoom * halfWidth), round(centreY + zoom * halfHeight)},
                     sheet, source, lower);
    } else {
        DrawSheet(round(centreX - halfWidth), round(centreY - halfHeight), source, sheet, lower);
    }
}

} // namespace tavrel
