// A tile sheet and a character sheet drawn by our own code, for the demo, screenshots and benchmarks.
#pragma once

#include "gfx/VendelBitmap.h"

#include <vector>

namespace tavrel {

// 480 by 256: rippling water with shores, twelve autotile terrains with borders, 144 ground tiles, and upper
// tiles (trees, rocks, fences) on a transparent index 0.
TVendelBitmap GenerateChipSetPicture();
// 288 by 256: eight walkers in four directions and three walk patterns, on a transparent index 0.
TVendelBitmap GenerateCharSetPicture();

// Two tile layers (ids as map layers store them) for a map of the given size on the generated tile sheet:
// meadow with paths, a pond, a fenced field and trees.
struct TSampleMap {
    int Width = 0;
    int Height = 0;
    std::vector<int> Lower;
    std::vector<int> Upper;
};
TSampleMap GenerateSampleMap(int width, int height);

class TLcfMap;
// The sample map laid into a map file: id 1, that size, both layers, no looping.
void LaySampleMap(TLcfMap& file, int width, int height);

} // namespace tavrel
