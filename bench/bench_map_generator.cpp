// Generating the layers of a map in each layout mode: on a 500 x 500 map the time per cell and the
// peak heap the generation holds against the bytes of the map's two layers (goal: within 8 times), and
// on a 100 x 100 map the time of a whole generation of both layers (goal: well inside a 16 ms frame).
// The library prints inverted rates with an "s": read us_per_cell as microseconds per cell and
// ms_per_map as milliseconds for both layers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data/map/MapGenerator.h"

// The counting allocator frees what it allocated itself; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::size_t> HeapNow{0};
std::atomic<std::size_t> HeapPeak{0};

} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    std::size_t now = HeapNow.fetch_add(size) + size;
    std::size_t peak = HeapPeak.load();
    while (now > peak && !HeapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    void* base = static_cast<char*>(p) - 16;
    HeapNow.fetch_sub(*static_cast<std::size_t*>(base));
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace tavrel {
namespace {

// Autotiles for the solid fill and one floor variant, as a cave's tile sheet would have them.
TGeneratorSettings Settings(int mode) {
    TGeneratorSettings s;
    s.Mode = mode;
    s.Tiles = {4250,  5005,  5006,  5000,  5001,  4400,  10001, 10002, 10007,
               10008, 10003, 10004, 10009, 10010, 10000, 10005, 10011, 10012};
    return s;
}

struct TMapLayers {
    TLcfMapLayer Upper, Lower;
    explicit TMapLayers(int side) {
        Upper.FillTile = UpperFillTile;
        Upper.ResizeLayer(side, side);
        Lower.ResizeLayer(side, side);
    }
    std::size_t Bytes() const { return (Upper.Tiles.size() + Lower.Tiles.size()) * sizeof(std::uint16_t); }
};

// A dozen events spread over the map, and the party near its middle.
std::vector<TGeneratorPoint> Events(int side) {
    std::vector<TGeneratorPoint> events;
    for (int i = 0; i < 12; ++i)
        events.push_back({(i * 37 + 5) % side, (i * 53 + 9) % side});
    return events;
}

void GenerateBoth(TMapLayers& layers, const TGeneratorSettings& s, std::span<const TGeneratorPoint> events,
                  int side, TRandom& random) {
    GenerateLayer(layers.Upper, true, s, NoLinkedKinds, {1, events, nullptr, -1, -1}, random);
    GenerateLayer(layers.Lower, false, s, NoLinkedKinds, {1, events, nullptr, side / 2, side / 2}, random);
}

void BM_Generate(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    const TGeneratorSettings s = Settings(mode);
    const auto events = Events(side);
    TMapLayers layers(side);
    TRandom random(1);
    for (auto _ : state) {
        GenerateBoth(layers, s, events, side, random);
        benchmark::DoNotOptimize(layers.Lower.Tiles.data());
    }
    const double cells = static_cast<double>(side) * side;
    state.counters["us_per_cell"] = benchmark::Counter(
        cells * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ms_per_map"] =
        benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The heap the generation holds beyond the layers it fills, at its peak.
    const std::size_t before = HeapNow.load();
    HeapPeak.store(before);
    GenerateBoth(layers, s, events, side, random);
    state.counters["peak_working_over_layers"] =
        static_cast<double>(HeapPeak.load() - before) / static_cast<double>(layers.Bytes());
}

BENCHMARK(BM_Generate)
    ->ArgNames({"mode", "side"})
    ->ArgsProduct({{0, 1, 2, 3}, {100, 500}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
