/*
 * Paints walking figures from simple shapes and arranges them on a 288 by 256 sheet with room for
 * eight people. DrawPeopleSheet asks DrawPersonCell for each direction and step of a person, and
 * that paints legs, torso and head in turn on a fresh 24 by 32 canvas, later parts covering
 * earlier ones where they overlap. The parts share one set of fixed cell coordinates, so moving
 * one can mean moving its neighbours. Two lookup functions supply the colours and styles of the
 * heroes and the townsfolk.
 */
#include "demo/generator/CharacterArt.h"
#include "demo/generator/DemoPalette.h"

namespace tavrel {

namespace {

using namespace Pal;

struct TSkin {
    std::uint8_t Dark, Mid, Light;
};

// A mid tone of 0 means the look has no skin of its own, and then all three default tones are
// used, even if SkinDark or SkinLight is filled in.
TSkin SkinOf(const TPersonLook& look) {
    if (look.SkinMid != 0) return {look.SkinDark, look.SkinMid, look.SkinLight};
    return {Skin1, Skin2, Skin3};
}

// Directions are the sheet rows: 0 up, 1 right, 2 down, 3 left. Pattern 1 is the standing pose.
void DrawLegs(TDemoCanvas& c, const TPersonLook& look, int dir, int step) {
    const std::uint8_t shoe = look.LegsDark == Ink ? Brown0 : Ink;
    if (dir == 0 || dir == 2) {
        // The leg that steps forward reaches one row lower and out; the other lifts two rows.
        const int top = look.Dress ? 27 : 25;
        // A foot is two rows tall, so a forward foot at 30 ends on row 31, the last of the cell.
        // Under a dress the legs start at 27, so a foot lifted to 27 has no leg left above it.
        const int leftFoot = step < 0 ? 30 : (step > 0 ? 27 : 29);
        const int rightFoot = step > 0 ? 30 : (step < 0 ? 27 : 29);
        const int leftX = step < 0 ? 8 : 9, rightX = step > 0 ? 13 : 12;
        c.FillRect(leftX, top, 3, leftFoot - top, look.LegsMid);
        c.FillRect(rightX, top, 3, rightFoot - top, look.LegsDark);
        c.FillRect(leftX, leftFoot, 3, 2, shoe);
        c.FillRect(rightX, rightFoot, 3, 2, shoe);
        c.VLine(leftX, top, leftFoot - top, look.LegsDark);
        return;
    }
    // Side view facing right; the left-facing row is mirrored afterwards.
    const int top = look.Dress ? 27 : 25;
    if (step == 0) {
        c.FillRect(10, top, 4, 30 - top, look.LegsMid);
        c.VLine(10, top, 30 - top, look.LegsDark);
        c.FillRect(10, 29, 5, 2, shoe);
    } else {
        // The back leg is the darker one, and its shoe starts a column behind it while the front
        // shoe sticks out ahead, so both feet point right.
        const int back = step < 0 ? 8 : 9, front = step < 0 ? 13 : 12;
        c.FillRect(back, top, 3, 30 - top, look.LegsDark);
        c.FillRect(back - 1, 29, 3, 2, shoe);
        c.FillRect(front, top, 3, 30 - top, look.LegsMid);
        c.FillRect(front, 29, 4, 2, shoe);
    }
}

void DrawTorso(TDemoCanvas& c, const TPersonLook& look, const TSkin& skin, int dir, int step) {
    const bool side = dir == 1 || dir == 3;
    const int left = side ? 9 : 8, width = side ? 6 : 8;
    if (look.Cape) {
        if (dir == 0) {
            c.FillRect(6, 17, 12, 11, Red1);
            c.VLine(6, 17, 11, Red2);
        } else if (dir == 2) {
            c.FillRect(6, 18, 12, 8, Red0);
        } else {
            c.FillRect(6, 17, 5, 11, Red1);
        }
    }
    c.FillRect(left, 17, width, 9, look.ClothMid);
    c.VLine(left, 17, 9, look.ClothLight);
    c.VLine(left + width - 1, 17, 9, look.ClothDark);
    if (look.Dress) {
        for (int y = 23; y < 28; ++y) {
            // The skirt widens as it falls: rows 23 to 27 give 0, 1, 1, 2 and 2 extra columns a
            // side. The hem painted over row 27 relies on that last 2, so the two must change
            // together.
            const int grow = (y - 22) / 2;
            c.HLine(left - grow, y, width + 2 * grow, look.ClothMid);
            c.Set(left - grow, y, look.ClothLight);
            c.Set(left + width - 1 + grow, y, look.ClothDark);
        }
        c.HLine(left - 2, 27, width + 4, look.ClothDark);
    } else {
        c.HLine(left, 23, width, look.LegsDark);
    }
    if (dir == 2) {
        c.Set(11, 17, skin.Mid);
        c.Set(12, 17, skin.Mid);
    }
    // Arms swing against the legs.
    if (!side) {
        // With step 1 the right foot is forward, so the left arm grows to 7 and the right shrinks
        // to 3, which puts the hands at rows 25 and 21.
        const int leftLen = 5 + (step > 0 ? 2 : step < 0 ? -2 : 0);
        const int rightLen = 5 + (step < 0 ? 2 : step > 0 ? -2 : 0);
        c.FillRect(6, 18, 2, leftLen, look.ClothMid);
        c.FillRect(16, 18, 2, rightLen, look.ClothDark);
        c.FillRect(6, 18 + leftLen, 2, 2, skin.Mid);
        c.FillRect(16, 18 + rightLen, 2, 2, skin.Dark);
    } else {
        const int swing = step < 0 ? 2 : step > 0 ? -2 : 0;
        c.FillRect(11, 18, 3, 4, look.ClothLight);
        c.Line(12, 21, 12 + swing / 2, 23, look.ClothLight);
        c.Line(13, 21, 13 + swing, 23, look.ClothMid);
        c.FillRect(12 + swing, 24, 2, 2, skin.Mid);
    }
}

void DrawHead(TDemoCanvas& c, const TPersonLook& look, const TSkin& skin, int dir) {
    const double cx = 12.0, cy = 10.5;
    c.FillEllipse(cx, cy, 6.5, 6.2, skin.Mid);
    c.FillEllipse(cx - 1, cy + 1, 4.0, 4.0, skin.Light);
    c.FillEllipse(cx, cy + 1, 5.5, 5.0, skin.Mid);
    const THairStyle style = look.Hair;
    const std::uint8_t hd = look.HairDark, hm = look.HairMid, hl = look.HairLight;
    // Paints hair on the front view: full width down to row bottom, then only the strips up to
    // column 6 and from column 17 on, down to sideBottom, which leaves the face open.
    auto hairCap = [&](int bottom, int sideBottom) {
        for (int y = 3; y <= sideBottom; ++y)
            for (int x = 4; x <= 19; ++x) {
                // Pixel centres are tested against an ellipse a little larger than the skull, so
                // the hair rims it. Column 5 passes at row 10 (u is about -0.94), column 4 never
                // does (-1.09).
                const double u = (x + 0.5 - cx) / 6.9, v = (y + 0.5 - cy) / 6.6;
                if (u * u + v * v > 1.0) continue;
                const bool capRow = y <= bottom;
                const bool sideCol = x <= 6 || x >= 17;
                if (!capRow && !sideCol) continue;
                std::uint8_t col = hm;
                if (y <= 5 || (x <= 7 && y <= 8)) col = hl;
                // Comes second so that shadow wins over highlight at the top right.
                if (x >= 17 || y == bottom) col = hd;
                c.Set(x, y, col);
            }
    };
    if (dir == 0) {
        // Seen from behind the hair covers the whole head.
        if (style == THairStyle::Bald) {
            c.FillEllipse(cx, cy, 6.5, 6.2, skin.Mid);
            c.FillRect(5, 10, 14, 4, hm);
        } else {
            c.FillEllipse(cx, cy, 6.9, 6.6, hm);
            c.FillEllipse(cx - 1.5, cy - 2, 3.5, 2.5, hl);
            c.HLine(7, 16, 10, hd);
        }
    } else if (dir == 2) {
        switch (style) {
        case THairStyle::Bald:
            c.FillRect(5, 8, 2, 5, hm);
            c.FillRect(17, 8, 2, 5, hd);
            c.Set(9, 6, skin.Light);
            break;
        case THairStyle::Hood:
            hairCap(7, 14);
            break;
        default:
            // Styles without a case of their own share this cap; the blocks at the end of the
            // method add tufts, bun, helmet or long strands.
            hairCap(7, 12);
            c.Set(9, 8, hm);
            c.Set(13, 8, hm);
            break;
        }
        c.FillRect(9, 11, 1, 2, Ink);
        c.FillRect(14, 11, 1, 2, Ink);
        c.Set(8, 13, Pink1);
        c.Set(15, 13, Pink1);
        if (look.Beard) {
            c.FillRect(8, 14, 8, 3, hm);
            c.HLine(9, 16, 6, hd);
            c.HLine(10, 14, 4, skin.Dark);
        }
    } else {
        // Facing right: hair at the back (left) and on top; the face on the right.
        for (int y = 3; y <= 16; ++y)
            for (int x = 4; x <= 19; ++x) {
                const double u = (x + 0.5 - cx) / 6.9, v = (y + 0.5 - cy) / 6.6;
                if (u * u + v * v > 1.0) continue;
                // Down to row 6 all is hair, rows 7 and 8 reach column 14, and lower rows stop at
                // column 9, or 11 when long. A bald head keeps only a patch at the back.
                const bool hair = style == THairStyle::Bald ? (x <= 9 && y >= 8 && y <= 13)
                                                            : (y <= 6 || x <= 9 || (y <= 8 && x <= 14) ||
                                                               (style == THairStyle::Long && x <= 11));
                if (!hair) continue;
                std::uint8_t col = y <= 5 ? hl : (x <= 6 ? hd : hm);
                c.Set(x, y, col);
            }
        if (style != THairStyle::Bald && style != THairStyle::Hood) c.Set(11, 11, skin.Dark);
        c.FillRect(16, 11, 1, 2, Ink);
        c.Set(18, 12, skin.Mid);
        c.Set(18, 11, skin.Mid);
        c.Set(17, 14, Pink1);
        if (look.Beard) c.FillRect(13, 14, 5, 3, hm);
    }
    // Long hair falls to row 19, over shoulders that start at row 17, which works because the head
    // is painted after the torso.
    if (style == THairStyle::Long && dir != 1 && dir != 3) {
        c.FillRect(5, 12, 2, 8, dir == 0 ? hm : hd);
        c.FillRect(17, 12, 2, 8, hd);
        if (dir == 0) c.FillRect(7, 15, 10, 5, hm);
    }
    if (style == THairStyle::Long && (dir == 1 || dir == 3)) c.FillRect(6, 12, 5, 8, hm);
    if (style == THairStyle::Spiky) {
        // Tufts rising from the hair mass, leaning back.
        for (int i = 0; i < 4; ++i) {
            const int x = 6 + i * 3;
            c.FillRect(x, 3, 3, 2, hm);
            c.Set(x + 1, 2, hm);
            c.Set(x + 2, 1, i % 2 ? hd : hl);
            c.Set(x + 1, 3, hl);
        }
        c.FillRect(5, 5, 3, 3, hm);
        c.FillRect(16, 5, 3, 3, hd);
    }
    if (style == THairStyle::Bun) {
        c.FillEllipse(12, 3.0, 3.5, 2.6, hm);
        c.FillRect(10, 2, 2, 1, hl);
    }
    if (style == THairStyle::Helmet) {
        c.HLine(5, 8, 14, hd);
        c.Set(12, 2, hl);
        c.Set(12, 1, Red2);
        c.Set(11, 1, Red2);
    }
}

TDemoCanvas DrawPersonCell(const TPersonLook& look, int dir, int pattern) {
    TDemoCanvas c(24, 32);
    const TSkin skin = SkinOf(look);
    const int step = pattern == 0 ? -1 : pattern == 2 ? 1 : 0;
    const int drawDir = dir == 3 ? 1 : dir;
    DrawLegs(c, look, drawDir, step);
    DrawTorso(c, look, skin, drawDir, step);
    DrawHead(c, look, skin, drawDir);
    // Left was painted as right, so it is flipped here, shading included. The outline comes last,
    // when the figure is complete and no part can paint over it.
    if (dir == 3) c.MirrorRect(0, 0, 24, 32);
    c.Outline(0, 0, 24, 32, Ink);
    return c;
}

} // namespace

// People take blocks of 72 by 128, four to a row, with the three steps across and the four
// directions down. The fifth look (i = 4) starts at 0, 128. Looks after the eighth are ignored,
// and with fewer the remaining blocks stay unpainted.
TDemoCanvas DrawPeopleSheet(const std::vector<TPersonLook>& looks) {
    TDemoCanvas sheet(288, 256);
    for (std::size_t i = 0; i < looks.size() && i < 8; ++i) {
        const int ox = static_cast<int>(i % 4) * 72, oy = static_cast<int>(i / 4) * 128;
        for (int dir = 0; dir < 4; ++dir)
            for (int pattern = 0; pattern < 3; ++pattern)
                sheet.Blit(DrawPersonCell(looks[i], dir, pattern), 0, 0, 24, 32, ox + pattern * 24,
                           oy + dir * 32);
    }
    return sheet;
}

// Built on the first call and shared afterwards. A row's position decides its block on the sheet,
// so reordering rows changes which figure a block shows.
const std::vector<TPersonLook>& HeroLooks() {
    static const std::vector<TPersonLook> looks = {
        // Swordsman, mage, warrior, healer.
        {Brown0, Brown1, Brown2, Blue1, Blue2, Blue3, Navy0, Navy1, THairStyle::Spiky, false, false, true},
        {Blond0, Blond1, Blond2, Purple1, Purple2, Purple3, Purple0, Purple1, THairStyle::Long, true},
        {Rust0, Rust1, Rust2, Red1, Red2, Red3, Brown0, Brown1, THairStyle::Short},
        {Navy0, Navy1, Navy2, Grey3, Grey5, White, Grey2, Grey3, THairStyle::Bun, true},
        // The swordsman in the knight's armour the tailor makes.
        {Brown0, Brown1, Brown2, Gold0, Gold1, Gold2, Grey2, Grey3, THairStyle::Spiky, false, false, true},
    };
    return looks;
}

// Eight rows, exactly what one sheet holds. Hood and helmet are coloured through the hair tones,
// which is why the hooded row repeats its three greens. The seventh row alone names its skin
// tones.
const std::vector<TPersonLook>& TownsfolkLooks() {
    static const std::vector<TPersonLook> looks = {
        {Grey3, Grey4, Grey5, Brown1, Brown2, Brown3, Brown0, Brown1, THairStyle::Bald, false, true},
        {Brown0, Brown1, Brown2, Red1, Red2, Red3, Brown0, Brown1, THairStyle::Long, true},
        {Grey1, Grey3, Grey4, Blue0, Blue1, Blue2, Navy0, Navy1, THairStyle::Helmet},
        {Blond0, Blond1, Blond2, Green1, Green2, Green3, Brown0, Brown1, THairStyle::Short},
        {Brown0, Brown2, Brown3, Gold0, Gold1, Gold2, Wood0, Wood1, THairStyle::Short, false, true},
        {Rust0, Rust1, Rust2, Pink0, Pink1, Pink2, Brown0, Brown1, THairStyle::Bun, true},
        {Navy0, Navy1, Navy2, Slate1, Slate2, Slate3, Navy0, Navy1, THairStyle::Short, false, false, false,
         Skin0, Skin1, Skin2},
        {Green0, Green1, Green2, Green0, Green1, Green2, Brown0, Brown1, THairStyle::Hood},
    };
    return looks;
}

} // namespace tavrel
