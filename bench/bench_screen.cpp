// Cost of one map-scene frame (Update then Draw) under the screen's effects: each weather at its highest
// strength, with and without 50 pictures shown at once (rotating, waving, translucent and zoomed), beside a
// plain copy of the board's bytes in the same run; "board_copies" is a frame's time in copies of the board
// (goal: within 40).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/BoardCopy.h"
#include "data/LD_ChipSet.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

using bench::BM_BoardCopy;
using bench::BoardCopySeconds;
using bench::SetBoardCopies;

constexpr int MapSize = 100;

void SetUpField(TLcfChipSetItem& chipSet) {
    SeedRandom(3);
    test::LaySampleField(chipSet, MapSize, MapSize, "BenchTiles");
    TLcfgMap& map = GameMap();
    TLcfgParty& player = PlayerCharacter();
    player.X = player.Y = MapSize / 2;
    map.SetDisplayX(256 * MapSize / 2 - 2304);
    map.SetDisplayY(256 * MapSize / 2 - 1792);
    Display().Board().SetBrightness(100);
}

// A size by size picture of rings with index 0 around them.
TVendelBitmap PictureBitmap(int size) {
    TVendelBitmap bitmap;
    bitmap.Width = bitmap.Height = size;
    bitmap.Pixels.resize(static_cast<std::size_t>(size) * size);
    const int half = size / 2, reach = half - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d = (x - half) * (x - half) + (y - half) * (y - half);
            bitmap.Pixels[static_cast<std::size_t>(y * size + x)] =
                static_cast<std::uint8_t>(d < reach * reach ? 1 + d * 9 / (reach * reach) : 0);
        }
    for (int i = 1; i < 16; ++i)
        bitmap.Palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(16 * i), 80,
                                                       static_cast<std::uint8_t>(255 - 16 * i), 0};
    return bitmap;
}

// Fifty pictures over the screen: a third rotating, a third waving, a third translucent and zoomed, each
// with its transparent colour; split: the halves differ in transparency, so both are drawn.
void ShowPictures(bool split, int size) {
    const TVendelBitmap bitmap = PictureBitmap(size);
    for (int n = 1; n <= PictureCount; ++n) {
        TLcfgPictureItem& picture = Pictures().Item(n);
        const int effect = n % 3 == 0 ? 0 : n % 3;
        const int top = effect == 0 ? 50 : 20;
        picture.ShowPicture("", 20 + (n * 37) % 300, 20 + (n * 53) % 200, false, effect == 0 ? 150 : 100, top,
                            split ? 30 : top, true, 100, 80 + n, 100, 100, effect, effect == 1 ? 4 : 5);
        picture.PictureName = "bench";
        for (TVendelSheet* sheet : {&picture.TopSheet, &picture.BottomSheet, &picture.WholeSheet}) {
            sheet->LoadFromBitmap(bitmap);
            sheet->SetTransparent(true);
        }
        for (int y = 0; y < size / 2; ++y)
            std::memset(picture.BottomSheet.Row(y), 0, static_cast<std::size_t>(size));
        for (int y = size / 2; y < size; ++y)
            std::memset(picture.TopSheet.Row(y), 0, static_cast<std::size_t>(size));
    }
}

void BM_ScreenFrame(benchmark::State& state) {
    const int weather = static_cast<int>(state.range(0));
    const bool pictures = state.range(1) != 0;
    WireFieldWorld();
    CreateInput();
    TLcfChipSetItem chipSet;
    SetUpField(chipSet);
    Screen().Reset();
    Screen().SetWeather(weather, 2);
    Pictures().Clear();
    Pictures().CreateAll();
    if (pictures) ShowPictures(state.range(1) == 1, static_cast<int>(state.range(2)));
    TLcfFieldScene scene;
    scene.Create();
    scene.Entered = 1;
    const double copySeconds = BoardCopySeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++System().GlobalFrameCount;
        scene.Update();
        scene.Draw();
        benchmark::DoNotOptimize(Display().Board().Pixels());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetBoardCopies(state, seconds, copySeconds);
    Pictures().Clear();
    Pictures().CreateAll();
    Screen().Reset();
    GameMap().TileSet = nullptr;
    DestroyInput();
}
// Weather (0 none, 1 rain, 2 snow, 3 fog, 4 sandstorm) at strength 2; 50 pictures (1: each half with its
// own transparency, 2: one transparency for the whole picture) of 64 by 64 or 32 by 32 pixels.
BENCHMARK(BM_ScreenFrame)
    ->ArgNames({"weather", "pictures", "size"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({3, 0, 0})
    ->Args({4, 0, 0})
    ->Args({0, 1, 64})
    ->Args({1, 1, 64})
    ->Args({4, 1, 64})
    ->Args({0, 2, 64})
    ->Args({4, 2, 64})
    ->Args({4, 1, 32})
    ->Args({4, 2, 32})
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
