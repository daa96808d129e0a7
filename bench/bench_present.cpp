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

void BM_Present(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    std::vector<std::uint16_t> board = Board();
    std::vector<std::uint32_t> screen(320 * factor * 240 * factor);
    for (auto _ : state) {
        tavrel::ConvertBoardToScreen(board.data(), 320, 240, screen.data(), 320 * factor * 4, factor,
                                     tavrel::TPixelLayout::Xrgb8888);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(screen.size() * 4));
}
BENCHMARK(BM_Present)->Arg(1)->Arg(2);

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
