// Draws autotile blocks and water tiles from one description of a terrain, so every quarter joins its
// neighbours.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrel {

// What the painter learns about one pixel of a small world of tiles.
struct TTerrainPixel {
    int X = 0; // world pixel; textures that repeat every 16 pixels line up across quarters
    int Y = 0;
    int Frame = 0;
    bool Inside = false;
    int EdgeDistance = 0;   // 1 touches the other side of the edge, 2 and 3 are further away, 0 further still
    bool EdgeAbove = false; // the outside is within 3 pixels straight above
    bool EdgeBelow = false;
    bool EdgeLeft = false;
    bool EdgeRight = false;
    int ShadowDistance = 0; // outside pixels: rows below an inside pixel straight above (1 to 3), 0 none
};

using TTerrainPainter = std::function<std::uint8_t(const TTerrainPixel&)>;

struct TTerrainShape {
    int Margin = 2; // how far the terrain's edge stays inside its tiles
    int Round = 2;  // radius of the rounded outer corners
};

// A world of tiles ('#' terrain, anything else ground), drawn pixel by pixel.
TDemoCanvas RenderTerrainWorld(const std::vector<std::string>& rows, const TTerrainShape& shape,
                               const TTerrainPainter& painter, int frame);

// The 48 by 64 autotile block: isolated tile, a ground tile, the inner corners, then the 3 by 3 patch.
TDemoCanvas ComposeAutotileBlock(const TTerrainShape& shape, const TTerrainPainter& painter, int frame = 0);

// The five 16 by 16 water tiles of one kind and frame: isolated, vertical strip, horizontal strip,
// inner corners, and open water.
std::array<TDemoCanvas, 5> ComposeWaterTiles(const TTerrainShape& shape, const TTerrainPainter& painter,
                                             int frame);

} // namespace tavrel
