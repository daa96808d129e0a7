// One full map frame composed on the board (two tile layers of 20 by 15, 50 transparent characters, one
// translucent full-screen layer), against memcpy of the same number of bytes in the same run.
#include "gfx/GeneratedSheets.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <span>
#include <vector>

namespace {

using namespace tavrel;

// Bytes the frame writes: two layers and the overlay of 320 by 240 pixels, and 50 cells of 24 by 32.
constexpr std::size_t FrameBytes = (3 * 320 * 240 + 50 * 24 * 32) * sizeof(std::uint16_t);

struct TFrame {
    TFrame() {
        chips.LoadChipSetBitmap("Generated", GenerateChipSetPicture());
        chips.SetChipSet(TChipSetLook{"Generated", 0, 0});
        walkers = chars.AddCharSetBitmap("Walkers", GenerateCharSetPicture());
        chars.CharTransparent = true;
        overlay.FillRect(overlay.BoundsRect(), 1);
        overlay.SetPaletteEntry(1, 40, 40, 160);
        overlay.UpdateColors();
        overlay.SetOpacity(128);
    }

    void Lower(int counter) {
        chips.SetTransparent(false);
        for (int y = 0; y < 15; ++y)
            chips.DrawLayerTileRow(
                board, 0, counter,
                std::span<const int>(map.Lower).subspan(static_cast<std::size_t>(y * 20), 20), y * 16);
    }
    void Characters(int counter) {
        for (int i = 0; i < 50; ++i)
            chars.DrawCharacter(board, 12 + (i * 37) % 300, 0, (counter / 8 + i) % 4, i % 4, i % 8, walkers,
                                32 + (i * 53) % 208);
    }
    void Upper(int counter) {
        chips.SetTransparent(true);
        for (int y = 0; y < 15; ++y)
            chips.DrawLayerTileRow(
                board, 0, counter,
                std::span<const int>(map.Upper).subspan(static_cast<std::size_t>(y * 20), 20), y * 16);
    }
    void Overlay() { board.DrawSheet(0, 0, overlay.BoundsRect(), overlay); }
    void Draw(int counter) {
        Lower(counter);
        Characters(counter);
        Upper(counter);
        Overlay();
    }

    TLcfChipSetGraphic chips{[](std::string_view, std::string_view) { return std::optional<std::string>(); }};
    TLcfCharSetGraphic chars{[](std::string_view, std::string_view) { return std::optional<std::string>(); }};
    int walkers = 0;
    TSampleMap map = GenerateSampleMap(20, 15);
    TVendelSheet overlay{320, 240};
    TVendelBoard board;
};

void MapFrame(benchmark::State& state) {
    TFrame frame;
    int counter = 0;
    for (auto _ : state) {
        frame.Draw(counter++);
        benchmark::DoNotOptimize(frame.board.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FrameBytes));
}
BENCHMARK(MapFrame);

// The same frame while the screen tone changes every frame: every sheet rebuilds its colour table and its
// converted rows as they are drawn.
void MapFrameToneChanging(benchmark::State& state) {
    TFrame frame;
    int counter = 0;
    for (auto _ : state) {
        const int tone = 60 + counter % 80;
        frame.chips.Sheet().ScreenColor().SetTone(tone, 100, 100, 100);
        frame.chars.SheetAt(frame.walkers).ScreenColor().SetTone(tone, 100, 100, 100);
        frame.Draw(counter++);
        benchmark::DoNotOptimize(frame.board.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FrameBytes));
}
BENCHMARK(MapFrameToneChanging);

// The four parts of the frame alone, to see where its time goes.
void FramePart(benchmark::State& state) {
    TFrame frame;
    int counter = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            frame.Lower(counter++);
            break;
        case 1:
            frame.Characters(counter++);
            break;
        case 2:
            frame.Upper(counter++);
            break;
        default:
            frame.Overlay();
            break;
        }
        benchmark::DoNotOptimize(frame.board.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FramePart)->ArgName("lower_chars_upper_overlay")->DenseRange(0, 3);

void MemcpySameBytes(benchmark::State& state) {
    std::vector<std::uint8_t> from(FrameBytes, 1), to(FrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), FrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FrameBytes));
}
BENCHMARK(MemcpySameBytes);

// The clear every map frame starts with: black (bytes alike, memset) and a colour whose two bytes
// differ (the block fill), against the vector's own fill it replaced.
void BoardClear(benchmark::State& state) {
    TVendelBoard board;
    const auto colour = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        board.Clear(colour);
        benchmark::DoNotOptimize(board.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 320 * 240 * 2));
}
BENCHMARK(BoardClear)->Arg(0)->Arg(0x1234);

void VectorAssignFill(benchmark::State& state) {
    std::vector<std::uint16_t> pixels(320 * 240);
    const auto colour = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        pixels.assign(pixels.size(), colour);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 320 * 240 * 2));
}
BENCHMARK(VectorAssignFill)->Arg(0)->Arg(0x1234);

} // namespace

BENCHMARK_MAIN();
