// A battle frame on the demo game's pictures: 8 monsters against 4 actors with the status and command
// windows, gauges filling and a battle animation playing on one monster or on all eight, one battle step
// plus its draw per iteration, against a copy of the board in the same run. Most of the time of the
// eight-target frame is the animation's zoomed cells (8 of about 130 by 130 pixels each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/AssetLookup.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "save/LGD_SaveData.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The demo game beside the benchmark's folder in the build tree.
fs::path DemoGame() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "demo-game";
}

double BoardCopySeconds() {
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

void BM_BattleFrame(benchmark::State& state) {
    const fs::path game = DemoGame();
    if (!fs::exists(game / "Tavrel_RT.ldb")) {
        state.SkipWithError("build demo_game first");
        return;
    }
    SetGameFolder(game.string() + "/");
    Database().LoadDatabase();
    SaveData().ResetAll();
    CreateInput();
    Random().Seed(5);
    TLcfgPartyInfo& party = PartyInfo();
    for (int id = 1; id <= 4; ++id)
        party.AddMember(id);
    // Eight monsters of four kinds.
    TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(Database().Troops.Count() + 1);
    troop.TroopMembers.Clear();
    for (int k = 0; k < 8; ++k) {
        TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
        member.MemberMonster = 1 + k % 4;
        member.MemberX = 40 + 25 * k;
        member.MemberY = 60 + 12 * (k % 3);
    }
    SetActiveScene(SceneBattle);
    Display().Board().SetBrightness(100);
    TLcfBattleScene scene;
    scene.Request.Start.TroopId = troop.Id;
    scene.Request.Start.BackdropName = "Meadow";
    scene.PrepareBattle();
    scene.InputState = TLcfBattleScene::InputRunning;
    // The animation plays on one monster (an attack) or on all eight (a spell on the troop).
    std::vector<TLcfgUnitItem*> targets;
    for (int i = 0; i < Monsters().Count() && i < state.range(0); ++i)
        targets.push_back(&Monsters().MonsterAt(i));
    const double copy = BoardCopySeconds();
    for (auto _ : state) {
        if (!scene.AnimationPlaying()) scene.PlayAnimation(1, targets);
        scene.BattleStep();
        scene.Draw();
        benchmark::DoNotOptimize(Display().Board().Pixels());
        // Monsters that acted wait in the queue no one runs here; let them fill again.
        for (TLcfgUnitItem* unit : scene.ActionQueue)
            if (!unit->IsActor()) static_cast<TLcfgMonsterItem*>(unit)->Acting = 0;
        scene.ActionQueue.clear();
    }
    // The frame's time in board copies: the iteration's mean over the copy's.
    state.counters["board_copy_us"] = copy * 1e6;
    scene.Reset();
    SetActiveScene(SceneMap);
}
BENCHMARK(BM_BattleFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel
BENCHMARK_MAIN();
