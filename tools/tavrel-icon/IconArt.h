// The program's icon: a lighthouse on a cliff by the sea at sunset, 32 by 32 pixels of our own drawing.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <array>
#include <cstdint>

namespace tavrel {

inline constexpr int IconPixels = 32;

struct TIconArt {
    TDemoCanvas Canvas;                      // IconPixels square, palette indices
    std::array<std::uint32_t, 17> Palette{}; // 0xRRGGBB, index 0 unused
};

TIconArt DrawIcon();

// The icon enlarged by a whole factor (nearest neighbour), so each of its pixels stays sharp.
TDemoCanvas ScaleIcon(const TDemoCanvas& icon, int factor);

} // namespace tavrel
