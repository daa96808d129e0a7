// The interpreter's speed. A foreground script of variable operations in a loop, run for one frame (the
// 10000-command limit: 99 operations and the loop end per round, 9900 operations), against the same
// arithmetic done by a plain loop over a variable array; on an empty map and on one with 20 events whose
// pages the operations refresh. And one frame of 100 map events each running a short parallel script,
// against copying a board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/VendelBoard.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"
#include "platform/TimerService.h"
#include "script/FieldScriptsWiring.h"
#include "script/LGD_Scripter.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"

namespace tavrel {
namespace {

constexpr int OperationsPerRound = 99;

TLcfEventScriptLine Line(int code, std::vector<std::int32_t> params, int indent = 0) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Params = std::move(params);
    return line;
}

// Variable 1 + 3, variable 2 x variable 1, variable 3 - 7, ... over ten variables and the six operations.
TLcfEventScriptLine Operation(int i) {
    const int target = 1 + i % 10, op = 1 + i % 5, kind = i % 2;
    const int operand = kind == 0 ? 3 + i % 7 : 1 + (i + 3) % 10;
    return Line(Cmd::ChangeVariables, {0, target, target, op, kind, operand, 0}, 1);
}

TLcfEventScriptList LoopScript() {
    TLcfEventScriptList script;
    script.Clear();
    script.AppendLine(Line(Cmd::Loop, {}));
    for (int i = 0; i < OperationsPerRound; ++i)
        script.AppendLine(Operation(i));
    script.AppendLine(Line(Cmd::LoopEnd, {}));
    script.AppendLine(TLcfEventScriptLine{});
    return script;
}

void MakeWorld(int events, bool parallel) {
    WireFieldWorld();
    WireFieldScripts();
    System().Reset();
    System().ResizeVariables(200);
    PartyInfo().StartNewGame({}, 0);
    TLcfgMap& map = GameMap();
    map.Reset();
    map.Events.Clear();
    TLcfMap& file = map.MapFile();
    file.MapEvents.Clear();
    file.Id = 1;
    file.MapWidth = 40;
    file.MapHeight = 30;
    file.LowerLayer.ResizeLayer(40, 30);
    file.UpperLayer.ResizeLayer(40, 30);
    PlayerCharacter().Reset();
    PlayerCharacter().MapId = 1;
    for (int k = 1; k <= 3; ++k)
        Vehicle(k).MapId = 99;
    ForegroundScript().Reset();
    for (int id = 1; id <= events; ++id) {
        TLcfEventItem& source = file.MapEvents.FindOrCreate(id);
        source.EventX = id % 40;
        source.EventY = id / 40;
        for (int page = 1; page <= 2; ++page) {
            TLcfEventPageItem& item = source.EventPages.FindOrCreate(page);
            item.PageCondition.ConditionFlags = page == 2 ? ConditionOnVariable : 0;
            item.PageCondition.ConditionVariable = 100 + id % 50;
            item.PageCondition.ConditionValue = 1;
            item.PageTrigger = parallel ? TriggerParallel : TriggerActionKey;
            item.Script.Clear();
            // A short parallel script: count, and wrap the count at 100.
            const int counter = 100 + id;
            item.Script.AppendLine(Line(Cmd::ChangeVariables, {0, counter, counter, 1, 0, 1, 0}));
            item.Script.AppendLine(Line(Cmd::ConditionalBranch, {1, counter, 0, 100, 1, 0}));
            item.Script.AppendLine(Line(Cmd::ChangeVariables, {0, counter, counter, 0, 0, 0, 0}, 1));
            item.Script.AppendLine(Line(Cmd::EmptyLine, {}, 1));
            item.Script.AppendLine(Line(Cmd::BranchEnd, {}));
            item.Script.AppendLine(TLcfEventScriptLine{});
        }
        map.Events.FindOrCreate(id).SetupFromSource(1, source);
    }
}

void BM_InterpreterVariableLoop(benchmark::State& state) {
    static THeadlessTimerScope timers;
    MakeWorld(static_cast<int>(state.range(0)), false);
    const TLcfEventScriptList script = LoopScript();
    Foreground().Setup(0, script);
    for (auto _ : state) {
        Foreground().UpdateForeground();
        benchmark::DoNotOptimize(System().GetVariable(1));
    }
    // 10000 commands a frame: the loop line once, then rounds of the operations and the loop end.
    state.counters["operations"] =
        benchmark::Counter(static_cast<double>(state.iterations()) *
                               (MaxCommandsPerFrame / (OperationsPerRound + 1)) * OperationsPerRound,
                           benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(state.range(0)) + " events");
    Foreground().Reset();
}
BENCHMARK(BM_InterpreterVariableLoop)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same operations, done directly on an array of variables, clamped as the command clamps them.
void BM_PlainVariableLoop(benchmark::State& state) {
    std::vector<std::int32_t> variables(200, 0);
    struct TOp {
        int Target, Op, Kind, Operand;
    };
    std::vector<TOp> ops;
    for (int i = 0; i < OperationsPerRound; ++i)
        ops.push_back({1 + i % 10, 1 + i % 5, i % 2, i % 2 == 0 ? 3 + i % 7 : 1 + (i + 3) % 10});
    const int rounds = MaxCommandsPerFrame / (OperationsPerRound + 1);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round)
            for (const TOp& op : ops) {
                std::int64_t operand =
                    op.Kind == 0 ? op.Operand : variables[static_cast<std::size_t>(op.Operand)];
                if ((op.Op == 4 || op.Op == 5) && operand == 0) operand = 1;
                std::int64_t value = variables[static_cast<std::size_t>(op.Target)];
                switch (op.Op) {
                case 1:
                    value += operand;
                    break;
                case 2:
                    value -= operand;
                    break;
                case 3:
                    value *= operand;
                    break;
                case 4:
                    value /= operand;
                    break;
                default:
                    value %= operand;
                    break;
                }
                variables[static_cast<std::size_t>(op.Target)] =
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -9999999, 9999999));
            }
        benchmark::DoNotOptimize(variables.data());
    }
    state.counters["operations"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * rounds * OperationsPerRound, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainVariableLoop)->Unit(benchmark::kMicrosecond);

// One frame of 100 events running their parallel pages (and their character updates).
void BM_HundredParallelEvents(benchmark::State& state) {
    static THeadlessTimerScope timers;
    MakeWorld(100, true);
    TLcfgMap& map = GameMap();
    for (auto _ : state) {
        for (TLcfgEventItem& event : map.Events)
            event.UpdatedThisFrame = 0;
        for (TLcfgEventItem& event : map.Events)
            event.Update();
        benchmark::DoNotOptimize(System().GetVariable(101));
    }
    map.Events.Clear();
}
BENCHMARK(BM_HundredParallelEvents)->Unit(benchmark::kMicrosecond);

void BM_BoardCopy(benchmark::State& state) {
    TVendelBoard from, to;
    for (auto _ : state) {
        std::memcpy(to.Pixels(), from.Pixels(), sizeof(std::uint16_t) * 320 * 240);
        benchmark::DoNotOptimize(to.Pixels());
    }
}
BENCHMARK(BM_BoardCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel

BENCHMARK_MAIN();
