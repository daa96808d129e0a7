// A movie played on the display as a window sees it: where its rectangle lies (the movie's own size when
// a width or height is 0 or less), and F4 during it switching the screen mode while the movie plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "gfx/VendelDraw.h"
#include "gfx/VendelMovie.h"
#include "platform/KeyState.h"
#include "platform/MovieFile.h"
#include "platform/TimerService.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Keeps every presented picture and every mode the display asks for.
class TRecordingWindow final : public IGameWindow {
public:
    std::vector<TScreenModeRequest> Requests;
    std::vector<std::vector<std::uint16_t>> Presented;
    std::deque<TWindowEvent> Queue;

    TDrawRect ApplyMode(TScreenModeRequest& request) override {
        Requests.push_back(request);
        return request.Zoom ? TDrawRect{0, 0, 640, 480} : TDrawRect{0, 0, 320, 240};
    }
    void Present(const std::uint16_t* pixels, int width, int height) override {
        Presented.emplace_back(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height);
    }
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

constexpr std::uint16_t Background = 0x0841;

bool Bright(std::uint16_t pixel) {
    return (pixel >> 11) > 25 && ((pixel >> 5) & 63) > 50 && (pixel & 31) > 25;
}
bool Dim(std::uint16_t pixel) {
    const int red = pixel >> 11;
    return pixel != Background && red >= 4 && red <= 12;
}

class MoviePlayback : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("tavrel-movie-play-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        // 40 by 30, 25 pictures a second, 0.4 seconds: dim grey for the first five pictures, then white.
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < 10; ++i)
            frames.emplace_back(static_cast<std::size_t>(40 * 30 * 3), i < 5 ? 64 : 240);
        Path = (Dir / "clip.avi").string();
        WriteMovie(Path, 40, 30, 25, frames);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Plays the movie in the display's main loop (where F4 is handled) and counts the display frames.
    struct TRun {
        int Frames = 0;
        std::vector<std::vector<std::uint16_t>> Presented;
        std::vector<TScreenModeRequest> Requests;
        TScreenMode Mode = TScreenMode::smWindow;
    };
    TRun Play(int x, int y, int width, int height, std::vector<int> f4AtFrames = {}) {
        THeadlessTimerScope scope;
        TVendelDraw draw;
        draw.SetFrameRate(60);
        draw.SetFast(true);
        draw.SetScreenMode(TScreenMode::smWindow);
        auto window = std::make_unique<TRecordingWindow>();
        TRecordingWindow* w = window.get();
        draw.Initialize(std::move(window));
        draw.Board().Clear(Background);
        TRun run;
        draw.OnFrame = [&](std::int64_t) {
            ++run.Frames;
            for (int at : f4AtFrames)
                if (run.Frames == at) w->InjectKey(Vk::F4, true, false);
        };
        draw.OnMain = [&] {
            w->Presented.clear();
            w->Requests.clear();
            PlayMovie(draw, Path, x, y, width, height, nullptr);
        };
        draw.RunIdle();
        run.Presented = w->Presented;
        run.Requests = w->Requests;
        run.Mode = draw.ScreenMode();
        EXPECT_EQ(draw.Board().Pixel(std::max(x, 0) + 1, y + 1), Background)
            << "the game picture is back afterwards";
        return run;
    }
    fs::path Dir;
    std::string Path;
};

TEST_F(MoviePlayback, AWidthOrHeightOfZeroOrLessIsTheMoviesOwnSize) {
    struct TCase {
        int X, Y, Width, Height;
        int Left, Top, Right, Bottom; // the rectangle the movie covers
    };
    const TCase cases[] = {
        {10, 20, 0, 0, 10, 20, 50, 50},     {10, 20, 0, 90, 10, 20, 50, 50}, {10, 20, 90, -4, 10, 20, 50, 50},
        {-6, 200, -1, -1, 0, 200, 34, 230}, {5, 7, 80, 60, 5, 7, 85, 67},    {300, 0, 0, 0, 300, 0, 320, 30},
    };
    for (const TCase& c : cases) {
        const TRun run = Play(c.X, c.Y, c.Width, c.Height);
        ASSERT_FALSE(run.Presented.empty());
        const std::vector<std::uint16_t>& last = run.Presented.back();
        auto at = [&](int x, int y) { return last[static_cast<std::size_t>(y * 320 + x)]; };
        int inside = 0, outside = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
                if (in)
                    inside += Bright(at(x, y));
                else
                    outside += at(x, y) != Background;
            }
        EXPECT_EQ(inside, (c.Right - c.Left) * (c.Bottom - c.Top))
            << c.X << " " << c.Width << " " << c.Height;
        EXPECT_EQ(outside, 0) << c.X << " " << c.Width << " " << c.Height;
    }
}

TEST_F(MoviePlayback, F4DuringTheMovieSwitchesTheModeAndTheMoviePlaysOn) {
    const TRun calm = Play(0, 0, 0, 0);
    // 0.4 seconds: 24 display frames.
    EXPECT_NEAR(calm.Frames, 24, 1);
    EXPECT_TRUE(calm.Requests.empty());

    // F4 on the third frame, while the first (dim) pictures show, and again once the white ones do.
    const TRun switched = Play(0, 0, 0, 0, {3, 15});
    EXPECT_EQ(switched.Frames, calm.Frames) << "the movie keeps its time through both switches";
    ASSERT_EQ(switched.Requests.size(), 2u);
    EXPECT_TRUE(switched.Requests[0].FullScreen);
    EXPECT_FALSE(switched.Requests[1].FullScreen);
    EXPECT_EQ(switched.Mode, TScreenMode::smWindow);
    // The pictures go on in order across the switches: dim ones first, then white to the end.
    const auto first = [](const std::vector<std::uint16_t>& picture) { return picture[5 * 320 + 5]; };
    std::size_t firstWhite = switched.Presented.size();
    for (std::size_t i = 0; i < switched.Presented.size(); ++i)
        if (Bright(first(switched.Presented[i]))) {
            firstWhite = i;
            break;
        }
    ASSERT_LT(firstWhite, switched.Presented.size());
    EXPECT_TRUE(Dim(first(switched.Presented.front())));
    for (std::size_t i = firstWhite; i < switched.Presented.size(); ++i)
        EXPECT_TRUE(Bright(first(switched.Presented[i]))) << i;
    EXPECT_GT(switched.Presented.size() - firstWhite, 8u) << "the white pictures show after the switches";

    // One switch only: the movie ends in full screen.
    EXPECT_EQ(Play(0, 0, 0, 0, {5}).Mode, TScreenMode::smFullScreen);
}

} // namespace
} // namespace tavrel
