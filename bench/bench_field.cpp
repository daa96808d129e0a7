// Cost of one map-scene frame (Update then Draw) with wandering events around the player, beside a plain
// copy of the board's bytes in the same run. The frame must cost a small multiple of the copy and grow with
// the number of events, never with the map's area. Frames are measured standing and scrolling one pixel a
// frame (a walk), with the tiles kept from frame to frame and, for comparison, drawn afresh each frame;
// "board_copies" is a frame's time in copies of the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/BoardCopy.h"
#include "data/LD_ChipSet.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/LcfChipSetGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

using bench::BM_BoardCopy;
using bench::BoardCopySeconds;
using bench::SetBoardCopies;

constexpr int MoveRandom = 1;

// The map of the given size with events packed around the player in the middle, all of them on screen, so
// that they meet and block each other.
void SetUpField(int size, int eventCount, TLcfChipSetItem& chipSet) {
    Random().Seed(3);
    System().Reset();
    TLcfgMap& map = GameMap();
    map.Reset();
    map.Events.Clear();
    TLcfMap& file = map.MapFile();
    file.MapEvents.Clear();
    LaySampleMap(file, size, size);
    // Open ground: every event and the player may walk everywhere, the star tiles stay above them.
    chipSet.LowerPassage.fill(0x0F);
    chipSet.UpperPassage.fill(0x1F);
    map.TileSet = &chipSet;
    map.Tiles().LoadChipSetBitmap("BenchTiles", GenerateChipSetPicture());
    map.Tiles().SetChipSet(TChipSetLook{"BenchTiles", 0, 0});
    map.Sprites().AddCharSetBitmap("BenchWalkers", GenerateCharSetPicture());

    const int middle = size / 2;
    for (int i = 0; i < eventCount; ++i) {
        TLcfEventItem& source = file.MapEvents.FindOrCreate(i + 1);
        source.EventX = middle - 9 + (i % 19);
        source.EventY = middle - 6 + (i / 19) % 13;
        TLcfEventPageItem& page = source.EventPages.FindOrCreate(1);
        page.PageGraphic = "BenchWalkers";
        page.PageGraphicIndex = i % 8;
        page.PageMoveType = MoveRandom;
        page.PageMoveFrequency = 6;
        page.PageMoveSpeed = 4;
        page.PageLayer = 1;
        map.Events.FindOrCreate(i + 1).SetupFromSource(1, source);
    }
    TLcfgParty& player = PlayerCharacter();
    player.Reset();
    player.MapId = 1;
    player.X = middle;
    player.Y = middle;
    player.GraphicName = "BenchWalkers";
    map.SetDisplayX(256 * middle - 2304);
    map.SetDisplayY(256 * middle - 1792);
    Display().Board().SetBrightness(100);
}

void BM_FieldFrame(benchmark::State& state) {
    const int eventCount = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const bool scrolls = state.range(2) != 0;
    WireFieldWorld();
    CreateInput();
    TLcfChipSetItem chipSet;
    SetUpField(size, eventCount, chipSet);
    TLcfFieldScene scene;
    scene.Create();
    scene.Entered = 1;
    scene.CachesTiles = state.range(3) != 0;
    TLcfgMap& map = GameMap();
    int direction = 1;
    const double copySeconds = BoardCopySeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++System().GlobalFrameCount;
        // A walk to and fro across the middle of the map, eight tiles each way.
        if (scrolls) {
            if ((System().GlobalFrameCount & 127) == 0) direction = -direction;
            direction > 0 ? map.ScrollRight(16) : map.ScrollLeft(16);
        }
        scene.Update();
        scene.Draw();
        benchmark::DoNotOptimize(Display().Board().Pixels());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetBoardCopies(state, seconds, copySeconds);
    state.SetItemsProcessed(state.iterations());
    GameMap().TileSet = nullptr;
    GameMap().Events.Clear();
    DestroyInput();
}
// Events, map size, scrolling, tiles kept.
BENCHMARK(BM_FieldFrame)
    ->ArgNames({"events", "size", "scroll", "kept"})
    ->Args({0, 500, 0, 1})
    ->Args({50, 500, 0, 1})
    ->Args({200, 500, 0, 1})
    ->Args({800, 500, 0, 1})
    ->Args({200, 50, 0, 1})
    ->Args({200, 2000, 0, 1})
    ->Args({0, 500, 1, 1})
    ->Args({200, 500, 1, 1})
    ->Args({0, 500, 0, 0})
    ->Args({200, 500, 0, 0})
    ->Args({0, 500, 1, 0})
    // Other work on the machine only ever slows a run down: with repetitions, the least is the figure.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
