/*
 * Paints the town tile sheet in code, with no image files read. Small functions each return a tile
 * or paint over a canvas they are given, and DrawTownChipSet files the results in a TChipSetSheet
 * under the ids of TownAnimated, TownAuto, TownLower and TownUpper. Lower tiles cover their whole
 * square, while upper ones start on a clear canvas and get an ink outline at the end. Within a
 * picture later calls paint over earlier ones, so the order of drawing is part of the design: base
 * first, then shading, highlights and outline.
 */
#include "demo/generator/ChipSetArt.h"
#include "demo/generator/ChipSetSheet.h"
#include "demo/generator/DemoPalette.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/TileArt.h"

namespace tavrel {

namespace {

using namespace Pal;

// Copies a texture onto a canvas of its own, so a caller can draw details on the result and leave
// the shared texture as it was.
TDemoCanvas Tile(const TDemoCanvas& texture) {
    TDemoCanvas t(16, 16);
    t.Blit(texture, 0, 0, 16, 16, 0, 0);
    return t;
}

// Paints rows fromY up to but not including toY. Courses are four rows high and every other course
// is shifted by two pixels, so the pattern repeats after eight rows and roof tiles stack without a
// seam.
void DrawShingles(TDemoCanvas& t, std::uint8_t dark, std::uint8_t mid, std::uint8_t light, int fromY,
                  int toY) {
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < 16; ++x) {
            // Row 3 of a course is its dark lower edge and row 0 its lit upper edge, broken by the
            // joints. At y 5 the course is 1 and the shift 2, so the dark joints fall on x 2, 6,
            // 10 and 14.
            const int row = y % 4, shift = (y / 4) % 2 == 0 ? 0 : 2;
            std::uint8_t c = mid;
            if (row == 3)
                c = dark;
            else if (row == 0 && (x + shift) % 4 != 0)
                c = light;
            else if ((x + shift) % 4 == 0)
                c = dark;
            t.Set(x, y, c);
        }
}

// One piece of a roof: top chooses the ridge piece or the eave piece, and side is negative for the
// left end, positive for the right end and 0 for the middle.
TDemoCanvas Roof(std::uint8_t dark, std::uint8_t mid, std::uint8_t light, bool top, int side) {
    TDemoCanvas t(16, 16);
    DrawShingles(t, dark, mid, light, 0, 16);
    if (top) {
        // The three calls narrow down from the whole ridge: row 2 stays dark, row 1 ends up mid
        // and row 0 ink. In another order the fill would wipe out the lines.
        t.FillRect(0, 0, 16, 3, dark);
        t.HLine(0, 1, 16, mid);
        t.HLine(0, 0, 16, Ink);
    } else {
        t.FillRect(0, 13, 16, 1, Ink);
        t.FillRect(0, 14, 16, 2, Wood1);
        t.HLine(0, 15, 16, Wood0);
    }
    if (side < 0) {
        t.VLine(0, 0, 16, Ink);
        // On an eave piece the trim stops after row 12, so the eave's ink line and boards in rows
        // 13 to 15 run on under it. A ridge piece has no eave and takes the trim at full height.
        t.VLine(1, 0, top ? 16 : 13, Wood2);
    } else if (side > 0) {
        t.VLine(15, 0, 16, Ink);
        t.VLine(14, 0, top ? 16 : 13, Wood1);
    }
    return t;
}

// Wall piece with a wooden beam in rows 0 and 1 and a stone footing in rows 12 to 15. The side
// works as in Roof.
TDemoCanvas PlasterWall(int side) {
    TDemoCanvas t(16, 16, Sand3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (Noise(x, y, 31) < 20) t.Set(x, y, Sand2);
    t.FillRect(0, 0, 16, 2, Wood2);
    t.HLine(0, 1, 16, Wood1);
    t.FillRect(0, 12, 16, 4, Grey3);
    t.HLine(0, 12, 16, Grey4);
    t.HLine(0, 15, 16, Grey1);
    // Joints at x 3, 9 and 15, only in rows 13 and 14, between the footing's lit top row and its
    // dark bottom row.
    for (int x = 3; x < 16; x += 6)
        t.VLine(x, 13, 2, Grey2);
    if (side < 0) {
        // The corner post is 12 rows high so it stands on the footing instead of covering it. The
        // ink edge comes last and runs the full height, taking the post's outer column.
        t.FillRect(0, 0, 2, 12, Wood2);
        t.VLine(1, 0, 12, Wood1);
        t.VLine(0, 0, 16, Ink);
    } else if (side > 0) {
        t.FillRect(14, 0, 2, 12, Wood2);
        t.VLine(14, 0, 12, Wood3);
        t.VLine(15, 0, 16, Ink);
    }
    return t;
}

// Paints a window over a finished wall tile, plaster or stone. It keeps to rows 3 to 11, which on
// plaster lies between the beam and the footing.
void DrawWindow(TDemoCanvas& t) {
    t.FillRect(4, 3, 8, 8, Wood1);
    t.FillRect(5, 4, 6, 6, Water3);
    t.FillRect(5, 4, 3, 3, Water4);
    t.Set(5, 4, Water6);
    t.Set(6, 4, Water5);
    // The bars must follow the glass and its highlights, since they cross the pane at column 8 and
    // row 7.
    t.VLine(8, 4, 6, Wood1);
    t.HLine(5, 7, 6, Wood1);
    t.FillRect(3, 11, 10, 1, Wood3);
}

// The wall argument is only a flat colour around the frame, so it should match the base of the
// wall beside it; the plaster house passes Sand3. Frame and boards run down to row 15 so the door
// meets the ground.
TDemoCanvas WoodDoor(std::uint8_t wall) {
    TDemoCanvas t(16, 16, wall);
    t.FillRect(3, 2, 10, 14, Wood0);
    t.FillRect(4, 3, 8, 13, Wood2);
    for (int x = 5; x < 12; x += 3)
        t.VLine(x, 3, 13, Wood1);
    t.HLine(4, 3, 8, Wood3);
    t.Set(10, 10, Gold2);
    t.Set(10, 9, Gold3);
    return t;
}

// Brick counterpart of PlasterWall, with the same meaning of side. The dark base in rows 14 and 15
// is drawn before the ends, so the corner strips and their ink edge cut through it.
TDemoCanvas DrawStoneWall(int side) {
    TDemoCanvas t = Tile(BrickTexture(Grey1, Grey3, Grey4));
    t.FillRect(0, 14, 16, 2, Grey1);
    t.HLine(0, 15, 16, Ink);
    if (side < 0) {
        t.FillRect(0, 0, 2, 16, Grey2);
        t.VLine(0, 0, 16, Ink);
    } else if (side > 0) {
        t.FillRect(14, 0, 2, 16, Grey2);
        t.VLine(15, 0, 16, Ink);
    }
    return t;
}

// Upper tiles are drawn on a clear background and outlined, so they sit on any ground.
TDemoCanvas RoundTree() {
    // Two tiles high, painted from back to front: shade on the ground, trunk, then crown. Each
    // crown ellipse is smaller and sits further up and left than the one before, which puts the
    // light at the upper left.
    TDemoCanvas t(16, 32);
    t.FillEllipse(8, 29.5, 6, 2.2, Grass1);
    t.FillRect(6, 18, 4, 11, Wood2);
    t.VLine(6, 18, 11, Wood3);
    t.VLine(9, 18, 11, Wood1);
    t.FillEllipse(8, 11.5, 7.4, 8.2, Grass1);
    t.FillEllipse(7.2, 10.5, 6.2, 6.8, Grass2);
    t.FillEllipse(6.0, 8.5, 4.0, 4.0, Grass3);
    t.FillEllipse(5.0, 7.0, 1.8, 1.5, Grass4);
    t.Set(10, 13, Grass3);
    t.Set(11, 12, Grass3);
    t.Set(3, 14, Grass2);
    // The outline follows the finished silhouette, so anything that changes the shape has to be
    // drawn before it.
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas Pine() {
    TDemoCanvas t(16, 32);
    t.FillEllipse(8, 29.5, 5, 2, Grass1);
    t.FillRect(7, 22, 3, 7, Wood1);
    t.VLine(7, 22, 7, Wood2);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers start at rows 3, 9 and 15 and are nine rows high, so each overlaps the one above
        // by three rows and is painted over its lower edge.
        const int top = 3 + tier * 6, bottom = top + 9;
        for (int y = top; y < bottom; ++y) {
            // Integer division widens a tier in steps from 1 to 3 + tier. For tier 2 the half
            // width is 1 at row 15 and 1 + 8 * 5 / 9 = 5 at row 23, which fills x 3 to 12.
            const int half = 1 + (y - top) * (3 + tier) / 9;
            for (int x = 8 - half; x <= 8 + half - (half > 1 ? 1 : 0); ++x)
                t.Set(x, y, x < 8 ? Green2 : Green1);
        }
        // Shade under the tier, one pixel shorter at both ends than its last row: for tier 2 it
        // covers x 4 to 11 of row 23.
        t.HLine(8 - (3 + tier) + 1, bottom - 1, 2 * (3 + tier) - 2, Green0);
    }
    t.Set(7, 4, Green3);
    t.Set(6, 10, Green3);
    t.Set(5, 16, Green3);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas LampPost() {
    TDemoCanvas t(16, 32);
    // The lantern is built from nested boxes, housing, glow and bright core, so each fill leaves a
    // rim of the one before. Row 0 stays empty to give the outline room above the cap.
    t.FillRect(7, 10, 2, 20, Grey1);
    t.VLine(7, 10, 20, Grey2);
    t.FillRect(5, 29, 6, 2, Grey1);
    t.FillRect(4, 2, 8, 8, Grey0);
    t.FillRect(5, 3, 6, 6, Fire3);
    t.FillRect(6, 4, 3, 3, Fire4);
    t.HLine(3, 1, 10, Grey1);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas Bed() {
    TDemoCanvas t(16, 32);
    // The frame keeps one column free on either side for the outline. The bedding lies inside it,
    // with folds at rows 14, 18, 22 and 26 drawn after the blanket.
    t.FillRect(1, 2, 14, 28, Wood1);
    t.FillRect(2, 3, 12, 26, Wood2);
    t.FillRect(3, 5, 10, 5, White);
    t.HLine(3, 9, 10, Grey4);
    t.FillRect(2, 11, 12, 16, Blue2);
    t.HLine(2, 11, 12, Blue3);
    for (int y = 14; y < 27; y += 4)
        t.HLine(3, y, 10, Blue1);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas Bookshelf() {
    TDemoCanvas t(16, 32);
    t.FillRect(1, 1, 14, 30, Wood1);
    t.FillRect(2, 2, 12, 28, Wood0);
    const std::uint8_t books[] = {Red2, Blue2, Green2, Gold2, Purple2, Red1, Blue3, Green3};
    // Four shelves of seven rows, and six books of two pixels that exactly fill the twelve columns
    // of the case.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const int y = 3 + shelf * 7;
        for (int i = 0; i < 6; ++i) {
            // The low bit of the noise makes a book 4 or 5 pixels tall. Its top is y + 5 - h, so
            // books of both heights stand on the board at y + 5. The colour index moves on by
            // three per shelf, so shelf 1 starts with Gold2.
            const int h = 4 + (Noise(i, shelf, 3) & 1);
            t.FillRect(2 + 2 * i, y + 5 - h, 2, h, books[(i + shelf * 3) % 8]);
        }
        t.HLine(2, y + 5, 12, Wood2);
    }
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas Statue() {
    TDemoCanvas t(16, 32);
    t.FillRect(2, 24, 12, 7, Grey2);
    t.HLine(2, 24, 12, Grey4);
    t.FillRect(4, 21, 8, 3, Grey3);
    t.FillEllipse(8, 6, 3, 3.2, Grey4);
    t.FillRect(5, 9, 6, 12, Grey3);
    t.VLine(5, 9, 12, Grey4);
    // The arms differ on purpose of the pose: this one hangs in rows 10 to 16, the next reaches up
    // to row 4 and ends in two light pixels at row 3.
    t.FillRect(3, 10, 2, 7, Grey3);
    t.FillRect(11, 4, 2, 8, Grey3);
    t.Set(11, 3, Grey5);
    t.Set(12, 3, Grey5);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

// This and the painters below with a single canvas parameter match the plain function pointer that
// Small takes. They draw only the prop; the clear background and the outline come from Small.
void DrawBush(TDemoCanvas& t) {
    t.FillEllipse(8, 9.5, 7, 5.5, Grass1);
    t.FillEllipse(7, 8.5, 5.5, 4.2, Grass2);
    t.FillEllipse(5.5, 7.5, 2.5, 2, Grass3);
    t.Set(10, 8, Red2);
    t.Set(4, 11, Red2);
}
void DrawRock(TDemoCanvas& t) {
    t.FillEllipse(8, 10, 6.5, 4.5, Grey1);
    t.FillEllipse(7.5, 9, 5.5, 3.5, Grey3);
    t.FillEllipse(6, 8, 3, 1.8, Grey4);
    t.Set(10, 11, Grey2);
}
// Each flower reaches one pixel sideways and up and three down from its centre, and the spots
// leave room for that within the tile. The extra petal parameter keeps this from being passed to
// Small, hence the two wrappers below.
void DrawFlowers(TDemoCanvas& t, std::uint8_t petal) {
    const int spots[][2] = {{3, 5}, {9, 3}, {12, 9}, {5, 11}, {8, 8}};
    for (auto [x, y] : spots) {
        t.Set(x, y + 2, Grass1);
        t.Set(x, y + 3, Grass1);
        t.Set(x - 1, y, petal);
        t.Set(x + 1, y, petal);
        t.Set(x, y - 1, petal);
        t.Set(x, y + 1, petal);
        t.Set(x, y, Gold3);
    }
}
void DrawFlowersRed(TDemoCanvas& t) {
    DrawFlowers(t, Red2);
}
void DrawFlowersYellow(TDemoCanvas& t) {
    DrawFlowers(t, Gold2);
}
void DrawSignpost(TDemoCanvas& t) {
    t.FillRect(7, 8, 2, 7, Wood1);
    t.FillRect(2, 2, 12, 7, Wood3);
    t.HLine(2, 2, 12, Wood4);
    t.HLine(2, 8, 12, Wood1);
    t.HLine(4, 4, 8, Wood1);
    t.HLine(4, 6, 6, Wood1);
}
void DrawWell(TDemoCanvas& t) {
    t.FillEllipse(8, 9, 7, 6, Grey2);
    t.FillEllipse(8, 8.5, 5, 4, Water1);
    t.FillEllipse(8, 9.5, 3.5, 2.5, Water0);
    // Stones along the front rim at every third column, staggered by parity: x 0, 6 and 12 land on
    // row 14, x 3, 9 and 15 on row 13.
    for (int a = 0; a < 16; a += 3)
        t.Set(a, 14 - (a % 2), Grey3);
    t.HLine(3, 3, 10, Grey4);
}
void DrawFenceH(TDemoCanvas& t) {
    // The rails sit in rows 5 to 6 and 10 to 11 here and in both end pieces, and reach the tile's
    // edge wherever the fence goes on. Moving them in one piece breaks the join with the others.
    t.FillRect(0, 5, 16, 2, Wood3);
    t.FillRect(0, 10, 16, 2, Wood2);
    t.FillRect(2, 3, 3, 12, Wood2);
    t.FillRect(11, 3, 3, 12, Wood2);
    t.VLine(2, 3, 12, Wood4);
    t.VLine(11, 3, 12, Wood4);
}
void DrawFenceL(TDemoCanvas& t) {
    // Left end: the rails start behind the post and leave the tile on the right. DrawFenceR is the
    // opposite end.
    t.FillRect(6, 5, 10, 2, Wood3);
    t.FillRect(6, 10, 10, 2, Wood2);
    t.FillRect(5, 3, 3, 12, Wood2);
    t.VLine(5, 3, 12, Wood4);
}
void DrawFenceR(TDemoCanvas& t) {
    t.FillRect(0, 5, 10, 2, Wood3);
    t.FillRect(0, 10, 10, 2, Wood2);
    t.FillRect(8, 3, 3, 12, Wood2);
    t.VLine(8, 3, 12, Wood4);
}
void DrawFenceV(TDemoCanvas& t) {
    t.FillRect(6, 0, 4, 16, Wood2);
    t.VLine(6, 0, 16, Wood4);
    t.HLine(5, 4, 6, Wood1);
    t.HLine(5, 12, 6, Wood1);
}
void DrawTable(TDemoCanvas& t) {
    t.FillRect(1, 3, 14, 8, Wood3);
    t.HLine(1, 3, 14, Wood4);
    t.FillRect(1, 11, 14, 2, Wood1);
    t.FillRect(2, 13, 2, 2, Wood1);
    t.FillRect(12, 13, 2, 2, Wood1);
    t.FillRect(9, 5, 3, 3, White);
    t.Set(10, 6, Grey4);
}
void DrawChair(TDemoCanvas& t) {
    t.FillRect(4, 2, 8, 6, Wood2);
    t.HLine(4, 2, 8, Wood3);
    t.FillRect(4, 8, 8, 3, Wood3);
    t.FillRect(4, 11, 2, 4, Wood1);
    t.FillRect(10, 11, 2, 4, Wood1);
}
void DrawCounter(TDemoCanvas& t) {
    // Runs across all sixteen columns, unlike the table, so counters placed side by side join into
    // one.
    t.FillRect(0, 2, 16, 6, Wood3);
    t.HLine(0, 2, 16, Wood4);
    t.FillRect(0, 8, 16, 7, Wood1);
    for (int x = 2; x < 16; x += 5)
        t.VLine(x, 9, 5, Wood0);
}
void DrawStump(TDemoCanvas& t) {
    t.FillRect(3, 7, 10, 7, Wood1);
    // The cut face is drawn over the top of the trunk block, which turns its straight upper edge
    // into a curve.
    t.FillEllipse(8, 7, 5, 2.5, Wood3);
    t.FrameEllipse(8, 7, 2.5, 1.2, Wood2);
    t.VLine(5, 9, 4, Wood2);
}
void DrawHaystack(TDemoCanvas& t) {
    t.FillEllipse(8, 9, 7, 6, Gold1);
    t.FillEllipse(7, 8, 5, 4.5, Gold2);
    for (int x = 3; x < 14; x += 3)
        t.Line(x, 6, x + 1, 12, Gold1);
    t.Set(5, 5, Gold3);
}
void DrawGrave(TDemoCanvas& t) {
    t.FillRect(4, 4, 8, 10, Grey3);
    t.FillEllipse(8, 4.5, 4, 2.5, Grey3);
    t.VLine(4, 4, 10, Grey4);
    t.HLine(6, 6, 4, Grey1);
    t.VLine(8, 5, 5, Grey1);
    t.FillRect(3, 14, 10, 1, Grey1);
}
void DrawReeds(TDemoCanvas& t) {
    const int stems[] = {3, 6, 9, 12};
    for (int i = 0; i < 4; ++i) {
        // Stems start at row 3 or 6 in turn, and the length 13 - top ends them all at row 12. The
        // second has top 6, so it fills rows 6 to 12 and its head rows 4 to 6.
        const int x = stems[i], top = 3 + (i % 2) * 3;
        t.VLine(x, top, 13 - top, Green1);
        t.FillRect(x, top - 2, 1, 3, Brown2);
    }
    t.Line(2, 14, 14, 14, Water5);
}
void DrawLilyPad(TDemoCanvas& t) {
    t.FillEllipse(6, 9, 4, 2.8, Green2);
    t.FillEllipse(11, 5, 3, 2, Green2);
    t.Line(6, 9, 9, 9, Green1);
    t.Set(5, 8, Pink1);
    t.Set(6, 7, Pink2);
}
void DrawAnchor(TDemoCanvas& t) {
    t.VLine(8, 3, 10, Grey1);
    t.HLine(5, 5, 7, Grey1);
    t.FrameEllipse(8, 2.5, 1.5, 1.5, Grey2);
    t.Line(3, 10, 7, 13, Grey1);
    t.Line(13, 10, 9, 13, Grey1);
    t.Set(3, 9, Grey2);
    t.Set(13, 9, Grey2);
}
void DrawRope(TDemoCanvas& t) {
    t.FillEllipse(8, 9, 6, 4, Sand0);
    t.FrameEllipse(8, 9, 4.5, 3, Dirt2);
    t.FrameEllipse(8, 9, 2.5, 1.6, Dirt2);
    t.Set(8, 9, Dirt1);
}
void DrawMushroom(TDemoCanvas& t) {
    t.FillRect(7, 9, 3, 5, Skin4);
    // The cap follows the stalk so that it hides the stalk's upper end.
    t.FillEllipse(8.5, 8, 5, 3.2, Red2);
    t.Set(6, 6, White);
    t.Set(10, 7, White);
    t.Set(8, 5, White);
}
void DrawBoulder(TDemoCanvas& t) {
    // Shrinking ellipses move to the upper left, which keeps the light on the same side as on the
    // trees.
    t.FillEllipse(8, 9, 7.5, 6.5, Grey1);
    t.FillEllipse(7, 8, 6, 5, Grey2);
    t.FillEllipse(5.5, 6, 3, 2.2, Grey3);
    t.Line(9, 10, 12, 12, Grey0);
}

TDemoCanvas Flowers(int frame) {
    TDemoCanvas t = GrassTexture(3);
    // One sway cycle over four frames: upright, right, upright, left. It closes on itself, so the
    // animation loops without a jump.
    const int sway[] = {0, 1, 0, -1};
    const int spots[][3] = {{3, 6, Red2}, {9, 4, Gold2}, {12, 11, Pink1}, {6, 12, White}};
    for (auto [x, y, c] : spots) {
        // Adding x gives each flower its own phase, as 3, 9, 12 and 6 leave different remainders
        // by 4. In frame 0 the red head moves to x 2 and the gold one to x 10, while the stems
        // stay in place.
        const int s = sway[(frame + x) % 4];
        t.Set(x, y + 2, Grass1);
        t.Set(x, y + 3, Grass1);
        const int hx = x + s;
        t.Set(hx - 1, y, static_cast<std::uint8_t>(c));
        t.Set(hx + 1, y, static_cast<std::uint8_t>(c));
        t.Set(hx, y - 1, static_cast<std::uint8_t>(c));
        t.Set(hx, y + 1, static_cast<std::uint8_t>(c));
        t.Set(hx, y, Gold3);
    }
    return t;
}

TDemoCanvas Brazier(int frame) {
    TDemoCanvas t = Tile(CobbleTexture(Grey1, Grey3, Grey4));
    t.FillRect(3, 9, 10, 5, Grey0);
    t.HLine(3, 9, 10, Grey2);
    t.FillRect(5, 14, 2, 2, Grey0);
    t.FillRect(9, 14, 2, 2, Grey0);
    const int heights[] = {7, 9, 6, 8};
    const int h = heights[frame % 4];
    // Here y counts upwards from the bowl: the row painted is 9 - h + h - 1 - y = 8 - y, so y 0
    // lies directly above the rim at row 9.
    for (int y = 0; y < h; ++y) {
        // The flame narrows with height. In frame 0 h is 7, so the half width is 4 at y 0, 2 at y
        // 3 and 0 at y 6, where the row stays empty.
        const int half = (h - y) * 4 / h + (y == 0 ? 0 : 0);
        // Shifts each row by -1, 0 or 1 and moves that pattern with the frame, so the flame
        // flickers. The widest row still stays within the bowl's columns 3 to 12.
        const int wobble = ((y + frame) % 3) - 1;
        for (int x = 8 - half + wobble; x < 8 + half + wobble; ++x) {
            const std::uint8_t c = y < 2 ? Fire2 : (y < h - 2 ? Fire3 : Fire4);
            t.Set(x, 9 - h + (h - 1 - y) + 0, c);
        }
    }
    t.Set(8, 6, Fire4);
    return t;
}

TDemoCanvas Glint(int frame) {
    // The water has three frames and the sparkle four, so frame 3 pairs water frame 0 with the
    // spot at (12, 3).
    TDemoCanvas t = Tile(WaterTexture(Water3, Water4, Water5, frame % 3));
    const int spots[][2] = {{4, 4}, {11, 9}, {6, 12}, {12, 3}};
    auto [x, y] = spots[frame % 4];
    t.Set(x, y, Water6);
    t.Set(x - 1, y, Water5);
    t.Set(x + 1, y, Water5);
    t.Set(x, y - 1, Water5);
    t.Set(x, y + 1, Water5);
    return t;
}

} // namespace

TDemoCanvas DrawTownChipSet() {
    TChipSetSheet sheet;
    // This one texture serves as the plain Grass tile and as the ground around every autotile, so
    // patches blend into open grass. The sand is shared in the same way between its tile, its
    // patch and the beach.
    const TDemoCanvas grass = GrassTexture(1);
    const TDemoCanvas grassShadow = Darken(grass);
    const TDemoCanvas sand = SpeckleTexture(Sand2, Sand1, Sand3, 11);

    // Water: kind 0 with a grassy bank, kind 1 with a sandy beach, kind 2 a deeper sea.
    for (int f = 0; f < 3; ++f) {
        std::array<TDemoCanvas, 3> shallow = {WaterTexture(Water3, Water4, Water5, 0),
                                              WaterTexture(Water3, Water4, Water5, 1),
                                              WaterTexture(Water3, Water4, Water5, 2)};
        std::array<TDemoCanvas, 3> deep = {WaterTexture(Water2, Water3, Water4, 0),
                                           WaterTexture(Water2, Water3, Water4, 1),
                                           WaterTexture(Water2, Water3, Water4, 2)};
        // The water's edge stays 3 pixels inside its tiles, which leaves the painter a strip of
        // land for the bank.
        const TTerrainShape shore{3, 3};
        sheet.PutWaterKind0(f, ComposeWaterTiles(shore, WaterPainter(shallow, grass, Dirt1, Grass2), f));
        sheet.PutWaterKind1(f, ComposeWaterTiles(shore, WaterPainter(shallow, sand, Sand0, Sand1), f));
        // These are plain tiles without a shore. The second swaps the usual order of shades, so
        // its ripples are darker than its base.
        sheet.PutWaterExtras(f, Tile(WaterTexture(Water4, Water5, Water6, f)),
                             Tile(WaterTexture(Water3, Water2, Water4, f)),
                             Tile(deep[static_cast<std::size_t>(f)]));
    }
    for (int f = 0; f < 4; ++f) {
        sheet.PutAnimated(TownAnimated::Flowers, f, Flowers(f));
        sheet.PutAnimated(TownAnimated::Brazier, f, Brazier(f));
        sheet.PutAnimated(TownAnimated::Glint, f, Glint(f));
    }

    // Goes with FlatPainter, for ground that lies level with the grass. The raised shape goes with
    // RaisedPainter: it fills its tiles to within one pixel and has rounder corners.
    const TTerrainShape flat{2, 2};
    const TTerrainShape raised{1, 3};
    TDemoCanvas tall(16, 16, Grass2);
    // Blades in staggered clumps: a lit tip, a darker stem and a shadow at the root.
    for (int clump = 0; clump < 4; ++clump) {
        // Clumps start at x 2 and 10 in the upper half and at 6 and 14 in the lower, so the rows
        // are staggered.
        const int cx = (clump % 2) * 8 + 2 + (clump / 2) * 4, cy = (clump / 2) * 8 + 1;
        for (int b = 0; b < 3; ++b) {
            // Wraps blades past the right edge back to the left: the last clump starts at 14 and
            // puts its blades at 14, 0 and 2. Without this the texture would show a gap where it
            // repeats.
            const int x = (cx + b * 2) & 15;
            tall.Set(x, cy & 15, Grass4);
            tall.Set(x, (cy + 1) & 15, Grass3);
            tall.Set(x, (cy + 2) & 15, Grass3);
            tall.Set(x, (cy + 3) & 15, Grass3);
            tall.Set(x, (cy + 4) & 15, Grass1);
        }
    }
    sheet.PutAutotile(TownAuto::TallGrass,
                      ComposeAutotileBlock(flat, FlatPainter(tall, grass, Grass1, Grass1)));
    const TDemoCanvas dirt = SpeckleTexture(Dirt3, Dirt2, Dirt4, 21);
    sheet.PutAutotile(TownAuto::Path, ComposeAutotileBlock(flat, FlatPainter(dirt, grass, Dirt1, Dirt2)));
    sheet.PutAutotile(TownAuto::SandPatch,
                      ComposeAutotileBlock(flat, FlatPainter(sand, grass, Sand0, Sand1)));
    // Raised terrain also takes the darkened grass, which the painter uses for the shadow cast on
    // the ground below.
    sheet.PutAutotile(
        TownAuto::Forest,
        ComposeAutotileBlock(raised, RaisedPainter(CrownTexture(), grass, grassShadow, Ink, Grass3, Grass0)));
    const TDemoCanvas cobble = CobbleTexture(Grey1, Grey3, Grey4);
    sheet.PutAutotile(TownAuto::CobblePatch,
                      ComposeAutotileBlock(flat, FlatPainter(cobble, grass, Grey0, Grey1)));
    sheet.PutAutotile(TownAuto::Farmland,
                      ComposeAutotileBlock(flat, FlatPainter(FurrowTexture(), grass, Dirt0, Dirt1)));
    sheet.PutAutotile(TownAuto::Hedge,
                      ComposeAutotileBlock(raised, RaisedPainter(SpeckleTexture(Green2, Green1, Green3, 41),
                                                                 grass, grassShadow, Ink, Green3, Green1)));
    sheet.PutAutotile(TownAuto::Flowerbed,
                      ComposeAutotileBlock(flat, FlatPainter(FlowerbedTexture(), grass, Grass1, Grass2)));
    sheet.PutAutotile(TownAuto::Mud,
                      ComposeAutotileBlock(
                          flat, FlatPainter(SpeckleTexture(Moss1, Moss0, Moss2, 51), grass, Moss0, Moss0)));
    sheet.PutAutotile(
        TownAuto::Mountain,
        ComposeAutotileBlock(raised, RaisedPainter(PeakTexture(), grass, grassShadow, Ink, Dirt4, Dirt0)));
    // The light speck has the same colour as the base, so only the Grey5 specks show on the snow.
    sheet.PutAutotile(TownAuto::Snow,
                      ComposeAutotileBlock(
                          flat, FlatPainter(SpeckleTexture(White, Grey5, White, 71), grass, Grey3, Grey5)));
    sheet.PutAutotile(TownAuto::Moss,
                      ComposeAutotileBlock(
                          flat, FlatPainter(SpeckleTexture(Moss2, Moss1, Grass3, 81), grass, Moss0, Moss1)));

    using namespace TownLower;
    sheet.PutLower(Grass, Tile(grass));
    // Works on a copy, since the grass texture is still needed unmarked. The flowers are drawn
    // directly on it and so have no ink outline.
    TDemoCanvas flowered = Tile(grass);
    DrawFlowers(flowered, White);
    sheet.PutLower(GrassFlowers, flowered);
    sheet.PutLower(GrassTufts, Tile(GrassTexture(9)));
    sheet.PutLower(Sand, Tile(sand));
    sheet.PutLower(Cobble, Tile(cobble));
    sheet.PutLower(Dirt, Tile(dirt));
    sheet.PutLower(WoodFloor, Tile(PlankTexture(true)));
    TDemoCanvas stoneFloor(16, 16, Grey3);
    stoneFloor.FrameRect(0, 0, 16, 16, Grey2);
    stoneFloor.HLine(1, 1, 14, Grey4);
    stoneFloor.VLine(1, 1, 14, Grey4);
    sheet.PutLower(StoneFloor, stoneFloor);
    TDemoCanvas carpet(16, 16, Red1);
    // Two sets of diagonals eight pixels apart cross into diamonds that continue over the tile's
    // edges. The added 16 keeps the difference positive: x 0, y 15 gives 1. The gold dots at (4,
    // 4) and (12, 12) sit on crossings.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) carpet.Set(x, y, Red2);
    carpet.Set(4, 4, Gold2);
    carpet.Set(12, 12, Gold2);
    sheet.PutLower(Carpet, carpet);
    TDemoCanvas dockH = Tile(PlankTexture(true));
    dockH.HLine(0, 0, 16, Wood1);
    sheet.PutLower(DockH, dockH);
    TDemoCanvas dockV = Tile(PlankTexture(false));
    dockV.FillRect(0, 14, 16, 2, Wood1);
    sheet.PutLower(DockV, dockV);
    TDemoCanvas stairs(16, 16, Grey3);
    // Four steps of four rows, each with a lit first row and a dark last one, so stacked tiles
    // form one even flight.
    for (int y = 0; y < 16; y += 4) {
        stairs.HLine(0, y, 16, Grey5);
        stairs.HLine(0, y + 3, 16, Grey1);
    }
    stairs.VLine(0, 0, 16, Grey1);
    stairs.VLine(15, 0, 16, Grey1);
    sheet.PutLower(Stairs, stairs);

    sheet.PutLower(RedRoofTopL, Roof(Roof1, Roof2, Roof3, true, -1));
    sheet.PutLower(RedRoofTop, Roof(Roof1, Roof2, Roof3, true, 0));
    sheet.PutLower(RedRoofTopR, Roof(Roof1, Roof2, Roof3, true, 1));
    sheet.PutLower(RedRoofL, Roof(Roof1, Roof2, Roof3, false, -1));
    sheet.PutLower(RedRoof, Roof(Roof1, Roof2, Roof3, false, 0));
    sheet.PutLower(RedRoofR, Roof(Roof1, Roof2, Roof3, false, 1));
    sheet.PutLower(BlueRoofTopL, Roof(Slate1, Slate2, Slate3, true, -1));
    sheet.PutLower(BlueRoofTop, Roof(Slate1, Slate2, Slate3, true, 0));
    sheet.PutLower(BlueRoofTopR, Roof(Slate1, Slate2, Slate3, true, 1));
    sheet.PutLower(BlueRoofL, Roof(Slate1, Slate2, Slate3, false, -1));
    sheet.PutLower(BlueRoof, Roof(Slate1, Slate2, Slate3, false, 0));
    sheet.PutLower(BlueRoofR, Roof(Slate1, Slate2, Slate3, false, 1));

    sheet.PutLower(WallL, PlasterWall(-1));
    sheet.PutLower(Wall, PlasterWall(0));
    TDemoCanvas window = PlasterWall(0);
    DrawWindow(window);
    sheet.PutLower(WallWindow, window);
    sheet.PutLower(WallDoor, WoodDoor(Sand3));
    sheet.PutLower(WallR, PlasterWall(1));
    TDemoCanvas sign = PlasterWall(0);
    sign.FillRect(2, 3, 12, 7, Wood1);
    sign.FillRect(3, 4, 10, 5, Wood3);
    sign.FillEllipse(8, 6.5, 2, 2, Gold2);
    sign.Set(7, 5, Gold3);
    sheet.PutLower(WallSign, sign);

    sheet.PutLower(StoneWallL, DrawStoneWall(-1));
    sheet.PutLower(StoneWall, DrawStoneWall(0));
    TDemoCanvas stoneWindow = DrawStoneWall(0);
    DrawWindow(stoneWindow);
    sheet.PutLower(StoneWallWindow, stoneWindow);
    TDemoCanvas arch = DrawStoneWall(0);
    // The arch is drawn twice, first in ink and then smaller in wood, which leaves an ink rim
    // around the door. Board lines and handle come after both.
    arch.FillRect(3, 5, 10, 11, Ink);
    arch.FillEllipse(8, 5.5, 5, 3.5, Ink);
    arch.FillRect(4, 7, 8, 9, Wood1);
    arch.FillEllipse(8, 6.5, 4, 2.5, Wood1);
    for (int x = 5; x < 12; x += 2)
        arch.VLine(x, 6, 10, Wood0);
    arch.Set(10, 11, Gold2);
    sheet.PutLower(StoneWallDoor, arch);
    sheet.PutLower(StoneWallR, DrawStoneWall(1));
    TDemoCanvas banner = DrawStoneWall(0);
    banner.FillRect(4, 0, 8, 12, Blue2);
    banner.VLine(4, 0, 12, Blue3);
    // Single pixels below the cloth's straight end at row 11 give it a hem that comes to a point
    // in the middle.
    banner.Set(5, 12, Blue2);
    banner.Set(7, 13, Blue2);
    banner.Set(8, 13, Blue2);
    banner.Set(10, 12, Blue2);
    banner.FillEllipse(8, 5, 2, 2, Gold2);
    sheet.PutLower(StoneWallBanner, banner);

    TDemoCanvas innerTop(16, 16, Wood0);
    innerTop.FillRect(0, 12, 16, 4, Wood1);
    innerTop.HLine(0, 15, 16, Wood2);
    sheet.PutLower(InnerWallTop, innerTop);
    TDemoCanvas inner(16, 16, Wood2);
    // Each dark groove has a light line to its right, and the spacing of four divides the tile
    // width, so boards continue from tile to tile.
    for (int x = 0; x < 16; x += 4)
        inner.VLine(x, 0, 16, Wood1);
    for (int x = 1; x < 16; x += 4)
        inner.VLine(x, 0, 16, Wood3);
    sheet.PutLower(InnerWall, inner);
    // Copied only once the boards are complete, so the grooves of the base line up with the wall
    // above it.
    TDemoCanvas innerBase = inner;
    innerBase.FillRect(0, 11, 16, 5, Wood1);
    innerBase.HLine(0, 11, 16, Wood3);
    innerBase.HLine(0, 15, 16, Wood0);
    sheet.PutLower(InnerWallBase, innerBase);
    sheet.PutLower(Void, TDemoCanvas(16, 16, Ink));
    TDemoCanvas crops = Tile(FurrowTexture());
    // Plants start at row 1 and the last column is 13, so the gold pixel one up and one right of
    // each stays inside the tile.
    for (int y = 1; y < 16; y += 4)
        for (int x = 1; x < 16; x += 3) {
            crops.Set(x, y, Grass4);
            crops.Set(x, y + 1, Grass2);
            crops.Set(x + 1, y - 1, Gold2);
        }
    sheet.PutLower(Crops, crops);
    sheet.PutLower(Soil, Tile(FurrowTexture()));
    sheet.PutLower(Sky, TDemoCanvas(16, 16, Clear));

    using namespace TownUpper;
    // Pictures of 16 by 32 go in as columns, under the id of their upper half. The single tiles
    // after them pass through Small first.
    sheet.PutUpperColumn(TreeTop, RoundTree());
    sheet.PutUpperColumn(PineTop, Pine());
    sheet.PutUpperColumn(LampTop, LampPost());
    sheet.PutUpperColumn(BedTop, Bed());
    sheet.PutUpperColumn(ShelfTop, Bookshelf());
    sheet.PutUpperColumn(StatueTop, Statue());
    sheet.PutUpper(Bush, Small(DrawBush));
    sheet.PutUpper(Rock, Small(DrawRock));
    sheet.PutUpper(FlowersRed, Small(DrawFlowersRed));
    sheet.PutUpper(FlowersYellow, Small(DrawFlowersYellow));
    sheet.PutUpper(Signpost, Small(DrawSignpost));
    sheet.PutUpper(Barrel, Small(DrawBarrel));
    sheet.PutUpper(Crate, Small(DrawCrate));
    sheet.PutUpper(Pot, Small(DrawPot));
    sheet.PutUpper(Well, Small(DrawWell));
    sheet.PutUpper(FenceH, Small(DrawFenceH));
    sheet.PutUpper(FenceL, Small(DrawFenceL));
    sheet.PutUpper(FenceR, Small(DrawFenceR));
    sheet.PutUpper(FenceV, Small(DrawFenceV));
    sheet.PutUpper(Table, Small(DrawTable));
    sheet.PutUpper(Chair, Small(DrawChair));
    sheet.PutUpper(Counter, Small(DrawCounter));
    sheet.PutUpper(Stump, Small(DrawStump));
    sheet.PutUpper(Haystack, Small(DrawHaystack));
    sheet.PutUpper(Grave, Small(DrawGrave));
    sheet.PutUpper(Reeds, Small(DrawReeds));
    sheet.PutUpper(LilyPad, Small(DrawLilyPad));
    sheet.PutUpper(Anchor, Small(DrawAnchor));
    sheet.PutUpper(Rope, Small(DrawRope));
    sheet.PutUpper(Mushroom, Small(DrawMushroom));
    sheet.PutUpper(Boulder, Small(DrawBoulder));
    // The sheet is not used again, so its canvas may be moved out. New Put calls belong above this
    // line.
    return std::move(sheet.Canvas());
}

} // namespace tavrel
