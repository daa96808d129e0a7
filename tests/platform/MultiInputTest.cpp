#include "platform/MultiInput.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavrel {
namespace {

// Drives the input object the way the frame loop does: one Update per 1/60 s of virtual time,
// with the sampler firing every 10 ms in between.
class MultiInputTest : public ::testing::Test {
protected:
    void Frame() {
        AdvanceVirtualTime(1000.0 / 60);
        Input.Update();
    }
    THeadlessTimerScope Scope;
    TKeyState Keys;
    TMultiInput Input{Keys, TimerService()};
};

TEST_F(MultiInputTest, TapBetweenFramesIsPressedForExactlyOneFrame) {
    Frame();
    Keys.SetKey('Z', true);
    AdvanceVirtualTime(10);
    Keys.SetKey('Z', false);
    AdvanceVirtualTime(1000.0 / 60 - 10);
    Input.Update();
    EXPECT_TRUE(Input.Pressed().Has(TButton::Decision));
    EXPECT_FALSE(Input.Held().Has(TButton::Decision));
    Frame();
    EXPECT_TRUE(Input.Pressed().Empty());
}

TEST_F(MultiInputTest, HeldButtonRepeatsOnFrames1_24_28_32) {
    Keys.SetKey(Vk::Return, true);
    std::vector<int> frames;
    for (int frame = 1; frame <= 36; ++frame) {
        Frame();
        if (Input.Repeated().Has(TButton::Decision)) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 24, 28, 32, 36}));
    EXPECT_TRUE(Input.Pressed().Empty());
}

TEST_F(MultiInputTest, RepeatFollowsTheHighestNewlyPressedButton) {
    Keys.SetKey(Vk::Down, true);
    Keys.SetKey('X', true);
    Frame();
    EXPECT_EQ(Input.Repeated(), TButtonSet({TButton::Cancel}));
}

TEST_F(MultiInputTest, DirectionFavoursTheNewlyAddedAxis) {
    struct TStep {
        std::vector<int> down, up;
        int direction;
    };
    std::vector<TStep> steps = {
        {{Vk::Up}, {}, 8},   {{Vk::Left}, {}, 4},  {{}, {Vk::Left}, 8},        {{Vk::Right}, {}, 6},
        {{Vk::Left}, {}, 8}, {{}, {Vk::Up}, 0},    {{Vk::Numpad0 + 2}, {}, 2}, {{}, {Vk::Left}, 6},
        {{Vk::Up}, {}, 6},   {{}, {Vk::Right}, 0},
    };
    int i = 0;
    for (const TStep& step : steps) {
        for (int key : step.down)
            Keys.SetKey(key, true);
        for (int key : step.up)
            Keys.SetKey(key, false);
        Frame();
        EXPECT_EQ(Input.Direction(), step.direction) << "step " << i;
        ++i;
    }
}

TEST_F(MultiInputTest, AltBlocksKeyboardButtonsButNotShiftCtrlOrMouse) {
    Keys.SetKey(Vk::Menu, true);
    Keys.SetKey(Vk::Return, true);
    Keys.SetKey(Vk::Shift, true);
    Keys.SetKey(Vk::Control, true);
    Keys.SetMouseButton(0, true);
    Keys.SetMouseButton(1, true);
    Frame();
    EXPECT_EQ(Input.Held(),
              TButtonSet({TButton::Shift, TButton::Ctrl, TButton::MouseLeft, TButton::MouseRight}));
    Keys.SetKey(Vk::Menu, false);
    Frame();
    EXPECT_TRUE(Input.Pressed().Has(TButton::Decision));
}

TEST_F(MultiInputTest, KeyTableMappings) {
    struct TCase {
        int key;
        TButtonSet buttons;
    };
    for (const TCase& c : std::vector<TCase>{
             {Vk::Numpad0, {TButton::Cancel, TButton::Digit0}},
             {Vk::Digit0 + 7, {TButton::Digit7}},
             {Vk::Numpad0 + 7, {TButton::Digit7}},
             {Vk::Numpad0 + 4, {TButton::Left, TButton::Digit4}},
             {'K', {TButton::Up}},
             {Vk::Insert, {TButton::Cancel}},
             {Vk::Add, {TButton::Plus}},
             {Vk::Decimal, {TButton::Point}},
             {Vk::F12, {}},
         }) {
        Keys.SetKey(c.key, true);
        Frame();
        EXPECT_EQ(Input.Held(), c.buttons) << c.key;
        Keys.SetKey(c.key, false);
        Frame();
    }
}

TEST_F(MultiInputTest, BackgroundEmptiesEverySet) {
    Keys.SetKey(Vk::Space, true);
    Frame();
    Keys.SetAppActive(false);
    Frame();
    EXPECT_TRUE(Input.Held().Empty());
    EXPECT_TRUE(Input.Pressed().Empty());
    EXPECT_TRUE(Input.Repeated().Empty());
    Keys.SetAppActive(true);
    Frame();
    EXPECT_TRUE(Input.Pressed().Has(TButton::Decision));
}

TEST_F(MultiInputTest, ClearInputDropsPendingPresses) {
    Keys.SetKey(Vk::Escape, true);
    AdvanceVirtualTime(20);
    Input.ClearInput();
    EXPECT_TRUE(Input.Pressed().Empty());
    EXPECT_TRUE(Input.Held().Has(TButton::Cancel));
}

TEST(MultiInputJoystickTest, AxesAndButtons) {
    THeadlessTimerScope scope;
    TKeyState keys;
    keys.SetJoystick(true, -20000, 9000, 0b100100);
    TMultiInput input(keys, TimerService());
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Left, TButton::Down, TButton::Decision, TButton::Shift}));
    keys.SetJoystick(true, 8000, -8000, 0b10);
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Cancel}));
}

TEST(MultiInputNameTest, NamesRoundTrip) {
    for (int b = 0; b < ButtonCount; ++b)
        EXPECT_EQ(ButtonFromName(ButtonName(static_cast<TButton>(b))), static_cast<TButton>(b));
    EXPECT_FALSE(ButtonFromName("decision").has_value());
}

TEST(MultiInputTimerTest, DestroyingStopsTheSampler) {
    THeadlessTimerScope scope;
    TKeyState keys;
    { TMultiInput input(keys, TimerService()); }
    AdvanceVirtualTime(100); // would call into the destroyed object under ASan
}

} // namespace
} // namespace tavrel
