// The [Keys] and [Controller] sections of the settings file, read and then driving the input.
#include "platform/KeyBindings.h"
#include "platform/MultiInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

// The numbers at the right are the lines quoted in the expected problems, so inserting a line
// shifts every later one. Section names match in any letter case, and a section that is not known,
// such as [Other], is skipped without a problem.
constexpr const char* Settings =
    "[Options]\n"                                                              // 1
    "scale=2\n"                                                                // 2
    "[keys]\n"                                                                 // 3
    "Decision = Space, Keypad Enter, w\n"                                      // 4
    "Jump = J\n"                                                               // 5
    "Cancel = Spcae\n"                                                         // 6
    "; a comment\n"                                                            // 7
    "FastForward = Backspace, Left Shift\n"                                    // 8
    "MouseLeft = A\n"                                                          // 9
    "Up = Up, Keypad 8, Comma, Semicolon, F13\n"                               // 10
    "[Controller]\n"                                                           // 11
    "Decision = start, a\n"                                                    // 12
    "Cancel = bee\n"                                                           // 13
    "Mapping = 030000005e0400008e02000014010000,Test Pad,a:b0,b:b1,leftx:a0\n" // 14
    "Mapping = not a mapping\n"                                                // 15
    "MappingFile = /tmp/pads.txt\n"                                            // 16
    "[Other]\n"                                                                // 17
    "Decision = nothing we read\n";                                            // 18

TEST(KeyBindingsTest, NamedButtonsGetTheirKeysAndEveryUnusableNameIsReportedWithItsLine) {
    std::vector<std::string> problems;
    const TKeyBindings b = ReadKeyBindings(Settings, "settings.ini", problems);
    // An entry holds a value only when its button was named with at least one usable key; an empty
    // one means the built-in keys stay.
    auto keys = [&](TButton button) { return b.Keys[static_cast<int>(button)]; };
    ASSERT_TRUE(keys(TButton::Decision));
    // The order of the file is kept, Keypad Enter shares the code of Return, and a small w gives
    // the code 'W'.
    EXPECT_EQ(*keys(TButton::Decision), (std::vector<int>{Vk::Space, Vk::Return, 'W'}));
    ASSERT_TRUE(keys(TButton::Up));
    // Comma and Semicolon are spelled out as names because a plain comma separates the keys of a
    // list; their codes are 188 and 186. F13 is the code after F12.
    EXPECT_EQ(*keys(TButton::Up), (std::vector<int>{Vk::Up, Vk::Numpad0 + 8, 188, 186, Vk::F12 + 1}));
    // Named but with no usable key, and never named: the built-in keys stay.
    EXPECT_FALSE(keys(TButton::Cancel));
    EXPECT_FALSE(keys(TButton::Down));
    // Fast forward has a list of its own outside the button table, and Left Shift becomes the
    // general Shift code.
    EXPECT_EQ(b.FastForwardKeys, (std::vector<int>{Vk::Back, Vk::Shift}));

    const auto& pad = b.PadButtons[static_cast<int>(TButton::Decision)];
    ASSERT_TRUE(pad);
    // These are bit positions in the joystick's button mask: start is 7, pressed as 1u << 7 in a
    // later test, and a is 0.
    EXPECT_EQ(*pad, (std::vector<int>{7, 0}));
    EXPECT_FALSE(b.PadButtons[static_cast<int>(TButton::Cancel)]);
    EXPECT_EQ(b.ControllerMappings,
              (std::vector<std::string>{"030000005e0400008e02000014010000,Test Pad,a:b0,b:b1,leftx:a0"}));
    EXPECT_EQ(b.ControllerMappingFile, "/tmp/pads.txt");

    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "settings.ini, line 5 [keys]: unknown button \"Jump\"",
                  "settings.ini, line 6 [keys]: unknown key name \"Spcae\" for Cancel",
                  "settings.ini, line 6 [keys]: Cancel keeps the keys it had",
                  "settings.ini, line 9 [keys]: the mouse button \"MouseLeft\" takes no keys",
                  "settings.ini, line 13 [Controller]: unknown controller button \"bee\" for Cancel",
                  "settings.ini, line 13 [Controller]: Cancel keeps the buttons it had",
                  "settings.ini, line 15 [Controller]: \"not a mapping\" is not a game-controller "
                  "mapping (GUID,name,binding:value,...)",
              }));
}

TEST(KeyBindingsTest, ControllerMappingShapes) {
    struct TCase {
        const char* mapping;
        bool accepted;
    };
    // Only the first element names TCase, since the type of the list is deduced from it. Each
    // refused mapping breaks one rule: a GUID of 31 digits instead of 32, a digit that is not
    // hexadecimal, no binding, an empty name, or a binding without a colon. A comma at the end is
    // accepted.
    for (const TCase& c : {
             TCase{"030000005e0400008e02000014010000,Xbox 360 Controller,a:b0,b:b1,x:b2,y:b3,"
                   "dpup:h0.1,leftx:a0,platform:Linux,",
                   true},
             {"030000005e0400008e02000014010000,Pad,a:b0", true},
             {"030000005e0400008e0200001401000,Short GUID,a:b0", false},
             {"030000005e0400008e0200001401000g,Not hex,a:b0", false},
             {"030000005e0400008e02000014010000,No bindings", false},
             {"030000005e0400008e02000014010000,,a:b0", false},
             {"030000005e0400008e02000014010000,Pad,a", false},
             {"", false},
         })
        EXPECT_EQ(LooksLikeControllerMapping(c.mapping), c.accepted) << c.mapping;
}

TEST(KeyBindingsTest, MoreThanEightKeysKeepTheFirstEight) {
    std::vector<std::string> problems;
    const TKeyBindings b =
        ReadKeyBindings("[Keys]\nCancel = A, B, C, D, E, F, G, H, I, J\n", "s.ini", problems);
    ASSERT_TRUE(b.Keys[static_cast<int>(TButton::Cancel)]);
    EXPECT_EQ(b.Keys[static_cast<int>(TButton::Cancel)]->size(), 8u);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "s.ini, line 2 [Keys]: Cancel takes 8 keys at most; the first 8 count"}));
}

// A mapped key drives its button through the key state and the sampler, exactly as a built-in
// one does, and takes the button's built-in keys away; other buttons keep theirs.
class BoundInputTest : public ::testing::Test {
protected:
    // Names just Decision and Shift, so that Cancel and Ctrl can show that buttons left out keep
    // their built-in keys.
    static TKeyBindings Bindings() {
        std::vector<std::string> problems;
        TKeyBindings b = ReadKeyBindings("[Keys]\nDecision = W\nShift = Q\n[Controller]\nDecision = start\n",
                                         "s.ini", problems);
        EXPECT_TRUE(problems.empty());
        return b;
    }
    // Moves virtual time on by one frame, about 16.7 ms, and then samples the keys, so two calls
    // in a row see two separate frames.
    TButtonSet Held() {
        AdvanceVirtualTime(1000.0 / 60);
        Input.Update();
        return Input.Held();
    }
    // The order of these members matters: Input is built from Keys and the timer service, so it
    // has to come last, and it is destroyed first.
    THeadlessTimerScope Scope;
    TKeyState Keys;
    TMultiInput Input{Keys, TimerService(), Bindings()};
};

TEST_F(BoundInputTest, MappedKeysReplaceTheBuiltInOnesOfTheirButtonOnly) {
    struct TCase {
        int key;
        TButtonSet buttons;
    };
    // Space and Z give nothing because Decision now has W alone, and the Shift key gives nothing
    // because Shift moved to Q.
    for (const TCase& c : std::vector<TCase>{
             {'W', {TButton::Decision}},
             {Vk::Space, {}},
             {'Z', {}},
             {Vk::Escape, {TButton::Cancel}},
             {'Q', {TButton::Shift}},
             {Vk::Shift, {}},
             {Vk::Control, {TButton::Ctrl}},
         }) {
        Keys.SetKey(c.key, true);
        EXPECT_EQ(Held(), c.buttons) << c.key;
        Keys.SetKey(c.key, false);
        // Samples once more with the key up, so the next case does not start with this button
        // still held.
        Held();
    }
    // A mapped Shift key still counts with Alt held, as the built-in one does.
    Keys.SetKey(Vk::Menu, true);
    Keys.SetKey('Q', true);
    Keys.SetKey('W', true);
    // W is down too, yet Decision is missing: with Alt held only the Shift button is reported
    // here.
    EXPECT_EQ(Held(), TButtonSet({TButton::Shift}));
    Keys.ReleaseAll();
}

TEST_F(BoundInputTest, MappedPadButtonsReplaceTheBuiltInOnes) {
    // Start (bit 7) decides now; A (bit 0) and X (bit 2) no longer do; B still cancels.
    Keys.SetJoystick(true, 0, 0, 1u << 7);
    // The joystick state is set before this input is created, so its first update already finds
    // start pressed.
    TMultiInput input(Keys, TimerService(), Bindings());
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Decision}));
    Keys.SetJoystick(true, 0, 0, 0b111);
    AdvanceVirtualTime(10);
    input.Update();
    EXPECT_EQ(input.Held(), TButtonSet({TButton::Cancel}));
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// SDL takes a mapping of the README's shape; it says which it cannot take.
TEST(KeyBindingsTest, SdlAcceptsAControllerMappingAndTheRefusalsAreSaid) {
    TKeyBindings b;
    b.ControllerMappings = {"030000005e0400008e02000014010000,My Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1"};
    EXPECT_EQ(AddControllerMappings(b), std::vector<std::string>{});
    // The good mapping stays in the list and is handed over a second time. That counts as no
    // refusal, so two are expected and not three.
    b.ControllerMappings.push_back("no mapping at all");
    b.ControllerMappingFile = ::testing::TempDir() + "no-such-gamecontrollerdb.txt";
    const std::vector<std::string> refused = AddControllerMappings(b);
    ASSERT_EQ(refused.size(), 2u);
    // rfind with position 0 asks whether the text starts with this prefix; the reason that follows
    // the colon is left unchecked.
    EXPECT_EQ(refused[1].rfind("the game-controller mapping \"no mapping at all\" is refused: ", 0), 0u)
        << refused[1];
    // The refusal of the file comes first, ahead of those for single mappings, although the
    // mapping was added to the bindings before the file was named.
    EXPECT_EQ(refused[0].rfind(
                  "the game-controller mappings in " + b.ControllerMappingFile + " cannot be read: ", 0),
              0u)
        << refused[0];
}

} // namespace
} // namespace tavrel
