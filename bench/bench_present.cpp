// The present path: board to 32-bit screen pixels (doubled with zoom) against memcpy of the same output.
#include "platform/PresentConvert.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint16_t> Board() {
    std::vector<std::uint16_t> board(320 * 240);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
    return board;
}

// Arg 1: the output is pushed out of the caches before each conversion, as a window surface
// that the window system has just read is; the converter streams its stores past the cache, which
// wins there and loses when the output stays cached (arg 0).
void BM_Present(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    std::vector<std::uint16_t> board = Board();
    std::vector<std::uint32_t> screen(320 * factor * 240 * factor);
    std::vector<std::uint8_t> evict(cold ? 64u << 20 : 0);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            std::memset(evict.data(), static_cast<int>(state.iterations() & 255), evict.size());
            state.ResumeTiming();
        }
        tavrel::ConvertBoardToScreen(board.data(), 320, 240, screen.data(), 320 * factor * 4, factor,
                                     tavrel::TPixelLayout::Xrgb8888);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(screen.size() * 4));
}
BENCHMARK(BM_Present)->ArgNames({"factor", "cold"})->ArgsProduct({{1, 2}, {0, 1}});

void BM_MemcpyOfOutput(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> source(320 * factor * 240 * factor, 0x12345678), screen(source.size());
    for (auto _ : state) {
        std::memcpy(screen.data(), source.data(), screen.size() * 4);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(screen.size() * 4));
}
BENCHMARK(BM_MemcpyOfOutput)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
