// The window's size as the display asks for it: the user's scale, then F5's single and doubled
// picture.
#include "gfx/VendelDraw.h"
#include "platform/KeyState.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace tavrel {
namespace {

// Checks which window size TVendelDraw asks for, using a window that records each mode request and
// keeps its events in memory. The tests hand the window over to the draw and keep a raw pointer to
// it, so they can inject keys and read the latest request afterwards. An injected key waits in the
// queue until it is polled, and its effect shows up as a further recorded request.
class TModeWindow final : public IGameWindow {
public:
    std::vector<TScreenModeRequest> Requests;
    std::deque<TWindowEvent> Queue;

    TDrawRect ApplyMode(TScreenModeRequest& request) override {
        Requests.push_back(request);
        return request.Zoom ? TDrawRect{0, 0, 640, 480} : TDrawRect{0, 0, 320, 240};
    }
    void Present(const std::uint16_t*, int, int) override {}
    bool PollEvent(TWindowEvent& event) override {
        if (Queue.empty()) return false;
        event = Queue.front();
        Queue.pop_front();
        return true;
    }
    bool WaitEvent(int) override { return !Queue.empty(); }
    int ColorDepth() override { return 32; }
    bool Active() override { return true; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view, std::string_view, bool) override {}
    void InjectKey(int vk, bool, bool alt) override { Queue.push_back({TWindowEventKind::KeyDown, vk, alt}); }
    void InjectClose() override { Queue.push_back({TWindowEventKind::CloseRequest, 0, false}); }
    bool Headless() const override { return false; }
};

// The window factor a request asks for, as the window turns it into a size.
int Factor(const TScreenModeRequest& r) {
    // A positive Scale wins over Zoom: Scale 3 gives 3 whatever Zoom says, while Scale 0 gives 2
    // with Zoom and 1 without.
    return r.Scale > 0 ? r.Scale : r.Zoom ? 2 : 1;
}

TEST(WindowModeTest, TheScaleSetsTheFirstSizeAndF5ThenSwitchesSingleAndDoubled) {
    THeadlessTimerScope scope;
    for (int scale : {1, 2, 3}) {
        TVendelDraw draw;
        draw.SetFrameRate(60);
        draw.SetFast(true);
        draw.SetScreenMode(TScreenMode::smWindow);
        draw.SetScreenZoom(true);
        draw.SetWindowScale(scale);
        auto window = std::make_unique<TModeWindow>();
        // Taken before the move empties the unique_ptr; it stays usable only as long as the draw
        // keeps the window.
        TModeWindow* w = window.get();
        draw.Initialize(std::move(window));
        ASSERT_FALSE(w->Requests.empty());
        EXPECT_EQ(Factor(w->Requests.back()), scale);
        // From 2 on the window shows the doubled picture, so F5 goes to the single one first.
        EXPECT_EQ(draw.ScreenZoom(), scale >= 2) << scale;

        std::vector<int> factors;
        draw.OnMain = [&] {
            for (int press = 0; press < 3; ++press) {
                w->InjectKey(Vk::F5, true, false);
                // The key is only queued at this point, so a frame has to pass before the last
                // request can reflect the press.
                draw.WaitFrame();
                factors.push_back(Factor(w->Requests.back()));
            }
        };
        draw.RunIdle();
        // At scale 3 the presses give 1, 2, 1: the factor 3 does not come back once F5 has been
        // used.
        const std::vector<int> expected = scale >= 2 ? std::vector<int>{1, 2, 1} : std::vector<int>{2, 1, 2};
        EXPECT_EQ(factors, expected) << scale;
        for (const TScreenModeRequest& request : w->Requests)
            EXPECT_FALSE(request.FullScreen);
    }
}

TEST(WindowModeTest, FullScreenAndBackKeepsTheUsersScale) {
    THeadlessTimerScope scope;
    TVendelDraw draw;
    draw.SetScreenMode(TScreenMode::smWindow);
    draw.SetWindowScale(3);
    auto window = std::make_unique<TModeWindow>();
    TModeWindow* w = window.get();
    draw.Initialize(std::move(window));
    draw.SetScreenMode(TScreenMode::smFullScreen);
    draw.SetScreenMode(TScreenMode::smWindow);
    EXPECT_EQ(Factor(w->Requests.back()), 3);
    // ApplyMode answers by Zoom alone, so this rectangle shows that a window at factor 3 still
    // asks for the doubled picture.
    EXPECT_EQ(draw.DrawRect(), (TDrawRect{0, 0, 640, 480}));
}

} // namespace
} // namespace tavrel
