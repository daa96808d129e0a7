// The frame loop's own cost per frame, headless with --fast: input update, scene dispatch,
// draw decision, present and the frame wait with the virtual clock and the 10 ms sampler.
#include "app/GameForm.h"
#include "platform/Options.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameLoop(benchmark::State& state) {
    using namespace tavrel;
    UseHeadlessTimerService();
    Options() = TOptions();
    Options().Seed = 1;
    const std::int64_t frames = state.range(0);
    std::int64_t total = 0;
    for (auto _ : state) {
        TFormLcfGameMain form;
        form.FormCreate("/nonexistent/tavrel", nullptr);
        Display().SetFast(true);
        Display().OnFrame = [frames](std::int64_t frame) {
            if (frame + 1 >= frames) Display().PostClose();
        };
        form.FormShow();
        form.Run();
        total += Display().FrameNumber();
        form.FormDestroy();
        SetDisplay(nullptr);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(6000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
