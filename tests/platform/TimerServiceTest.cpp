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

// The frame wait sleeps to the moment the millisecond clock turns to a reading; a miss by one
// would end a frame early or wake it a second time.
TEST(TimerServiceTest, ClockTellsAndSleepsToAReading) {
    UseRealTimerService();
    ITimerService& timers = TimerService();
    const std::uint32_t reading = timers.NowMs() + 5;
    const double left = timers.MsUntil(reading);
    EXPECT_GT(left, 3.9);
    EXPECT_LE(left, 5.0);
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
