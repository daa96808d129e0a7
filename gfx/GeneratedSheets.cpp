/*
 * Paints a tile sheet and a character sheet pixel by pixel and composes a small map whose ids
 * point into that tile sheet. Palettes are filled in families of four shades, and shapes are then
 * painted as palette indices, later ones covering earlier ones, so the order of drawing calls
 * matters. Variation comes from a fixed hash of coordinates, so the same call gives the same
 * result on each run. Tile places in the sheet and ids in the map depend on each other: moving a
 * tile changes what the map shows. The finished layers can be copied into a map file object.
 */
#include "gfx/GeneratedSheets.h"

#include "data/map/LcfMap.h"

#include <algorithm>
#include <cstdint>

namespace tavrel {

namespace {

// Mixes the bits by shifts and wrapping unsigned multiplications, so neighbouring coordinates give
// unrelated values. There is no state, and an input of 0 gives 0.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// Clamping is needed because the brightest shade goes above the base colour: 250 at 106 percent is
// 265 and is stored as 255.
void SetColour(TVendelBitmap& b, int index, int r, int g, int bl) {
    b.Palette[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(std::clamp(r, 0, 255)),
                                                  static_cast<std::uint8_t>(std::clamp(g, 0, 255)),
                                                  static_cast<std::uint8_t>(std::clamp(bl, 0, 255)), 0};
}

// A family of four shades starting at base.
void Shades(TVendelBitmap& b, int base, int r, int g, int bl) {
    // The shades are 70, 82, 94 and 106 percent of the given colour, darkest first. A red of 60
    // becomes 42, 49, 56 and 63 by integer division.
    for (int i = 0; i < 4; ++i)
        SetColour(b, base + i, r * (70 + 12 * i) / 100, g * (70 + 12 * i) / 100, bl * (70 + 12 * i) / 100);
}

// Clips at the borders of the bitmap, not of a tile. A shape that leaves its 16 by 16 cell would
// paint into the neighbouring tile, so callers keep their offsets inside the cell.
void Put(TVendelBitmap& b, int x, int y, int index) {
    if (x >= 0 && y >= 0 && x < b.Width && y < b.Height) b.Row(y)[x] = static_cast<std::uint8_t>(index);
}

void Fill(TVendelBitmap& b, int x0, int y0, int w, int h, int index) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            Put(b, x, y, index);
}

// The radius is inclusive: 0 paints one pixel, 1 a plus of five pixels, and 6 spans 13 pixels.
void Disc(TVendelBitmap& b, int cx, int cy, int radius, int index) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) Put(b, cx + x, cy + y, index);
}

// Textured ground of one shade family over a rectangle.
void Ground(TVendelBitmap& b, int x0, int y0, int w, int h, int family, std::uint32_t seed) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // Absolute sheet coordinates enter the hash, so two tiles with the same seed still get
            // different speckles.
            const std::uint32_t n = Hash(static_cast<std::uint32_t>(x * 7919 + y * 104729) ^ seed);
            // The result stays inside the family: usually shade 1, at most 1 + 1 + 1 = 3 when both
            // additions hit, and at least 1 - 1 = 0.
            Put(b, x, y,
                family + 1 + static_cast<int>(n % 7 == 0) + static_cast<int>(n % 23 == 0) -
                    static_cast<int>(n % 11 == 0));
        }
}

// First palette index of each family. They lie four apart because Shades fills four entries; a
// closer value would overwrite a neighbour. Index 0 is outside them all and stays free for
// transparency.
constexpr int Water = 8, Sand = 12, Grass = 16, Dirt = 20, Stone = 24, Wood = 28, Leaf = 32, Bark = 36;
constexpr int Snow = 40, Lava = 44, Roof = 48, Flower = 52, Outline = 56, Skin = 60;

// A 48 by 64 block laid out like an autotile: a preview tile, inner corners, and a 3 by 3 field whose outer
// quarters carry a border.
void AutotileBlock(TVendelBitmap& b, int x0, int y0, int inside, int border, std::uint32_t seed) {
    // The ground covers the whole block first, since the border pixels below are painted over it.
    Ground(b, x0, y0, 48, 64, inside, seed);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // A ring two pixels wide around the 48 by 48 field, which starts 16 pixels below the
            // block's top. Shade 1 is also the commonest one in Ground, so the ring matches the
            // main tone of the border family.
            const bool edge = x < 2 || x >= 46 || y < 2 || y >= 46;
            if (edge) Put(b, x0 + x, y0 + 16 + y, border + 1);
        }
    // Inner corners at (32, 0)-(48, 16): the border only at the very corners.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            Put(b, x0 + 32 + i, y0 + j, border + 1);
            Put(b, x0 + 47 - i, y0 + j, border + 1);
            Put(b, x0 + 32 + i, y0 + 15 - j, border + 1);
            Put(b, x0 + 47 - i, y0 + 15 - j, border + 1);
        }
}

} // namespace

TVendelBitmap GenerateChipSetPicture() {
    TVendelBitmap b;
    b.Width = 480;
    b.Height = 256;
    // Whatever is not painted later keeps index 0, which is how the blank upper tiles and the gaps
    // around trees and rocks become transparent.
    b.Pixels.assign(480 * 256, 0);
    SetColour(b, 0, 0, 0, 0);
    Shades(b, Water, 60, 110, 230);
    Shades(b, Sand, 230, 210, 150);
    Shades(b, Grass, 90, 190, 80);
    Shades(b, Dirt, 170, 120, 70);
    Shades(b, Stone, 160, 160, 170);
    Shades(b, Wood, 170, 110, 60);
    Shades(b, Leaf, 40, 150, 60);
    Shades(b, Bark, 110, 70, 40);
    Shades(b, Snow, 240, 245, 255);
    Shades(b, Lava, 250, 90, 30);
    Shades(b, Roof, 190, 60, 60);
    Shades(b, Flower, 250, 220, 80);
    Shades(b, Outline, 40, 40, 50);
    Shades(b, Skin, 250, 200, 160);

    // Water: three frames side by side (16 pixels apart); rows 8-9 open water, rows 0-7 shore pieces in the
    // layout of the autotile field, and the deep kind below at rows 12-15.
    for (int frame = 0; frame < 3; ++frame)
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 16; ++x) {
                // Bright crests are diagonals that move three pixels left per frame: on row 0 they
                // are at x 0 and 8 in frame 0, 5 and 13 in frame 1, 2 and 10 in frame 2. The
                // second pattern adds scattered glints of shade 2.
                const int wave =
                    ((x + y + frame * 3) % 8 == 0) ? 3 : (((x * 3 + y * 5 + frame * 5) % 13 == 0) ? 2 : 1);
                // From y 96 down the darkest shade is used without waves, which sets the deep kind
                // apart.
                Put(b, frame * 16 + x, y, Water + (y >= 96 ? 0 : wave));
                Put(b, 48 + frame * 16 + x, y < 64 ? y : 0, Water + wave);
            }
    // Repeats one rectangle at the same place in all three frames, so the shore stands still while
    // the water moves. It has to run after the water loop, which would paint over it.
    auto shore = [&](int x0, int y0, int w, int h) {
        for (int frame = 0; frame < 3; ++frame)
            Fill(b, x0 + frame * 16, y0, w, h, Sand + 2);
    };
    shore(0, 0, 16, 2);
    shore(0, 14, 16, 2);
    shore(0, 0, 2, 16);
    shore(14, 0, 2, 16); // island, rows 0-1
    shore(0, 16, 2, 16);
    shore(14, 16, 2, 16); // sides, rows 2-3
    shore(0, 32, 16, 2);
    shore(0, 46, 16, 2);                    // top and bottom, rows 4-5
    for (int frame = 0; frame < 3; ++frame) // inner corners, rows 6-7
        for (int cy : {48, 62})
            for (int cx : {0, 14})
                Fill(b, frame * 16 + cx, cy, 2, 2, Sand + 2);
    for (int frame = 0; frame < 3; ++frame) { // edge pieces at rows 10-13
        Fill(b, frame * 16, 80, 16, 2, Sand + 3);
        Fill(b, frame * 16, 96, 16, 2, Sand + 3);
    }
    // Animated tiles at (48..96, 64): a flickering flame, a flower and a fountain, four frames each.
    for (int a = 0; a < 3; ++a)
        for (int f = 0; f < 4; ++f) {
            const int x0 = 48 + 16 * a, y0 = 64 + 16 * f;
            Ground(b, x0, y0, 16, 16, Grass, 77);
            // The radius runs 2, 3, 4, 3 over the four frames, so the shape swells and shrinks
            // without a jump when the animation starts again.
            Disc(b, x0 + 8, y0 + 8, 2 + (f == 3 ? 1 : f),
                 a == 0 ? Lava + 3 : (a == 1 ? Flower + 3 : Water + 3));
        }

    // These two arrays and the X and Y tables below share the block number as index and must be
    // changed together. Block 2, dirt edged with bark at (0, 192), is the one the sample map uses
    // for its field.
    const int insides[12] = {Grass, Sand, Dirt, Snow, Water, Stone, Lava, Grass, Dirt, Stone, Leaf, Roof};
    const int borders[12] = {Leaf,    Dirt,   Bark,  Stone, Sand, Outline,
                             Outline, Flower, Grass, Snow,  Bark, Outline};
    for (int block = 0; block < 12; ++block) {
        static constexpr int X[12] = {0, 48, 0, 48, 96, 144, 96, 144, 96, 144, 96, 144};
        static constexpr int Y[12] = {128, 128, 192, 192, 0, 0, 64, 64, 128, 128, 192, 192};
        AutotileBlock(b, X[block], Y[block], insides[block], borders[block],
                      static_cast<std::uint32_t>(block));
    }

    // Lower tiles: families of ground with small details.
    const int lowerFamilies[6] = {Grass, Dirt, Sand, Stone, Snow, Wood};
    for (int k = 0; k < 144; ++k) {
        // Six tiles per row and 96 per column group, so the last 48 start a new group at x 288.
        // Tile 100 lands at x 192 + 96 + 64 = 352, y 0.
        const int x0 = 192 + (k / 96) * 96 + (k % 6) * 16, y0 = ((k % 96) / 6) * 16;
        // A row of six shares one family, and the families repeat after 36 tiles. Tiles 0 to 2 are
        // therefore grass and tile 6 plain dirt, as the sample map expects.
        const int family = lowerFamilies[(k / 6) % 6];
        Ground(b, x0, y0, 16, 16, family, static_cast<std::uint32_t>(k));
        if (k % 6 == 1)
            for (int i = 0; i < 3; ++i)
                Disc(b, x0 + 3 + 5 * i, y0 + 4 + (i % 2) * 7, 1, Flower + 3);
        if (k % 6 == 2)
            for (int y = 0; y < 16; y += 4)
                Fill(b, x0, y0 + y, 16, 1, family);
        if (k % 6 == 3) Fill(b, x0 + 7, y0, 2, 16, Stone + 1);
    }

    // Upper tiles: every fourth one blank, the others trees, rocks, fence posts and roof pieces.
    for (int k = 1; k < 144; ++k) {
        if (k % 4 == 0) continue;
        // The offset of 48 continues where the lower tiles stop, at x 288, y 128. Tile 1 lands at
        // (304, 128), and tile 48 opens the last group at (384, 0).
        const int x0 = 288 + ((k + 48) / 96) * 96 + (k % 6) * 16, y0 = (((k + 48) % 96) / 6) * 16;
        // Tiles 1, 2 and 3 become a tree, a rock and a fence, which the sample map places as
        // 10001, 10002 and 10003.
        switch (k % 4) {
        case 1:
            Fill(b, x0 + 6, y0 + 9, 4, 7, Bark + 1);
            Disc(b, x0 + 8, y0 + 6, 6, Leaf + 1);
            Disc(b, x0 + 6, y0 + 4, 2, Leaf + 3);
            break;
        case 2:
            Disc(b, x0 + 8, y0 + 10, 5, Stone + 1);
            Disc(b, x0 + 7, y0 + 8, 2, Stone + 3);
            break;
        default:
            Fill(b, x0, y0 + 6, 16, 2, Wood + 1);
            Fill(b, x0, y0 + 11, 16, 2, Wood + 1);
            Fill(b, x0 + 2, y0 + 3, 3, 13, Wood + 2);
            Fill(b, x0 + 11, y0 + 3, 3, 13, Wood + 2);
            break;
        }
    }
    return b;
}

TVendelBitmap GenerateCharSetPicture() {
    TVendelBitmap b;
    b.Width = 288;
    b.Height = 256;
    b.Pixels.assign(288 * 256, 0);
    const int clothes[8][3] = {{200, 50, 50},  {50, 90, 200},  {60, 160, 70},   {200, 160, 40},
                               {140, 60, 170}, {60, 170, 170}, {120, 120, 120}, {230, 120, 160}};
    // Clothes take indices 64 to 95, just above the families shared with the tile sheet. This
    // bitmap has its own palette, so the shared families it uses are set again below.
    for (int c = 0; c < 8; ++c)
        Shades(b, 64 + 4 * c, clothes[c][0], clothes[c][1], clothes[c][2]);
    Shades(b, Skin, 250, 200, 160);
    Shades(b, Outline, 40, 40, 50);
    Shades(b, Bark, 110, 70, 40);
    for (int c = 0; c < 8; ++c)
        for (int dir = 0; dir < 4; ++dir)
            for (int pattern = 0; pattern < 3; ++pattern) {
                // A cell is 24 by 32 and a walker 72 by 128, four walkers to a row. Walker 5,
                // direction 2, pattern 1 starts at x 72 + 24 = 96, y 128 + 64 = 192.
                const int x0 = (c % 4) * 72 + pattern * 24, y0 = (c / 4) * 128 + dir * 32;
                const int body = 64 + 4 * c;
                // The middle pattern stands still and the outer two mirror each other. With -2 the
                // legs start at x 6 and 15, with 2 at 10 and 11, while the arms shift one pixel in
                // opposite directions.
                const int step = pattern == 1 ? 0 : (pattern == 0 ? -2 : 2);
                Fill(b, x0 + 8 + step, y0 + 24, 3, 7, Outline + 1); // legs
                Fill(b, x0 + 13 - step, y0 + 24, 3, 7, Outline + 1);
                // Painted after the legs to cover their top row; the head in turn covers the top
                // of the body.
                Fill(b, x0 + 6, y0 + 14, 12, 11, body + 2);          // body
                Fill(b, x0 + 4, y0 + 15 + step / 2, 2, 7, Skin + 2); // arms
                Fill(b, x0 + 18, y0 + 15 - step / 2, 2, 7, Skin + 2);
                Disc(b, x0 + 12, y0 + 9, 6, Skin + 2);    // head
                Fill(b, x0 + 6, y0 + 2, 12, 4, Bark + 1); // hair
                // Eyes show the direction: 0 up (none), 1 right, 2 down, 3 left.
                if (dir == 2) {
                    Put(b, x0 + 10, y0 + 9, Outline);
                    Put(b, x0 + 14, y0 + 9, Outline);
                } else if (dir == 1) {
                    Put(b, x0 + 15, y0 + 9, Outline);
                } else if (dir == 3) {
                    Put(b, x0 + 9, y0 + 9, Outline);
                } else {
                    // Seen from behind, hair covers the part of the face where the other
                    // directions have eyes.
                    Fill(b, x0 + 6, y0 + 5, 12, 5, Bark + 1);
                }
            }
    return b;
}

// Shape of a field cell from which of its four neighbours share its terrain: interior, edges and corners.
int FieldShape(bool up, bool right, bool down, bool left) {
    // Each test names all four neighbours, so at most one can match and their order is free.
    // Diagonal neighbours are not considered.
    if (up && right && down && left) return 0;
    if (!up && !left && right && down) return 34;
    if (!up && !right && left && down) return 36;
    if (!down && !left && up && right) return 40;
    if (!down && !right && up && left) return 38;
    if (!up && left && right && down) return 20;
    if (!down && left && right && up) return 28;
    if (!left && up && down && right) return 16;
    if (!right && up && down && left) return 24;
    // Left over are cells with no neighbour, with just one, or with two opposite ones; they share
    // this shape.
    return 46;
}

TSampleMap GenerateSampleMap(int width, int height) {
    TSampleMap map;
    map.Width = width;
    map.Height = height;
    map.Lower.assign(static_cast<std::size_t>(width * height), 5000);
    // Upper tile 0 is left blank on the sheet, so 10000 means nothing stands on the cell.
    map.Upper.assign(static_cast<std::size_t>(width * height), 10000);
    auto at = [&](std::vector<int>& layer, int x, int y) -> int& {
        return layer[static_cast<std::size_t>(y * width + x)];
    };
    // Pond and field are decided from coordinates, not from the layer, so neighbours not yet
    // written or beyond the map's edge can be asked about too.
    auto inPond = [&](int x, int y) { return x >= 2 && x < 8 && y >= 2 && y < 7; };
    auto inField = [&](int x, int y) { return x >= 11 && x < 17 && y >= 8 && y < 13; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t n = Hash(static_cast<std::uint32_t>(x * 31 + y * 17));
            // Later assignments win: meadow, then path, then pond or field. The path on row 9
            // therefore stops where the field begins at x 11.
            at(map.Lower, x, y) = 5000 + static_cast<int>(n % 3);
            if (y == 9 || x == 9) at(map.Lower, x, y) = 5000 + 6; // path
            if (inPond(x, y))
                at(map.Lower, x, y) =
                    FieldShape(inPond(x, y - 1), inPond(x + 1, y), inPond(x, y + 1), inPond(x - 1, y));
            // Fifty ids belong to each autotile block, and this is block 2. The corner cell (11,
            // 8) lacks its upper and left neighbours and gets 4000 + 100 + 34 = 4134.
            if (inField(x, y))
                at(map.Lower, x, y) =
                    4000 + 2 * 50 +
                    FieldShape(inField(x, y - 1), inField(x + 1, y), inField(x, y + 1), inField(x - 1, y));
            if ((x == 0 || y == 0 || x == width - 1) && n % 3 != 0 && !inPond(x, y))
                at(map.Upper, x, y) = 10001; // trees along the edges
            if (inField(x, y) && (y == 8 || y == 12) && x % 2 == 0) at(map.Upper, x, y) = 10003; // fence
            // Comes after the trees, so a rock can replace one; the field test keeps it off the
            // fence.
            if (n % 29 == 0 && !inPond(x, y) && !inField(x, y) && x != 9 && y != 9)
                at(map.Upper, x, y) = 10002; // rocks
        }
    // The three animated tiles, where the map is big enough to hold them.
    for (auto [x, id] : {std::pair{12, 3000}, {14, 3050}, {16, 3100}})
        if (x < width && 3 < height) at(map.Lower, x, 3) = id;
    return map;
}

// Sets just the fields named here and leaves the rest of the map object as it was. Both layers
// must be resized before tiles are written. The largest id, 10003, fits the 16-bit cells.
void LaySampleMap(TLcfMap& file, int width, int height) {
    const TSampleMap sample = GenerateSampleMap(width, height);
    file.Id = 1;
    file.MapWidth = width;
    file.MapHeight = height;
    file.ScrollKind = 0;
    file.LowerLayer.ResizeLayer(width, height);
    file.UpperLayer.ResizeLayer(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            file.LowerLayer.SetTileAt(x, y, static_cast<std::uint16_t>(sample.Lower[i]));
            file.UpperLayer.SetTileAt(x, y, static_cast<std::uint16_t>(sample.Upper[i]));
        }
}

} // namespace tavrel
