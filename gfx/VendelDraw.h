// The display device: shows the board in a window or full screen and keeps the frame schedule.
#pragma once

#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "platform/GameWindow.h"
#include "platform/KeyState.h"
#include "platform/TimerService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// Unwinds everything up to the idle callback, which restarts the frame loop (F12, game over).
class EVendelDrawReset : public ETavrelError {
public:
    EVendelDrawReset() : ETavrelError("Reset") {}
};

// Ends the frame loop without a message (the window closed, the game quit).
class EVendelDrawAbort : public ETavrelError {
public:
    EVendelDrawAbort() : ETavrelError("Abort") {}
};

enum class TScreenMode { smWindow, smFullScreen };

class TVendelDraw {
public:
    // Times come from `clock`, or without one from TimerService() at each use: the real clock in
    // a window, the virtual one headless (a clock given here paces as a real one unless it is
    // the headless service itself).
    explicit TVendelDraw(ITimerService* clock = nullptr);
    ~TVendelDraw();
    TVendelDraw(const TVendelDraw&) = delete;
    TVendelDraw& operator=(const TVendelDraw&) = delete;

    // Takes the window (a headless one when none is given) and applies the screen mode.
    void Initialize(std::unique_ptr<IGameWindow> window);
    IGameWindow* Window() { return Window_.get(); }

    TVendelBoard& Board() { return Board_; }

    // Frame pacing. Window events are handled only inside WaitFrame; F4, Alt+Enter, F5 and F12
    // act there, and a close request ends the loop with EVendelDrawAbort.
    void WaitFrame();
    // Frames behind schedule, rounded to the nearest integer with halves to even.
    int Lag();
    void Resync();
    // Shows the board; nothing once the device has closed.
    void Present();

    int FrameRate() const { return FrameRate_; }
    void SetFrameRate(int rate);
    int MaxLag() const { return MaxLag_; }
    void SetMaxLag(int lag);
    double FrameDuration() const { return 1000.0 / FrameRate_; }

    TScreenMode ScreenMode() const { return ScreenMode_; }
    void SetScreenMode(TScreenMode mode);
    bool ScreenZoom() const { return ScreenZoom_; }
    void SetScreenZoom(bool zoom);
    bool LowResolution() const { return LowResolution_; }
    void SetLowResolution(bool low);
    bool UseMovie() const { return UseMovie_; }
    void SetUseMovie(bool use) { UseMovie_ = use; }
    // The user's whole window scale: the window opens at that many times 320 by 240 (lowered to
    // what fits the desktop) and shows the doubled picture from 2 on; F5 then switches between
    // the single and the doubled picture. 0: as the zoom says.
    void SetWindowScale(int scale);
    int WindowScale() const { return WindowScale_; }
    TDrawRect DrawRect() const { return DrawRect_; }

    // The game loop, run from the idle callback; called again after each reset.
    std::function<void()> OnMain;
    // After every screen-mode change.
    std::function<void()> OnModeChange;
    // The form's close handler; closing goes on only when it returns true.
    std::function<bool()> OnCloseQuery;
    // At the start of each WaitFrame, with the number of the frame that is ending (frames are
    // counted from 0 since the device was created). The headless harness feeds its replay and
    // takes its screenshots here.
    std::function<void(std::int64_t)> OnFrame;

    // The screenshot key (Print Screen) while the loop runs.
    std::function<void()> OnScreenshotKey;

    // The idle callback: unless the loop is running, run OnMain and then WaitFrame; a reset
    // is swallowed. Returns false once the program is to end.
    bool RunIdle();
    bool MainRunning() const { return MainRunning_; }
    // Asks the window to close, as the user closing it does; takes effect in the next WaitFrame.
    void PostClose();
    bool Terminating() const { return Terminating_; }

    // Fast-forward: while one of these keys is held in a window (not headless, not on the
    // virtual clock), frames pass without being shown or waited for, up to FastForwardFrames
    // for each frame shown and as many as fit before the shown frame's due time. The schedule
    // counts shown frames only, so the game runs that many times faster; the music and sounds,
    // on their own timers, keep their time.
    static constexpr int FastForwardFrames = 8;
    void SetFastForwardKeys(std::vector<int> keys) { FastForwardKeys_ = std::move(keys); }
    // Whether the frame under way will be shown; decided at the first question in a frame.
    bool ShowsFrame();

    // In headless runs: do not wait for real frame times (the virtual clock still advances
    // exactly one frame per frame).
    void SetFast(bool fast) { Fast_ = fast; }

    // The application title: the caption of the window and of message boxes.
    const std::string& Title() const { return Title_; }
    void SetTitle(const std::string& title);

    // The failure handler: leaves full screen and shows the message (nothing for a silent
    // abort; the memory text for an allocation failure).
    void ShowFailure(const std::exception& failure);

    std::int64_t FrameNumber() const { return FrameNumber_; }
    std::int64_t PresentedFrames() const { return PresentedFrames_; }
    // Frames presented during the last whole second.
    int FramesPerSecond() const { return FramesPerSecond_; }

private:
    void ApplyScreenMode();
    ITimerService& Clock() { return Clock_ ? *Clock_ : TimerService(); }
    void HandleEvents();
    // The first clock reading past the frame's due time.
    std::uint32_t DueReading();
    void HandleEventsUntil(std::uint32_t reading);
    void HandleEventsFor(double ms);
    void HandleKey(const TWindowEvent& event);
    void CloseRequested();
    std::int32_t SinceBase();
    void WaitFrameHeadless();
    bool FastForwarding();

    ITimerService* Clock_ = nullptr;
    std::unique_ptr<IGameWindow> Window_;
    TVendelBoard Board_;
    bool BoardGone_ = false;

    int FrameRate_ = 20;
    int MaxLag_ = 4;
    TScreenMode ScreenMode_ = TScreenMode::smFullScreen;
    bool ScreenZoom_ = false;
    bool LowResolution_ = true;
    bool UseMovie_ = true;
    int WindowScale_ = 0;
    TDrawRect DrawRect_;

    std::uint32_t StartTime_ = 0;
    std::uint32_t BaseTime_ = 0;
    int FrameCount_ = 0;
    std::int64_t FrameNumber_ = 0;
    std::int64_t PresentedFrames_ = 0;
    int FramesPerSecond_ = 0;
    int PresentedThisSecond_ = 0;
    std::uint32_t SecondStart_ = 0;
    double RealStartMs_ = -1;

    bool MainRunning_ = false;
    bool Terminating_ = false;
    bool CloseClosed_ = false;
    bool Fast_ = false;
    std::vector<int> FastForwardKeys_{Vk::Tab};
    std::optional<bool> FrameShown_; // this frame's answer of ShowsFrame
    int Unshown_ = 0;                // frames passed over since the last frame shown
    std::string Title_ = "Untitled";
};

// The process-wide display. SetDisplay installs the form's device; until then (tests), the
// first use makes a headless one with the form's settings (60 frames a second, lag limit 20).
TVendelDraw& Display();
void SetDisplay(std::unique_ptr<TVendelDraw> display);
bool HasDisplay();

} // namespace tavrel
