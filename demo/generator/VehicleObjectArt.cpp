/*
 * Paints two sprite sheets in code, one of vehicles and one of map objects. Each cell function
 * draws a single 24 by 32 frame on a canvas of its own, from back to front, so the order of calls
 * decides which shape covers which. The two sheet functions loop over four rows and three patterns
 * and hand each finished frame to PutCell, which works out its place. For vehicles the row is a
 * direction; for objects it is a step of opening, or is ignored.
 */
#include "demo/generator/CharacterArt.h"
#include "demo/generator/DemoPalette.h"

namespace tavrel {

namespace {

using namespace Pal;

// Directions are the sheet rows: 0 up, 1 right, 2 down, 3 left.
TDemoCanvas BoatCell(int dir, int pattern) {
    TDemoCanvas c(24, 32);
    // Patterns 0, 1 and 2 give -1, 0 and 1, which tilts the oars one way, level and the other way:
    // in pattern 0 the upper line runs from row 18 on the left to row 20 on the right.
    const int oar = pattern - 1;
    if (dir == 0 || dir == 2) {
        c.Line(1, 19 + oar, 22, 19 - oar, Wood4);
        c.Line(1, 20 + oar, 22, 20 - oar, Wood1);
        // The hull goes on after the oars, so that it hides their middle and leaves the ends in
        // view.
        c.FillEllipse(12, 20, 6, 10, Wood2);
        c.FillEllipse(12, 20, 4.2, 8.2, Wood0);
        c.FillEllipse(11.5, 20, 3.2, 7.2, Wood1);
        c.HLine(8, 16, 8, Wood3);
        c.HLine(8, 24, 8, Wood3);
        c.VLine(7, 14, 12, Wood3);
        // The hull ellipse is centred on row 20 with a radius of 10, so its ends lie at rows 10
        // and 30; the tip marks the end that faces the way of travel.
        const int tip = dir == 0 ? 10 : 30;
        c.Set(12, tip, Wood3);
        c.Set(11, tip, Wood3);
    } else {
        c.Line(6, 17 + oar, 18, 31 - oar, Wood4);
        c.FillEllipse(12, 24, 11, 5, Wood2);
        c.FillEllipse(12, 23, 9, 3, Wood0);
        c.HLine(3, 26, 18, Wood1);
        c.HLine(4, 28, 16, Wood1);
        c.HLine(3, 21, 18, Wood3);
        c.VLine(11, 21, 4, Wood3);
        c.VLine(15, 21, 4, Wood3);
        c.FillRect(21, 22, 2, 3, Wood3);
    }
    c.Outline(0, 0, 24, 32, Ink);
    // The side view is drawn facing right, and left is that frame flipped as the last step, so a
    // change to the right view carries over to the left.
    if (dir == 3) c.MirrorRect(0, 0, 24, 32);
    return c;
}

TDemoCanvas ShipCell(int dir, int pattern) {
    TDemoCanvas c(24, 32);
    // Flutter is -1, 0 or 1 for patterns 0, 1 and 2; it changes the length of the flag, and a
    // positive value also drops it by one row.
    const int flutter = pattern == 1 ? 0 : (pattern == 0 ? -1 : 1);
    if (dir == 0 || dir == 2) {
        c.FillEllipse(12, 25, 9, 6, Wood1);
        c.FillEllipse(12, 24, 7.5, 4.5, Wood3);
        c.FillEllipse(12, 24, 6, 3, Wood2);
        c.HLine(4, 28, 16, Wood0);
        c.FillRect(11, 1, 2, 24, Wood1);
        const std::uint8_t sail = dir == 2 ? White : Grey4, sailShade = dir == 2 ? Grey5 : Grey3;
        for (int y = 5; y < 19; ++y) {
            // Rows 8 to 15 are one pixel wider on both sides, covering columns 3 to 20 instead of
            // 4 to 19; the shade pixels below use the same offset to stay on the edge.
            const int bulge = (y > 7 && y < 16) ? 1 : 0;
            c.HLine(4 - bulge, y, 16 + 2 * bulge, sail);
            c.Set(4 - bulge, y, sailShade);
            c.Set(19 + bulge, y, sailShade);
        }
        c.HLine(3, 4, 18, Wood1);
        c.HLine(3, 19, 18, Wood1);
        if (dir == 2) {
            c.FillRect(10, 9, 4, 6, Red2);
            c.HLine(10, 9, 4, Red3);
        }
        c.FillRect(13, 1 + (flutter > 0 ? 1 : 0), 4 + flutter, 2, Red2);
    } else {
        c.FillRect(1, 22, 22, 6, Wood2);
        c.HLine(1, 22, 22, Wood3);
        c.HLine(1, 25, 22, Wood1);
        c.HLine(2, 28, 19, Wood1);
        c.FillRect(19, 20, 4, 3, Wood3);
        c.Set(23, 20, Wood3);
        c.FillRect(0, 20, 4, 2, Wood1);
        c.FillRect(11, 1, 2, 22, Wood1);
        for (int y = 5; y < 19; ++y) {
            // The sail widens towards the bottom, from 4 pixels at row 5 to 8 at row 18. It starts
            // at column 13, so 12 + w is its last pixel.
            const int w = 4 + (y - 5) / 3;
            c.HLine(13, y, w, White);
            c.Set(12 + w, y, Grey5);
        }
        c.FillRect(5, 9, 6, 10, Grey5);
        c.VLine(5, 9, 10, Grey4);
        c.FillRect(7, 1 + (flutter > 0 ? 1 : 0), 4 - flutter, 2, Red2);
        for (int x = 4; x < 20; x += 4)
            c.Set(x, 24, Wood0);
    }
    c.Outline(0, 0, 24, 32, Ink);
    if (dir == 3) c.MirrorRect(0, 0, 24, 32);
    return c;
}

TDemoCanvas AirshipCell(int dir, int pattern) {
    TDemoCanvas c(24, 32);
    const bool side = dir == 1 || dir == 3;
    c.FillEllipse(12, 9, side ? 11 : 9, 7, Red1);
    c.FillEllipse(11, 8, side ? 10 : 8, 6, Red2);
    c.FillEllipse(8, 6, 3.5, 2.2, Red3);
    // The ribs start further left in the side view because the balloon is wider there: columns 4
    // to 16 against 6 to 18, four in both cases.
    for (int x = side ? 4 : 6; x < 20; x += 4)
        c.VLine(x, 3, 12, Gold1);
    c.Line(7, 15, 9, 20, Grey2);
    c.Line(17, 15, 15, 20, Grey2);
    c.FillRect(7, 20, 10, 6, Wood2);
    c.HLine(7, 20, 10, Wood4);
    c.HLine(7, 25, 10, Wood1);
    c.Set(10, 22, Water5);
    c.Set(13, 22, Water5);
    // The propeller turns with the pattern.
    if (side) {
        // In the right-facing drawing the propeller sits left of the gondola, which starts at
        // column 7, so it is at the stern; the flip for left moves it along.
        const int px = 3, py = 22;
        c.FillRect(px + 1, py, 2, 2, Grey2);
        if (pattern == 0)
            c.VLine(px, py - 3, 8, Grey4);
        else if (pattern == 1)
            c.Line(px - 2, py - 2, px + 2, py + 3, Grey4);
        else
            c.Line(px - 2, py + 3, px + 2, py - 2, Grey4);
    } else {
        const int px = 12, py = dir == 0 ? 28 : 27;
        c.FillRect(px - 1, py - 1, 2, 2, Grey2);
        if (pattern == 0)
            c.HLine(px - 5, py, 10, Grey4);
        else if (pattern == 1)
            c.Line(px - 4, py - 2, px + 4, py + 2, Grey4);
        else
            c.Line(px - 4, py + 2, px + 4, py - 2, Grey4);
    }
    c.Outline(0, 0, 24, 32, Ink);
    if (dir == 3) c.MirrorRect(0, 0, 24, 32);
    return c;
}

// Objects use the four rows as the steps of opening, and the patterns for glow.
TDemoCanvas ChestCell(int stage, std::uint8_t dark, std::uint8_t mid, std::uint8_t light, std::uint8_t trim) {
    TDemoCanvas c(24, 32);
    c.FillRect(4, 20, 16, 10, mid);
    c.HLine(4, 29, 16, dark);
    c.VLine(4, 20, 10, light);
    c.VLine(19, 20, 10, dark);
    c.HLine(4, 20, 16, trim);
    if (stage == 0) {
        c.FillRect(4, 14, 16, 6, mid);
        c.HLine(4, 14, 16, light);
        c.HLine(4, 19, 16, dark);
        c.FillRect(11, 18, 2, 4, trim);
    } else {
        // The lid's lower edge stays at row 17 while its top rises: a height of 4 covers rows 14
        // to 17, and 8 covers rows 10 to 17.
        const int lid = stage == 1 ? 4 : 8;
        c.FillRect(4, 20 - lid - 2, 16, lid, dark);
        c.HLine(4, 20 - lid - 2, 16, light);
        // The dark opening overwrites the trim line at the top of the box, so it has to come after
        // it, and the gold has to come after the opening.
        c.FillRect(5, 20, 14, 3, Ink);
        if (stage == 2) {
            c.FillRect(8, 20, 8, 2, Gold2);
            c.Set(10, 19, Gold3);
            c.Set(13, 19, Gold3);
        }
    }
    // The bands are drawn last so that they run over the box, the opening and the outer columns of
    // the gold.
    c.VLine(8, 20, 10, trim);
    c.VLine(15, 20, 10, trim);
    c.Outline(0, 0, 24, 32, Ink);
    return c;
}

TDemoCanvas DoorCell(int stage, std::uint8_t dark, std::uint8_t mid, std::uint8_t light, std::uint8_t frame) {
    TDemoCanvas c(24, 32);
    // The door fills one tile and stands on it, rising into the wall above.
    c.FillRect(4, 14, 16, 18, frame);
    c.FillRect(5, 15, 14, 17, Ink);
    // The leaf narrows towards its left side by 4 pixels a stage: 14, 10, 6 and 2 for stages 0 to
    // 3. The dark interior drawn before it shows wherever the leaf no longer reaches.
    const int width = 14 - stage * 4;
    if (width > 0) {
        c.FillRect(5, 15, width, 17, mid);
        for (int x = 5 + 3; x < 5 + width; x += 4)
            c.VLine(x, 15, 17, dark);
        c.VLine(5, 15, 17, light);
        // The knob sits three pixels in from the moving edge, at column 16 for a width of 14 and
        // 12 for a width of 10; narrower leaves have none.
        if (width > 6) {
            c.Set(5 + width - 3, 24, Gold2);
            c.Set(5 + width - 3, 23, Gold3);
        }
    }
    return c;
}

TDemoCanvas CrystalCell(int pattern) {
    TDemoCanvas c(24, 32);
    c.FillEllipse(12, 29, 7, 2.2, Cave2);
    // In the middle pattern the crystal floats one row higher; the base was drawn at a fixed place
    // and stays still.
    const int lift = pattern == 1 ? 1 : 0;
    const int top = 8 - lift;
    for (int y = top; y < top + 18; ++y) {
        // Half the width grows from 1 at the top to 7 at top + 8, then shrinks back to 1 at top +
        // 17. Multiplying before dividing keeps the integer slope from collapsing to zero.
        const int half = y < top + 8 ? (y - top) * 6 / 8 + 1 : (top + 18 - y) * 6 / 10 + 1;
        for (int x = 12 - half; x < 12 + half; ++x)
            c.Set(x, y, x < 12 ? Cyan2 : Cyan1);
    }
    c.VLine(12, top + 1, 16, Cyan0);
    c.Set(10, top + 5, pattern == 2 ? White : Cyan3);
    c.Set(9, top + 6, Cyan3);
    // The sparks lie beside the body: at top + 2 it covers only columns 10 to 13, and this pixel
    // is at 16.
    if (pattern == 0) c.Set(16, top + 2, White);
    if (pattern == 2) {
        c.Set(6, top + 10, White);
        c.Set(18, top + 4, Cyan3);
    }
    c.Outline(0, 0, 24, 32, Ink);
    return c;
}

TDemoCanvas LeverCell(int stage) {
    TDemoCanvas c(24, 32);
    c.FillRect(6, 24, 12, 6, Grey2);
    c.HLine(6, 24, 12, Grey4);
    // Stages 1 and 2 share the upright position, so the lever has three distinct poses over four
    // rows, and the knob turns green only at stage 3.
    const int tipX = stage == 0 ? 7 : (stage == 3 ? 17 : 12);
    c.Line(12, 24, tipX, 15, Wood2);
    c.Line(13, 24, tipX + 1, 15, Wood1);
    c.FillEllipse(tipX + 1, 14.5, 2, 2, stage == 3 ? Green2 : Red2);
    c.Outline(0, 0, 24, 32, Ink);
    return c;
}

TDemoCanvas CampfireCell(int pattern) {
    TDemoCanvas c(24, 32);
    c.Line(5, 29, 19, 25, Wood1);
    c.Line(5, 25, 19, 29, Wood2);
    const int heights[] = {10, 12, 9};
    const int h = heights[pattern % 3];
    for (int y = 0; y < h; ++y) {
        // Here y counts upwards from row 26. The half width falls from 6 at the foot to 1 at the
        // tip whatever the height, since it is scaled by h.
        const int half = (h - y) * 5 / h + 1;
        // The sideways shift cycles through -1, 0 and 1 from row to row, and adding the pattern
        // moves that wave along between frames.
        const int wob = ((y + pattern) % 3) - 1;
        for (int x = 12 - half + wob; x < 12 + half + wob; ++x)
            c.Set(x, 26 - y, y < 3 ? Fire1 : (y < h - 3 ? Fire2 : Fire3));
    }
    c.FillEllipse(12, 23, 2, 2.5, Fire4);
    c.Outline(0, 0, 24, 32, Ink);
    return c;
}

TDemoCanvas GlintCell(int pattern) {
    TDemoCanvas c(24, 32);
    const int r = pattern == 1 ? 4 : 2;
    c.HLine(12 - r, 24, 2 * r + 1, Gold3);
    c.VLine(12, 24 - r, 2 * r + 1, Gold3);
    c.Set(12, 24, White);
    if (pattern == 1) {
        c.Set(10, 22, Gold2);
        c.Set(14, 22, Gold2);
        c.Set(10, 26, Gold2);
        c.Set(14, 26, Gold2);
    }
    return c;
}

void PutCell(TDemoCanvas& sheet, int character, int dir, int pattern, const TDemoCanvas& cell) {
    // A character block is 72 by 128 pixels, four blocks to a line. Character 5 with dir 2 and
    // pattern 1 lands at x = 72 + 24 = 96 and y = 128 + 64 = 192.
    sheet.Blit(cell, 0, 0, 24, 32, (character % 4) * 72 + pattern * 24, (character / 4) * 128 + dir * 32);
}

} // namespace

TDemoCanvas DrawVehicleSheet() {
    TDemoCanvas sheet(288, 256);
    for (int dir = 0; dir < 4; ++dir)
        for (int pattern = 0; pattern < 3; ++pattern) {
            PutCell(sheet, 0, dir, pattern, BoatCell(dir, pattern));
            PutCell(sheet, 1, dir, pattern, ShipCell(dir, pattern));
            PutCell(sheet, 2, dir, pattern, AirshipCell(dir, pattern));
        }
    return sheet;
}

TDemoCanvas DrawObjectSheet() {
    TDemoCanvas sheet(288, 256);
    for (int row = 0; row < 4; ++row)
        for (int pattern = 0; pattern < 3; ++pattern) {
            // The chest has three stages for four rows, so the last row repeats the fully open
            // one.
            const int stage = row == 3 ? 2 : row;
            PutCell(sheet, 0, row, pattern, ChestCell(stage, Wood1, Wood2, Wood3, Grey3));
            PutCell(sheet, 1, row, pattern, ChestCell(stage, Blue0, Blue1, Blue2, Gold2));
            PutCell(sheet, 2, row, pattern, DoorCell(row, Wood1, Wood2, Wood3, Wood0));
            PutCell(sheet, 3, row, pattern, DoorCell(row, Grey1, Grey2, Grey3, Cave0));
            // The crystal, campfire and glint ignore the row, so their animation is the same in
            // all four; the chests, doors and lever ignore the pattern and stand still.
            PutCell(sheet, 4, row, pattern, CrystalCell(pattern));
            PutCell(sheet, 5, row, pattern, LeverCell(row));
            PutCell(sheet, 6, row, pattern, CampfireCell(pattern));
            PutCell(sheet, 7, row, pattern, GlintCell(pattern));
        }
    return sheet;
}

} // namespace tavrel
