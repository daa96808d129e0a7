#include "demo/generator/BattlerArt.h"

#include <cmath>

#include "demo/generator/CharacterArt.h"
#include "demo/generator/DemoPalette.h"

namespace tavrel {

namespace {

using namespace Pal;
constexpr int Frame = 48;
constexpr double Pi = 3.14159265358979323846;

// Map sprite directions of the people sheet.
constexpr int FacingRight = 1, FacingDown = 2, FacingLeft = 3;

// One 24 by 32 cell of the walking sheet, its feet at the middle of the frame's bottom and shifted by
// (dx, dy); the rest of the frame is room for the pose's swing, shield and light.
void Figure(TDemoCanvas& out, const TDemoCanvas& sheet, int hero, int dir, int pattern, int fx, int fy,
            int dx, int dy) {
    const int sx = (hero % 4) * 72 + pattern * 24, sy = (hero / 4) * 128 + dir * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::uint8_t c = sheet.At(sx + x, sy + y);
            if (c == 0) continue;
            const int tx = x + 12 + dx, ty = y + 16 + dy;
            if (tx >= 0 && tx < Frame && ty >= 0 && ty < Frame) out.Set(fx + tx, fy + ty, c);
        }
}

// The same figure lying on its back, head to the right.
void Fallen(TDemoCanvas& out, const TDemoCanvas& sheet, int hero, int fx, int fy, int dy) {
    const int sx = (hero % 4) * 72 + 24, sy = (hero / 4) * 128 + FacingDown * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::uint8_t c = sheet.At(sx + x, sy + y);
            if (c == 0) continue;
            // (x, y) of the upright figure goes to (39 - y, 24 + x): the head (y 0) at the right.
            out.Set(fx + 39 - y, fy + 24 + x + dy, c);
        }
}

void Sparkle(TDemoCanvas& c, int x, int y, int r, std::uint8_t colour) {
    c.HLine(x - r, y, 2 * r + 1, colour);
    c.VLine(x, y - r, 2 * r + 1, colour);
    c.Set(x, y, White);
}

void Hero(TDemoCanvas& c, const TDemoCanvas& sheet, int hero) {
    for (int f = 0; f < 3; ++f) {
        const int fx = f * Frame;
        auto row = [&](int r) { return r * Frame; };
        // 0 standing: a breath, the chest rising one pixel in the middle frame.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(0), 0, f == 1 ? -1 : 0);
        // 1 and 2 attacks: a lunge towards the foe.
        for (int r : {1, 2})
            Figure(c, sheet, hero, FacingLeft, f == 1 ? 0 : 1, fx, row(r), -3 * f, 0);
        // 3 skills: rising on a ring of light that widens.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(3), 0, -f);
        c.FrameEllipse(fx + 24, row(3) + 45, 8 + 4 * f, 2 + f, f == 2 ? Gold3 : Gold2);
        for (int k = 0; k < 3 + f; ++k)
            Sparkle(c, fx + 10 + (k * 11 + f * 5) % 28, row(3) + 8 + (k * 7 + f * 9) % 24, 1 + (k + f) % 2,
                    Gold3);
        // 4 dead: lying on the ground.
        Fallen(c, sheet, hero, fx, row(4), 0);
        // 5 hit: thrown back, with a flash of pain.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(5), 3 + f, 0);
        if (f < 2) Sparkle(c, fx + 12, row(5) + 18, 3 - f, Red3);
        // 6 bad state: bowed, with bubbles rising.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(6), 1, 2);
        for (int k = 0; k < 3; ++k)
            c.FrameEllipse(fx + 30 + 4 * k, row(6) + 20 - 4 * k - 2 * f, 1.5, 1.5, Purple3);
        // 7 defend: a raised shield before the body.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(7), 2, 0);
        const int shieldY = row(7) + 34 - (f == 1 ? 1 : 0);
        c.FillEllipse(fx + 15, shieldY, 4, 7, Grey3);
        c.FrameEllipse(fx + 15, shieldY, 4, 7, Grey5);
        c.FillEllipse(fx + 15, shieldY, 1.5, 2, Gold2);
        // 8 and 9: walking left and right.
        Figure(c, sheet, hero, FacingLeft, f, fx, row(8), 0, 0);
        Figure(c, sheet, hero, FacingRight, f, fx, row(9), 0, 0);
        // 10 victory: a jump, facing the player, with stars.
        Figure(c, sheet, hero, FacingDown, 1, fx, row(10), 0, f == 1 ? -5 : f == 2 ? -2 : 0);
        if (f >= 1) {
            Sparkle(c, fx + 8, row(10) + 14 + f, 2, Gold3);
            Sparkle(c, fx + 40, row(10) + 18 - f, 2, Gold3);
        }
        // 11 item: a small flask held up higher each frame.
        Figure(c, sheet, hero, FacingLeft, 1, fx, row(11), 0, 0);
        const int flaskY = row(11) + 32 - 3 * f;
        c.FillRect(fx + 11, flaskY, 4, 5, Blue3);
        c.FillRect(fx + 12, flaskY - 2, 2, 2, Wood3);
        c.Set(fx + 12, flaskY + 1, White);
    }
}

// A line of the given width.
void Stroke(TDemoCanvas& c, double x0, double y0, double x1, double y1, int width, std::uint8_t colour) {
    for (int w = 0; w < width; ++w)
        c.Line(static_cast<int>(std::lround(x0)) + w / 2, static_cast<int>(std::lround(y0)) + (w + 1) / 2,
               static_cast<int>(std::lround(x1)) + w / 2, static_cast<int>(std::lround(y1)) + (w + 1) / 2,
               colour);
}

void Weapon(TDemoCanvas& c, int row, int f) {
    // The grip follows the lunge of the attack poses; the weapon turns from raised behind to swung forward.
    static constexpr double Angles[] = {70, 125, 200}; // degrees, 0 pointing right, counter-clockwise
    const double gx = f * Frame + 20 - 3 * f, gy = row * Frame + 34;
    const double a = Angles[f] * Pi / 180, ux = std::cos(a), uy = -std::sin(a);
    switch (row) {
    case WeaponRowSword:
        Stroke(c, gx + ux * 3, gy + uy * 3, gx + ux * 15, gy + uy * 15, 2, Grey5);
        c.Line(static_cast<int>(gx + ux * 4), static_cast<int>(gy + uy * 4), static_cast<int>(gx + ux * 14),
               static_cast<int>(gy + uy * 14), White);
        Stroke(c, gx + uy * 4 + ux * 3, gy - ux * 4 + uy * 3, gx - uy * 4 + ux * 3, gy + ux * 4 + uy * 3, 2,
               Gold1);
        Stroke(c, gx - ux * 2, gy - uy * 2, gx + ux * 2, gy + uy * 2, 2, Brown1);
        break;
    case WeaponRowStaff:
        Stroke(c, gx - ux * 6, gy - uy * 6, gx + ux * 15, gy + uy * 15, 2, Wood3);
        c.FillEllipse(gx + ux * 17, gy + uy * 17, 3, 3, Purple3);
        c.Set(static_cast<int>(gx + ux * 17), static_cast<int>(gy + uy * 17) - 1, White);
        break;
    case WeaponRowAxe:
        Stroke(c, gx - ux * 3, gy - uy * 3, gx + ux * 13, gy + uy * 13, 2, Wood2);
        c.FillEllipse(gx + ux * 12 - uy * 3, gy + uy * 12 + ux * 3, 3, 3, Grey4);
        c.FrameEllipse(gx + ux * 12 - uy * 3, gy + uy * 12 + ux * 3, 3, 3, Grey2);
        break;
    default:
        Stroke(c, gx - ux * 2, gy - uy * 2, gx + ux * 11, gy + uy * 11, 2, Wood2);
        c.FillEllipse(gx + ux * 13, gy + uy * 13, 3, 3, Gold1);
        c.FrameEllipse(gx + ux * 13, gy + uy * 13, 3, 3, Brown1);
        break;
    }
}

} // namespace

TDemoCanvas DrawHeroBattler(int hero) {
    TDemoCanvas c(Frame * 3, Frame * HeroBattlerRows);
    const TDemoCanvas sheet = DrawPeopleSheet(HeroLooks());
    Hero(c, sheet, hero);
    return c;
}

TDemoCanvas DrawBattleWeapons() {
    TDemoCanvas c(Frame * 3, Frame * WeaponRows);
    for (int row = 0; row < WeaponRows; ++row)
        for (int f = 0; f < 3; ++f)
            Weapon(c, row, f);
    return c;
}

} // namespace tavrel
