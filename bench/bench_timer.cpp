// The real timer service's actual period and jitter at 1 ms and 10 ms, how a sleeping paced timer
// answers wakes (how long after the wake it runs and how far off its grid), and how close the frame
// wait's clock reading and sleep come to the millisecond asked for.
#include "platform/TimerService.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

void BM_TimerPeriod(benchmark::State& state) {
    tavrel::UseRealTimerService();
    const auto period = static_cast<std::uint32_t>(state.range(0));
    const int samples = period == 1 ? 500 : 100;
    double meanSum = 0, jitterSum = 0, worst = 0;
    for (auto _ : state) {
        std::vector<TClock::time_point> times;
        times.reserve(samples + 1);
        std::mutex mutex;
        std::atomic<bool> done{false};
        std::uint32_t id = tavrel::TimerService().StartPeriodic(period, [&] {
            std::lock_guard lock(mutex);
            if (static_cast<int>(times.size()) <= samples) times.push_back(TClock::now());
            if (static_cast<int>(times.size()) > samples) done = true;
        });
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tavrel::TimerService().Stop(id);
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i)
            gaps.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
        double mean = 0;
        for (double g : gaps)
            mean += g;
        mean /= gaps.size();
        double var = 0;
        for (double g : gaps)
            var += (g - mean) * (g - mean);
        meanSum += mean;
        jitterSum += std::sqrt(var / gaps.size());
        for (double g : gaps)
            worst = std::max(worst, std::abs(g - period));
    }
    state.counters["period_ms"] = meanSum / state.iterations();
    state.counters["jitter_sd_ms"] = jitterSum / state.iterations();
    state.counters["worst_dev_ms"] = worst;
}
BENCHMARK(BM_TimerPeriod)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

// A reading 5 ms ahead: the time the clock says is left right after taking it (5 less a part of the
// current millisecond), and how late the sleep to it wakes.
void BM_SleepToAReading(benchmark::State& state) {
    tavrel::UseRealTimerService();
    tavrel::ITimerService& timers = tavrel::TimerService();
    double leftLeast = 5.0, overshootSum = 0, overshootWorst = 0;
    for (auto _ : state) {
        const std::uint32_t reading = timers.NowMs() + 5;
        leftLeast = std::min(leftLeast, timers.MsUntil(reading));
        timers.SleepUntil(reading);
        const double late = -timers.MsUntil(reading);
        overshootSum += late;
        overshootWorst = std::max(overshootWorst, late);
    }
    state.counters["left_after_reading_least_ms"] = leftLeast;
    state.counters["sleep_late_ms"] = overshootSum / static_cast<double>(state.iterations());
    state.counters["sleep_late_worst_ms"] = overshootWorst;
}
BENCHMARK(BM_SleepToAReading)->Iterations(200)->Unit(benchmark::kMillisecond);

// A 10 ms paced timer that sleeps after each call, woken at scattered moments from another
// thread. Its calls should land on its grid (whole periods from its first call, either side),
// at the first grid point after each wake: on average half a period after it.
void BM_PacedWake(benchmark::State& state) {
    tavrel::UseRealTimerService();
    constexpr int wakes = 60;
    constexpr double periodMs = 10;
    double gridSum = 0, gridWorst = 0, delaySum = 0, delayWorst = 0;
    int measured = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::vector<TClock::time_point> calls;
        const std::uint32_t id = tavrel::TimerService().StartPaced(10, [&](std::uint32_t) {
            std::lock_guard lock(mutex);
            calls.push_back(TClock::now());
            return tavrel::UntilWoken;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        unsigned seed = 12345;
        for (int i = 0; i < wakes; ++i) {
            seed = seed * 1103515245u + 12345u;
            std::this_thread::sleep_for(std::chrono::microseconds(12000 + (seed >> 16) % 9000));
            const TClock::time_point woke = TClock::now();
            std::size_t before;
            {
                std::lock_guard lock(mutex);
                before = calls.size();
            }
            tavrel::TimerService().Wake(id);
            for (;;) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                std::lock_guard lock(mutex);
                if (calls.size() > before) {
                    const double delay =
                        std::chrono::duration<double, std::milli>(calls.back() - woke).count();
                    const double sinceFirst =
                        std::chrono::duration<double, std::milli>(calls.back() - calls.front()).count();
                    // Either side: the first call may itself have come a little late.
                    const double phase = std::fmod(sinceFirst, periodMs);
                    const double offGrid = std::min(phase, periodMs - phase);
                    delaySum += delay;
                    delayWorst = std::max(delayWorst, delay);
                    gridSum += offGrid;
                    gridWorst = std::max(gridWorst, offGrid);
                    ++measured;
                    break;
                }
            }
        }
        tavrel::TimerService().Stop(id);
    }
    state.counters["wake_to_call_ms"] = delaySum / std::max(1, measured);
    state.counters["wake_to_call_worst_ms"] = delayWorst;
    state.counters["off_grid_ms"] = gridSum / std::max(1, measured);
    state.counters["off_grid_worst_ms"] = gridWorst;
}
BENCHMARK(BM_PacedWake)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
