// The frame loop's own cost per frame, headless with --fast: input update, scene dispatch,
// draw decision, present and the frame wait with the virtual clock and the 10 ms sampler; and
// the frame wait alone on the real clock.
#include "app/GameForm.h"
#include "gfx/VendelDraw.h"
#include "platform/GameWindow.h"
#include "platform/Options.h"
#include "platform/TimerService.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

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

// The frame wait itself on the real clock, each frame with no work, in a window that only
// sleeps (no display): the wakes and processor time it costs a frame, and how late frames end
// past the clock reading they wait for. In a real window, events and the present add their own.
void BM_FrameWaitRealClock(benchmark::State& state) {
    using namespace tavrel;
    UseRealTimerService();
    ITimerService& clock = TimerService();
    TVendelDraw draw;
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.Initialize(CreateHeadlessWindow());
    // The schedule starts at a known reading when it restarts within one.
    std::uint32_t base = 0;
    do {
        base = clock.NowMs();
        draw.Resync();
    } while (clock.NowMs() != base);
    std::int64_t frame = 0;
    double lateSum = 0, lateMax = 0;
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        draw.WaitFrame();
        const std::uint32_t due =
            base + static_cast<std::uint32_t>(1000 * (frame / 60) + (frame % 60) * 1000 / 60 + 1);
        const double late = -clock.MsUntil(due);
        lateSum += late;
        lateMax = std::max(lateMax, late);
        ++frame;
    }
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    const auto frames = static_cast<double>(frame);
    state.counters["wakes_per_frame"] = static_cast<double>(after.ru_nvcsw - before.ru_nvcsw) / frames;
    state.counters["late_us_mean"] = 1000 * lateSum / frames;
    state.counters["late_us_max"] = 1000 * lateMax;
    UseHeadlessTimerService();
}
BENCHMARK(BM_FrameWaitRealClock)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
