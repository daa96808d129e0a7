#include "gfx/VendelDraw.h"

#include "platform/KeyState.h"

#include <chrono>
#include <cmath>
#include <new>
#include <thread>

namespace tavrel {

namespace {

double RealNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TVendelDraw>& Instance() {
    static std::unique_ptr<TVendelDraw> display;
    return display;
}

// Clears the running mark however OnMain ends.
struct TRunningMark {
    bool& Flag;
    explicit TRunningMark(bool& flag) : Flag(flag) { Flag = true; }
    ~TRunningMark() { Flag = false; }
};

} // namespace

TVendelDraw::TVendelDraw(ITimerService* clock) : Clock_(clock) {
    StartTime_ = Clock().NowMs();
    BaseTime_ = StartTime_;
    SecondStart_ = StartTime_;
}

TVendelDraw::~TVendelDraw() = default;

void TVendelDraw::Initialize(std::unique_ptr<IGameWindow> window) {
    Window_ = window ? std::move(window) : CreateHeadlessWindow();
    Window_->SetCaption(Title_);
    ApplyScreenMode();
    Resync();
}

void TVendelDraw::SetFrameRate(int rate) {
    // FrameDuration divides by the rate, so zero and negative values are ignored.
    if (rate > 0) FrameRate_ = rate;
}

void TVendelDraw::SetMaxLag(int lag) {
    MaxLag_ = lag < 2 ? 1 : lag;
}

void TVendelDraw::SetScreenMode(TScreenMode mode) {
    if (mode == ScreenMode_) return;
    ScreenMode_ = mode;
    ApplyScreenMode();
}

void TVendelDraw::SetScreenZoom(bool zoom) {
    if (zoom == ScreenZoom_) return;
    ScreenZoom_ = zoom;
    ApplyScreenMode();
}

void TVendelDraw::SetLowResolution(bool low) {
    if (low == LowResolution_) return;
    LowResolution_ = low;
    ApplyScreenMode();
}

void TVendelDraw::SetWindowScale(int scale) {
    WindowScale_ = scale < 0 ? 0 : scale;
    // From two times on the window shows the doubled picture, so F5 next goes to the single one.
    if (WindowScale_ > 0) ScreenZoom_ = WindowScale_ >= 2;
    ApplyScreenMode();
}

void TVendelDraw::SetTitle(const std::string& title) {
    Title_ = title;
    if (Window_) Window_->SetCaption(title);
}

void TVendelDraw::ApplyScreenMode() {
    if (!Window_) return;
    TScreenModeRequest request{ScreenMode_ == TScreenMode::smFullScreen, ScreenZoom_, LowResolution_,
                               WindowScale_};
    DrawRect_ = Window_->ApplyMode(request);
    LowResolution_ = request.LowResolution;
    if (OnModeChange) OnModeChange();
    Present();
}

std::int32_t TVendelDraw::SinceBase() {
    // The unsigned difference read as signed stays right when the 32-bit clock wraps. It can be
    // negative: BaseTime_ moves on by 1000 once the last frame of a second is waited for, about 16
    // ms early at 60 frames a second.
    return static_cast<std::int32_t>(Clock().NowMs() - BaseTime_);
}

int TVendelDraw::Lag() {
    // At 20 frames a second a frame is 50 ms, so 175 ms after the base with FrameCount_ 1 gives
    // (175 - 50) / 50 = 2.5, which rounds to 2.
    double behind = (SinceBase() - FrameCount_ * FrameDuration()) / FrameDuration();
    return static_cast<int>(std::nearbyint(behind));
}

void TVendelDraw::Resync() {
    BaseTime_ = Clock().NowMs();
    FrameCount_ = 0;
}

bool TVendelDraw::FastForwarding() {
    if (FastForwardKeys_.empty() || !Window_ || Window_->Headless() || Clock().IsVirtual()) return false;
    for (int key : FastForwardKeys_)
        if (KeyState().KeyDown(key)) return true;
    return false;
}

bool TVendelDraw::ShowsFrame() {
    if (!FrameShown_)
        FrameShown_ =
            !FastForwarding() || Unshown_ + 1 >= FastForwardFrames || Clock().MsUntil(DueReading()) <= 0;
    return *FrameShown_;
}

void TVendelDraw::Present() {
    if (BoardGone_ || !Window_ || !ShowsFrame()) return;
    Window_->Present(Board_.Pixels(), Board_.Width(), Board_.Height());
    ++PresentedFrames_;
    ++PresentedThisSecond_;
    std::uint32_t now = Clock().NowMs();
    if (static_cast<std::int32_t>(now - SecondStart_) >= 1000) {
        FramesPerSecond_ = PresentedThisSecond_;
        PresentedThisSecond_ = 0;
        SecondStart_ = now;
    }
}

void TVendelDraw::PostClose() {
    if (!Window_) Initialize(nullptr);
    Window_->InjectClose();
}

void TVendelDraw::CloseRequested() {
    if (Terminating_) return;
    // Without a handler the close is accepted. Acceptance is final: neither flag is cleared again,
    // and HandleEvents keeps throwing even when no event is waiting.
    bool allowed = OnCloseQuery ? OnCloseQuery() : true;
    if (!allowed) return;
    BoardGone_ = true;
    Terminating_ = true;
}

void TVendelDraw::HandleKey(const TWindowEvent& event) {
    if (!MainRunning_) return;
    if ((event.Vk == Vk::F4 && !event.Alt) || (event.Vk == Vk::Return && event.Alt)) {
        SetScreenMode(ScreenMode_ == TScreenMode::smWindow ? TScreenMode::smFullScreen
                                                           : TScreenMode::smWindow);
    } else if (event.Vk == Vk::F5) {
        // The user's scale sets the window's first size only; F5 switches between the single
        // and the doubled picture as it always does.
        WindowScale_ = 0;
        SetScreenZoom(!ScreenZoom_);
    } else if (event.Vk == Vk::F12) {
        throw EVendelDrawReset();
    } else if (event.Vk == Vk::Snapshot && OnScreenshotKey) {
        OnScreenshotKey();
    }
}

void TVendelDraw::HandleEvents() {
    if (!Window_) Initialize(nullptr);
    TWindowEvent event;
    while (Window_->PollEvent(event)) {
        switch (event.Kind) {
        case TWindowEventKind::KeyDown:
            HandleKey(event);
            break;
        case TWindowEventKind::CloseRequest:
            CloseRequested();
            break;
        case TWindowEventKind::Exposed:
            Present();
            break;
        case TWindowEventKind::FocusGained:
        case TWindowEventKind::FocusLost:
            break;
        }
        if (Terminating_) throw EVendelDrawAbort();
    }
    if (Terminating_) throw EVendelDrawAbort();
}

void TVendelDraw::WaitFrame() {
    if (OnFrame) OnFrame(FrameNumber_);
    if (!Window_) Initialize(nullptr);
    if (Clock().IsVirtual()) {
        FrameShown_.reset();
        WaitFrameHeadless();
        return;
    }
    const bool shown = ShowsFrame();
    FrameShown_.reset();
    if (!shown) {
        // Passed over by fast-forward: the window's events are still handled, nothing waits.
        ++Unshown_;
        HandleEvents();
        ++FrameNumber_;
        return;
    }
    Unshown_ = 0;
    for (;;) {
        std::uint32_t t0 = 0;
        // Every frame yields the processor for at least a millisecond. When the due time is
        // further away, waiting for it is that yield (and no lag can pass the limit before it
        // ends), so the frame wakes once instead of twice.
        if (Clock().MsUntil(DueReading()) >= 1) {
            t0 = Clock().NowMs() + 1;
        } else {
            HandleEventsFor(1);
            if (Lag() > MaxLag_) Resync();
            t0 = Clock().NowMs();
        }
        HandleEventsUntil(DueReading());
        if (++FrameCount_ >= FrameRate_) {
            // Re-anchored to whole seconds, so FrameRate frames take exactly 1000 ms.
            BaseTime_ += 1000;
            FrameCount_ = 0;
        }
        if (static_cast<std::int32_t>(Clock().NowMs() - t0) > 2 * FrameDuration()) Resync();
        if (Window_->ColorDepth() > 15 && Window_->Active()) break;
        // In the background the game stands still; it restarts its schedule on return
        // instead of catching up.
        Window_->WaitEvent(100);
        Resync();
    }
    ++FrameNumber_;
}

std::uint32_t TVendelDraw::DueReading() {
    // With FrameCount_ 1 at 60 frames a second the due time is 16.67 ms after the base, so the
    // reading is base + 17. Computing it from the count each time keeps rounding from adding up.
    return BaseTime_ + static_cast<std::uint32_t>(std::floor(FrameCount_ * FrameDuration())) + 1;
}

// Window events are handled as they come until the clock reads `reading`, and at least once.
void TVendelDraw::HandleEventsUntil(std::uint32_t reading) {
    HandleEvents();
    for (double left; (left = Clock().MsUntil(reading)) > 0;)
        if (Window_->WaitEventFor(left)) HandleEvents();
}

void TVendelDraw::HandleEventsFor(double ms) {
    // Measured from the reading at the start, with the fraction of it already gone.
    const std::uint32_t start = Clock().NowMs();
    // If the start reading began 0.3 ms ago, MsUntil gives -0.3 and end is 1.3 for ms = 1, so the
    // wait lasts a full millisecond and not just to the next tick.
    const double end = ms - Clock().MsUntil(start);
    for (double left = ms; left > 0; left = end + Clock().MsUntil(start))
        if (Window_->WaitEventFor(left)) HandleEvents();
}

void TVendelDraw::WaitFrameHeadless() {
    if (Lag() > MaxLag_) Resync();
    HandleEvents();
    if (++FrameCount_ >= FrameRate_) {
        BaseTime_ += 1000;
        FrameCount_ = 0;
    }
    // The virtual clock moves to the frame's due time; the work of the frame took no time.
    double now = VirtualTimeMs();
    // SinceBase works in whole readings, so the fraction is added back. From a base of 0 at 60
    // frames a second, the 60th frame finds the clock at 983.33 and the base moved to 1000: -17 +
    // 0.33 = -16.67, so the clock advances by 16.67.
    double sinceBase = SinceBase() + (now - std::floor(now));
    double due = FrameCount_ * FrameDuration() - sinceBase;
    if (due > 0) AdvanceVirtualTime(due);
    // In the background the game stands still, as in a window (no virtual time passes).
    while (!(Window_->ColorDepth() > 15 && Window_->Active())) {
        Window_->WaitEvent(100);
        HandleEvents();
        Resync();
    }
    if (!Fast_) {
        // Set once, at the first paced frame, so real and virtual time agree there. Later waits
        // aim at this fixed origin, so a late frame shortens the next waits instead of shifting
        // them all.
        if (RealStartMs_ < 0) RealStartMs_ = RealNowMs() - VirtualTimeMs();
        double wait = RealStartMs_ + VirtualTimeMs() - RealNowMs();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    }
    ++FrameNumber_;
}

bool TVendelDraw::RunIdle() {
    // A call from inside the running loop does not start a second one; it only tells whether the
    // program goes on.
    if (MainRunning_) return !Terminating_;
    {
        TRunningMark mark(MainRunning_);
        try {
            if (OnMain) OnMain();
            WaitFrame();
        } catch (const EVendelDrawReset&) {
        }
    }
    return !Terminating_;
}

void TVendelDraw::ShowFailure(const std::exception& failure) {
    if (dynamic_cast<const EVendelDrawAbort*>(&failure)) return;
    if (ScreenMode_ == TScreenMode::smFullScreen && Window_ && !Window_->Headless()) {
        // A failure to leave full screen is swallowed, because the message still has to be shown.
        try {
            SetScreenMode(TScreenMode::smWindow);
        } catch (const std::exception&) {
        }
    }
    std::string text =
        dynamic_cast<const std::bad_alloc*>(&failure) ? "Niewystarczalność pamięć." : failure.what();
    if (Window_)
        Window_->ShowMessage(Title_, text, true);
    else
        ShowStandaloneMessage(Title_, text, true, true);
}

TVendelDraw& Display() {
    if (!Instance()) {
        auto display = std::make_unique<TVendelDraw>();
        // These are set while there is no window, so SetScreenZoom applies nothing yet and
        // Initialize applies the mode once.
        display->SetFrameRate(60);
        display->SetMaxLag(20);
        display->SetScreenZoom(true);
        display->Initialize(nullptr);
        Instance() = std::move(display);
    }
    return *Instance();
}

void SetDisplay(std::unique_ptr<TVendelDraw> display) {
    // The previous device is destroyed here, so references obtained from Display() do not outlive
    // this call. After a null, the next Display() builds a headless device.
    Instance() = std::move(display);
}

bool HasDisplay() {
    return Instance() != nullptr;
}

} // namespace tavrel
