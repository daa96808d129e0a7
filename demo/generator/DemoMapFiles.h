// Turns the demo's map plans into the map tree file and one map file per map.
#pragma once

#include "demo/generator/DemoMapPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

struct TDemoDataFile {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
};

std::vector<TDemoDataFile> WriteDemoMapFiles(const TDemoWorld& world);

} // namespace tavrel
