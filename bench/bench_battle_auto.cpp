// A whole battle of 4 actors, every one choosing by itself, against 8 monsters, run through the battle scene
// as the frame loop runs it (input, step, drawing, the frame's wait on the virtual clock, the waits inside
// the scene's steps too) from its start to its end, headless at full speed. One iteration is one battle;
// the figure is the frames it ran per second of the process's processor time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/AssetLookup.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "save/LGD_SaveData.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

fs::path DemoGame() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "demo-game";
}

// A battle that has not ended after this many frames is a fault of the set-up, not a figure.
constexpr int FrameBound = 20000;

void BM_AutoBattle(benchmark::State& state) {
    const fs::path game = DemoGame();
    if (!fs::exists(game / "Tavrel_RT.ldb")) {
        state.SkipWithError("build demo_game first");
        return;
    }
    THeadlessTimerScope timers;
    auto display = std::make_unique<TVendelDraw>();
    display->SetFrameRate(60);
    display->SetFast(true);
    display->Initialize(nullptr);
    SetDisplay(std::move(display));
    SetGameFolder(game.string() + "/");
    Database().LoadDatabase();
    // Layout 0: each actor follows its own automatic flag, which every one of them gets.
    Database().BattleSettings.BattleLayout = 0;
    TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(Database().Troops.Count() + 1);
    troop.TroopMembers.Clear();
    troop.TroopEventPages.Clear();
    for (int k = 0; k < 8; ++k) {
        TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
        member.MemberMonster = 1 + k % 4;
        member.MemberX = 40 + 25 * k;
        member.MemberY = 60 + 12 * (k % 3);
    }
    CreateInput();
    int frames = 0;
    // The decision button every other frame reads the victory's report.
    Display().OnFrame = [&frames](std::int64_t) { KeyState().SetKey(Vk::Return, ++frames % 2 == 0); };
    TLcfBattleScene scene;
    std::int64_t battles = 0, allFrames = 0, victories = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SaveData().ResetAll();
        Random().Seed(static_cast<std::uint32_t>(5 + battles));
        TLcfgPartyInfo& party = PartyInfo();
        for (int id = 1; id <= 4; ++id) {
            party.AddMember(id);
            TLcfgPlayerItem& actor = Actors().ActorById(id);
            actor.LevelUp(9, false);
            actor.RecoverAll();
            actor.AutoBattle = 1;
        }
        MessagePool().Clear();
        SetActiveScene(SceneBattle);
        scene.Reset();
        scene.Request = TBattleRequest{};
        scene.Request.BattleTest = true; // the end goes to scene 7, with no map to go back to
        scene.Request.Start.TroopId = troop.Id;
        scene.Request.Start.BackdropName = "Meadow";
        scene.Request.Start.FromEvent = true;
        scene.Request.StoreResult = [&victories](int result) { victories += result == ResultVictory; };
        frames = 0;
        state.ResumeTiming();
        while (ActiveScene() == SceneBattle && frames < FrameBound) {
            Input().Update();
            scene.Update();
            if (ActiveScene() != SceneBattle) break;
            scene.Draw();
            Display().WaitFrame();
        }
        if (frames >= FrameBound) {
            state.SkipWithError("the battle did not end");
            break;
        }
        ++battles;
        allFrames += frames;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(allFrames), benchmark::Counter::kIsRate);
    state.counters["victories"] = static_cast<double>(victories);
    state.counters["frames_per_battle"] =
        battles > 0 ? static_cast<double>(allFrames) / static_cast<double>(battles) : 0.0;
    Display().OnFrame = nullptr;
    KeyState().ReleaseAll();
    scene.Reset();
    MessageWindow().Hide();
    SetActiveScene(SceneMap);
    DestroyInput();
}
// Processor time of the whole process (the timer thread included), which the frames counter divides.
BENCHMARK(BM_AutoBattle)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrel
BENCHMARK_MAIN();
