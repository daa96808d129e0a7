// Fuzz target: the map file reader, the layer access and script decoding on what it read, and
// the writer.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/map/LcfMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    TLcfMap map;
    try {
        map.ReadFile(std::span<const std::uint8_t>(data, size));
    } catch (const ETavrelError&) {
        return 0;
    }
    map.LowerLayer.TileAt(-1, -1);
    map.UpperLayer.TileAt(map.MapWidth, map.MapHeight);
    for (const auto& event : map.MapEvents)
        for (const auto& page : event.EventPages) {
            for (int i = 0; i < page.Script.LineCount(); ++i)
                page.Script.LineAt(i);
            for (int i = 0; i < page.PageMoveRoute.Commands.Count(); ++i)
                page.PageMoveRoute.Commands.CommandAt(i);
        }
    std::vector<std::uint8_t> once = map.WriteFile();
    TLcfMap again;
    again.ReadFile(once);
    if (again.WriteFile() != once) std::abort();
    return 0;
}
