/*
 * Draws five battle effects as a 480 by 480 sheet of 96-pixel cells, one effect per row and one
 * animation step per column. DrawBattleEffects hands each effect the top left corner of its cell
 * and the step from 0 to 4; the effects work out size, position and colour from the step alone and
 * keep no state between calls.
 */
#include "demo/generator/DemoPalette.h"
#include "demo/generator/ScreenArt.h"

#include <cmath>

namespace tavrel {

namespace {

using namespace Pal;
constexpr double Pi = 3.14159265358979323846;

void Disc(TDemoCanvas& c, double x, double y, double r, std::uint8_t col) {
    c.FillEllipse(x, y, r, r, col);
}

void Slash(TDemoCanvas& c, int ox, int oy, int step) {
    // A sweeping arc that lengthens, then thins out.
    const double start = -0.25 * Pi, sweep = (0.35 + 0.25 * std::min(step, 3)) * Pi;
    const double width = step < 3 ? 3.0 : 3.0 - (step - 2) * 1.0;
    for (int i = 0; i < 60; ++i) {
        const double a = start + sweep * i / 59.0;
        const double x = ox + 48 + 34 * std::cos(a), y = oy + 48 + 34 * std::sin(a);
        // The sine tapers the stroke to a radius of 0.5 at both ends.
        const double w = width * std::sin(Pi * i / 59.0) + 0.5;
        Disc(c, x, y, w + 1, Sky2);
        Disc(c, x, y, w, White);
    }
}

void Fire(TDemoCanvas& c, int ox, int oy, int step) {
    const double size = 10 + step * 7;
    const int fade = step >= 4;
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * Pi / 7 + step;
        const double x = ox + 48 + size * 0.5 * std::cos(a),
                     y = oy + 52 + size * 0.3 * std::sin(a) - step * 2;
        Disc(c, x, y, size * 0.45, fade ? Fire1 : Fire2);
        Disc(c, x, y - 3, size * 0.28, fade ? Fire2 : Fire3);
    }
    Disc(c, ox + 48, oy + 50 - step * 2, size * 0.35, fade ? Fire2 : Fire4);
}

void Sparkles(TDemoCanvas& c, int ox, int oy, int step) {
    for (int k = 0; k < 9; ++k) {
        const double x = ox + 20 + (Noise(k, 1, 40) % 56);
        // The noise does not depend on the step, so each sparkle keeps its column and climbs 12
        // pixels per step.
        const double y = oy + 80 - ((Noise(k, 2, 40) % 20) + step * 12) % 72;
        const int r = (k + step) % 3 + 1;
        c.HLine(static_cast<int>(x) - r, static_cast<int>(y), 2 * r + 1, Green3);
        c.VLine(static_cast<int>(x), static_cast<int>(y) - r, 2 * r + 1, Green3);
        c.Set(static_cast<int>(x), static_cast<int>(y), White);
    }
    c.FrameEllipse(ox + 48, oy + 70, 10 + step * 7, 4 + step * 2, step < 3 ? Green3 : Green2);
}

void Bolt(TDemoCanvas& c, int ox, int oy, int step) {
    if (step == 4) {
        Disc(c, ox + 48, oy + 84, 12, Gold1);
        return;
    }
    int x = ox + 44, y = oy;
    const int end = oy + 20 + step * 22;
    while (y < end && y < oy + 88) {
        // Noise takes the sheet's y, not the cell's, so moving the bolt to another row changes its
        // path. Each piece bends by at most 7 pixels.
        const int nx = x + ((Noise(y, step, 50) % 15) - 7), ny = y + 8;
        for (int w = -2; w <= 2; ++w)
            c.Line(x + w, y, nx + w, ny, std::abs(w) == 2 ? Gold1 : Gold2);
        c.Line(x, y, nx, ny, White);
        x = nx;
        y = ny;
    }
    if (step >= 2) Disc(c, x, y, 6 + step * 2, Gold3);
}

void Impact(TDemoCanvas& c, int ox, int oy, int step) {
    const double r = 8 + step * 8;
    for (int k = 0; k < 8; ++k) {
        const double a = k * Pi / 4 + step * 0.2;
        const double inner = r * 0.3, outer = r;
        // Discs half a pixel apart form a ray that thins from radius 1.9 to the floor of 0.6.
        for (double t = inner; t < outer; t += 0.5)
            Disc(c, ox + 48 + t * std::cos(a), oy + 48 + t * std::sin(a), std::max(0.6, 2.5 - t / outer * 2),
                 step < 3 ? Gold3 : Fire3);
    }
    if (step < 3) Disc(c, ox + 48, oy + 48, 10 - step * 3, White);
}

} // namespace

TDemoCanvas DrawBattleEffects() {
    TDemoCanvas c(480, 480);
    for (int step = 0; step < 5; ++step) {
        auto cell = [&](int row) { return std::pair{step * 96, row * 96}; };
        auto [sx, sy] = cell(0);
        Slash(c, sx, sy, step);
        auto [fx, fy] = cell(1);
        Fire(c, fx, fy, step);
        auto [hx, hy] = cell(2);
        Sparkles(c, hx, hy, step);
        auto [bx, by] = cell(3);
        Bolt(c, bx, by, step);
        auto [ix, iy] = cell(4);
        Impact(c, ix, iy, step);
    }
    return c;
}

} // namespace tavrel
