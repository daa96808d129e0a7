// Writing and reading a save file of a large game state: many switches and variables, every
// picture in use, a long interpreter stack and many actors and common events.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/LD_Database.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/GameServices.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Picture.h"
#include "world/LGD_ScriptData.h"

namespace {

using namespace tavrel;

// Fills the global game state that both benchmarks share. The static flag makes this happen once
// per process, because the library may call a benchmark function several times while it settles on
// an iteration count.
void MakeLargeState() {
    static bool done = false;
    if (done) return;
    done = true;
    const auto folder = std::filesystem::temp_directory_path() / "tavrel-bench-save";
    std::filesystem::create_directories(folder);
    SetGameFolder(folder.string() + "/");
    // A constant time, so that whatever reads this clock gets the same value on each run.
    Services().SaveClock = [] { return 45000.5; };
    Database().Actors.Resize(200);
    Database().CommonEvents.Resize(500);
    SaveData().ResetAll();
    for (int id = 1; id <= 5000; ++id) {
        // Every third switch is on (3, 6, up to 4998), and the variables run from 7 to 35000.
        System().SetSwitch(id, id % 3 == 0);
        System().SetVariable(id, id * 7);
    }
    for (TLcfgPictureItem& picture : Pictures()) {
        picture.PictureName = "picture";
        picture.Magnification = 150.0;
    }
    // Twenty nested frames of 4000 script bytes each, 80000 in all; ScriptLength is set by hand
    // and must match the assigned size.
    for (int depth = 1; depth <= 20; ++depth) {
        TLcfgScriptData& frame = ForegroundScript().Frames.FindOrCreate(depth);
        frame.ScriptBytes.assign(4000, 0x5a);
        frame.ScriptLength = 4000;
        frame.LineIndex = depth;
    }
    for (TLcfgPlayerItem& actor : Actors()) {
        actor.Skills.assign(80, 3);
        actor.SkillCount = 80;
    }
    for (TLcfgCommonEventItem& common : CommonEventStates())
        common.Parallel.Frames.FindOrCreate(1).LineIndex = 2;
}

void BM_WriteSave(benchmark::State& state) {
    MakeLargeState();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = SaveData().WriteSave();
        // Kept for the counter set after the loop, which reports the size of the last save
        // written.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond);

void BM_ReadSave(benchmark::State& state) {
    MakeLargeState();
    // Written once before the loop, so the timing covers reading alone and each iteration reads
    // the same bytes.
    const auto bytes = SaveData().WriteSave();
    for (auto _ : state)
        SaveData().ReadSave(bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
