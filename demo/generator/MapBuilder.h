// Lays out a map in terms of terrain and turns it into tile ids, choosing the autotile and water shapes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tavrel {

// What one lower-layer cell holds before shapes are chosen.
struct TTerrainCell {
    enum class TKind : std::uint8_t { Lower, Water, Autotile, Animated };
    TKind Kind = TKind::Lower;
    int Value = 0; // lower tile k, water kind, autotile block or animated tile
    bool operator==(const TTerrainCell&) const = default;
};

inline TTerrainCell Lower(int k) {
    return {TTerrainCell::TKind::Lower, k};
}
inline TTerrainCell Water(int kind) {
    return {TTerrainCell::TKind::Water, kind};
}
inline TTerrainCell Auto(int block) {
    return {TTerrainCell::TKind::Autotile, block};
}
inline TTerrainCell Animated(int tile) {
    return {TTerrainCell::TKind::Animated, tile};
}

// Shape 0-46 from which of the eight neighbours continue the terrain (the layout both autotiles and
// water use).
int AutotileShape(bool n, bool s, bool w, bool e, bool nw, bool ne, bool sw, bool se);

// The walls of a room seen from above: the back wall's top, face and base, and what lies outside it.
struct TRoomWalls {
    TTerrainCell Top, Face, Base, Outside;
};

class TMapBuilder {
public:
    TMapBuilder(int width, int height, TTerrainCell fill);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    void Set(int x, int y, TTerrainCell cell);
    void Fill(int x, int y, int w, int h, TTerrainCell cell);
    // A room as wide as the map: the back wall across the first three rows, then `side` columns outside
    // down either side and `bottom` rows outside along the bottom between them.
    void WallRoom(const TRoomWalls& walls, int side = 1, int bottom = 1);
    TTerrainCell At(int x, int y) const;
    // Upper layer: upper tile k (0 is the empty tile).
    void SetUpper(int x, int y, int k);
    int UpperAt(int x, int y) const;
    // Tiles that count as the same terrain when shapes are chosen (docks over water, wall faces under
    // wall tops); off-map neighbours always continue.
    void Join(TTerrainCell terrain, TTerrainCell alsoCounts);

    std::vector<std::uint16_t> LowerIds() const;
    std::vector<std::uint16_t> UpperIds() const;

private:
    bool Continues(const TTerrainCell& self, int x, int y) const;

    int Width_, Height_;
    std::vector<TTerrainCell> Cells_;
    std::vector<int> Upper_;
    std::vector<std::pair<TTerrainCell, TTerrainCell>> Joins_;
};

} // namespace tavrel
