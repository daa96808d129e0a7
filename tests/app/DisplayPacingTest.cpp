/*
 * Checks the display's frame timing, keys, closing, background pause and failure messages on a
 * virtual clock, so exact times can be compared. Tests move the clock by waiting for frames or by
 * hand, then read the time or the lag, which is the number of frames the display is behind its
 * schedule. Where the window's own behaviour matters, a small window class that counts waits or
 * records calls takes its place.
 */
#include "gfx/VendelDraw.h"
#include "platform/KeyState.h"

#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace tavrel {
namespace {

class DisplayPacingTest : public ::testing::Test {
protected:
    DisplayPacingTest() {
        Draw.SetFrameRate(60);
        Draw.SetMaxLag(20);
        Draw.SetFast(true);
        Draw.Initialize(nullptr);
    }
    // Declared before the display, so the virtual clock is in place when the display is
    // constructed and is removed only after it is gone.
    THeadlessTimerScope Scope;
    TVendelDraw Draw;
};

TEST_F(DisplayPacingTest, SixtyFramesTakeExactlyOneSecond) {
    for (int i = 0; i < 60; ++i)
        Draw.WaitFrame();
    // A frame is 1000 / 60 ms, not a whole number. Sixty of them give exactly 1000 only if the
    // fraction is carried along; rounding each one to 17 ms would give 1020.
    EXPECT_DOUBLE_EQ(VirtualTimeMs(), 1000.0);
    for (int i = 0; i < 120; ++i) {
        Draw.WaitFrame();
        EXPECT_EQ(Draw.Lag(), 0);
    }
    EXPECT_NEAR(VirtualTimeMs(), 3000.0, 1e-6);
    EXPECT_EQ(Draw.FrameNumber(), 180);
}

TEST_F(DisplayPacingTest, LagRoundsHalvesToEven) {
    Draw.SetFrameRate(100); // 10 ms frames, so half frames fall on whole milliseconds
    struct TCase {
        double behindMs;
        int lag;
    };
    // With 10 ms frames, 15 ms is 1.5 frames and rounds to 2, while 25 ms is 2.5 and also rounds
    // to 2. 35 ms is 3.5 and gives 4, and 14 ms is no half, so it gives 1.
    for (TCase c : {TCase{5, 0}, {15, 2}, {25, 2}, {35, 4}, {14, 1}, {-5, 0}, {-15, -2}}) {
        SetVirtualTime(1000);
        // Starts the schedule at the present time, so the cases do not add up.
        Draw.Resync();
        // A negative case sets the clock back to before the schedule: -15 ms is -1.5 frames and
        // rounds to -2.
        if (c.behindMs > 0)
            AdvanceVirtualTime(c.behindMs);
        else
            SetVirtualTime(1000 + c.behindMs);
        EXPECT_EQ(Draw.Lag(), c.lag) << c.behindMs;
    }
}

TEST_F(DisplayPacingTest, ClockWrapIsComparedBySignedDifference) {
    Draw.SetFrameRate(100);
    // Starts 5 ms before a 32-bit millisecond count wraps. After 30 ms the count reads about 25,
    // yet the distance is still 30 ms, or 3 frames.
    SetVirtualTime(4294967296.0 - 5);
    Draw.Resync();
    AdvanceVirtualTime(30);
    // Proves that the wrap took place, as the lag alone would not show it.
    EXPECT_LT(TimerService().NowMs(), 100u);
    EXPECT_EQ(Draw.Lag(), 3);
}

TEST_F(DisplayPacingTest, LagBeyondTheLimitIsForgottenNotCaughtUp) {
    Draw.WaitFrame();
    AdvanceVirtualTime(25 * 1000.0 / 60);
    // The limit set by the fixture is 20, but the lag is still reported in full until the next
    // WaitFrame drops it.
    EXPECT_EQ(Draw.Lag(), 25);
    Draw.WaitFrame();
    EXPECT_EQ(Draw.Lag(), 0);
    // Within the limit the schedule is kept: the next frames come without waiting.
    AdvanceVirtualTime(5 * 1000.0 / 60);
    double before = VirtualTimeMs();
    Draw.WaitFrame();
    EXPECT_EQ(VirtualTimeMs(), before);
    // One of the five late frames has been used up and the clock has not moved, so four remain.
    EXPECT_EQ(Draw.Lag(), 4);
}

TEST_F(DisplayPacingTest, FrameRateAndLagLimitSetters) {
    // Taken literally, a rate of 0 would leave no valid frame length; the rate reads 60
    // afterwards.
    Draw.SetFrameRate(0);
    EXPECT_EQ(Draw.FrameRate(), 60);
    Draw.SetMaxLag(1);
    EXPECT_EQ(Draw.MaxLag(), 1);
    Draw.SetMaxLag(-7);
    EXPECT_EQ(Draw.MaxLag(), 1);
    // A display starts with 20 frames a second and a limit of 4, which is why the fixture sets its
    // own values.
    TVendelDraw fresh;
    EXPECT_EQ(fresh.FrameRate(), 20);
    EXPECT_EQ(fresh.MaxLag(), 4);
    EXPECT_EQ(fresh.ScreenMode(), TScreenMode::smFullScreen);
}

TEST_F(DisplayPacingTest, KeysActOnlyWhileTheLoopRuns) {
    Draw.SetScreenMode(TScreenMode::smWindow);
    Draw.Window()->InjectKey(Vk::F12, true, false);
    Draw.Window()->InjectKey(Vk::F4, true, false);
    Draw.WaitFrame(); // not inside OnMain: both ignored
    EXPECT_EQ(Draw.ScreenMode(), TScreenMode::smWindow);

    int passes = 0;
    Draw.OnMain = [&] {
        ++passes;
        Draw.Window()->InjectKey(Vk::F5, true, false);
        Draw.Window()->InjectKey(Vk::Return, true, true);
        Draw.WaitFrame();
        EXPECT_TRUE(Draw.ScreenZoom());
        EXPECT_EQ(Draw.ScreenMode(), TScreenMode::smFullScreen);
        Draw.Window()->InjectKey(Vk::F12, true, false);
        // The loop has no exit of its own: F12 takes effect inside WaitFrame, which leaves OnMain
        // by an exception that RunIdle handles.
        for (;;)
            Draw.WaitFrame();
    };
    EXPECT_TRUE(Draw.RunIdle());
    // The injected keys were never let go, and the key state is shared, so they would still be
    // down in later tests.
    KeyState().ReleaseAll();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(Draw.MainRunning());
}

TEST_F(DisplayPacingTest, CloseRunsTheCloseQueryAndAbortsSilently) {
    int queries = 0;
    bool allow = false;
    Draw.OnCloseQuery = [&] {
        ++queries;
        return allow;
    };
    // Only posts a request; the next WaitFrame asks OnCloseQuery. A refusal lets the program carry
    // on.
    Draw.PostClose();
    Draw.WaitFrame();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(Draw.Terminating());
    allow = true;
    Draw.PostClose();
    EXPECT_THROW(Draw.WaitFrame(), EVendelDrawAbort);
    EXPECT_TRUE(Draw.Terminating());
    // No new request is posted here: once terminating, WaitFrame throws again, so a loop that
    // swallowed the first exception cannot go on.
    EXPECT_THROW(Draw.WaitFrame(), EVendelDrawAbort);
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// A window that is in the background until it has been waited on a number of times.
class TBackgroundWindow final : public IGameWindow {
public:
    // With 0 the window is active from the start.
    int WaitsUntilActive = 0;
    int Waits = 0;
    TDrawRect ApplyMode(TScreenModeRequest&) override { return {}; }
    void Present(const std::uint16_t*, int, int) override {}
    bool PollEvent(TWindowEvent&) override { return false; }
    bool WaitEvent(int) override {
        // The count is what ends the pause: without it a display waiting for the window to become
        // active would never return.
        ++Waits;
        return false;
    }
    int ColorDepth() override { return 32; }
    bool Active() override { return Waits >= WaitsUntilActive; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view, std::string_view, bool) override {}
    void InjectKey(int, bool, bool) override {}
    void InjectClose() override {}
    bool Headless() const override { return true; }
};

TEST(DisplayPauseTest, InTheBackgroundTheGameStandsStillAndResumesWithoutCatchingUp) {
    THeadlessTimerScope scope;
    auto window = std::make_unique<TBackgroundWindow>();
    // Ownership moves to the display, so this pointer is good only while the display keeps the
    // window.
    TBackgroundWindow* raw = window.get();
    TVendelDraw draw;
    draw.SetFrameRate(60);
    draw.SetMaxLag(20);
    draw.SetFast(true);
    draw.Initialize(std::move(window));
    draw.WaitFrame();
    // Sends the window to the background for the next five waits.
    raw->WaitsUntilActive = raw->Waits + 5;
    double before = VirtualTimeMs();
    draw.WaitFrame();
    EXPECT_EQ(raw->Waits, raw->WaitsUntilActive);
    // The five waits add nothing to the clock: only the usual 16.67 ms of one frame pass.
    EXPECT_NEAR(VirtualTimeMs() - before, 1000.0 / 60, 1e-6);
    EXPECT_EQ(draw.Lag(), 0);
    before = VirtualTimeMs();
    draw.WaitFrame();
    EXPECT_NEAR(VirtualTimeMs() - before, 1000.0 / 60, 1.0); // the next frame is a whole frame later
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// Records the screen modes asked for and the messages shown. Unlike the background window it
// reports that it is not headless.
class TMessageWindow final : public IGameWindow {
public:
    std::vector<std::string> Messages;
    std::vector<bool> FullScreenModes;
    TDrawRect ApplyMode(TScreenModeRequest& request) override {
        FullScreenModes.push_back(request.FullScreen);
        return {};
    }
    void Present(const std::uint16_t*, int, int) override {}
    bool PollEvent(TWindowEvent&) override { return false; }
    bool WaitEvent(int) override { return false; }
    int ColorDepth() override { return 32; }
    bool Active() override { return true; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view caption, std::string_view text, bool) override {
        Messages.push_back(std::string(caption) + "|" + std::string(text));
    }
    void InjectKey(int, bool, bool) override {}
    void InjectClose() override {}
    bool Headless() const override { return false; }
};

TEST(DisplayFailureTest, HandlerLeavesFullScreenAndShowsTheMessage) {
    THeadlessTimerScope scope;
    auto window = std::make_unique<TMessageWindow>();
    TMessageWindow* raw = window.get();
    TVendelDraw draw;
    draw.SetTitle("Moja gra");
    draw.Initialize(std::move(window));
    ASSERT_EQ(raw->FullScreenModes, std::vector<bool>{true});
    draw.ShowFailure(ETavrelError("Musisz ustawić start drużyny!"));
    draw.ShowFailure(std::bad_alloc());
    // The abort is a normal way out, so three failures give only two messages.
    draw.ShowFailure(EVendelDrawAbort());
    EXPECT_EQ(raw->Messages, (std::vector<std::string>{"Moja gra|Musisz ustawić start drużyny!",
                                                       "Moja gra|Niewystarczalność pamięć."}));
    // Full screen is left for the first message; the second one finds the window mode already set.
    EXPECT_EQ(raw->FullScreenModes, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace tavrel
