/*
 * Paints 8-bit palette indices into a row-major pixel array in which index 0 counts as clear.
 * Every stroke ends in Set, which drops writes outside the picture, so shapes may hang over an
 * edge without any clipping of their own. Strokes that look at existing pixels go through At,
 * which gives 0 out there. Noise stands apart: it hashes coordinates and a seed and touches no
 * canvas.
 */
#include "demo/generator/DemoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavrel {

// The width is widened before the multiplication, so the pixel count is not computed in int.
// Neither size may be negative.
TDemoCanvas::TDemoCanvas(int width, int height, std::uint8_t fill)
    : Width_(width), Height_(height), Pixels_(static_cast<std::size_t>(width) * height, fill) {}

std::uint8_t TDemoCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return 0;
    // With a width of 10, pixel (3, 2) is element 23.
    return Pixels_[static_cast<std::size_t>(y) * Width_ + x];
}

void TDemoCanvas::Set(int x, int y, std::uint8_t color) {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
    Pixels_[static_cast<std::size_t>(y) * Width_ + x] = color;
}

void TDemoCanvas::SetIfClear(int x, int y, std::uint8_t color) {
    if (At(x, y) == 0) Set(x, y, color);
}

void TDemoCanvas::FillRect(int x, int y, int w, int h, std::uint8_t color) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, color);
}

void TDemoCanvas::FrameRect(int x, int y, int w, int h, std::uint8_t color) {
    HLine(x, y, w, color);
    HLine(x, y + h - 1, w, color);
    VLine(x, y, h, color);
    VLine(x + w - 1, y, h, color);
}

// Bresenham's line in integers, with both ends drawn. From (0, 0) to (3, 1) err starts at 2, and
// the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
void TDemoCanvas::Line(int x0, int y0, int x1, int y1, std::uint8_t color) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, color);
        // Tested after Set, so a line whose ends coincide still draws one pixel.
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        // Both tests use the e2 taken before either step, so one pass can move in x and y
        // together.
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TDemoCanvas::FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t color) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Pixels are judged at their middle: centre 4 and radius 4 take in columns 0 to 7,
            // while column 8 gives u = 1.125 and stays out.
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) Set(x, y, color);
        }
}

void TDemoCanvas::FrameEllipse(double cx, double cy, double rx, double ry, std::uint8_t color) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)) - 1, x1 = static_cast<int>(std::ceil(cx + rx)) + 1;
    const int y0 = static_cast<int>(std::floor(cy - ry)) - 1, y1 = static_cast<int>(std::ceil(cy + ry)) + 1;
    auto inside = [&](int x, int y) {
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (inside(x, y) &&
                (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                Set(x, y, color);
}

void TDemoCanvas::Blit(const TDemoCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
                       bool skipClear) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint8_t c = source.At(sx + i, sy + j);
            if (skipClear && c == 0) continue;
            Set(dx + i, dy + j, c);
        }
}

// Each step swaps a pair, so half the width is enough; an odd w keeps its middle column.
void TDemoCanvas::MirrorRect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = 0; i < w / 2; ++i) {
            const std::uint8_t a = At(x + i, j), b = At(x + w - 1 - i, j);
            Set(x + i, j, b);
            Set(x + w - 1 - i, j, a);
        }
}

void TDemoCanvas::Replace(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j) == from) Set(i, j, to);
}

void TDemoCanvas::Outline(int x, int y, int w, int h, std::uint8_t color) {
    std::vector<std::pair<int, int>> marks;
    auto drawn = [&](int i, int j) {
        // Pixels already in the outline colour do not count as drawn, so a second call with that
        // colour adds no further ring.
        return i >= x && j >= y && i < x + w && j < y + h && At(i, j) != 0 && At(i, j) != color;
    };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j) == 0 && (drawn(i - 1, j) || drawn(i + 1, j) || drawn(i, j - 1) || drawn(i, j + 1)))
                marks.emplace_back(i, j);
    for (auto [i, j] : marks)
        Set(i, j, color);
}

std::uint8_t Noise(int x, int y, int seed) {
    // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<std::uint8_t>((h ^ (h >> 16)) & 0xFF);
}

} // namespace tavrel
