/*
 * Chooses the id of a shaped tile from its eight neighbours and repaints single cells so that the
 * tiles around them still join. An id below 5000 carries a kind and a shape: TileKind and KindBase
 * convert between id and kind, ShapeOfMask and MaskOfShape between shape and an edge mask, where a
 * set bit marks a neighbour that does not join. PlaceTile builds the mask, turns it into a shape
 * and writes the id. PaintCell calls it for the changed cell first, because the eight cells around
 * it must see the new tile.
 */
#include "data/map/TileShapes.h"

namespace tavrel {

namespace {

// A kind no other id shares, for the ids no sheet rule covers.
constexpr int UncoveredKindBase = 1 << 20;

struct TNeighbour {
    int Dx, Dy, Bit;
};
// In edge-mask bit order.
constexpr TNeighbour Neighbours[8] = {
    {-1, -1, EdgeBit::NorthWest}, {1, -1, EdgeBit::NorthEast}, {1, 1, EdgeBit::SouthEast},
    {-1, 1, EdgeBit::SouthWest},  {-1, 0, EdgeBit::West},      {0, -1, EdgeBit::North},
    {1, 0, EdgeBit::East},        {0, 1, EdgeBit::South},
};
// Indexes into Neighbours and the arrays filled from it, so the order must match. Corners come
// first, which lets i >= W pick out the sides.
enum : int { NW, NE, SE, SW, W, N, E, S };

// The mask of each shape, in the numbering of ShapeOfMask. A set side has both its corners set
// too: shape 16, the west side alone, is 25, which is 16 + 1 + 8.
constexpr std::array<std::uint8_t, 47> ShapeMasks = {
    0,  1,   2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
    25, 27,  29, 31, 35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143,
    95, 175, 59, 63, 103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255,
};

// The kind a neighbour's tile counts as.
int NeighbourKind(int tileId) {
    // TileKind would give 3150 the kind 6, the same as 4000, and the two would seem to join.
    if (IsUncoveredShapedId(tileId)) return UncoveredKindBase + tileId;
    return TileKind(tileId);
}

} // namespace

int TileKind(int tileId) {
    if (tileId < 0) return -1;
    if (tileId < 3000) return tileId / 1000;
    if (tileId < 4000) return (tileId - 3000) / 50 + 3;
    if (tileId < 5000) return (tileId - 4000) / 50 + 6;
    return tileId - 4982;
}

// Gives the first id of a kind, the reverse of TileKind: kind 4 gives 3050, kind 6 gives 4000 and
// kind 18 gives 5000.
int KindBase(int kind) {
    if (kind < 3) return kind * 1000;
    if (kind < 6) return kind * 50 + 2850;
    if (kind < 18) return kind * 50 + 3700;
    return kind + 4982;
}

// The sides choose a group of shapes, and the corners that touch no set side choose within it; the
// other corners are ignored. West with south-east is mask 20 and gives 16 + 2 = 18.
int ShapeOfMask(int m) {
    auto d = [m](int bit) { return (m & bit) != 0 ? 1 : 0; };
    const bool w = (m & EdgeBit::West) != 0, n = (m & EdgeBit::North) != 0, e = (m & EdgeBit::East) != 0,
               s = (m & EdgeBit::South) != 0;
    switch ((w ? 1 : 0) | (n ? 2 : 0) | (e ? 4 : 0) | (s ? 8 : 0)) {
    case 0:
        return m & 15;
    case 1:
        return 16 + d(EdgeBit::NorthEast) + 2 * d(EdgeBit::SouthEast);
    case 2:
        return 20 + d(EdgeBit::SouthEast) + 2 * d(EdgeBit::SouthWest);
    case 4:
        return 24 + d(EdgeBit::SouthWest) + 2 * d(EdgeBit::NorthWest);
    case 8:
        return 28 + d(EdgeBit::NorthWest) + 2 * d(EdgeBit::NorthEast);
    case 1 | 4:
        return 32;
    case 2 | 8:
        return 33;
    case 1 | 2:
        return 34 + d(EdgeBit::SouthEast);
    case 2 | 4:
        return 36 + d(EdgeBit::SouthWest);
    case 4 | 8:
        return 38 + d(EdgeBit::NorthWest);
    case 1 | 8:
        return 40 + d(EdgeBit::NorthEast);
    case 1 | 2 | 4:
        return 42;
    case 1 | 2 | 8:
        return 43;
    case 1 | 4 | 8:
        return 44;
    case 2 | 4 | 8:
        return 45;
    default:
        return 46;
    }
}

int MaskOfShape(int shape) {
    return shape >= 0 && shape < static_cast<int>(ShapeMasks.size())
               ? ShapeMasks[static_cast<std::size_t>(shape)]
               : 0;
}

bool IsUncoveredShapedId(int tileId) {
    return (tileId >= 3150 && tileId < 4000) || (tileId >= 4600 && tileId < 5000);
}

void PlaceTile(TLcfMapLayer& layer, int x, int y, int mask, int tile, const TLinkedKinds& linked) {
    if (layer.Width <= 0 || layer.Height <= 0) return;
    // The second modulo brings negative positions into range: -1 in a width of 20 becomes 19.
    if (layer.LoopHorizontally) x = ((x % layer.Width) + layer.Width) % layer.Width;
    if (layer.LoopVertically) y = ((y % layer.Height) + layer.Height) % layer.Height;
    if (x < 0 || x >= layer.Width || y < 0 || y >= layer.Height) return;
    const auto current = [&] { return layer.TileAt(x, y); };
    if (tile < 0 || IsUncoveredShapedId(tile)) {
        if (tile >= 0 && tile != current()) layer.SetTileAt(x, y, static_cast<std::uint16_t>(tile));
        return;
    }
    int t = tile;
    if (t < 5000 && t % 50 == 49) t -= 49;
    const int k = TileKind(t);
    const int c = t < 5000 ? MaskOfShape(t % 50) : 0;

    int kinds[8];
    int e = 0;
    // Inside the layer's edge the neighbours are read straight from the rows.
    const bool interior = x > 0 && y > 0 && x < layer.Width - 1 && y < layer.Height - 1;
    const std::uint16_t* here = layer.Tiles.data() + static_cast<std::ptrdiff_t>(y) * layer.Width + x;
    for (int i = 0; i < 8; ++i) {
        const int dx = Neighbours[i].Dx, dy = Neighbours[i].Dy;
        const int n = NeighbourKind(interior ? here[static_cast<std::ptrdiff_t>(dy) * layer.Width + dx]
                                             : layer.TileAt(x + dx, y + dy));
        kinds[i] = n;
        const int linkedKind = n >= 0 && n < 18 ? linked[static_cast<std::size_t>(n)] : -1;
        // Cells beyond the layer join, so no edge is drawn along its border. Kinds 0 to 5 all join
        // one another, and the linked table adds single pairs, read from the neighbour's kind to
        // this one.
        const bool same = n == -1 || n == k || linkedKind == k || (k < 6 && n < 6);
        if (!same) e |= Neighbours[i].Bit;
    }
    // Bits inside the mask come from the neighbours as they are now, the rest from the shape the
    // tile already had.
    const int m = (e & mask) | (c & ~mask & EdgeBit::All);
    int id = KindBase(k);
    if (id < 5000) id += ShapeOfMask(m);

    // Kinds 0 to 2 have 16 blocks of 50 ids, one for each set of quarters that touch the other
    // group. A quarter counts when its corner and both sides count. For kind 0 with kind 2 to the
    // north and west and kind 0 elsewhere, the shape is 0 and b is 1, so the id is 50.
    if (k < 3) {
        bool counts[8];
        for (int i = 0; i < 8; ++i) {
            const int n = kinds[i];
            if (k == 2)
                // Outside the layer counts as the same kind, here as in the edge mask.
                counts[i] = n >= 0 && n < 2;
            else if (i >= W)
                counts[i] = n == 2;
            else
                counts[i] = (m & Neighbours[i].Bit) == 0;
        }
        int b = 0;
        if (counts[NW] && counts[N] && counts[W]) b += 1;
        if (counts[NE] && counts[N] && counts[E]) b += 2;
        if (counts[SW] && counts[S] && counts[W]) b += 4;
        if (counts[SE] && counts[S] && counts[E]) b += 8;
        id += 50 * b;
    }
    if (id != current()) layer.SetTileAt(x, y, static_cast<std::uint16_t>(id));
}

// Drops shape and block and keeps the kind: 3067 becomes 3050 and 2345 becomes 2000. Ids that
// carry no known shape pass through.
int SettledTile(int tile) {
    if (tile < 0 || tile >= 5000 || IsUncoveredShapedId(tile)) return tile;
    return KindBase(TileKind(tile % 50 == 49 ? tile - 49 : tile));
}

void TLayerPainter::PaintCell(int x, int y) {
    PlaceTile(Layer_, x, y, EdgeBit::All, PaintTile, Linked_);
    // Each neighbour takes only the bits of its edge mask that face the changed cell.
    struct TFacing {
        int Dx, Dy, Mask;
    };
    // The cell to the north takes 140, its south side (128) with both corners beside it (4 and 8).
    // The corners must come along because a shape with that side set no longer tells whether they
    // were edges themselves.
    static constexpr TFacing Around[8] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                          {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
    for (const TFacing& f : Around) {
        const int nx = x + f.Dx, ny = y + f.Dy;
        const int tile = Layer_.TileAt(nx, ny);
        if (tile < 0) continue;
        // This changes a neighbour's shape but not its kind, so the order of the eight does not
        // matter.
        PlaceTile(Layer_, nx, ny, f.Mask, tile, Linked_);
    }
}

} // namespace tavrel
