/*
 * Paints eight creatures from ellipses, rectangles and lines, each on a canvas of its own size,
 * and returns them paired with their names. A creature is built from back to front, because later
 * shapes cover earlier ones: limbs or a dark base first, then the lighter body, then eyes and
 * teeth. The outline pass comes last and spans the whole canvas, so a new shape has to go in
 * before it.
 */
#include "demo/generator/DemoPalette.h"
#include "demo/generator/ScreenArt.h"

#include <cmath>

namespace tavrel {

namespace {

using namespace Pal;

void Eyes(TDemoCanvas& c, int x0, int x1, int y, std::uint8_t iris) {
    for (int x : {x0, x1}) {
        // The iris fills the lower right 2 by 2 pixels of the white block, leaving a white rim
        // above and to the left. The x values are left edges, so 17 covers columns 17 to 19.
        c.FillRect(x, y, 3, 3, White);
        c.FillRect(x + 1, y + 1, 2, 2, iris);
    }
}

TDemoCanvas Slime() {
    TDemoCanvas c(48, 40);
    c.FillEllipse(24, 27, 20, 12, Blue1);
    // The dome and the wide base share one colour and merge into a single body. The darker ellipse
    // below them reaches down to row 39 against their 36, which leaves a shaded rim at the bottom.
    c.FillEllipse(24, 22, 15, 14, Blue2);
    c.FillEllipse(24, 26, 19, 10, Blue2);
    c.FillEllipse(19, 18, 6, 5, Blue3);
    c.FillEllipse(17, 16, 2, 1.5, White);
    Eyes(c, 17, 27, 23, Ink);
    c.HLine(21, 31, 6, Blue0);
    c.Outline(0, 0, 48, 40, Ink);
    return c;
}

TDemoCanvas Bat() {
    TDemoCanvas c(64, 40);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 24; ++i) {
            // Counting outwards from columns 28 and 36 gives both wings the same profile, mirrored
            // about column 32.
            const int x = side == 0 ? 28 - i : 36 + i;
            const int top = 10 + i / 3, bottom = 20 + static_cast<int>(6 * std::sin(i * 0.8)) - i / 4;
            // The rippling lower edge can rise above the upper one near the tip: i = 23 gives top
            // 17 and bottom 13. Such a column gets just its top pixel.
            if (bottom > top) c.VLine(x, top, bottom - top, i % 8 == 7 ? Purple0 : Purple1);
            c.Set(x, top, Purple2);
        }
    }
    // The body follows the wings so that it covers their roots.
    c.FillEllipse(32, 20, 7, 9, Purple1);
    c.FillEllipse(31, 18, 5, 6, Purple2);
    c.FillRect(26, 8, 3, 5, Purple1);
    c.FillRect(35, 8, 3, 5, Purple1);
    c.FillRect(28, 17, 2, 2, Red3);
    c.FillRect(34, 17, 2, 2, Red3);
    c.Set(30, 24, White);
    c.Set(33, 24, White);
    c.Outline(0, 0, 64, 40, Ink);
    return c;
}

TDemoCanvas Wolf() {
    TDemoCanvas c(72, 56);
    c.FillEllipse(34, 30, 20, 11, Grey2);
    c.FillEllipse(32, 27, 17, 8, Grey3);
    for (int x : {18, 26, 40, 48}) {
        // The two hind legs are darker than the front pair. The paws are one column wider than the
        // legs and stick out towards the head.
        c.FillRect(x, 36, 5, 16, x < 30 ? Grey1 : Grey2);
        c.FillRect(x, 50, 6, 3, Grey1);
    }
    // A bushy tail raised behind, lighter at its tip.
    for (int i = 0; i < 5; ++i)
        c.FillEllipse(14 - i * 2.2, 25 - i * 2.5, 4.2 - i * 0.3, 3.2, i < 4 ? Grey2 : Grey4);
    // Drawn after the legs, this belly shadow also darkens the tops of the two middle ones.
    c.FillEllipse(32, 37, 14, 2.5, Grey1);
    c.FillEllipse(56, 20, 10, 8, Grey3);
    c.FillRect(58, 21, 12, 6, Grey3);
    c.HLine(60, 26, 10, Grey1);
    c.FillRect(68, 20, 3, 3, Ink);
    c.FillEllipse(52, 26, 6, 5, Grey4);
    for (int i = 0; i < 6; ++i) {
        c.HLine(50 + i / 2, 8 + i, 3, Grey2);
        c.HLine(57 + i / 2, 7 + i, 3, Grey2);
    }
    c.FillRect(58, 16, 3, 2, Gold2);
    c.Set(63, 26, White);
    c.Set(66, 26, White);
    c.Outline(0, 0, 72, 56, Ink);
    return c;
}

TDemoCanvas Skeleton() {
    TDemoCanvas c(48, 80);
    c.FillEllipse(24, 12, 8, 8, Grey5);
    c.FillRect(19, 17, 10, 4, Grey5);
    c.FillRect(19, 10, 4, 4, Ink);
    c.FillRect(26, 10, 4, 4, Ink);
    c.Set(20, 11, Red3);
    c.Set(27, 11, Red3);
    // Dark gaps in every second column from 20 to 28 cut into the lower two rows of the jaw, and
    // the bone left between them reads as teeth.
    for (int x = 20; x < 29; x += 2)
        c.VLine(x, 19, 2, Grey2);
    // The spine covers rows 22 to 45 and so ends right above the pelvis at row 46; the ribs are
    // laid across it afterwards.
    c.VLine(24, 22, 24, Grey4);
    for (int y = 25; y < 40; y += 4)
        c.HLine(17, y, 15, Grey5);
    c.Line(16, 26, 10, 44, Grey5);
    c.Line(32, 26, 38, 40, Grey5);
    // The blade starts at (38, 40), where the arm above ends, so moving the hand means moving both
    // blade lines and the guard.
    c.Line(38, 40, 42, 20, Grey3);
    c.Line(39, 40, 43, 20, Grey4);
    c.HLine(35, 38, 8, Gold1);
    c.FillRect(18, 46, 13, 4, Grey4);
    c.Line(20, 50, 16, 74, Grey5);
    c.Line(28, 50, 32, 74, Grey5);
    c.HLine(12, 75, 6, Grey4);
    c.HLine(31, 75, 6, Grey4);
    c.Outline(0, 0, 48, 80, Ink);
    return c;
}

TDemoCanvas Crab() {
    TDemoCanvas c(64, 48);
    // The left and right x values add up to 64, the canvas width, which keeps the legs mirrored.
    // They go first so that the shell hides the roots of the upper pair.
    for (int i = 0; i < 3; ++i) {
        c.Line(18 - i * 3, 30 + i * 3, 6 - i * 2, 42, Red1);
        c.Line(46 + i * 3, 30 + i * 3, 58 + i * 2, 42, Red1);
    }
    c.FillEllipse(32, 28, 18, 12, Red1);
    c.FillEllipse(31, 25, 15, 9, Red2);
    c.FillEllipse(26, 22, 6, 3, Red3);
    c.FillEllipse(9, 16, 7, 6, Red2);
    c.FillEllipse(55, 16, 7, 6, Red2);
    // Dark notches in the upper edge of the claws make them look open.
    c.FillRect(6, 9, 3, 5, Ink);
    c.FillRect(53, 9, 3, 5, Ink);
    c.Line(14, 22, 20, 26, Red1);
    c.Line(50, 22, 44, 26, Red1);
    c.VLine(27, 10, 8, Red1);
    c.VLine(37, 10, 8, Red1);
    c.FillRect(26, 8, 3, 3, White);
    c.FillRect(36, 8, 3, 3, White);
    c.Set(27, 9, Ink);
    c.Set(37, 9, Ink);
    c.Outline(0, 0, 64, 48, Ink);
    return c;
}

TDemoCanvas Shroom() {
    TDemoCanvas c(48, 56);
    c.FillRect(17, 26, 14, 22, Skin4);
    c.VLine(17, 26, 22, Skin3);
    // The cap hides the top of the stem, and the eyes at row 36 sit just under its lower edge.
    c.FillEllipse(24, 22, 21, 14, Purple1);
    c.FillEllipse(22, 19, 18, 11, Purple2);
    c.FillEllipse(13, 16, 4, 3, Pink2);
    c.FillEllipse(30, 12, 3, 2.5, Pink2);
    c.FillEllipse(34, 24, 3, 2, Pink2);
    c.HLine(4, 30, 40, Purple0);
    Eyes(c, 19, 26, 36, Purple0);
    c.HLine(21, 43, 6, Skin1);
    c.FillRect(12, 48, 9, 4, Skin3);
    c.FillRect(27, 48, 9, 4, Skin3);
    c.Outline(0, 0, 48, 56, Ink);
    return c;
}

TDemoCanvas Ghost() {
    TDemoCanvas c(48, 56);
    c.FillEllipse(24, 20, 16, 17, Sky3);
    c.FillRect(8, 20, 32, 24, Sky3);
    // Four ellipses of radius 4 placed 8 apart span columns 8 to 40, the width of the body above,
    // and give it a scalloped hem.
    for (int i = 0; i < 4; ++i)
        c.FillEllipse(12 + i * 8, 45, 4, 5, Sky3);
    c.FillEllipse(20, 16, 9, 9, Sky4);
    c.FillEllipse(17, 12, 3, 3, White);
    c.FillEllipse(18, 21, 3, 4, Navy0);
    c.FillEllipse(30, 21, 3, 4, Navy0);
    c.FillEllipse(24, 31, 3, 2, Navy1);
    c.Line(8, 26, 2, 34, Sky3);
    c.Line(40, 26, 46, 32, Sky3);
    c.Outline(0, 0, 48, 56, Navy1);
    return c;
}

TDemoCanvas SeaSerpent() {
    TDemoCanvas c(128, 112);
    // Coils in the water, then the neck rising to the head.
    c.FillEllipse(64, 100, 60, 10, Water2);
    c.FillEllipse(64, 98, 56, 6, Water3);
    for (int i = 0; i < 3; ++i) {
        const double x = 24 + i * 32;
        c.FillEllipse(x, 92, 13, 12, Green1);
        c.FillEllipse(x - 2, 89, 9, 7, Green2);
    }
    // Sixteen overlapping discs form the neck. It stays near x = 96 for the first half, then bends
    // left to about 77 at row 30, while the radius shrinks from 11 to 8. That end lies inside the
    // head ellipse, which is painted afterwards and hides the joint.
    for (int i = 0; i < 16; ++i) {
        const double t = i / 15.0;
        const double x = 96 - 20 * t + 10 * std::sin(t * 3.0), y = 90 - 60 * t;
        c.FillEllipse(x, y, 11 - 3 * t, 10 - 3 * t, Green1);
        c.FillEllipse(x - 3, y - 1, 6 - 2 * t, 6 - 2 * t, Green2);
        c.FillEllipse(x + 5, y + 2, 3, 3, Gold1);
    }
    c.FillEllipse(70, 24, 18, 13, Green1);
    c.FillEllipse(66, 21, 14, 9, Green2);
    c.FillRect(44, 24, 18, 9, Green1);
    c.HLine(44, 32, 18, Green0);
    for (int x = 46; x < 60; x += 4)
        c.Set(x, 33, White);
    c.Line(72, 12, 86, 0, Grey4);
    c.Line(73, 12, 87, 1, Grey5);
    c.Line(64, 12, 70, 2, Grey4);
    c.FillRect(60, 17, 5, 4, Gold3);
    c.Set(61, 18, Ink);
    c.Set(62, 18, Ink);
    for (int y = 20; y < 70; y += 8)
        c.FillEllipse(92 - (y - 20) / 5, y, 3, 2, Gold2);
    c.Outline(0, 0, 128, 112, Ink);
    return c;
}

} // namespace

// The pictures are painted again on each call, so a caller that needs them more than once should
// keep the result.
std::vector<TMonsterPicture> DrawMonsters() {
    return {{"Slime", Slime()}, {"Bat", Bat()},       {"Wolf", Wolf()},   {"Skeleton", Skeleton()},
            {"Crab", Crab()},   {"Shroom", Shroom()}, {"Ghost", Ghost()}, {"Serpent", SeaSerpent()}};
}

} // namespace tavrel
