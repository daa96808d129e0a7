// Cost of each way the pictures are drawn, one draw at a time: a transparent, translucent picture of rings
// (64 by 64 or 32 by 32, index 0 around them) zoomed, rotated through every angle, and waved, onto the 320 by
// 240 board; "per_pixel" is the time per board pixel the picture covers. Beside them, the board copy that the
// frame benchmarks measure against.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BoardCopy.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

namespace tavrel {
namespace {

TVendelSheet RingSheet(int size) {
    TVendelSheet sheet(size, size);
    const int half = size / 2, reach = half - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d = (x - half) * (x - half) + (y - half) * (y - half);
            sheet.SetPixel(x, y,
                           static_cast<std::uint8_t>(d < reach * reach ? 1 + d * 15 / (reach * reach) : 0));
        }
    for (int i = 1; i < 16; ++i)
        sheet.SetPaletteEntry(i, 16 * i, 80, 255 - 16 * i);
    sheet.UpdateColors();
    sheet.SetTransparent(true);
    sheet.SetOpacity(204);
    return sheet;
}

enum TOperation { opPlain, opZoom, opRotate, opWave };

void BM_PictureDraw(benchmark::State& state) {
    const auto operation = static_cast<TOperation>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    TVendelSheet sheet = RingSheet(size);
    TVendelBoard board;
    board.Clear(0x4208);
    const double half = size / 2;
    int turn = 0;
    std::int64_t covered = 0;
    for (auto _ : state) {
        ++turn;
        switch (operation) {
        case opPlain:
            board.DrawSheetZoomed(160, 120, 1.0, half, half, sheet.BoundsRect(), sheet);
            covered += std::int64_t{size} * size;
            break;
        case opZoom:
            board.DrawSheetZoomed(160, 120, 1.5, half, half, sheet.BoundsRect(), sheet);
            covered += std::int64_t{size} * size * 9 / 4;
            break;
        case opRotate:
            board.DrawSheetRotated(160, 120, 1.0, turn * 5, half, half, sheet.BoundsRect(), sheet);
            covered += std::int64_t{size} * size;
            break;
        case opWave:
            board.DrawSheetWaved(160, 120, 1.0, turn * 8, 32, 20, half, half, sheet.BoundsRect(), sheet);
            covered += std::int64_t{size} * size;
            break;
        }
        benchmark::DoNotOptimize(board.Pixels());
    }
    state.counters["per_pixel"] = benchmark::Counter(
        static_cast<double>(covered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PictureDraw)
    ->ArgNames({"op", "size"})
    ->ArgsProduct({{opPlain, opZoom, opRotate, opWave}, {64, 32}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(bench::BM_BoardCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
