/*
 * Parses replay scripts from memory and plays them into a headless window. A script line gives a
 * frame number and the full set of buttons held from that frame on, so a line with a number alone
 * releases everything. Apply turns the difference from the set before into key state and window
 * events. The key state is a global shared between tests, so the tests that apply a replay clear
 * it first.
 */
#include "platform/InputReplay.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TInputReplay Parse(std::string_view text) {
    return TInputReplay::Parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                               "r.txt");
}

TEST(InputReplayTest, BadLinesAreErrorsNamingTheLine) {
    struct TCase {
        const char* text;
        const char* message;
    };
    for (TCase c :
         {TCase{"0 Decision\n\n3 Dcision\n", "Input replay r.txt, line 3: unknown button \"Dcision\""},
          {"x Up\n", "Input replay r.txt, line 1: a frame number (0 or more) was expected, not \"x\""},
          {"-1\n", "Input replay r.txt, line 1: a frame number (0 or more) was expected, not \"-1\""},
          {"5 Up\r\n4 Down\r\n", "Input replay r.txt, line 2: frame 4 comes after frame 5"},
          {"99999999999999999999 Up\n", "Input replay r.txt, line 1: a frame number (0 or more) was "
                                        "expected, not \"99999999999999999999\""},
          {"1 F13\n", "Input replay r.txt, line 1: unknown button \"F13\""}}) {
        try {
            Parse(c.text);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const EReplayError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(InputReplayTest, ChangesAreFedAsKeyStateAndKeyEvents) {
    TInputReplay replay = Parse("# comment\n0 Up Decision\n   \n2 Up F12 MouseLeft\n2 Up Alt Decision\n4\n");
    // Six lines give three changes, at frames 0, 2 and 4: the comment and the blank line are
    // skipped, and the two lines for frame 2 merge into one.
    ASSERT_EQ(replay.Changes().size(), 3u);
    std::unique_ptr<IGameWindow> window = CreateHeadlessWindow();
    KeyState().ReleaseAll();
    replay.Apply(0, *window);
    EXPECT_TRUE(KeyState().KeyDown(Vk::Up));
    EXPECT_TRUE(KeyState().KeyDown('Z'));
    TWindowEvent event;
    int downs = 0;
    while (window->PollEvent(event))
        downs += event.Kind == TWindowEventKind::KeyDown;
    EXPECT_EQ(downs, 2);
    replay.Apply(1, *window);
    EXPECT_FALSE(window->PollEvent(event));
    replay.Apply(2, *window); // the later line of the same frame wins
    EXPECT_TRUE(KeyState().KeyDown(Vk::Menu));
    EXPECT_TRUE(KeyState().KeyDown('Z'));
    // F12 stands only in the earlier line of frame 2, which the later one replaced as a whole.
    EXPECT_FALSE(KeyState().KeyDown(Vk::F12));
    ASSERT_TRUE(window->PollEvent(event));
    EXPECT_EQ(event.Vk, Vk::Menu);
    EXPECT_FALSE(window->PollEvent(event)); // Up and Z stayed down: no new presses
    // Jumping past frame 4 must still apply its empty set, so a change is not lost when its exact
    // frame is never asked for.
    replay.Apply(10, *window);
    EXPECT_FALSE(KeyState().KeyDown(Vk::Up));
    EXPECT_FALSE(KeyState().KeyDown(Vk::Menu));
}

TEST(InputReplayTest, EveryButtonNameGivesExactlyThatButton) {
    THeadlessTimerScope scope;
    TKeyState& keys = KeyState();
    keys.ReleaseAll();
    TMultiInput input(keys, TimerService());
    std::unique_ptr<IGameWindow> window = CreateHeadlessWindow();
    std::string text;
    // Button b is pressed at frame 2b and released at 2b + 1, so button 3 takes frames 6 and 7 and
    // no two buttons overlap.
    for (int b = 0; b < ButtonCount; ++b)
        text += std::to_string(2 * b) + " " + std::string(ButtonName(static_cast<TButton>(b))) + "\n" +
                std::to_string(2 * b + 1) + "\n";
    TInputReplay replay = Parse(text);
    for (int b = 0; b < ButtonCount; ++b) {
        replay.Apply(2 * b, *window);
        // Ten milliseconds bring one sampler call, without which Update would have no new key
        // state to report.
        AdvanceVirtualTime(10);
        input.Update();
        EXPECT_EQ(input.Held(), TButtonSet(std::uint32_t{1} << b)) << ButtonName(static_cast<TButton>(b));
        replay.Apply(2 * b + 1, *window);
    }
    keys.ReleaseAll();
}

} // namespace
} // namespace tavrel
