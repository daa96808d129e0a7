// Tile kinds and the autotile and water shape rule: a tile placed on a layer takes the shape that
// matches its eight neighbours (PlaceTile), and PaintCell places one and reshapes those around it.
#pragma once

#include <array>
#include <cstdint>

#include "data/map/LcfMap.h"

namespace tavrel {

// Bits of an edge mask, one per neighbour, set where the neighbour differs (x grows eastwards, y
// southwards).
namespace EdgeBit {
enum : int {
    NorthWest = 1,
    NorthEast = 2,
    SouthEast = 4,
    SouthWest = 8,
    West = 16,
    North = 32,
    East = 64,
    South = 128,
    All = 255
};
}

// -1 for a negative id (TileAt's answer outside a layer); water kinds 0-2, animated tiles 3-5, autotile
// blocks 6-17, then one kind per plain tile (id - 4982).
int TileKind(int tileId);
// The first id of a kind (the inverse of TileKind on the shaped kinds).
int KindBase(int kind);
// The shape (0-46) an edge mask gives, and the mask that gives a shape with the diagonals it ignores set
// (0 for shapes 47 to 49 and beyond).
int ShapeOfMask(int mask);
int MaskOfShape(int shape);

// Ids of the animated-tile and autotile ranges that no tile of a sheet stands for: 3150-3999 and
// 4600-4999. They are placed as they are and count as a kind of their own, so that no shape turns them
// into a tile that draws.
bool IsUncoveredShapedId(int tileId);

// For kinds 0-17, the autotile block that continues the kind on the tile sheet, as a kind (6-17), or -1.
using TLinkedKinds = std::array<int, 18>;
inline constexpr TLinkedKinds NoLinkedKinds = {-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Places tile at (x, y) with the shape its neighbours give on the bits of mask; the other bits keep the
// shape the tile has. A looping axis brings the position into the layer; a cell still outside is left
// alone.
void PlaceTile(TLcfMapLayer& layer, int x, int y, int mask, int tile, const TLinkedKinds& linked);

// The id every cell of a layer holding only this tile takes when each is placed in turn: the first
// shape of its kind, without water corners.
int SettledTile(int tile);

// Places PaintTile at a cell and gives its eight neighbours the shapes that face it.
class TLayerPainter {
public:
    TLayerPainter(TLcfMapLayer& layer, const TLinkedKinds& linked) : Layer_(layer), Linked_(linked) {}
    int PaintTile = 0;
    void PaintCell(int x, int y);
    TLcfMapLayer& Layer() { return Layer_; }

private:
    TLcfMapLayer& Layer_;
    const TLinkedKinds& Linked_;
};

} // namespace tavrel
