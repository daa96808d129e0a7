#include "platform/TimerService.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tavrel {
namespace {

TEST(TimerServiceTest, HeadlessCallbacksFireAtTheirVirtualTimesInOrder) {
    THeadlessTimerScope scope;
    std::vector<std::pair<char, std::uint32_t>> fired;
    std::uint32_t ten = TimerService().StartPeriodic(10, [&] {
        fired.push_back({'a', TimerService().NowMs()});
    });
    TimerService().StartPeriodic(25, [&] { fired.push_back({'b', TimerService().NowMs()}); });
    AdvanceVirtualTime(1000.0 / 60);
    AdvanceVirtualTime(1000.0 / 60);
    std::vector<std::pair<char, std::uint32_t>> expected{{'a', 10}, {'a', 20}, {'b', 25}, {'a', 30}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(TimerService().NowMs(), 33u);
    TimerService().Stop(ten);
    fired.clear();
    AdvanceVirtualTime(20);
    EXPECT_EQ(fired, (std::vector<std::pair<char, std::uint32_t>>{{'b', 50}}));
}

TEST(TimerServiceTest, HeadlessCallbackMayStopItself) {
    THeadlessTimerScope scope;
    int calls = 0;
    std::uint32_t id = 0;
    id = TimerService().StartPeriodic(1, [&] {
        if (++calls == 3) TimerService().Stop(id);
    });
    AdvanceVirtualTime(10);
    EXPECT_EQ(calls, 3);
}

TEST(TimerServiceTest, RealTimerStopsBeforeReturning) {
    UseRealTimerService();
    ITimerService& timers = TimerService();
    EXPECT_FALSE(timers.IsVirtual());
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> afterStop{false};
    std::uint32_t id = timers.StartPeriodic(1, [&] {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        if (afterStop) calls = -1000;
        ++calls;
        inside = false;
    });
    ASSERT_NE(id, 0u);
    while (calls < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timers.Stop(id);
    afterStop = true;
    EXPECT_FALSE(inside.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(calls.load(), 3);
    EXPECT_EQ(timers.StartPeriodic(0, [] {}), 0u);
    UseHeadlessTimerService();
}

// A paced timer keeps the grid of its start: it is called at the points it asks for, sleeps
// until woken, and is woken for the next point after the wake; each call is told how many
// points passed since the one before.
TEST(TimerServiceTest, HeadlessPacedTimerRunsOnlyWhenAskedOrWoken) {
    THeadlessTimerScope scope;
    struct TCall {
        std::uint32_t Ms, Periods;
        bool operator==(const TCall&) const = default;
    };
    std::vector<TCall> calls;
    const std::vector<std::uint32_t> answers = {3, UntilWoken, 5, UntilWoken, 1, UntilWoken, UntilWoken};
    std::uint32_t id = 0;
    id = TimerService().StartPaced(10, [&](std::uint32_t periods) {
        calls.push_back({TimerService().NowMs(), periods});
        const std::size_t n = calls.size() - 1;
        // Woken from inside its own call, the timer runs again however the call answers.
        if (n == 3) TimerService().Wake(id);
        return n < answers.size() ? answers[n] : UntilWoken;
    });
    AdvanceVirtualTime(103);
    EXPECT_EQ(TimerService().PeriodsPassed(id), 6u); // 50 to 100
    TimerService().Wake(id);
    TimerService().Wake(id);
    AdvanceVirtualTime(22); // called at 110, asks for 160
    EXPECT_EQ(TimerService().PeriodsPassed(id), 1u);
    TimerService().Wake(id); // sooner than asked
    AdvanceVirtualTime(75);
    EXPECT_EQ(TimerService().NowMs(), 200u);
    TimerService().Wake(id); // the point at 200 has gone
    AdvanceVirtualTime(50);
    const std::vector<TCall> expected = {{10, 1}, {40, 3}, {110, 7}, {130, 2}, {140, 1}, {150, 1}, {210, 6}};
    EXPECT_EQ(calls, expected);
}

// A change made while the callback runs, after it has looked, must bring another call, however
// the call answers; wakes come from two threads at once.
TEST(TimerServiceTest, RealPacedTimerSleepsAndLosesNoWake) {
    UseRealTimerService();
    ITimerService& timers = TimerService();
    std::atomic<int> value{0}, seen{0}, calls{0};
    const std::uint32_t id = timers.StartPaced(1, [&](std::uint32_t) {
        seen = value.load();
        ++calls;
        std::this_thread::sleep_for(std::chrono::microseconds(150));
        return UntilWoken;
    });
    ASSERT_NE(id, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(calls.load(), 1);
    auto produce = [&](int seed) {
        unsigned state = static_cast<unsigned>(seed);
        for (int i = 0; i < 150; ++i) {
            value.fetch_add(1);
            timers.Wake(id);
            state = state * 1103515245u + 12345u;
            std::this_thread::sleep_for(std::chrono::microseconds((state >> 16) % 1500));
        }
    };
    std::thread a(produce, 1), b(produce, 2);
    a.join();
    b.join();
    for (int i = 0; i < 2000 && seen.load() != 300; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(seen.load(), 300);
    const int settled = calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls.load(), settled);
    timers.Stop(id);
    UseHeadlessTimerService();
}

// The frame wait sleeps to the moment the millisecond clock turns to a reading; a miss by one
// would end a frame early or wake it a second time. How close to it the sleep wakes is a figure of
// bench_timer, since a loaded machine may run this thread late.
TEST(TimerServiceTest, ClockTellsAndSleepsToAReading) {
    UseRealTimerService();
    ITimerService& timers = TimerService();
    const std::uint32_t reading = timers.NowMs() + 5;
    EXPECT_LE(timers.MsUntil(reading), 5.0);
    timers.SleepUntil(reading);
    EXPECT_GE(static_cast<std::int32_t>(timers.NowMs() - reading), 0);
    EXPECT_LE(timers.MsUntil(reading), 0.0);
    EXPECT_LT(timers.MsUntil(timers.NowMs() - 10), -9.0);
    UseHeadlessTimerService();
    {
        THeadlessTimerScope scope;
        SetVirtualTime(10.25);
        EXPECT_DOUBLE_EQ(TimerService().MsUntil(12), 1.75);
        TimerService().SleepUntil(12);
        EXPECT_DOUBLE_EQ(VirtualTimeMs(), 10.25);
    }
}

} // namespace
} // namespace tavrel
