/*
 * Holds a map as terrain cells plus a grid of upper tile numbers and turns both into the tile ids
 * a map stores. Set, Fill and WallRoom only record what lies where, a later write replacing an
 * earlier one. LowerIds then compares each water or autotile cell with its eight neighbours to
 * pick a border shape, so edits and Join calls must come before it.
 */
#include "demo/generator/MapBuilder.h"

#include <algorithm>

namespace tavrel {

// Gives a shape from 0 to 46; true means the terrain continues that way. A corner counts only
// where both sides next to it continue: with the west side and the north-east corner missing, the
// shape is 16 + 1 = 17.
int AutotileShape(bool n, bool s, bool w, bool e, bool nw, bool ne, bool sw, bool se) {
    const int missing = (n ? 0 : 1) | (s ? 0 : 2) | (w ? 0 : 4) | (e ? 0 : 8);
    switch (missing) {
    case 0:
        return (nw ? 0 : 1) | (ne ? 0 : 2) | (se ? 0 : 4) | (sw ? 0 : 8);
    case 4:
        return 16 + (ne ? 0 : 1) + (se ? 0 : 2);
    case 1:
        return 20 + (se ? 0 : 1) + (sw ? 0 : 2);
    case 8:
        return 24 + (sw ? 0 : 1) + (nw ? 0 : 2);
    case 2:
        return 28 + (nw ? 0 : 1) + (ne ? 0 : 2);
    // With two opposite sides missing, each corner touches a missing side, so none is looked at.
    case 4 | 8:
        return 32;
    case 1 | 2:
        return 33;
    case 1 | 4:
        return 34 + (se ? 0 : 1);
    case 1 | 8:
        return 36 + (sw ? 0 : 1);
    case 2 | 8:
        return 38 + (nw ? 0 : 1);
    case 2 | 4:
        return 40 + (ne ? 0 : 1);
    case 1 | 4 | 8:
        return 42;
    case 1 | 2 | 4:
        return 43;
    case 2 | 4 | 8:
        return 44;
    case 1 | 2 | 8:
        return 45;
    // Only 15 gets here: all four sides are missing and the cell stands alone.
    default:
        return 46;
    }
}

TMapBuilder::TMapBuilder(int width, int height, TTerrainCell fill)
    : Width_(width), Height_(height), Cells_(static_cast<std::size_t>(width) * height, fill),
      Upper_(static_cast<std::size_t>(width) * height, 0) {}

void TMapBuilder::Set(int x, int y, TTerrainCell cell) {
    // Cells outside the map are skipped, so a Fill may hang over the edge.
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
    Cells_[static_cast<std::size_t>(y * Width_ + x)] = cell;
}

void TMapBuilder::Fill(int x, int y, int w, int h, TTerrainCell cell) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, cell);
}

void TMapBuilder::WallRoom(const TRoomWalls& walls, int side, int bottom) {
    Fill(0, 0, Width_, 1, walls.Top);
    Fill(0, 1, Width_, 1, walls.Face);
    Fill(0, 2, Width_, 1, walls.Base);
    // The side bands come after the three wall rows and cut off their ends, so the wall spans only
    // the room's width.
    Fill(0, 0, side, Height_, walls.Outside);
    Fill(Width_ - side, 0, side, Height_, walls.Outside);
    Fill(side, Height_ - bottom, Width_ - 2 * side, bottom, walls.Outside);
}

// Coordinates off the map give the nearest edge cell.
TTerrainCell TMapBuilder::At(int x, int y) const {
    x = std::clamp(x, 0, Width_ - 1);
    y = std::clamp(y, 0, Height_ - 1);
    return Cells_[static_cast<std::size_t>(y * Width_ + x)];
}

void TMapBuilder::SetUpper(int x, int y, int k) {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
    Upper_[static_cast<std::size_t>(y * Width_ + x)] = k;
}

// Takes the coordinates unchecked, unlike At, so the caller must stay inside the map.
int TMapBuilder::UpperAt(int x, int y) const {
    return Upper_[static_cast<std::size_t>(y * Width_ + x)];
}

// Works one way: terrain runs on into alsoCounts, but the reverse needs a second call.
void TMapBuilder::Join(TTerrainCell terrain, TTerrainCell alsoCounts) {
    Joins_.emplace_back(terrain, alsoCounts);
}

bool TMapBuilder::Continues(const TTerrainCell& self, int x, int y) const {
    // Terrain counts as going on past the map's edge, so no border is drawn there.
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return true;
    const TTerrainCell other = At(x, y);
    // The two kinds of water join even though their values differ.
    if (self.Kind == TTerrainCell::TKind::Water && other.Kind == TTerrainCell::TKind::Water) return true;
    if (other == self) return true;
    return std::any_of(Joins_.begin(), Joins_.end(),
                       [&](const auto& j) { return j.first == self && j.second == other; });
}

std::vector<std::uint16_t> TMapBuilder::LowerIds() const {
    std::vector<std::uint16_t> ids(Cells_.size());
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x) {
            const TTerrainCell c = At(x, y);
            int id = 0;
            // Called only for water and autotiles, the kinds whose id depends on neighbours.
            auto shape = [&] {
                return AutotileShape(Continues(c, x, y - 1), Continues(c, x, y + 1), Continues(c, x - 1, y),
                                     Continues(c, x + 1, y), Continues(c, x - 1, y - 1),
                                     Continues(c, x + 1, y - 1), Continues(c, x - 1, y + 1),
                                     Continues(c, x + 1, y + 1));
            };
            switch (c.Kind) {
            case TTerrainCell::TKind::Lower:
                id = 5000 + c.Value;
                break;
            case TTerrainCell::TKind::Water:
                id = 1000 * c.Value + shape();
                break;
            case TTerrainCell::TKind::Autotile:
                // Each block has 50 ids, enough for the 47 shapes: block 2 with shape 16 gives
                // 4000 + 100 + 16 = 4116.
                id = 4000 + 50 * c.Value + shape();
                break;
            case TTerrainCell::TKind::Animated:
                id = 3000 + 50 * c.Value;
                break;
            }
            ids[static_cast<std::size_t>(y * Width_ + x)] = static_cast<std::uint16_t>(id);
        }
    return ids;
}

std::vector<std::uint16_t> TMapBuilder::UpperIds() const {
    std::vector<std::uint16_t> ids(Upper_.size());
    for (std::size_t i = 0; i < Upper_.size(); ++i)
        ids[i] = static_cast<std::uint16_t>(10000 + Upper_[i]);
    return ids;
}

} // namespace tavrel
