/*
 * Stands in for a real window where there is no display. Injected keys and close requests go into
 * a queue that PollEvent empties in order of arrival, while the key state is changed at once. The
 * queue has no lock, so injecting and polling belong on the same thread.
 */
#include "platform/GameWindow.h"
#include "platform/KeyState.h"

#include <chrono>
#include <deque>
#include <iostream>
#include <thread>

namespace tavrel {

namespace {

class THeadlessWindow final : public IGameWindow {
public:
    TDrawRect ApplyMode(TScreenModeRequest& request) override {
        // Scale is not looked at and LowResolution is left as it came, so the low-resolution
        // full-screen mode counts as available.
        if (request.Zoom && !request.FullScreen) return {0, 0, 640, 480};
        // Full screen without the low resolution is taken as 640 by 480. The unzoomed board is
        // centred in it: (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120.
        if (request.FullScreen && !request.LowResolution)
            return request.Zoom ? TDrawRect{0, 0, 640, 480} : TDrawRect{160, 120, 320, 240};
        return {0, 0, 320, 240};
    }
    void Present(const std::uint16_t*, int, int) override {}
    bool PollEvent(TWindowEvent& event) override {
        if (Queue_.empty()) return false;
        event = Queue_.front();
        Queue_.pop_front();
        return true;
    }
    // Returns at once whatever the timeout, as waiting could not bring an event that only
    // injection can add.
    bool WaitEvent(int) override { return !Queue_.empty(); }
    // Only a frame wait on the real clock asks this (pacing measured without a display); the
    // virtual clock's never does, so there it sleeps for real.
    bool WaitEventFor(double timeoutMs) override {
        if (!Queue_.empty()) return true;
        // The time is rounded up to whole nanoseconds, so the sleep is not shorter than asked for.
        if (timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::ceil<std::chrono::nanoseconds>(
                std::chrono::duration<double, std::milli>(timeoutMs)));
        return false;
    }
    int ColorDepth() override { return 32; }
    bool Active() override { return true; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view caption, std::string_view text, bool error) override {
        ShowStandaloneMessage(caption, text, error, true);
    }
    void InjectKey(int vk, bool down, bool alt) override {
        // The state is set before the event is queued, so whoever takes the event already finds
        // the key down. A release changes the state only and queues nothing.
        KeyState().SetKey(vk, down);
        if (down) Queue_.push_back({TWindowEventKind::KeyDown, vk, alt});
    }
    void InjectClose() override { Queue_.push_back({TWindowEventKind::CloseRequest, 0, false}); }
    bool Headless() const override { return true; }

private:
    std::deque<TWindowEvent> Queue_;
};

} // namespace

std::unique_ptr<IGameWindow> CreateHeadlessWindow() {
    return std::make_unique<THeadlessWindow>();
}

} // namespace tavrel
