/*
 * Runs a scene's screen transitions on a display without real time and checks how many frames they
 * take, which picture they leave and where single steps put their pixels. The fixture sets up a
 * fresh display and input for each test, and FramesOf measures an action by the display's frame
 * counter. Some tests go through TSolidScene and ShowScreen; the step tests fill boards of their
 * own and call the drawing functions directly. The last two cover what surrounds a transition:
 * presses made during it and the reset key.
 */
#include "gfx/LcfScene.h"
#include "gfx/VendelDraw.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tavrel {
namespace {

constexpr std::uint16_t Red = 0xF800, Blue = 0x001F, White = 0xFFFF;

// A scene whose picture is one colour, drawn at the board's brightness the simple way.
class TSolidScene : public TLcfScene {
public:
    std::uint16_t Color = Blue;
    int Draws = 0;
    void Draw() override {
        ++Draws;
        // Brightness 0 draws black and any other value the full colour, with no levels in between.
        Display().Board().Clear(Display().Board().Brightness() == 0 ? 0 : Color);
    }
};

class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetMaxLag(20);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        CreateInput();
        ResetServices();
    }
    // The input goes before the display, the reverse of the set-up. Scene and Scope are members,
    // so they are destroyed only after this body has run.
    ~SceneTransitionTest() override {
        DestroyInput();
        SetDisplay(nullptr);
    }
    std::int64_t FramesOf(const std::function<void()>& action) {
        std::int64_t before = Display().FrameNumber();
        action();
        return Display().FrameNumber() - before;
    }
    THeadlessTimerScope Scope;
    TSolidScene Scene;
};

TEST_F(SceneTransitionTest, FrameCountsOfTheKinds) {
    TVendelBoard& board = Display().Board();
    for (int kind : {1, 4, 8, 9, 16, 17, 18, 20, 25}) {
        board.SetBrightness(100);
        EXPECT_EQ(FramesOf([&] { Scene.ShowScreen(kind); }), 41) << kind;
    }
    // Kind 19 takes no frame at all, yet the next test expects it to end on the new picture like
    // the others.
    EXPECT_EQ(FramesOf([&] { Scene.ShowScreen(19); }), 0);
    board.SetBrightness(0);
    // Kind 0 depends on the brightness it finds: from 0 it takes 34 frames, from 100 the 41 of a
    // cross-fade. Each call starts from the brightness the one before left, so the order of these
    // lines matters.
    EXPECT_EQ(FramesOf([&] { Scene.ShowScreen(0); }), 34);
    EXPECT_EQ(board.Brightness(), 100);
    EXPECT_EQ(FramesOf([&] { Scene.ShowScreen(0); }), 41); // cross-fade
    EXPECT_EQ(FramesOf([&] { Scene.EraseScreen(0); }), 34);
    EXPECT_EQ(board.Brightness(), 0);
    // The argument is the change in brightness per frame: 100 / 10 = 10 frames here, 100 / 1 = 100
    // on the next line.
    EXPECT_EQ(FramesOf([&] { Scene.FadeIn(10); }), 10);
    EXPECT_EQ(FramesOf([&] { Scene.FadeOut(1); }), 100);
    EXPECT_EQ(FramesOf([&] { Scene.FadeIn(0); }), 0); // a step of 0 must not hang
    EXPECT_EQ(FramesOf([&] { Scene.FlashScreen(); }), 20);
    EXPECT_EQ(board.Brightness(), 100);
}

TEST_F(SceneTransitionTest, EveryKindEndsOnTheNewPicture) {
    // The wave's last step still shifts rows by up to one pixel (amplitude 1), as the rule says.
    for (int kind = 1; kind <= 19; ++kind) {
        if (kind == 18) continue;
        Display().Board().SetBrightness(100);
        // Starts from Red so that a pixel the transition never reaches counts as wrong.
        Display().Board().Clear(Red);
        Scene.Color = Blue;
        Scene.ShowScreen(kind);
        TVendelBoard& board = Display().Board();
        int wrong = 0;
        for (int p = 0; p < 320 * 240; ++p)
            wrong += board.Pixels()[p] != Blue;
        EXPECT_EQ(wrong, 0) << "kind " << kind;
    }
}

TEST_F(SceneTransitionTest, PixelsOfSomeSteps) {
    TVendelBoard from, to, board;
    from.Clear(Red);
    to.Clear(Blue);
    auto at = [&](int x, int y) { return board.Pixels()[y * 320 + x]; };
    auto step = [&](int kind, int i, TTransitionDirection dir = TTransitionDirection::In) {
        board.CopyFrom(from);
        TTransitionStep s;
        s.Kind = kind;
        s.Step = i;
        s.Direction = dir;
        ApplyTransitionStep(board, from, to, s);
    };
    // Steps count in fortieths: 240 * 10 / 40 = 60 rows here, 320 * 5 / 40 = 40 columns in the
    // next case. The checks sit on both sides of each edge.
    step(9, 10); // scroll up: old moved up by 60 rows, new below it
    EXPECT_EQ(at(0, 179), Red);
    EXPECT_EQ(at(0, 180), Blue);
    step(12, 5); // scroll right: new at x = 40 - 320
    EXPECT_EQ(at(39, 0), Blue);
    EXPECT_EQ(at(40, 0), Red);
    // A quarter of 320 by 240, centred: (320 - 80) / 2 = 120 and (240 - 60) / 2 = 90.
    step(8, 10); // inside to outside: rectangle (120, 90) 80 by 60
    EXPECT_EQ(at(119, 100), Red);
    EXPECT_EQ(at(120, 90), Blue);
    EXPECT_EQ(at(199, 149), Blue);
    EXPECT_EQ(at(200, 149), Red);
    step(5, 40); // both stripe bands lie outside the board: clipped, nothing changes
    EXPECT_EQ(at(0, 0), Red);
    EXPECT_EQ(at(0, 239), Red);
    step(4, 0, TTransitionDirection::In); // blinds: row 7 of each band
    EXPECT_EQ(at(0, 6), Red);
    EXPECT_EQ(at(0, 7), Blue);
    EXPECT_EQ(at(0, 239), Blue);
    step(16, 0); // zoom's first step: empty source, old picture stays
    EXPECT_EQ(at(160, 120), Red);
    step(13, 20, TTransitionDirection::Out); // vertical division: black band rows 60..179
    EXPECT_EQ(at(0, 59), Red);
    EXPECT_EQ(at(0, 60), Blue);
    EXPECT_EQ(at(0, 179), Blue);
    EXPECT_EQ(at(0, 180), Red);
    step(18, 0); // wave, in, s = 41: row 0 shifted by trunc(sin(16*41 mod 256 * pi/128) * 82)
    board.Clear(0);
    {
        TVendelBoard ramp;
        // Each pixel of the top row holds its own column number, so the value read back tells
        // which column it was taken from.
        for (int x = 0; x < 320; ++x)
            ramp.Pixels()[x] = static_cast<std::uint16_t>(x);
        TTransitionStep s;
        s.Kind = 18;
        ApplyTransitionStep(board, from, ramp, s);
        // 656 mod 256 = 144, whose sine is about -0.383; times 82 that is -31.4, cut to -31.
        // Column 100 must therefore show column 69.
        int c = static_cast<int>(std::trunc(std::sin((656 % 256) * 3.14159265358979323846 / 128) * 82));
        EXPECT_EQ(board.Pixels()[100], 100 + c);
    }
}

TEST_F(SceneTransitionTest, CrossFadeEnds) {
    TVendelBoard from, to, board;
    from.Clear(White);
    to.Clear(Red);
    CrossFadeStep(board, from, to, 0);
    EXPECT_EQ(board.Pixels()[0], White);
    CrossFadeStep(board, from, to, 40);
    EXPECT_EQ(board.Pixels()[0], Red);
    CrossFadeStep(board, from, to,
                  20); // e = 128, w = 128: (128*31 + 129*31) div 256 = 31, (128*63) div 256 = 31
    EXPECT_EQ(board.Pixels()[0], (31 << 11) | (31 << 5) | 15);
}

TEST_F(SceneTransitionTest, BlockOrdersArePermutations) {
    int calls = 0;
    for (int kind : {1, 2, 3}) {
        std::vector<int> order = MakeBlockOrder(kind, [&](int n) { return (++calls * 7919) % n; });
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 4800; ++k)
            ASSERT_EQ(sorted[k], k);
        if (kind == 2) {
            EXPECT_LT(order[0], 800); // the top rows come first
        }
        if (kind == 3) {
            EXPECT_GE(order[0], 4000); // the bottom rows come first
        }
    }
}

TEST_F(SceneTransitionTest, TransitionClearsPressesMadeDuringIt) {
    KeyState().SetKey('Z', true);
    Scene.ShowScreen(20);
    Input().Update();
    EXPECT_FALSE(Input().Pressed().Has(TButton::Decision));
    KeyState().SetKey('Z', false);
}

TEST_F(SceneTransitionTest, ResetKeyDuringATransitionUnwindsToTheIdleCallback) {
    int passes = 0;
    std::int64_t resetAt = -1;
    // The callback refers to locals of this test, so it must not run after the body returns.
    Display().OnMain = [&] {
        ++passes;
        if (passes == 1) {
            Display().Window()->InjectKey(Vk::F12, true, false);
            Scene.ShowScreen(1);
            ADD_FAILURE() << "the transition was not interrupted";
        }
        // Reached only on the second pass; the start value -1 tells a recorded frame 0 from no
        // record.
        resetAt = Display().FrameNumber();
    };
    EXPECT_TRUE(Display().RunIdle());
    EXPECT_EQ(Display().FrameNumber(), 0);
    EXPECT_TRUE(Display().RunIdle());
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(resetAt, 0);
    KeyState().SetKey(Vk::F12, false);
}

} // namespace
} // namespace tavrel
