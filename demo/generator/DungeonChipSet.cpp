/*
 * Paints the dungeon tile sheet pixel by pixel. The small functions either return a finished tile
 * or draw an object onto a canvas they are given, and DrawDungeonChipSet puts the results into a
 * TChipSetSheet at the positions named in DemoTiles.h. One flagstone floor is made first and
 * handed to the water and autotile painters, so the ground around pools, chasms and carpets
 * matches the plain floor tile. The sheet's canvas is moved out at the end, once everything has
 * been placed.
 */
#include "demo/generator/CaveGeneratorArt.h"
#include "demo/generator/ChipSetArt.h"
#include "demo/generator/ChipSetSheet.h"
#include "demo/generator/DemoPalette.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/TileArt.h"

namespace tavrel {

namespace {

using namespace Pal;

// Cuts the top-left 16 × 16 cell out of a texture, giving a separate canvas that can be drawn on
// without changing the texture.
TDemoCanvas Tile(const TDemoCanvas& texture) {
    TDemoCanvas t(16, 16);
    t.Blit(texture, 0, 0, 16, 16, 0, 0);
    return t;
}

// Two rows of 8 × 8 stones, the lower row shifted by 4 pixels so that the joints do not line up.
// The loops start at 1, which leaves the first row and column of each stone in the background
// colour as the joint.
TDemoCanvas Flagstones() {
    TDemoCanvas t(16, 16, Cave1);
    const int stones[][4] = {{0, 0, 8, 8}, {8, 0, 8, 8}, {4, 8, 8, 8}, {12, 8, 8, 8}};
    for (auto [x, y, w, h] : stones)
        for (int j = 1; j < h; ++j)
            for (int i = 1; i < w; ++i) {
                // The last stone starts at column 12 and runs past the right edge; the mask brings
                // it back on the left, column 17 becoming 1, so the floor repeats without a seam.
                const int px = (x + i) & 15, py = (y + j) & 15;
                std::uint8_t c = Cave3;
                // The light edge is tested before the dark one, so where they meet, at a stone's
                // lower left and upper right corners, light wins.
                if (j == 1 || i == 1)
                    c = Cave4;
                else if (j == h - 1 || i == w - 1)
                    c = Cave2;
                else if (Noise(px, py, 91) < 24)
                    c = Cave2;
                t.Set(px, py, c);
            }
    return t;
}

// A negative side closes the wall on the left, a positive one on the right, and 0 gives a middle
// piece. The bottom three rows form a base, and the inner edge line is 13 pixels long so that it
// stops above it.
TDemoCanvas DrawWallFace(int side) {
    TDemoCanvas t = Tile(BrickTexture(Cave1, Cave3, Cave4));
    t.FillRect(0, 13, 16, 3, Cave1);
    t.HLine(0, 13, 16, Cave2);
    t.HLine(0, 15, 16, Cave0);
    if (side < 0) {
        t.VLine(0, 0, 16, Ink);
        t.VLine(1, 0, 13, Cave2);
    } else if (side > 0) {
        t.VLine(15, 0, 16, Ink);
        t.VLine(14, 0, 13, Cave2);
    }
    return t;
}

// Shared by the animated torch and the still WallFaceTorch tile, so the bracket sits at the same
// spot in both.
void DrawTorchMount(TDemoCanvas& t) {
    t.FillRect(7, 6, 3, 6, Wood1);
    t.FillRect(6, 5, 5, 2, Grey1);
}

TDemoCanvas Torch(int frame) {
    TDemoCanvas t = DrawWallFace(0);
    DrawTorchMount(t);
    const int heights[] = {5, 7, 4, 6};
    const int h = heights[frame % 4];
    for (int y = 0; y < h; ++y) {
        // The flame narrows upwards from its base at row 4, just above the bracket. In frame 2,
        // with h = 4, half goes 3, 2, 2, 1.
        const int half = 1 + (h - y) * 2 / h;
        // Only the left edge shifts, by one pixel on alternate rows, and adding the frame swaps
        // those rows from one frame to the next, which makes the flame flicker.
        const int x0 = 8 - half + ((y + frame) % 2), y0 = 4 - y;
        for (int x = x0; x < 8 + half; ++x)
            t.Set(x, y0, y < 2 ? Fire2 : (y < h - 1 ? Fire3 : Fire4));
    }
    t.Set(8, 3, Fire4);
    return t;
}

TDemoCanvas Lava(int frame) {
    TDemoCanvas t(16, 16, Fire1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Adding the frame slides the pattern one pixel left per frame, wrapping at 16, and
            // halving y makes the blotches two rows high. Noise from 60 to 200 keeps the base
            // colour.
            const int n = Noise((x + frame) & 15, y / 2, 101);
            if (n < 60)
                t.Set(x, y, Fire0);
            else if (n > 200)
                t.Set(x, y, Fire2);
        }
    const int bubbles[][2] = {{4, 5}, {11, 10}, {7, 13}, {13, 3}};
    // One bubble shows per frame, each time at another spot, so bubbles seem to rise and burst
    // across the pool.
    auto [bx, by] = bubbles[frame % 4];
    t.FillEllipse(bx + 0.5, by + 0.5, 2, 1.6, Fire3);
    t.Set(bx, by, Fire4);
    return t;
}

TDemoCanvas Sparkle(int frame) {
    // Animated tiles belong to the map's lower layer, so the crystal brings its own floor with it.
    TDemoCanvas t = Tile(Flagstones());
    t.FillRect(5, 8, 6, 5, Cyan0);
    t.FillRect(6, 4, 4, 9, Cyan1);
    t.Line(6, 4, 8, 2, Cyan2);
    t.Line(9, 4, 8, 2, Cyan1);
    t.VLine(7, 4, 8, Cyan2);
    t.Outline(0, 0, 16, 16, Ink);
    const int glints[][2] = {{7, 5}, {9, 8}, {6, 10}, {8, 3}};
    auto [gx, gy] = glints[frame % 4];
    t.Set(gx, gy, Cyan3);
    // The white glints flank the bright pixel only in frames 0 and 2, so the crystal twinkles.
    if (frame % 2 == 0) {
        t.Set(gx - 1, gy, White);
        t.Set(gx + 1, gy, White);
    }
    return t;
}

// Two cells high: the shaft fills rows 6 to 26 and so crosses the cut at row 16, where the upper
// and lower tile must meet. Row 31 stays free below the base.
TDemoCanvas Pillar() {
    TDemoCanvas t(16, 32);
    t.FillRect(3, 2, 10, 4, Cave4);
    t.HLine(3, 2, 10, Cave5);
    t.FillRect(4, 6, 8, 21, Cave3);
    t.VLine(5, 6, 21, Cave4);
    t.VLine(10, 6, 21, Cave2);
    t.FillRect(3, 27, 10, 4, Cave4);
    t.HLine(3, 30, 10, Cave2);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

TDemoCanvas HangingBanner() {
    TDemoCanvas t(16, 32);
    t.HLine(2, 1, 12, Wood2);
    t.FillRect(3, 2, 10, 24, Red1);
    t.VLine(3, 2, 24, Red2);
    // The hem hangs one pixel lower at columns 3, 6, 9 and 12, giving a fringe.
    for (int x = 3; x < 13; ++x)
        t.Set(x, 26 + (x % 3 == 0 ? 1 : 0), Red1);
    t.FillEllipse(8, 11, 3, 3, Gold1);
    t.FillEllipse(8, 11, 1.5, 1.5, Gold2);
    t.HLine(3, 20, 10, Gold1);
    t.Outline(0, 0, 16, 32, Ink);
    return t;
}

void DrawStalagmite(TDemoCanvas& t) {
    for (int y = 2; y < 15; ++y) {
        // The half width grows from 1 at row 2 to 1 + 12 * 4 / 12 = 5 at row 14, so the foot spans
        // columns 3 to 12, just what the dark line below covers.
        const int half = 1 + (y - 2) * 4 / 12;
        for (int x = 8 - half; x < 8 + half; ++x)
            t.Set(x, y, x < 8 ? Cave4 : Cave2);
    }
    t.HLine(3, 14, 10, Cave1);
}
void DrawRubble(TDemoCanvas& t) {
    t.FillEllipse(5, 10, 3, 2, Cave3);
    t.FillEllipse(10, 11, 3.5, 2.5, Cave2);
    t.FillEllipse(8, 7, 2, 1.5, Cave4);
    t.Set(12, 6, Cave3);
    t.Set(3, 6, Cave4);
}
void DrawBones(TDemoCanvas& t) {
    t.Line(3, 10, 12, 6, Grey5);
    t.Line(4, 5, 11, 11, Grey4);
    // The knobs come after the shafts because they cover the line ends.
    t.FillRect(2, 9, 2, 2, White);
    t.FillRect(12, 5, 2, 2, White);
    t.FillRect(3, 4, 2, 2, Grey5);
    t.FillRect(11, 11, 2, 2, Grey5);
}
void DrawSkull(TDemoCanvas& t) {
    t.FillEllipse(8, 8, 5, 4.5, Grey5);
    t.FillRect(5, 10, 6, 3, Grey5);
    t.FillRect(5, 7, 2, 2, Ink);
    t.FillRect(9, 7, 2, 2, Ink);
    t.Set(8, 10, Grey2);
    t.HLine(6, 12, 4, Grey3);
    t.Set(5, 5, White);
}
void DrawCobweb(TDemoCanvas& t) {
    // Four threads fan out from the top-left corner to (15, 0), (10, 5), (5, 10) and (0, 15).
    for (int i = 0; i < 4; ++i)
        t.Line(0, 0, 15 - i * 5, 15 - (3 - i) * 5 + (i == 0 ? 0 : 0), Grey4);
    // The cross threads run from (0, r) to (r, 0). The added term is 0 at both ends and largest in
    // the middle: for r = 8 and a = 4 it is 16 / 16 = 1, so the thread bows away from the corner.
    for (int r = 4; r < 16; r += 4)
        for (int a = 0; a <= r; ++a)
            t.Set(a, r - a + (a * (r - a)) / (r * 2), Grey3);
}
void DrawCrystal(TDemoCanvas& t) {
    t.FillRect(4, 7, 4, 7, Cyan1);
    t.FillRect(8, 4, 4, 10, Cyan0);
    t.Line(4, 7, 6, 4, Cyan2);
    t.Line(8, 4, 10, 1, Cyan2);
    t.Line(11, 4, 10, 1, Cyan1);
    t.VLine(9, 4, 9, Cyan2);
    t.VLine(5, 8, 5, Cyan2);
    t.Set(9, 3, Cyan3);
}
void DrawChains(TDemoCanvas& t) {
    // Links are 3 pixels high and 3 apart, so they touch end to end; the right chain hangs one
    // pixel lower than the left.
    for (int y = 0; y < 14; y += 3) {
        t.FrameRect(4, y, 2, 3, Grey3);
        t.FrameRect(10, y + 1, 2, 3, Grey3);
    }
    t.FillRect(3, 13, 4, 2, Grey2);
    t.FillRect(9, 14, 4, 1, Grey2);
}
void DrawBars(TDemoCanvas& t) {
    // A bar every 4 pixels divides the 16-pixel tile evenly, so the spacing carries on into a
    // neighbouring tile.
    for (int x = 2; x < 16; x += 4) {
        t.VLine(x, 0, 16, Grey2);
        t.VLine(x + 1, 0, 16, Grey3);
    }
    t.HLine(0, 3, 16, Grey1);
    t.HLine(0, 12, 16, Grey1);
}
void DrawCandles(TDemoCanvas& t) {
    const int xs[] = {4, 8, 12};
    for (int i = 0; i < 3; ++i) {
        // The tops are at rows 6, 8 and 6, and the height of 13 - top stands all three candles on
        // the same tray at row 13.
        const int top = 6 + (i % 2) * 2;
        t.FillRect(xs[i] - 1, top, 2, 13 - top, White);
        t.Set(xs[i] - 1, top - 1, Fire3);
        t.Set(xs[i] - 1, top - 2, Fire4);
    }
    t.HLine(2, 13, 12, Gold1);
}
void DrawUrn(TDemoCanvas& t) {
    t.FillEllipse(8, 10, 4.5, 4.5, Purple1);
    t.FillEllipse(7, 9, 3, 3, Purple2);
    t.FillRect(6, 3, 4, 3, Purple1);
    t.HLine(5, 3, 6, Gold2);
    t.HLine(4, 10, 8, Gold1);
}

} // namespace

// Everything is drawn from constants and frame numbers. The texture canvases floor and wallTop
// serve both the autotile blocks and the plain lower tiles, so a change to either shows in both
// places.
TDemoCanvas DrawDungeonChipSet() {
    TChipSetSheet sheet;
    const TDemoCanvas floor = Flagstones();
    const TDemoCanvas floorShadow = Darken(floor);

    for (int f = 0; f < 3; ++f) {
        std::array<TDemoCanvas, 3> dark = {WaterTexture(Water1, Water2, Water3, 0),
                                           WaterTexture(Water1, Water2, Water3, 1),
                                           WaterTexture(Water1, Water2, Water3, 2)};
        const TTerrainShape pool{3, 2};
        // Both kinds share the same water and differ only in their bank colours, cave rock here
        // and grey stone in the next.
        sheet.PutWaterKind0(f, ComposeWaterTiles(pool, WaterPainter(dark, floor, Cave0, Cave2), f));
        sheet.PutWaterKind1(f, ComposeWaterTiles(pool, WaterPainter(dark, floor, Grey1, Grey3), f));
        sheet.PutWaterExtras(f, Tile(WaterTexture(Water2, Water3, Water4, f)),
                             Tile(WaterTexture(Water1, Water0, Water2, f)),
                             Tile(WaterTexture(Water0, Water1, Water2, f)));
    }
    // Animated tiles have four frames, which the four-entry tables in Torch, Lava and Sparkle
    // match; the water above has three.
    for (int f = 0; f < 4; ++f) {
        sheet.PutAnimated(CaveAnimated::Torch, f, Torch(f));
        sheet.PutAnimated(CaveAnimated::Lava, f, Lava(f));
        sheet.PutAnimated(CaveAnimated::Sparkle, f, Sparkle(f));
    }

    const TTerrainShape flat{2, 2};
    // Only the wall top uses the raised shape; the other blocks lie level with the floor.
    const TTerrainShape raised{1, 2};
    sheet.PutAutotile(
        CaveAuto::Rubble,
        ComposeAutotileBlock(flat, FlatPainter(RockTexture(Cave1, Cave2, Cave4, 5), floor, Cave0, Cave1)));
    sheet.PutAutotile(
        CaveAuto::MossFloor,
        ComposeAutotileBlock(flat, FlatPainter(SpeckleTexture(Moss1, Moss0, Moss2, 7), floor, Moss0, Moss0)));
    sheet.PutAutotile(CaveAuto::Chasm,
                      ComposeAutotileBlock(flat, [floor](const TTerrainPixel& p) -> std::uint8_t {
                          // The tests run from the outside in: floor, a one-pixel rim, then the
                          // depth. The painter captures its own copy of the floor canvas.
                          if (!p.Inside) return Sample(floor, p.X, p.Y);
                          if (p.EdgeDistance == 1) return Cave2;
                          // Below an upper edge, the pixels at distances 2 and 3 show the chasm's
                          // rock face, which makes it look deep; the other sides drop straight
                          // into the dark.
                          if (p.EdgeAbove && p.EdgeDistance <= 3) return Cave1;
                          return (Noise(p.X & 15, p.Y & 15, 3) < 6) ? Night2 : Ink;
                      }));
    TDemoCanvas carpet(16, 16, Red1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 8 == 0) carpet.Set(x, y, Red2);
    sheet.PutAutotile(CaveAuto::Carpet,
                      ComposeAutotileBlock(flat, [floor, carpet](const TTerrainPixel& p) -> std::uint8_t {
                          // From the outside in come the floor, a dark red border, a gold band and
                          // then the striped cloth.
                          if (!p.Inside) return Sample(floor, p.X, p.Y);
                          if (p.EdgeDistance == 1) return Red0;
                          if (p.EdgeDistance == 2) return Gold1;
                          return Sample(carpet, p.X, p.Y);
                      }));
    sheet.PutAutotile(
        CaveAuto::Earth,
        ComposeAutotileBlock(flat, FlatPainter(SpeckleTexture(Dirt2, Dirt1, Dirt3, 9), floor, Dirt0, Dirt1)));
    // Kept in a variable because the plain WallTop tile below is cut from the same texture. Only
    // this block's painter takes the darkened floor.
    TDemoCanvas wallTop = SpeckleTexture(Cave1, Cave0, Cave2, 13, 30, 16);
    sheet.PutAutotile(
        CaveAuto::WallTop,
        ComposeAutotileBlock(raised, RaisedPainter(wallTop, floor, floorShadow, Ink, Cave3, Cave0)));
    sheet.PutAutotile(CaveAuto::CrystalFloor,
                      ComposeAutotileBlock(
                          flat, FlatPainter(SpeckleTexture(Cyan0, Cave2, Cyan1, 15), floor, Cave1, Cyan0)));
    TDemoCanvas bones = SpeckleTexture(Cave2, Cave1, Grey4, 17, 20, 30);
    sheet.PutAutotile(CaveAuto::BonePile,
                      ComposeAutotileBlock(flat, FlatPainter(bones, floor, Cave0, Cave1)));
    sheet.PutAutotile(CaveAuto::Gravel,
                      ComposeAutotileBlock(flat, FlatPainter(SpeckleTexture(Grey2, Grey1, Grey3, 19, 60, 60),
                                                             floor, Grey0, Grey1)));
    sheet.PutAutotile(CaveAuto::Ash,
                      ComposeAutotileBlock(flat, FlatPainter(SpeckleTexture(Grey1, Grey0, Fire1, 23, 50, 6),
                                                             floor, Grey0, Grey0)));
    sheet.PutAutotile(CaveAuto::Puddle,
                      ComposeAutotileBlock(
                          flat, FlatPainter(WaterTexture(Water1, Water2, Water3, 0), floor, Cave0, Water0)));
    TDemoCanvas checks(16, 16, Grey4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (((x / 8) + (y / 8)) % 2 == 1) checks.Set(x, y, Grey1);
    sheet.PutAutotile(CaveAuto::Tiles, ComposeAutotileBlock(flat, FlatPainter(checks, floor, Ink, Grey2)));

    using namespace CaveLower;
    sheet.PutLower(Floor, Tile(floor));
    TDemoCanvas cracked = Tile(floor);
    // Three cracks that meet at (7, 6).
    cracked.Line(3, 2, 7, 6, Cave0);
    cracked.Line(7, 6, 6, 10, Cave0);
    cracked.Line(7, 6, 11, 8, Cave0);
    sheet.PutLower(FloorCracked, cracked);
    TDemoCanvas mossy = Tile(floor);
    // Halving the coordinates gives moss in 2 × 2 clumps, while the two greens still vary pixel by
    // pixel inside a clump.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (Noise(x / 2, y / 2, 77) < 70) mossy.Set(x, y, (x + y) % 3 == 0 ? Moss2 : Moss1);
    sheet.PutLower(FloorMossy, mossy);
    // Left blank, so the map's panorama shows through the pit.
    sheet.PutLower(Pit, TDemoCanvas(16, 16, Clear));
    TDemoCanvas top = Tile(wallTop);
    sheet.PutLower(WallTop, top);
    sheet.PutLower(WallFace, DrawWallFace(0));
    sheet.PutLower(WallFaceL, DrawWallFace(-1));
    sheet.PutLower(WallFaceR, DrawWallFace(1));
    TDemoCanvas mount = DrawWallFace(0);
    DrawTorchMount(mount);
    sheet.PutLower(WallFaceTorch, mount);
    TDemoCanvas down(16, 16, Ink);
    // Each step takes 4 rows, 3 filled and 1 left black. The steps shrink from 14 to 12, 10 and 8
    // pixels, stay centred and grow darker, so the stairs seem to sink.
    for (int i = 0; i < 4; ++i) {
        const int inset = i * 2;
        down.FillRect(1 + inset / 2, i * 4, 14 - inset, 3, i == 0 ? Cave3 : (i == 1 ? Cave2 : Cave1));
        // Subtracting 1 picks the palette entry just before Cave4, so the lower steps' edge colour
        // depends on the order of the palette.
        down.HLine(1 + inset / 2, i * 4, 14 - inset, Cave4 - (i > 1 ? 1 : 0));
    }
    down.VLine(0, 0, 16, Cave2);
    down.VLine(15, 0, 16, Cave2);
    sheet.PutLower(StairsDown, down);
    TDemoCanvas up(16, 16, Cave2);
    // A light edge, a tread, a face and a shadow repeat every 4 rows at full width, so these
    // stairs look near where the ones down recede.
    for (int y = 0; y < 16; y += 4) {
        up.HLine(0, y, 16, Cave5);
        up.HLine(0, y + 1, 16, Cave4);
        up.HLine(0, y + 3, 16, Cave1);
    }
    up.VLine(0, 0, 16, Ink);
    up.VLine(15, 0, 16, Ink);
    sheet.PutLower(StairsUp, up);
    TDemoCanvas grate(16, 16, Ink);
    for (int i = 1; i < 16; i += 3) {
        grate.HLine(0, i, 16, Grey2);
        grate.VLine(i, 0, 16, Grey2);
    }
    // The frame comes last and covers the ends of the bars.
    grate.FrameRect(0, 0, 16, 16, Grey1);
    sheet.PutLower(Grate, grate);
    TDemoCanvas bridge = Tile(PlankTexture(false));
    bridge.VLine(0, 0, 16, Wood0);
    bridge.VLine(15, 0, 16, Wood0);
    sheet.PutLower(Bridge, bridge);
    TDemoCanvas altar = Tile(floor);
    altar.FillRect(1, 3, 14, 11, Grey2);
    altar.FillRect(1, 3, 14, 3, Grey4);
    // The cloth goes over both the lit top and the front, so it must follow them, and the frame
    // comes after all of it.
    altar.FillRect(4, 3, 8, 11, Purple1);
    altar.VLine(4, 3, 11, Purple2);
    altar.HLine(1, 13, 14, Grey0);
    altar.FrameRect(1, 3, 14, 11, Ink);
    sheet.PutLower(Altar, altar);
    TDemoCanvas doorway = DrawWallFace(0);
    // The opening runs through the wall's base down to row 15, and the ellipse rounds its top into
    // an arch.
    doorway.FillRect(3, 4, 10, 12, Ink);
    doorway.FillEllipse(8, 4.5, 5, 3, Ink);
    doorway.HLine(3, 15, 10, Cave0);
    sheet.PutLower(Doorway, doorway);

    using namespace CaveUpper;
    // A 16 × 32 drawing fills two cells of the sheet, k and k + 6: PillarTop is 1 and PillarBottom
    // 7.
    sheet.PutUpperColumn(PillarTop, Pillar());
    sheet.PutUpperColumn(BannerTop, HangingBanner());
    sheet.PutUpper(Stalagmite, Small(DrawStalagmite));
    sheet.PutUpper(CaveUpper::Rubble, Small(DrawRubble));
    sheet.PutUpper(Bones, Small(DrawBones));
    sheet.PutUpper(Skull, Small(DrawSkull));
    sheet.PutUpper(Barrel, Small(DrawBarrel));
    sheet.PutUpper(Crate, Small(DrawCrate));
    TDemoCanvas web(16, 16);
    DrawCobweb(web);
    sheet.PutUpper(Cobweb, web);
    sheet.PutUpper(Crystal, Small(DrawCrystal));
    sheet.PutUpper(Pot, Small(DrawPot));
    sheet.PutUpper(Chains, Small(DrawChains));
    sheet.PutUpper(Bars, Small(DrawBars));
    sheet.PutUpper(Candles, Small(DrawCandles));
    sheet.PutUpper(Urn, Small(DrawUrn));
    // Needs the sheet while it still owns its canvas, so it must stay ahead of the return, which
    // moves the canvas out.
    PutGeneratedCaveTiles(sheet);
    return std::move(sheet.Canvas());
}

} // namespace tavrel
