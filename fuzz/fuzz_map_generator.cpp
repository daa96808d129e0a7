// Fuzz target: the map layer generator on settings, tiles, sizes, looping, events and positions as a map
// file may hold them. Each generation must stay inside its layers, end, and give the same layers again
// from the same seed.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "data/map/MapGenerator.h"

namespace {

// Reads the input front to back; past its end every value is 0.
class TBytes {
public:
    TBytes(const std::uint8_t* data, std::size_t size) : Data_(data), Size_(size) {}
    std::uint8_t U8() { return At_ < Size_ ? Data_[At_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
    std::int32_t I32() {
        return static_cast<std::int32_t>(U16() | (static_cast<std::uint32_t>(U16()) << 16));
    }
    // Mostly small values, sometimes any.
    int Setting() {
        const std::uint8_t kind = U8();
        return kind < 200 ? static_cast<int>(kind % 12) - 2 : I32();
    }

    // Mostly on or near a map of up to 96 tiles, sometimes anywhere.
    int Coordinate() {
        const std::uint8_t kind = U8();
        return kind < 230 ? static_cast<int>(kind % 100) - 4 : I32();
    }

private:
    const std::uint8_t* Data_;
    std::size_t Size_;
    std::size_t At_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    TBytes in(data, size);
    const int width = 1 + in.U8() % 96 + (in.U8() == 255 ? 300 : 0);
    const int height = 1 + in.U8() % 96;
    const std::uint8_t flags = in.U8();
    TGeneratorSettings s;
    s.Mode = in.Setting();
    s.WidePaths = in.Setting();
    s.RoomWidth = in.Setting();
    s.RoomHeight = in.Setting();
    s.ClearBorder = (flags & 1) != 0;
    s.TallWalls = (flags & 2) != 0;
    s.FloorVariant1 = (flags & 4) != 0;
    s.FloorVariant2 = (flags & 8) != 0;
    s.Object2 = (flags & 16) != 0;
    s.Object3 = (flags & 32) != 0;
    for (auto& tile : s.Tiles)
        tile = in.U16();
    TLinkedKinds linked = NoLinkedKinds;
    for (int& kind : linked)
        kind = static_cast<int>(in.U8() % 20) - 2;
    TLcfMapStartPosition starts;
    starts.Vehicle1StartMap = in.U8() % 3;
    starts.Vehicle1StartX = in.Coordinate();
    starts.Vehicle1StartY = in.Coordinate();
    const int playerX = in.Coordinate(), playerY = in.Coordinate();
    std::vector<TGeneratorPoint> events(in.U8() % 40);
    for (auto& event : events)
        event = {in.Coordinate(), in.Coordinate()};
    const std::uint32_t seed = static_cast<std::uint32_t>(in.I32());

    auto generate = [&] {
        TLcfMapLayer upper, lower;
        upper.FillTile = UpperFillTile;
        for (TLcfMapLayer* layer : {&upper, &lower}) {
            layer->ResizeLayer(width, height);
            layer->LoopHorizontally = (flags & 64) != 0;
            layer->LoopVertically = (flags & 128) != 0;
        }
        TRandom random(seed);
        GenerateLayer(upper, true, s, linked, {1, events, &starts, -1, -1}, random);
        GenerateLayer(lower, false, s, linked, {1, events, &starts, playerX, playerY}, random);
        const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (upper.Tiles.size() != cells || lower.Tiles.size() != cells) std::abort();
        return std::make_pair(upper.Tiles, lower.Tiles);
    };
    if (generate() != generate()) std::abort();
    return 0;
}
