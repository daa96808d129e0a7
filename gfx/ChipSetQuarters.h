// Where the four 8 by 8 quarters of a water tile or an autotile come from on the tile sheet.
#pragma once

#include <array>

namespace tavrel {

// Column and row in 8-pixel units.
struct TQuarter {
    int Column = 0;
    int Row = 0;
    constexpr bool operator==(const TQuarter&) const = default;
};

// Top-left, top-right, bottom-left, bottom-right.
using TQuarters = std::array<TQuarter, 4>;

// Autotile shape 0-49, relative to the block's origin.
TQuarters AutotileQuarters(int shape);
// Water kind 0-2, edge flags (bits 0-3), shape 0-49 and animation frame 0-2, relative to the sheet's origin.
TQuarters WaterQuarters(int kind, int edges, int shape, int frame);

} // namespace tavrel
