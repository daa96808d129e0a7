// The present path: board to 32-bit screen pixels (doubled with zoom) against memcpy of the same
// output, and a frame's present of a board with a few changed bands, whole against row by row.
#include "platform/ChangedRows.h"
#include "platform/PresentConvert.h"

#include <algorithm>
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

// A frame of the town standing still: a few bands of 16 rows change (walking townsfolk, animated
// water), at rows spread over the board; "bands" 15 changes every row, 0 none.
void ChangeBands(std::vector<std::uint16_t>& board, int bands, std::int64_t frame) {
    for (int b = 0; b < bands; ++b) {
        const int top = bands >= 15 ? b * 16 : (40 + b * 80) % 240;
        for (int y = top; y < top + 16; ++y)
            board[y * 320 + (frame + y) % 320] += 1;
    }
}

// Arg cold 1: between frames the caches are filled with other work, as on a machine where the
// player sleeps most of the frame, except the board, which the scene has just drawn.
class TFrameCaches {
public:
    explicit TFrameCaches(const benchmark::State& state) : Evict_(state.range(2) != 0 ? 64u << 20 : 0) {}
    void Between(benchmark::State& state, std::vector<std::uint16_t>& board) {
        if (Evict_.empty()) return;
        state.PauseTiming();
        std::memset(Evict_.data(), static_cast<int>(state.iterations() & 255), Evict_.size());
        for (std::uint16_t& p : board)
            benchmark::DoNotOptimize(p);
        state.ResumeTiming();
    }

private:
    std::vector<std::uint8_t> Evict_;
};

// Compare with the board shown, convert it whole, keep a copy: the present before rows were told apart.
void BM_PresentFrameWhole(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const int bands = static_cast<int>(state.range(1));
    std::vector<std::uint16_t> board = Board(), shown = board;
    std::vector<std::uint32_t> screen(320 * factor * 240 * factor);
    TFrameCaches caches(state);
    for (auto _ : state) {
        caches.Between(state, board);
        ChangeBands(board, bands, state.iterations());
        if (!std::equal(board.begin(), board.end(), shown.begin())) {
            tavrel::ConvertBoardToScreen(board.data(), 320, 240, screen.data(), 320 * factor * 4, factor,
                                         tavrel::TPixelLayout::Xrgb8888);
            shown = board;
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

void BM_PresentFrameChangedRows(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const int bands = static_cast<int>(state.range(1));
    std::vector<std::uint16_t> board = Board();
    std::vector<std::uint32_t> screen(320 * factor * 240 * factor);
    const tavrel::TPresentTarget target{.Object = screen.data(),
                                        .Pixels = screen.data(),
                                        .Width = 320 * factor,
                                        .Height = 240 * factor,
                                        .Pitch = 320 * factor * 4,
                                        .Picture = {0, 0, 320 * factor, 240 * factor}};
    tavrel::TChangedRows rows;
    std::vector<tavrel::TPixelRect> sent;
    rows.Take(board.data(), 320, 240, target);
    TFrameCaches caches(state);
    for (auto _ : state) {
        caches.Between(state, board);
        ChangeBands(board, bands, state.iterations());
        const tavrel::TRowPlan plan = rows.Take(board.data(), 320, 240, target);
        tavrel::ConvertRowRuns(board.data(), 320, plan.Runs, screen.data(), 320 * factor * 4, factor,
                               tavrel::TPixelLayout::Xrgb8888);
        tavrel::PlaceRowRuns(plan.Runs, 0, 0, 320 * factor, factor, sent);
        benchmark::DoNotOptimize(screen.data());
        benchmark::DoNotOptimize(sent.data());
        benchmark::ClobberMemory();
    }
}
#define FRAME_BENCHMARKS(name)                                                                               \
    BENCHMARK(name)->ArgNames({"factor", "bands", "cold"})->ArgsProduct({{1, 2}, {0, 3, 15}, {0}});          \
    /* Each eviction takes milliseconds outside the timing: a fixed number of frames. */                     \
    BENCHMARK(name)                                                                                          \
        ->ArgNames({"factor", "bands", "cold"})                                                              \
        ->ArgsProduct({{1, 2}, {0, 3, 15}, {1}})                                                             \
        ->Iterations(400)
FRAME_BENCHMARKS(BM_PresentFrameWhole);
FRAME_BENCHMARKS(BM_PresentFrameChangedRows);

} // namespace

BENCHMARK_MAIN();
