// The debug scene in the frame loop on the demo game: the blocks of switches and variables and the going
// over between them (150 switches, no variables), switching, the value entry's sign and digits and its
// range, and leaving to the map with the pages chosen again.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "save/LGD_SaveData.h"
#include "scenes/LS_Debug.h"
#include "tests/scenes/DemoFormFixture.h"

namespace tavrel {
namespace {

// Plays rows of a table against the debug scene: each row gives a starting state and a list of
// keys, and the state after the keys is compared with the rest of the row. The demo form fixture
// supplies the frame loop and the key taps. One observer, called every frame, first turns the
// ready title into a new game with the debug scene open and then keeps track of the value window.
// The scene's position lives outside it in DebugPosition(), so it can be set before the scene
// opens and read after the loop has ended.
constexpr int Decision = Vk::Return, Cancel = Vk::Escape, Up = Vk::Up, Down = Vk::Down, Right = Vk::Right,
              Left = Vk::Left;
// Cannot be mistaken for an entry value, since the value window holds at most seven digits,
// -9999999 to 9999999.
constexpr int Skip = INT_MIN;

// The rows fill this by position, not by name. Many neighbours are plain ints, so a field put in
// between or moved can shift the values without a compile error; change all rows along with it.
struct TDebugCase {
    const char* Name;
    // A page has ten entries and a block ten pages. 150 switches therefore make blocks 0 and 1,
    // the second ending at page 14, while 20 variables fit in block 0.
    int Switches, Variables; // in the database
    // In order: the mode (0 switches, 1 variables), the page of the switches, the page of the
    // variables, and the row within the page. A page of 0 with row 2 stands on entry 0 * 10 + 2 +
    // 1 = 3, the one whose value is checked.
    TDebugPosition Before;
    int Variable3; // the value of variable 3 before
    // Tapped 12 frames apart. From the page list the first Decision goes into the entries and the
    // second acts on the chosen one, toggling a switch or opening the value window.
    std::vector<int> Keys;
    // The page is that of the mode arrived at. Right from switch page 13 (block 1, row 3) leaves
    // the last block, so mode 1 and page 3 are expected: the row stays and the block starts at 0.
    int ModeAfter, PageAfter;
    // Digits change one by one without carry, so Up on 9 gives 0. They work on the amount apart
    // from the sign: -5 with Up on the hundreds gives -105.
    int EntryValue;    // of the value window after the keys, Skip when not open
    // True after one toggle and false again after a second.
    bool Switch3After; // switch 3 afterwards
    // Only a Decision in the value window stores the entry. With 41 and a single Up the window
    // shows 42 while the variable stays 41, and Cancel after Up leaves a 7 as it was.
    int Variable3After;
    const char* Sound; // started by the keys, nullptr for none
    // Leaving takes one Cancel per level: the first goes from the entries back to the pages, the
    // next to the map.
    int SceneAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TDebugCase. A failure then prints the name of the row instead of its raw bytes.
void PrintTo(const TDebugCase& c, std::ostream* out) {
    *out << c.Name;
}

class DebugSceneTest : public test::TDemoFormTest, public ::testing::WithParamInterface<TDebugCase> {
protected:
    TLcfDebugScene& Scene() { return static_cast<TLcfDebugScene&>(Form->Scenes().Scene(SceneDebug)); }
    // The scene is fetched and cast only once it is the active one, as the left side is tested
    // first.
    bool SceneReady() { return ActiveScene() == SceneDebug && Scene().Opened; }
};

TEST_P(DebugSceneTest, PagesEntriesAndValues) {
    const TDebugCase& c = GetParam();
    // Without the logo, so the title takes input sooner.
    Start(false);
    bool opened = false;
    int entryValue = Skip;
    // The observer runs ahead of the ready test in each frame. The first key falls two frames
    // after the scene is ready, and the loop goes on for 30 frames after the last key so that its
    // effect can show.
    TapWhen([&] { return opened && SceneReady(); }, c.Keys, 30,
            [&](std::int64_t) {
                // Overwritten in every frame of the debug scene, so the last one counts. Once the
                // map is active the value is left alone, which is why a row that leaves the scene
                // still has something to compare.
                if (opened && ActiveScene() == SceneDebug)
                    entryValue = Scene().ValueWindow.InputEnabled ? Scene().ValueWindow.EntryValue : Skip;
                // Lets the setup below run once, in the first frame in which the title takes
                // input.
                if (opened || !TitleReady()) return;
                opened = true;
                // The new game comes first and the scene change last: the row's sizes, value and
                // position are laid over the fresh game, and the scene opens on them.
                SaveData().NewGame();
                Database().Switches.Resize(c.Switches);
                Database().Variables.Resize(c.Variables);
                System().SetVariable(3, c.Variable3);
                DebugPosition() = c.Before;
                SetActiveScene(SceneDebug);
            });
    // If the title never became ready, the checks below would compare a state that the row had not
    // set.
    ASSERT_TRUE(opened);
    EXPECT_EQ(ActiveScene(), c.SceneAfter);
    EXPECT_EQ(DebugPosition().Mode, c.ModeAfter);
    EXPECT_EQ(DebugPosition().Page(), c.PageAfter);
    EXPECT_EQ(entryValue, c.EntryValue);
    EXPECT_EQ(System().GetSwitch(3), c.Switch3After);
    EXPECT_EQ(System().GetVariable(3), c.Variable3After);
    // The recorded voices do not end by themselves, so a sound from an earlier key is still found
    // after the last one. The check tells that the sound was started, not which key started it.
    if (c.Sound) {
        EXPECT_TRUE(test::SoundStarted(c.Sound)) << c.Sound;
    } else {
        EXPECT_FALSE(test::SoundStarted("Decision.wav"));
        EXPECT_FALSE(test::SoundStarted("Cursor.wav"));
    }
}

// Page positions: block * 10 + row; entry 3 is row 2 of page 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugSceneTest,
    ::testing::Values(
        // The second block of 150 switches is their last: Right goes over to the variables, same row.
        TDebugCase{"rightFromLastSwitchBlock",
                   150,
                   20,
                   {0, 13, 0, 0},
                   0,
                   {Right},
                   1,
                   3,
                   Skip,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"rightToNextSwitchBlock",
                   150,
                   20,
                   {0, 3, 0, 0},
                   0,
                   {Right},
                   0,
                   13,
                   Skip,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        // Left from block 0 goes to the last block of the variables; with none that is block 0.
        TDebugCase{"leftToNoVariables",
                   150,
                   0,
                   {0, 4, 0, 0},
                   0,
                   {Left},
                   1,
                   4,
                   Skip,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"leftToLastSwitchBlock",
                   150,
                   0,
                   {1, 4, 4, 0},
                   0,
                   {Left},
                   0,
                   14,
                   Skip,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"noVariablesNoEntry",
                   150,
                   0,
                   {1, 0, 0, 2},
                   0,
                   {Decision, Decision},
                   1,
                   0,
                   Skip,
                   false,
                   0,
                   "Decision.wav",
                   SceneDebug},
        TDebugCase{"switchToggled",
                   150,
                   20,
                   {0, 0, 0, 2},
                   0,
                   {Decision, Decision},
                   0,
                   0,
                   Skip,
                   true,
                   0,
                   "Decision.wav",
                   SceneDebug},
        TDebugCase{"switchToggledTwice",
                   150,
                   20,
                   {0, 0, 0, 2},
                   0,
                   {Decision, Decision, Decision},
                   0,
                   0,
                   Skip,
                   false,
                   0,
                   "Decision.wav",
                   SceneDebug},
        // The value entry opens on the last digit.
        TDebugCase{"digitUp",
                   150,
                   20,
                   {1, 0, 0, 2},
                   41,
                   {Decision, Decision, Up},
                   1,
                   0,
                   42,
                   false,
                   41,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"digitWrapsWithoutCarry",
                   150,
                   20,
                   {1, 0, 0, 2},
                   9,
                   {Decision, Decision, Up},
                   1,
                   0,
                   0,
                   false,
                   9,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"digitDownWraps",
                   150,
                   20,
                   {1, 0, 0, 2},
                   0,
                   {Decision, Decision, Down},
                   1,
                   0,
                   9,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"signOfZeroStaysZero",
                   150,
                   20,
                   {1, 0, 0, 2},
                   0,
                   {Decision, Decision, Left, Left, Left, Left, Left, Left, Left, Up},
                   1,
                   0,
                   0,
                   false,
                   0,
                   "Cursor.wav",
                   SceneDebug},
        TDebugCase{"signNegates",
                   150,
                   20,
                   {1, 0, 0, 2},
                   25,
                   {Decision, Decision, Left, Left, Left, Left, Left, Left, Left, Down, Decision},
                   1,
                   0,
                   Skip,
                   false,
                   -25,
                   "Decision.wav",
                   SceneDebug},
        TDebugCase{"highDigitOfNegative",
                   150,
                   20,
                   {1, 0, 0, 2},
                   -5,
                   {Decision, Decision, Left, Left, Up, Decision},
                   1,
                   0,
                   Skip,
                   false,
                   -105,
                   "Decision.wav",
                   SceneDebug},
        // A saved value beyond seven digits opens at the entry's end of the range; cancel keeps the old
        // value.
        TDebugCase{"valueOutOfRangeClamped",
                   150,
                   20,
                   {1, 0, 0, 2},
                   INT_MIN + 1,
                   {Decision, Decision},
                   1,
                   0,
                   -9999999,
                   false,
                   INT_MIN + 1,
                   "Decision.wav",
                   SceneDebug},
        TDebugCase{"valueCancelKeepsOld",
                   150,
                   20,
                   {1, 0, 0, 2},
                   7,
                   {Decision, Decision, Up, Cancel},
                   1,
                   0,
                   Skip,
                   false,
                   7,
                   "Cancel.wav",
                   SceneDebug},
        TDebugCase{"leaveToMap",
                   150,
                   20,
                   {0, 0, 0, 2},
                   0,
                   {Decision, Decision, Cancel, Cancel},
                   0,
                   0,
                   Skip,
                   true,
                   0,
                   "Cancel.wav",
                   SceneMap}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace tavrel
