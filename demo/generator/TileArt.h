// Ground textures and terrain painters shared by the demo's tile sheets.
#pragma once

#include "demo/generator/DemoCanvas.h"
#include "demo/generator/TerrainComposer.h"

#include <array>
#include <cstdint>

namespace tavrel {

// 16 by 16 textures that repeat seamlessly.
TDemoCanvas GrassTexture(int seed = 1);
TDemoCanvas SpeckleTexture(std::uint8_t base, std::uint8_t dark, std::uint8_t light, int seed,
                           int darkPer256 = 24, int lightPer256 = 24);
TDemoCanvas CobbleTexture(std::uint8_t mortar, std::uint8_t stone, std::uint8_t light);
TDemoCanvas WaterTexture(std::uint8_t base, std::uint8_t ripple, std::uint8_t glint, int frame);
TDemoCanvas FurrowTexture();
TDemoCanvas PeakTexture();
TDemoCanvas CrownTexture();
TDemoCanvas FlowerbedTexture();
TDemoCanvas RockTexture(std::uint8_t dark, std::uint8_t mid, std::uint8_t light, int seed);
TDemoCanvas BrickTexture(std::uint8_t mortar, std::uint8_t brick, std::uint8_t light);
TDemoCanvas PlankTexture(bool horizontal);

// A 16 by 16 prop drawn on a clear background and outlined in ink, so it sits on any ground.
TDemoCanvas Small(void (*draw)(TDemoCanvas&));
void DrawBarrel(TDemoCanvas& t);
void DrawCrate(TDemoCanvas& t);
void DrawPot(TDemoCanvas& t);

inline std::uint8_t Sample(const TDemoCanvas& tex, int x, int y) {
    return tex.At(x & 15, y & 15);
}

// A terrain flush with the ground around it (paths, sand, carpets): outline, a shaded inner rim at the top.
TTerrainPainter FlatPainter(TDemoCanvas inside, TDemoCanvas outside, std::uint8_t outline, std::uint8_t rim);
// A terrain that stands up from the ground (forest, hedges, rock): outline, lit top rim, dark bottom rim,
// and a shadow on the ground below it.
TTerrainPainter RaisedPainter(TDemoCanvas inside, TDemoCanvas outside, TDemoCanvas outsideShadow,
                              std::uint8_t outline, std::uint8_t light, std::uint8_t dark);
// Water: foam along the edge, a bank on the land side; inside textures per frame.
TTerrainPainter WaterPainter(std::array<TDemoCanvas, 3> water, TDemoCanvas land, std::uint8_t bank,
                             std::uint8_t bankLight);

// A copy of a tile with every pixel darkened one shade along its ramp (for cast shadows).
TDemoCanvas Darken(const TDemoCanvas& tile);
std::uint8_t DarkerShade(std::uint8_t color);
std::uint8_t LighterShade(std::uint8_t color);

} // namespace tavrel
