// The frame wait against a real-time clock, stepped by hand: when frames end, how often the
// wait sleeps, and events arriving while it sleeps.
#include "gfx/VendelDraw.h"
#include "platform/KeyState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace tavrel {
namespace {

// A clock that paces as a real one (not the headless service) but moves only when told.
class TSteppedClock final : public ITimerService {
public:
    std::int64_t Ns = 0;
    double Ms() const { return static_cast<double>(Ns) / 1e6; }
    void Advance(double ms) { Ns += static_cast<std::int64_t>(std::ceil(ms * 1e6)); }

    std::uint32_t NowMs() override { return static_cast<std::uint32_t>(Ns / 1000000); }
    std::uint32_t MinPeriod() override { return 1; }
    std::uint32_t StartPeriodic(std::uint32_t, TTimerCallback) override { return 0; }
    void Stop(std::uint32_t) override {}
    bool IsVirtual() const override { return false; }
    double MsUntil(std::uint32_t reading) override {
        return static_cast<std::int32_t>(reading - NowMs()) - static_cast<double>(Ns % 1000000) / 1e6;
    }
    void SleepUntil(std::uint32_t reading) override {
        if (MsUntil(reading) > 0) Ns = static_cast<std::int64_t>(reading) * 1000000;
    }
};

// Sleeping moves the clock; events arrive at set clock times and cut a sleep short.
class TScriptedWindow final : public IGameWindow {
public:
    struct TArrival {
        double AtMs;
        TWindowEvent Event;
    };
    explicit TScriptedWindow(TSteppedClock& clock) : Clock(clock) {}

    TSteppedClock& Clock;
    std::deque<TArrival> Arrivals;
    std::vector<double> Waits;    // the length of each sleep asked for
    std::vector<double> Presents; // when each present happened
    double ActiveFromMs = 0;

    TDrawRect ApplyMode(TScreenModeRequest&) override { return {}; }
    void Present(const std::uint16_t*, int, int) override { Presents.push_back(Clock.Ms()); }
    bool PollEvent(TWindowEvent& event) override {
        if (!Arrived()) return false;
        event = Arrivals.front().Event;
        Arrivals.pop_front();
        return true;
    }
    bool WaitEvent(int timeoutMs) override { return WaitEventFor(timeoutMs); }
    bool WaitEventFor(double timeoutMs) override {
        Waits.push_back(timeoutMs);
        if (Arrived()) return true;
        if (!Arrivals.empty() && Arrivals.front().AtMs < Clock.Ms() + timeoutMs) {
            Clock.Ns = static_cast<std::int64_t>(std::ceil(Arrivals.front().AtMs * 1e6));
            return true;
        }
        Clock.Advance(timeoutMs);
        return false;
    }
    int ColorDepth() override { return 32; }
    bool Active() override { return Clock.Ms() >= ActiveFromMs; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view, std::string_view, bool) override {}
    void InjectKey(int, bool, bool) override {}
    void InjectClose() override {}
    bool Headless() const override { return false; }

private:
    bool Arrived() const { return !Arrivals.empty() && Arrivals.front().AtMs <= Clock.Ms(); }
};

class FrameWaitTest : public ::testing::Test {
protected:
    FrameWaitTest() : Draw(&Clock) {
        auto window = std::make_unique<TScriptedWindow>(Clock);
        Window = window.get();
        Draw.SetFrameRate(60);
        Draw.SetMaxLag(20);
        Draw.Initialize(std::move(window));
    }
    // The frame's work, then its wait; returns the number of sleeps the wait took.
    std::size_t Frame(double workMs) {
        Clock.Advance(workMs);
        const std::size_t before = Window->Waits.size();
        Draw.WaitFrame();
        return Window->Waits.size() - before;
    }
    // The first millisecond reading past frame k's due time on a schedule started at 0.
    static double DueReading(int k) { return 1000.0 * (k / 60) + (k % 60) * 1000 / 60 + 1; }

    TSteppedClock Clock;
    TScriptedWindow* Window = nullptr;
    TVendelDraw Draw;
};

// A frame ends when the clock turns past its due time, or a millisecond after its work when that
// is later: the wait to a further due time is itself the frame's yield, so every frame sleeps
// once, early or late, and none ends early. Frames longer than their slot fall behind but still
// yield.
TEST_F(FrameWaitTest, EachFrameSleepsOnceAndEndsAtItsDueTimeOrAMillisecondAfterItsWork) {
    for (double work : {0.0, 4.5, 12.25, 15.6, 16.4}) {
        Clock.Ns = 0;
        Draw.Resync();
        for (int k = 0; k < 240; ++k) {
            const double start = Clock.Ms() + work;
            ASSERT_EQ(Frame(work), 1u) << "work " << work << " frame " << k;
            ASSERT_NEAR(Clock.Ms(), std::max(DueReading(k), start + 1), 1e-5)
                << "work " << work << " frame " << k;
        }
    }
}

TEST_F(FrameWaitTest, LateFramesCatchUpWithinTheLimitAndForgetTheLagBeyondIt) {
    Frame(0);
    // Five frames of work: the frames after it take only their yield until the schedule is met.
    Frame(5 * 1000.0 / 60);
    int quick = 0;
    int k = 2;
    for (;; ++k) {
        const double before = Clock.Ms();
        Frame(0);
        if (Clock.Ms() - before > 1 + 1e-5) break;
        ++quick;
    }
    EXPECT_EQ(quick, 4);
    EXPECT_NEAR(Clock.Ms(), DueReading(k), 1e-5);

    // Beyond the lag limit the schedule restarts after the yield instead of catching up.
    const double work = 25 * 1000.0 / 60;
    const double restart = std::floor(Clock.Ms() + work + 1);
    Frame(work);
    EXPECT_NEAR(Clock.Ms(), restart + 1, 1e-5);
    Frame(0);
    EXPECT_NEAR(Clock.Ms(), restart + 17, 1e-5);
}

// Events are handled when they arrive, not when the frame ends; the wait then goes on to the
// due time, and a close during it ends the loop at once.
TEST_F(FrameWaitTest, EventsAreHandledAsTheyArriveDuringTheWait) {
    Frame(0);
    const double start = Clock.Ms();
    Window->Arrivals = {{start + 5.25, {TWindowEventKind::Exposed, 0, false}},
                        {start + 9.5, {TWindowEventKind::Exposed, 0, false}}};
    Window->Presents.clear();
    EXPECT_EQ(Frame(0), 3u);
    EXPECT_EQ(Window->Presents, (std::vector<double>{start + 5.25, start + 9.5}));
    EXPECT_NEAR(Clock.Ms(), DueReading(1), 1e-5);

    Window->Arrivals = {{Clock.Ms() + 7, {TWindowEventKind::CloseRequest, 0, false}}};
    const double closeAt = Clock.Ms() + 7;
    EXPECT_THROW(Draw.WaitFrame(), EVendelDrawAbort);
    EXPECT_NEAR(Clock.Ms(), closeAt, 1e-5);
}

TEST_F(FrameWaitTest, InTheBackgroundTheGameStandsStillAndResumesOnAFreshSchedule) {
    Frame(0);
    Window->ActiveFromMs = Clock.Ms() + 450;
    Frame(0);
    EXPECT_GE(Clock.Ms(), Window->ActiveFromMs);
    // The schedule restarted a millisecond ago; no burst of frames makes up for the pause.
    const double restart = Clock.Ms() - 1;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(Frame(0), 1u);
        EXPECT_NEAR(Clock.Ms(), restart + k * 1000 / 60 + 1, 1e-5);
    }
}

// Fast-forward, held: the frames between two shown ones are neither presented nor waited for,
// eight per shown frame when they take no time, fewer when only that many fit in the shown
// frame's slot; released, every frame is shown again.
TEST_F(FrameWaitTest, FastForwardRunsUpToEightFramesForEachFrameShown) {
    struct TCase {
        double workMs;
        double framesPerShown; // on average: as many frames of that work as fill one slot
        double within;
    };
    for (TCase c : {TCase{0.0, 8, 0},
                    {1.0, 8, 0},
                    {3.0, 1000.0 / 60 / 3, 0.6},
                    {5.0, 1000.0 / 60 / 5, 0.6},
                    {20.0, 1, 0}}) {
        KeyState().SetKey(Vk::Tab, true);
        Draw.Resync();
        Window->Presents.clear();
        const std::int64_t first = Draw.FrameNumber();
        for (int i = 0; i < 96; ++i) {
            Clock.Advance(c.workMs);
            Draw.Present();
            Draw.WaitFrame();
        }
        KeyState().SetKey(Vk::Tab, false);
        EXPECT_EQ(Draw.FrameNumber() - first, 96);
        ASSERT_FALSE(Window->Presents.empty());
        EXPECT_NEAR(96.0 / static_cast<double>(Window->Presents.size()), c.framesPerShown, c.within)
            << c.workMs;
    }
    Window->Presents.clear();
    for (int i = 0; i < 10; ++i) {
        Draw.Present();
        Draw.WaitFrame();
    }
    EXPECT_EQ(Window->Presents.size(), 10u);
}

// On the virtual clock (the headless harness) the key changes nothing.
TEST(FastForwardHeadlessTest, TheHeadlessClockIgnoresTheKey) {
    THeadlessTimerScope scope;
    TVendelDraw draw;
    draw.SetFrameRate(60);
    draw.SetFast(true);
    draw.Initialize(nullptr);
    KeyState().SetKey(Vk::Tab, true);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(draw.ShowsFrame());
        draw.Present();
        draw.WaitFrame();
    }
    KeyState().SetKey(Vk::Tab, false);
    EXPECT_EQ(draw.PresentedFrames(), 16 + 1); // and the one of Initialize
    EXPECT_NEAR(VirtualTimeMs(), 16 * 1000.0 / 60, 1e-6);
}

} // namespace
} // namespace tavrel
