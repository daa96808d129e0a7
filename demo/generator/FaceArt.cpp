/*
 * Draws portraits of 48 by 48 pixels from TPersonLook records and packs them four to a row on a
 * 192 by 192 sheet. DrawFace paints from back to front: background, shoulders, head, hair,
 * features, frame. That order does the masking, so moving a block changes what hides what.
 */
#include "demo/generator/CharacterArt.h"
#include "demo/generator/DemoPalette.h"

namespace tavrel {

namespace {

using namespace Pal;

void DrawFace(TDemoCanvas& c, int ox, int oy, const TPersonLook& look, std::uint8_t backDark,
              std::uint8_t backLight) {
    // The slanted pattern survives only in a narrow band: rows below 24 are all dark, and the fill
    // that follows covers rows 0 to 19 with the light colour.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            c.Set(ox + x, oy + y, ((x + y) / 2 + y) % 7 < 5 || y > 24 ? backDark : backLight);
    c.FillRect(ox, oy, 48, 20, backLight);
    for (int x = 0; x < 48; x += 2)
        c.Set(ox + x, oy + 20, backLight);
    // SkinMid alone decides for all three shades: when it is zero, the default skin is used even
    // if SkinDark or SkinLight is set.
    const std::uint8_t sd = look.SkinMid ? look.SkinDark : Skin1, sm = look.SkinMid ? look.SkinMid : Skin2,
                       sl = look.SkinMid ? look.SkinLight : Skin3;
    // Shoulders and neck.
    c.FillEllipse(ox + 24, oy + 52, 20, 14, look.ClothMid);
    c.FillEllipse(ox + 20, oy + 50, 12, 9, look.ClothLight);
    c.FillEllipse(ox + 24, oy + 52, 20, 14, look.ClothMid);
    c.FillRect(ox + 4, oy + 44, 40, 4, look.ClothMid);
    c.FillEllipse(ox + 14, oy + 42, 6, 3, look.ClothLight);
    c.FillRect(ox + 20, oy + 33, 8, 8, sd);
    if (look.Cape) {
        c.FillRect(ox + 4, oy + 40, 6, 8, Red2);
        c.FillRect(ox + 38, oy + 40, 6, 8, Red1);
    }
    // Head.
    c.FillEllipse(ox + 24, oy + 22, 13, 14, sm);
    c.FillEllipse(ox + 21, oy + 20, 8, 8, sl);
    c.FillEllipse(ox + 24.5, oy + 23, 12, 12.5, sm);
    c.FillEllipse(ox + 22, oy + 22, 8, 8, sl);
    c.FillEllipse(ox + 24, oy + 22, 10, 11, sm);
    c.FillEllipse(ox + 21, oy + 21, 5, 5, sl);
    // Hair.
    const std::uint8_t hd = look.HairDark, hm = look.HairMid, hl = look.HairLight;
    switch (look.Hair) {
    case THairStyle::Bald:
        c.FillRect(ox + 10, oy + 18, 4, 10, hm);
        c.FillRect(ox + 34, oy + 18, 4, 10, hd);
        c.FillEllipse(ox + 19, oy + 11, 3, 2, Skin4);
        break;
    case THairStyle::Hood:
        c.FillEllipse(ox + 24, oy + 18, 16, 16, hm);
        // The hood was filled in whole, so the face is painted again as an opening in it. The hair
        // colours serve as its cloth.
        c.FillEllipse(ox + 24, oy + 25, 10, 11, sm);
        c.FillEllipse(ox + 22, oy + 25, 6, 6, sl);
        c.FillRect(ox + 8, oy + 28, 5, 20, hm);
        c.FillRect(ox + 35, oy + 28, 5, 20, hd);
        break;
    // Long, Spiky, Bun and Helmet land here too, and the blocks after the switch add to this base.
    default:
        c.FillEllipse(ox + 24, oy + 14, 14.5, 9, hm);
        c.FillEllipse(ox + 20, oy + 11, 8, 4, hl);
        c.FillRect(ox + 9, oy + 14, 5, 14, hm);
        c.FillRect(ox + 34, oy + 14, 5, 14, hd);
        for (int i = 0; i < 5; ++i)
            c.FillEllipse(ox + 15 + i * 4.5, oy + 19, 2.5, 3, i % 2 ? hd : hm);
        break;
    }
    if (look.Hair == THairStyle::Long) {
        c.FillRect(ox + 7, oy + 16, 7, 28, hm);
        c.FillRect(ox + 34, oy + 16, 7, 28, hd);
        c.VLine(ox + 9, oy + 18, 24, hl);
    }
    if (look.Hair == THairStyle::Spiky)
        for (int i = 0; i < 5; ++i) {
            const int x = ox + 12 + i * 6;
            c.Line(x, oy + 9, x + 2, oy + 2, hm);
            c.Line(x + 1, oy + 9, x + 3, oy + 2, hl);
            c.Line(x + 2, oy + 9, x + 4, oy + 3, hd);
        }
    if (look.Hair == THairStyle::Bun) {
        c.FillEllipse(ox + 24, oy + 5, 5, 4, hm);
        c.FillEllipse(ox + 23, oy + 4, 2, 1.5, hl);
    }
    if (look.Hair == THairStyle::Helmet) {
        c.FillEllipse(ox + 24, oy + 13, 15, 9, Grey3);
        // Ends at row 18, so the side hair still shows below the helmet.
        c.FillRect(ox + 9, oy + 14, 30, 5, Grey3);
        c.HLine(ox + 9, oy + 18, 30, Grey1);
        c.FillEllipse(ox + 19, oy + 9, 5, 2.5, Grey5);
        c.FillRect(ox + 23, oy + 1, 3, 5, Red2);
    }
    // Eyes, brows, nose and mouth.
    for (int side = 0; side < 2; ++side) {
        const int ex = ox + (side == 0 ? 16 : 28);
        c.FillRect(ex, oy + 24, 5, 5, White);
        // The iris takes the dark cloth colour, with Blue1 in place of Grey2. Adding side moves
        // the right iris one pixel outwards.
        c.FillRect(ex + 1 + side, oy + 24, 3, 5, look.ClothDark == Grey2 ? Blue1 : look.ClothDark);
        c.FillRect(ex + 2 + side, oy + 25, 1, 3, Ink);
        c.Set(ex + 1 + side, oy + 24, White);
        c.HLine(ex, oy + 23, 5, Ink);
        // Both brows reach one pixel past the outer side of the eye: x 15 to 20 and 28 to 33.
        c.HLine(ex - (side == 0 ? 1 : 0), oy + 21, 6, hd);
    }
    c.Set(ox + 25, oy + 30, sd);
    c.Set(ox + 24, oy + 31, sd);
    c.HLine(ox + 22, oy + 34, 5, Skin0);
    c.Set(ox + 21, oy + 33, Skin0);
    c.FillRect(ox + 14, oy + 31, 3, 1, Pink1);
    c.FillRect(ox + 31, oy + 31, 3, 1, Pink1);
    if (look.Beard) {
        c.FillEllipse(ox + 24, oy + 36, 10, 6, hm);
        // The beard has just covered the mouth, so it is drawn again.
        c.HLine(ox + 21, oy + 34, 7, Skin0);
        c.FillEllipse(ox + 22, oy + 38, 4, 2, hl);
    }
    c.FrameRect(ox, oy, 48, 48, Ink);
}

} // namespace

// Look i goes to column i % 4 and row i / 4, so look 6 lands at (96, 48). Looks after the
// sixteenth are ignored, and missing ones leave their cells undrawn.
TDemoCanvas DrawFaceSheet(const std::vector<TPersonLook>& looks) {
    TDemoCanvas sheet(192, 192);
    const std::uint8_t backs[][2] = {{Sky1, Sky2},   {Purple1, Purple2}, {Red1, Rust2},  {Green1, Green2},
                                     {Dirt1, Dirt2}, {Slate1, Slate2},   {Cave2, Cave3}, {Gold0, Gold1}};
    for (std::size_t i = 0; i < looks.size() && i < 16; ++i) {
        // Eight colour pairs serve sixteen cells, so look 9 shares its background with look 1.
        const auto& back = backs[i % 8];
        // Each face gets its own canvas because the shoulder ellipse reaches down to row 66, which
        // on the sheet would run into the cell below.
        TDemoCanvas face(48, 48);
        DrawFace(face, 0, 0, looks[i], back[0], back[1]);
        sheet.Blit(face, 0, 0, 48, 48, static_cast<int>(i % 4) * 48, static_cast<int>(i / 4) * 48);
    }
    return sheet;
}

} // namespace tavrel
