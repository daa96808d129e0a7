// The real timer service's actual period and jitter at 1 ms and 10 ms.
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

} // namespace

BENCHMARK_MAIN();
