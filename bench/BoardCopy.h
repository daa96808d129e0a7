// The yardstick of the frame benchmarks: a plain copy of the board's bytes, timed in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/VendelDraw.h"

namespace tavrel::bench {

// Seconds one copy of the board's bytes takes, measured beside the frames.
inline double BoardCopySeconds() {
    const TVendelBoard& board = Display().Board();
    const std::size_t bytes =
        static_cast<std::size_t>(board.Width()) * board.Height() * sizeof(std::uint16_t);
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    constexpr int Copies = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Copies; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Copies;
}

// A frame's time in copies of the board, from the seconds all the state's iterations took.
inline void SetBoardCopies(benchmark::State& state, double seconds, double copySeconds) {
    state.counters["board_copies"] =
        state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) / copySeconds : 0.0;
}

// The yardstick as a benchmark of its own: one copy of a board's worth of 16-bit pixels.
inline void BM_BoardCopy(benchmark::State& state) {
    TVendelBoard& board = Display().Board();
    const std::size_t bytes =
        static_cast<std::size_t>(board.Width()) * board.Height() * sizeof(std::uint16_t);
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

} // namespace tavrel::bench
