/*
 * Paints the cave tiles in code and copies them into their cells of the tile sheet. Each drawing
 * function returns a new canvas, and the two floor variants start from the plain earth so that the
 * ground around their details matches it. Single tiles are 16 by 16, while the 32 by 32 objects
 * are cut into four upper tiles by PutObject. PutGeneratedCaveTiles is the one entry point, and
 * the sheet is the only thing it changes.
 */
#include "demo/generator/CaveGeneratorArt.h"

#include "demo/generator/DemoPalette.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/TileArt.h"

namespace tavrel {

namespace {

using namespace Pal;

TDemoCanvas Earth() {
    TDemoCanvas t(16, 16);
    t.Blit(SpeckleTexture(Dirt1, Dirt0, Dirt2, 31, 40, 20), 0, 0, 16, 16, 0, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (Noise(x, y, 43) < 8) t.Set(x, y, Dirt3);
    return t;
}

TDemoCanvas Pebbles() {
    TDemoCanvas t = Earth();
    const double stones[][3] = {{4.5, 5.5, 1.6}, {11.5, 3.5, 1.2}, {9.5, 11.5, 1.8}, {3.5, 12.5, 1.0}};
    // Shadow, body and highlight overlap, so they must be drawn in this order. The first stone, at
    // (4.5, 5.5) with radius 1.6, gets its bright pixel at (3, 4).
    for (auto [x, y, r] : stones) {
        t.FillEllipse(x, y + 0.6, r, r * 0.8, Dirt0);
        t.FillEllipse(x, y, r, r * 0.8, Grey2);
        t.FillEllipse(x - 0.3, y - 0.3, r * 0.5, r * 0.4, Grey3);
        t.Set(static_cast<int>(x - r / 2), static_cast<int>(y - r / 2), Grey4);
    }
    return t;
}

TDemoCanvas Cracks() {
    TDemoCanvas t = Earth();
    t.Line(2, 3, 7, 7, Dirt0);
    t.Line(7, 7, 6, 13, Dirt0);
    t.Line(7, 7, 13, 9, Dirt0);
    t.Line(13, 9, 14, 14, Dirt0);
    // This line has the slope of the first crack moved one pixel right, and comes last so that it
    // wins where the two meet.
    t.Line(3, 3, 8, 7, Brown0);
    return t;
}

// Rough rock with its foot in shadow: the face of the rock above the floor.
TDemoCanvas RockFace() {
    TDemoCanvas t(16, 16);
    t.Blit(RockTexture(Cave1, Cave2, Cave4, 37), 0, 0, 16, 16, 0, 0);
    for (int x = 0; x < 16; x += 5)
        t.VLine(x + (x / 5) % 2, 2, 10, Cave1);
    t.FillRect(0, 13, 16, 3, Cave1);
    t.HLine(0, 12, 16, Cave3);
    t.HLine(0, 15, 16, Cave0);
    return t;
}

TDemoCanvas RockAbove() {
    TDemoCanvas t(16, 16);
    t.Blit(RockTexture(Cave0, Cave1, Cave3, 41), 0, 0, 16, 16, 0, 0);
    t.HLine(0, 0, 16, Cave0);
    for (int x = 2; x < 16; x += 6)
        t.VLine(x, 4, 12, Cave0);
    return t;
}

TDemoCanvas Boulder() {
    TDemoCanvas t(32, 32);
    // Later shapes cover earlier ones: the ellipses shrink towards the upper left, which puts the
    // light there.
    t.FillEllipse(16, 24, 14, 6, Shadow);
    t.FillEllipse(16, 17, 13, 12, Grey1);
    t.FillEllipse(14, 15, 10, 9, Grey2);
    t.FillEllipse(12, 12, 5, 4, Grey3);
    t.Line(18, 9, 22, 19, Grey0);
    t.Line(22, 19, 19, 26, Grey0);
    t.Set(10, 10, Grey4);
    t.Outline(0, 0, 32, 32, Ink);
    return t;
}

void Shard(TDemoCanvas& t, int x, int bottom, int height, int width) {
    for (int y = 0; y < height; ++y) {
        // y counts up from the foot. With height 26 and width 8, half is 4 at y 0 and would be 0
        // at y 20, so the minimum of 1 keeps the tip two pixels wide.
        const int half = std::max(1, width * (height - y) / height / 2 + (y < height - 2 ? 0 : 0));
        for (int i = -half; i < half; ++i)
            t.Set(x + i, bottom - y, i < 0 ? Cyan1 : Cyan0);
    }
    t.VLine(x - 1, bottom - height + 2, height - 3, Cyan2);
    t.Set(x - 1, bottom - height + 1, Cyan3);
}

TDemoCanvas Crystals() {
    TDemoCanvas t(32, 32);
    t.FillEllipse(16, 27, 13, 4, Shadow);
    Shard(t, 9, 28, 14, 6);
    Shard(t, 16, 29, 26, 8);
    Shard(t, 23, 28, 18, 7);
    Shard(t, 12, 30, 8, 5);
    t.Outline(0, 0, 32, 32, Ink);
    return t;
}

TDemoCanvas Spires() {
    TDemoCanvas t(32, 32);
    t.FillEllipse(16, 28, 14, 3.5, Shadow);
    const int spires[][3] = {{8, 29, 16}, {17, 30, 27}, {25, 29, 12}};
    for (auto [x, bottom, height] : spires)
        for (int y = 0; y < height; ++y) {
            // Here y runs down from the tip and half grows from 1 to 4. Unlike in Shard, the row
            // named bottom is not painted: height 16 and bottom 29 fill rows 13 to 28.
            const int half = 1 + (y * 4) / height;
            for (int i = -half; i < half; ++i)
                t.Set(x + i, bottom - height + y, i < 0 ? Cave4 : Cave2);
        }
    t.Outline(0, 0, 32, 32, Ink);
    return t;
}

TDemoCanvas Ladder() {
    TDemoCanvas t(16, 16);
    t.VLine(3, 0, 16, Wood1);
    t.VLine(4, 0, 16, Wood2);
    t.VLine(11, 0, 16, Wood1);
    t.VLine(12, 0, 16, Wood2);
    for (int y = 2; y < 16; y += 4) {
        t.HLine(5, y, 6, Wood2);
        t.HLine(5, y + 1, 6, Wood0);
    }
    t.Outline(0, 0, 16, 16, Ink);
    return t;
}

// A 32 by 32 picture as the upper tiles k, k + 1 (top) and k + 6, k + 7 (bottom).
void PutObject(TChipSetSheet& sheet, int k, const TDemoCanvas& image) {
    // Upper tiles lie six to a row, so k must not be in the last column, or k + 1 would wrap round
    // to the next row.
    for (int part = 0; part < 4; ++part) {
        TDemoCanvas tile(16, 16);
        tile.Blit(image, 16 * (part % 2), 16 * (part / 2), 16, 16, 0, 0);
        sheet.PutUpper(k + (part % 2) + 6 * (part / 2), tile);
    }
}

} // namespace

void PutGeneratedCaveTiles(TChipSetSheet& sheet) {
    using namespace CaveLower;
    sheet.PutLower(RoughFloor, Earth());
    sheet.PutLower(RoughFloorPebbles, Pebbles());
    sheet.PutLower(RoughFloorCracks, Cracks());
    sheet.PutLower(RockWall, RockFace());
    sheet.PutLower(RockWallUpper, RockAbove());
    PutObject(sheet, CaveUpper::GenBoulder, Boulder());
    PutObject(sheet, CaveUpper::GenCrystals, Crystals());
    PutObject(sheet, CaveUpper::GenSpires, Spires());
    sheet.PutUpper(CaveUpper::Ladder, Ladder());
}

} // namespace tavrel
