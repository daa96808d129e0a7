/*
 * Feeds key, mouse and joystick changes into a TKeyState and checks the button sets that
 * TMultiInput derives from them. Two steps lie between a change and its result: a timer samples
 * the state on a 10 ms grid as virtual time advances, and Update then publishes what was gathered
 * for the frame. A test therefore lets time reach a grid point before it calls Update. The grid
 * tests at the end check that a sampler that sleeps while nothing changes gives the same results
 * as one that ticks.
 */
#include "platform/MultiInput.h"
#include "tests/platform/TickingTimer.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavrel {
namespace {

// Drives the input object the way the frame loop does: one Update per 1/60 s of virtual time,
// with the sampler firing every 10 ms in between.
class MultiInputTest : public ::testing::Test {
protected:
    // A frame lasts about 16.7 ms, longer than the sampler's 10 ms period, so at least one sample
    // falls into each.
    void Frame() {
        AdvanceVirtualTime(1000.0 / 60);
        Input.Update();
    }
    // The order of these members matters. They are destroyed in reverse, so Input stops its timer
    // while the key state and the headless service it uses still exist.
    THeadlessTimerScope Scope;
    TKeyState Keys;
    TMultiInput Input{Keys, TimerService()};
};

TEST_F(MultiInputTest, TapBetweenFramesIsPressedForExactlyOneFrame) {
    Frame();
    Keys.SetKey('Z', true);
    // The press comes at 16.7 ms and the release at 26.7, so the sample at 20 sees the key down
    // and the one at 30 sees it up. The press must survive until Update at 33.3.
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
    // The first repeat comes 23 frames after the press, and later ones follow every 4 frames.
    EXPECT_EQ(frames, (std::vector<int>{1, 24, 28, 32, 36}));
    EXPECT_TRUE(Input.Pressed().Empty());
}

TEST_F(MultiInputTest, RepeatFollowsTheHighestNewlyPressedButton) {
    Keys.SetKey(Vk::Down, true);
    Keys.SetKey('X', true);
    Frame();
    // Down and Cancel become pressed in the same frame, yet only one of them may enter the repeat
    // set.
    EXPECT_EQ(Input.Repeated(), TButtonSet({TButton::Cancel}));
}

TEST_F(MultiInputTest, DirectionFavoursTheNewlyAddedAxis) {
    struct TStep {
        std::vector<int> down, up;
        int direction;
    };
    // Directions are numbered as on a numeric keypad: 8 up, 2 down, 4 left, 6 right, 0 none.
    // Opposite keys cancel their axis, so Left and Right with Up give 8, and 0 once Up is
    // released. When Left is then released with Right and Down held, the horizontal axis comes
    // back as the new one and 6 beats 2.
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
    // Return is down too, but Alt hides its Decision button.
    EXPECT_EQ(Input.Held(),
              TButtonSet({TButton::Shift, TButton::Ctrl, TButton::MouseLeft, TButton::MouseRight}));
    Keys.SetKey(Vk::Menu, false);
    Frame();
    // Return was never released, so lifting Alt makes Decision appear as a fresh press.
    EXPECT_TRUE(Input.Pressed().Has(TButton::Decision));
}

TEST_F(MultiInputTest, KeyTableMappings) {
    struct TCase {
        int key;
        TButtonSet buttons;
    };
    // One key can give two buttons: keypad 4 is both Left and a digit, while the 7 of the main row
    // and that of the keypad give the same digit. F12 is known to the key state but maps to no
    // button.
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
        // The frame after the release lets a sample see the key up, so it cannot leak into the
        // next case.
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
    // Space stayed down throughout, so coming back to the foreground counts as a new press.
    EXPECT_TRUE(Input.Pressed().Has(TButton::Decision));
}

TEST_F(MultiInputTest, ClearInputDropsPendingPresses) {
    Keys.SetKey(Vk::Escape, true);
    // Samples at 10 and 20 ms have already noted the press, so there is something pending to drop.
    AdvanceVirtualTime(20);
    Input.ClearInput();
    EXPECT_TRUE(Input.Pressed().Empty());
    // Only the press is forgotten; a key that is still down stays in the held set.
    EXPECT_TRUE(Input.Held().Has(TButton::Cancel));
}

TEST(MultiInputJoystickTest, AxesAndButtons) {
    THeadlessTimerScope scope;
    TKeyState keys;
    // Axis values lie around 0, with negative meaning left or up. Bits 2 and 5 of the mask are
    // set, giving Decision and Shift between them.
    keys.SetJoystick(true, -20000, 9000, 0b100100);
    TMultiInput input(keys, TimerService());
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Left, TButton::Down, TButton::Decision, TButton::Shift}));
    // A deflection of 8000 is still inside the dead zone on either axis, whereas the 9000 above
    // counted, so just bit 1 is left to give Cancel.
    keys.SetJoystick(true, 8000, -8000, 0b10);
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Cancel}));
}

TEST(MultiInputNameTest, NamesRoundTrip) {
    for (int b = 0; b < ButtonCount; ++b)
        EXPECT_EQ(ButtonFromName(ButtonName(static_cast<TButton>(b))), static_cast<TButton>(b));
    // Names match by exact case.
    EXPECT_FALSE(ButtonFromName("decision").has_value());
}

TEST(MultiInputTimerTest, DestroyingStopsTheSampler) {
    THeadlessTimerScope scope;
    TKeyState keys;
    { TMultiInput input(keys, TimerService()); }
    AdvanceVirtualTime(100); // would call into the destroyed object under ASan
}

// Takes a moment on the virtual clock, not a duration, so the tests can state when something
// happens relative to the grid points.
void AdvanceTo(double ms) {
    AdvanceVirtualTime(ms - VirtualTimeMs());
}

// The sampler sleeps between changes, but samples stay on the 10 ms grid: a change is seen by
// the first grid point after it, never at once, just as by a sampler that ticks.
TEST(MultiInputGridTest, ChangesAreSampledAtTheNextGridPoint) {
    struct TCase {
        double pressMs, releaseMs;
        bool pressed;
    };
    for (const TCase& c : std::vector<TCase>{
             {21, 29, false}, // both between two samples
             {29, 31, true},
             {30, 31, false}, // the sample at 30 came before the press
             {30, 40, true},  // and the one at 40 before the release
             {12, 55, true},
         }) {
        THeadlessTimerScope scope;
        TKeyState keys;
        TMultiInput input(keys, TimerService());
        AdvanceTo(c.pressMs);
        keys.SetKey('Z', true);
        AdvanceTo(c.releaseMs);
        keys.SetKey('Z', false);
        // Sixty lies past the last release at 55 and is itself a grid point, so the final sample
        // finds the key up in every case.
        AdvanceTo(60);
        input.Update();
        EXPECT_EQ(input.Pressed().Has(TButton::Decision), c.pressed) << c.pressMs << " " << c.releaseMs;
        EXPECT_TRUE(input.Held().Empty());
    }
}

// Notes the moment of each of the sampler's calls on the headless service.
class TCountingTimer : public test::TForwardingTimer {
public:
    TCountingTimer() : TForwardingTimer(true) {}
    std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback) override {
        // The wrapper notes the time first and passes the callback's answer on unchanged, so
        // counting does not alter when the sampler runs next.
        return TForwardingTimer::StartPaced(delayMs, [this, callback](std::uint32_t periods) {
            Moments.push_back(NowMs());
            return callback(periods);
        });
    }
    std::vector<std::uint32_t> Moments;
};

TEST(MultiInputGridTest, SamplerSleepsWhileNothingChanges) {
    THeadlessTimerScope scope;
    TKeyState keys;
    // Declared before the input object so that it is destroyed after it: the sampler's wrapped
    // callback writes into this timer.
    TCountingTimer timer;
    TMultiInput input(keys, timer);
    keys.SetKey(Vk::Down, true);
    AdvanceTo(1000);
    keys.SetKey(Vk::Down, true); // the window's key repeat: no change
    keys.SetJoystick(false, 0, 0, 0);
    keys.SetAppActive(true);
    keys.SetMouseButton(1, false);
    AdvanceTo(2000);
    // The sole call is the one at 10 for the first press. Setting a state to the value it already
    // has must not wake the sampler.
    EXPECT_EQ(timer.Moments, (std::vector<std::uint32_t>{10}));
    keys.SetMouseButton(1, true);
    keys.SetKey(Vk::Up, true);
    AdvanceTo(2033);
    keys.SetAppActive(false);
    AdvanceTo(2100);
    keys.ReleaseAll();
    AdvanceTo(2200);
    // Both changes at 2000 share the call at 2010, since the point at 2000 has gone. Those at 2033
    // and 2100 bring the calls at 2040 and 2110.
    EXPECT_EQ(timer.Moments, (std::vector<std::uint32_t>{10, 2010, 2040, 2110}));
    input.Update();
    EXPECT_TRUE(input.Held().Empty());
}

// The same changes at the same moments give, frame by frame, the same sets and direction as a
// sampler that ticks every 10 ms: presses, releases, key repeat, Alt, the mouse, the joystick
// and losing the foreground, at random moments between frames.
TEST(MultiInputGridTest, SleepingSamplerMatchesATickingOne) {
    THeadlessTimerScope scope;
    test::TForwardingTimer ticking(false);
    // Each input object gets its own key state, so one sampler's reading or waking cannot affect
    // the other.
    TKeyState keysA, keysB;
    keysA.SetJoystick(true, 0, 0, 0);
    keysB.SetJoystick(true, 0, 0, 0);
    TMultiInput sleeping(keysA, TimerService());
    TMultiInput reference(keysB, ticking);
    const std::vector<int> keys = {Vk::Up, Vk::Down, Vk::Left, Vk::Right, 'Z', 'X', Vk::Menu, Vk::Shift};
    std::uint32_t state = 7;
    // A generator with a fixed start repeats the same sequence in each run. The low 8 bits are
    // dropped because they repeat after short cycles; the result lies from 0 to n - 1.
    auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int frame = 1; frame <= 900; ++frame) {
        const double frameEnd = frame * 1000.0 / 60;
        const int changes = static_cast<int>(next(4));
        for (int i = 0; i < changes; ++i) {
            AdvanceTo(frameEnd - 1000.0 / 60 + next(1600) / 100.0);
            const std::uint32_t what = next(20);
            // The draws are made before this loop, so both states get the same change at the same
            // virtual moment and any difference comes from the timers.
            for (TKeyState* k : {&keysA, &keysB}) {
                if (what < 14)
                    k->SetKey(keys[what % keys.size()], what < 7 || what % 2 == 0);
                else if (what < 16)
                    k->SetMouseButton(0, what == 14);
                else if (what < 18)
                    k->SetJoystick(true, what == 16 ? -30000 : 0, 0, what == 16 ? 1 : 0);
                else
                    k->SetAppActive(what == 18 || frame % 3 != 0);
            }
        }
        AdvanceTo(frameEnd);
        sleeping.Update();
        reference.Update();
        // ASSERT stops at the first differing frame, since the frames after it would mostly repeat
        // the same failure.
        ASSERT_EQ(sleeping.Held(), reference.Held()) << frame;
        ASSERT_EQ(sleeping.Pressed(), reference.Pressed()) << frame;
        ASSERT_EQ(sleeping.Repeated(), reference.Repeated()) << frame;
        ASSERT_EQ(sleeping.Direction(), reference.Direction()) << frame;
    }
}

} // namespace
} // namespace tavrel
