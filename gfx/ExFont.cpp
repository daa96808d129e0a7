/*
 * Draws 52 symbol glyphs from geometry and hands them out as one sheet of 0 and 1 pixels. Each
 * entry in the recipe table draws into a cleared 12 by 12 pen, and DrawExFont copies the pens into
 * a grid of 13 columns and 4 rows, so an entry's place in the table decides its letter. Curves and
 * filled polygons test pixel centres through Where, while lines and boxes step over whole pixels;
 * both end in Set, which clips to the cell. The sheet is drawn on the first call to ExFontPixels
 * and kept from then on.
 */
#include "gfx/ExFont.h"

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace tavrel {

namespace {

// A 12 by 12 pen whose shapes are tested at pixel centres, in cell units.
class TGlyphPen {
public:
    // Row by row, one byte per pixel, and zero at the start, so a recipe only has to draw its
    // shape.
    std::array<std::uint8_t, 144> Pixels{};

    // Points outside the cell are dropped, so a shape may overhang it. Passing false erases, which
    // lets a recipe cut one shape out of another.
    void Set(int x, int y, bool on = true) {
        if (x >= 0 && x < 12 && y >= 0 && y < 12) Pixels[y * 12 + x] = on ? 1 : 0;
    }
    // Column 3 is tested at x = 3.5. Pixels that fail the test keep their value, so successive
    // calls build up layers.
    void Where(const std::function<bool(double, double)>& inside, bool on = true) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(x, y, on);
    }
    // The middle of the cell is (6, 6), the corner between four pixels, so a disc there comes out
    // symmetrical. With radius 5, column 0 is 5.5 away and stays blank, and the disc spans pixels
    // 1 to 10.
    void Disc(double cx, double cy, double r, bool on = true) {
        Where([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, on);
    }
    // The band runs inwards from r: radius 5.2 with width 1.2 keeps distances above 4.0 and up to
    // 5.2.
    void Ring(double cx, double cy, double r, double width = 1.2) {
        Where([=](double x, double y) {
            const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return d <= r && d > r - width;
        });
    }
    // Both corners are included, so Box(5, 1, 6, 10) is 2 wide and 10 high. They must be given low
    // to high, or the loops draw nothing.
    void Box(int x0, int y0, int x1, int y1, bool filled = true) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (filled || x == x0 || x == x1 || y == y0 || y == y1) Set(x, y);
    }
    // Bresenham's line in whole pixels, with both ends included. Equal ends set a single pixel,
    // which the sun recipe uses for its dots.
    void Line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            Set(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            // The doubled error is taken once, so both tests judge the same position and a step
            // can go diagonally. From (0, 0) to (2, 1) the error starts at 1, both tests pass and
            // the next pixel is (1, 1); then only x moves, to (2, 1).
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Corners lie on a circle of radius r about the middle, the first at angle turn. As y grows
    // downwards, a turn of -pi/2 puts a corner at the top.
    void RegularPolygon(int corners, double r, double turn, bool filled) {
        std::vector<std::pair<double, double>> p;
        for (int k = 0; k < corners; ++k) {
            const double a = turn + k * 2 * M_PI / corners;
            p.emplace_back(6 + r * std::cos(a), 6 + r * std::sin(a));
        }
        Shape(p, filled);
    }
    // Ten corners 36 degrees apart alternate between the outer and inner radius, starting with a
    // point at the top. A five-pointed star reaches less far down than up, so its centre sits at
    // 6.3 to balance it in the cell.
    void Star(double outer, double inner, bool filled) {
        std::vector<std::pair<double, double>> p;
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? inner : outer;
            p.emplace_back(6 + r * std::cos(a), 6.3 + r * std::sin(a));
        }
        Shape(p, filled);
    }
    // Uses the curve (u² + v² - 0.5)³ <= u²v³. v is flipped against y so that the lobes come out
    // on top.
    void Heart(bool filled) {
        const auto inside = [](double x, double y) {
            const double u = (x - 6) / 5.2, v = (6.2 - y) / 5.2;
            const double a = u * u + v * v - 0.5;
            return a * a * a - u * u * v * v * v <= 0;
        };
        Where(inside);
        // Erases each pixel that still lies inside the heart when moved 1.3 in all four
        // directions, which leaves only a rim.
        if (!filled)
            Where(
                [&](double x, double y) {
                    return inside(x, y) && inside(x - 1.3, y) && inside(x + 1.3, y) && inside(x, y - 1.3) &&
                           inside(x, y + 1.3);
                },
                false);
    }
    void Arrow(int direction) { // 0 up, 1 right, 2 down, 3 left
        std::array<std::pair<double, double>, 7> p{
            {{6, 1}, {11, 6}, {8, 6}, {8, 11}, {4, 11}, {4, 6}, {1, 6}}};
        // Each pass is a quarter turn clockwise about the middle: the tip (6, 1) goes to (11, 6),
        // then (6, 11), then (1, 6). The pair copies both old values before either is overwritten.
        for (auto& [x, y] : p)
            for (int k = 0; k < direction; ++k)
                std::tie(x, y) = std::pair{12 - y, x};
        Shape({p.begin(), p.end()}, true);
    }
    // sx and sy are 1 or -1 and give the way the arrow points. For (1, -1) the shaft runs from (2,
    // 9) to (9, 2), a second line beside it thickens it, and two barbs five pixels long run back
    // from the tip.
    void DiagonalArrow(int sx, int sy) {
        const int x0 = sx > 0 ? 2 : 9, y0 = sy > 0 ? 2 : 9, x1 = sx > 0 ? 9 : 2, y1 = sy > 0 ? 9 : 2;
        Line(x0, y0, x1, y1);
        Line(x0 + sx, y0, x1, y1 - sy);
        // The barb may run either way from the tip, and Box needs its corners in rising order.
        Box(std::min(x1, x1 - 4 * sx), y1, std::max(x1, x1 - 4 * sx), y1);
        Box(x1, std::min(y1, y1 - 4 * sy), x1, std::max(y1, y1 - 4 * sy));
    }
    // The outline is drawn for filled shapes too, so parts too thin to cover a pixel centre still
    // show.
    void Shape(const std::vector<std::pair<double, double>>& p, bool filled) {
        if (filled)
            Where([&](double x, double y) {
                // Even-odd rule: each edge crossed to the right of the point flips the result.
                // Comparing both ends with the same > counts a shared corner once and skips level
                // edges, so the division never meets a zero height.
                bool in = false;
                for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
                    if ((p[i].second > y) != (p[j].second > y) &&
                        x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                                p[i].first)
                        in = !in;
                return in;
            });
        // Starting j at the last corner closes the outline. Taking off 0.5 turns cell units into
        // pixel numbers: 11.5 becomes pixel 11, whose centre it is.
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            Line(static_cast<int>(std::lround(p[j].first - 0.5)),
                 static_cast<int>(std::lround(p[j].second - 0.5)),
                 static_cast<int>(std::lround(p[i].first - 0.5)),
                 static_cast<int>(std::lround(p[i].second - 0.5)));
    }
};

using TGlyphRecipe = void (*)(TGlyphPen&);

// "A".."Z" then "a".."z".
constexpr TGlyphRecipe Recipes[52] = {
    [](TGlyphPen& p) { p.Disc(6, 6, 5); },                    // A disc
    [](TGlyphPen& p) { p.Ring(6, 6, 5.2); },                  // B ring
    [](TGlyphPen& p) { p.Box(1, 1, 10, 10); },                // C square
    [](TGlyphPen& p) { p.Box(1, 1, 10, 10, false); },         // D frame
    [](TGlyphPen& p) { p.RegularPolygon(4, 5.5, 0, true); },  // E diamond
    [](TGlyphPen& p) { p.RegularPolygon(4, 5.5, 0, false); }, // F hollow diamond
    [](TGlyphPen& p) {
        p.Shape({{6, 1}, {11.5, 10.5}, {0.5, 10.5}}, true);
    }, // G triangle up
    [](TGlyphPen& p) {
        p.Shape({{0.5, 1.5}, {11.5, 1.5}, {6, 11}}, true);
    }, // H triangle down
    [](TGlyphPen& p) {
        p.Shape({{1.5, 0.5}, {11, 6}, {1.5, 11.5}}, true);
    }, // I triangle right
    [](TGlyphPen& p) {
        p.Shape({{10.5, 0.5}, {1, 6}, {10.5, 11.5}}, true);
    },                                                                              // J triangle left
    [](TGlyphPen& p) { p.Star(5.8, 2.4, true); },                                   // K star
    [](TGlyphPen& p) { p.Star(5.8, 2.4, false); },                                  // L hollow star
    [](TGlyphPen& p) { p.Heart(true); },                                            // M heart
    [](TGlyphPen& p) { p.Heart(false); },                                           // N hollow heart
    [](TGlyphPen& p) { p.Arrow(0); },                                               // O arrow up
    [](TGlyphPen& p) { p.Arrow(2); },                                               // P arrow down
    [](TGlyphPen& p) { p.Arrow(3); },                                               // Q arrow left
    [](TGlyphPen& p) { p.Arrow(1); },                                               // R arrow right
    [](TGlyphPen& p) { p.Disc(4, 9, 2.2), p.Box(5, 1, 5, 8), p.Line(6, 1, 9, 4); }, // S note
    [](TGlyphPen& p) {                                                              // T two notes
        p.Disc(3, 9.5, 1.9), p.Disc(9, 8.5, 1.9), p.Box(4, 2, 4, 9), p.Box(10, 1, 10, 8), p.Box(4, 1, 10, 2);
    },
    [](TGlyphPen& p) { // U sun
        p.Disc(6, 6, 2.8);
        p.Line(6, 0, 6, 1), p.Line(6, 10, 6, 11), p.Line(0, 6, 1, 6), p.Line(10, 6, 11, 6);
        p.Line(2, 2, 2, 2), p.Line(9, 2, 9, 2), p.Line(2, 9, 2, 9), p.Line(9, 9, 9, 9);
    },
    [](TGlyphPen& p) { p.Disc(6, 6, 5.2), p.Disc(8.5, 4.5, 4.4, false); }, // V moon
    [](TGlyphPen& p) {
        p.Disc(6, 7.8, 3.4), p.Shape({{6, 0.5}, {9.2, 6.5}, {2.8, 6.5}}, true);
    }, // W drop
    [](TGlyphPen& p) {
        // Each stroke is two neighbouring lines, as a single one would look thin beside the filled
        // glyphs.
        p.Line(1, 1, 10, 10), p.Line(2, 1, 10, 9), p.Line(10, 1, 1, 10), p.Line(9, 1, 1, 9);
    }, // X
    [](TGlyphPen& p) {
        p.Line(1, 6, 4, 9), p.Line(1, 7, 4, 10), p.Line(4, 9, 10, 2), p.Line(4, 10, 10, 3);
    },                                                            // Y
    [](TGlyphPen& p) { p.Box(5, 1, 6, 10), p.Box(1, 5, 10, 6); }, // Z plus
    [](TGlyphPen& p) {                                            // a sword
        p.Line(10, 1, 3, 8), p.Line(10, 2, 4, 8), p.Line(1, 6, 5, 10), p.Line(2, 9, 1, 10);
    },
    [](TGlyphPen& p) {
        p.Shape({{1, 1}, {11, 1}, {11, 5}, {6, 11.5}, {1, 5}}, false), p.Box(5, 3, 6, 7);
    },                                                                             // b shield
    [](TGlyphPen& p) { p.Disc(6, 7.5, 4), p.Box(5, 1, 6, 4), p.Box(4, 1, 7, 1); }, // c flask
    [](TGlyphPen& p) {
        p.Ring(3.5, 6, 3), p.Box(6, 5, 11, 6), p.Box(9, 7, 9, 8), p.Box(11, 7, 11, 8);
    }, // d key
    [](TGlyphPen& p) {
        p.Shape({{7, 0.5}, {2, 7}, {6, 7}, {4, 11.5}, {10, 5}, {6, 5}}, true);
    },                                                          // e bolt
    [](TGlyphPen& p) { p.Ring(6, 6, 5.5), p.Disc(6, 6, 1.6); }, // f target
    [](TGlyphPen& p) {                                          // g dots
        // Starts at 1, 5 and 9 on both axes give nine dots of 2 by 2 pixels.
        for (int y = 1; y < 12; y += 4)
            for (int x = 1; x < 12; x += 4)
                p.Box(x, y, x + 1, y + 1);
    },
    [](TGlyphPen& p) { p.Box(1, 1, 10, 2), p.Box(1, 5, 10, 6), p.Box(1, 9, 10, 10); }, // h bars
    [](TGlyphPen& p) { p.Box(1, 1, 2, 10), p.Box(5, 1, 6, 10), p.Box(9, 1, 10, 10); }, // i columns
    [](TGlyphPen& p) {                                                                 // j chequer
        // Integer division groups pixels in threes, giving 4 by 4 squares with the top left one
        // set.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if ((x / 3 + y / 3) % 2 == 0) p.Set(x, y);
    },
    [](TGlyphPen& p) { p.Where([](double x, double y) { return static_cast<int>(x + y) % 4 == 0; }); }, // k
    [](TGlyphPen& p) { p.Disc(6, 6, 2.6); }, // l small disc
    [](TGlyphPen& p) { p.Box(4, 4, 7, 7); }, // m small square
    [](TGlyphPen& p) {
        // The limit 27 is close to 5.2 squared, so the filled half meets the ring's outer edge.
        p.Ring(6, 6, 5.2), p.Where([](double x, double y) { // n half disc
            return x < 6 && (x - 6) * (x - 6) + (y - 6) * (y - 6) <= 27;
        });
    },
    [](TGlyphPen& p) { p.Ring(6, 6, 5.5, 1), p.Ring(6, 6, 3.5, 1), p.Disc(6, 6, 1.2); }, // o rings
    [](TGlyphPen& p) { p.RegularPolygon(5, 5.5, -M_PI / 2, true); },                     // p pentagon
    [](TGlyphPen& p) { p.RegularPolygon(6, 5.5, 0, false); },                            // q hexagon
    [](TGlyphPen& p) { p.RegularPolygon(8, 5.6, M_PI / 8, true); },                      // r octagon
    [](TGlyphPen& p) { p.DiagonalArrow(-1, -1); },                                       // s up-left
    [](TGlyphPen& p) { p.DiagonalArrow(1, -1); },                                        // t up-right
    [](TGlyphPen& p) { p.DiagonalArrow(-1, 1); },                                        // u down-left
    [](TGlyphPen& p) { p.DiagonalArrow(1, 1); },                                         // v down-right
    [](TGlyphPen& p) {                                                                   // w left-right
        p.Box(2, 5, 9, 6), p.Shape({{0.5, 6}, {3.5, 2.5}, {3.5, 9.5}}, true),
            p.Shape({{11.5, 6}, {8.5, 2.5}, {8.5, 9.5}}, true);
    },
    [](TGlyphPen& p) { // x up-down
        p.Box(5, 2, 6, 9), p.Shape({{6, 0.5}, {2.5, 3.5}, {9.5, 3.5}}, true),
            p.Shape({{6, 11.5}, {2.5, 8.5}, {9.5, 8.5}}, true);
    },
    [](TGlyphPen& p) {
        p.Disc(4, 6, 2.5), p.Disc(8, 6, 2.5), p.Shape({{6, 0.5}, {10, 5}, {2, 5}}, true), p.Box(5, 7, 6, 11);
    },                 // y spade
    [](TGlyphPen& p) { // z flower
        // Five petals sit 72 degrees apart on a circle of radius 3.3, the first at the top.
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            p.Disc(6 + 3.3 * std::cos(a), 6 + 3.3 * std::sin(a), 2.2);
        }
        // The petals reach to within 1.1 of the middle, so the hole has to be cut after them.
        p.Disc(6, 6, 1.5, false);
    },
};

std::vector<std::uint8_t> DrawExFont() {
    std::vector<std::uint8_t> pixels(ExFontWidth * ExFontHeight, 0);
    for (int k = 0; k < 52; ++k) {
        TGlyphPen pen;
        Recipes[k](pen);
        // Glyph 27, "b", goes to column 1, row 2, which is pixel (12, 24).
        const int left = (k % 13) * ExFontGlyphSize, top = (k / 13) * ExFontGlyphSize;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                pixels[(top + y) * ExFontWidth + left + x] = pen.Pixels[y * 12 + x];
    }
    return pixels;
}

} // namespace

// The static vector is filled once, even if threads race to the first call, and the span stays
// valid until static objects are destroyed at exit.
std::span<const std::uint8_t> ExFontPixels() {
    static const std::vector<std::uint8_t> pixels = DrawExFont();
    return pixels;
}

} // namespace tavrel
