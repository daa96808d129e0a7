// The main screen: the command rows from the database (empty code-0 rows included), what each needs of
// the party, the row change, the wait-mode option, saving, leaving and the game-end question.
#include "tests/menu/MenuFixture.h"

#include "gfx/VendelDraw.h"
#include "ui/SaveFileRequest.h"

namespace tavrel::test {
namespace {

// Rows of the fixture's command list.
enum : int {
    // The values are cursor positions and must keep the order of that list; a row added in between
    // shifts all that follow.
    RowItems,
    RowSkills,
    RowEquip,
    RowSave,
    RowStatus,
    RowRow,
    RowOrder,
    RowOption,
    RowEmpty,
    RowQuit
};

TEST_F(MenuTest, FirstFrameShowsTheMainScreenWithOneRowPerCodeAndTheGameEnd) {
    Open();
    EXPECT_TRUE(Scene.Started);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_EQ(Scene.CommandWindow.ItemCount, 10);
    EXPECT_EQ(Scene.CommandWindow.Height, 16 * 9 + 32);
    // Only one of the two windows takes input at a time: the commands now, the party once a
    // command asks for a member.
    EXPECT_TRUE(Scene.CommandWindow.InputEnabled);
    EXPECT_EQ(Scene.PartyWindow.ItemCount, 3);
    EXPECT_FALSE(Scene.PartyWindow.InputEnabled);
    EXPECT_EQ(Display().Board().Brightness(), 100);
}

TEST_F(MenuTest, EmptyCodeRowIsSelectableAndDoesNothing) {
    Open();
    Choose(RowEmpty);
    EXPECT_EQ(Scene.CommandWindow.CursorIndex, RowEmpty);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_TRUE(Scene.CommandWindow.InputEnabled);
    EXPECT_EQ(LastSound(), "cursor"); // from moving there; the decision itself is silent
    EXPECT_EQ(ActiveScene(), SceneMenu);
}

TEST_F(MenuTest, EmptyPartyRefusesTheMemberCommandsButNotTheGameEndOrTheOption) {
    StartParty({});
    struct TCase {
        int Row;
        const char* Sound;
    };
    // Items are refused too, although the command picks no member itself. The option needs nobody
    // and goes through.
    const TCase cases[] = {{RowItems, "buzzer"},   {RowSkills, "buzzer"}, {RowEquip, "buzzer"},
                           {RowStatus, "buzzer"},  {RowRow, "buzzer"},    {RowOrder, "buzzer"},
                           {RowOption, "decision"}};
    Open();
    for (const TCase& c : cases) {
        // A refused row leaves the command window live, so one visit can try all rows by moving
        // the cursor directly.
        Scene.CommandWindow.SetCursor(c.Row);
        Environment.Sounds.clear();
        Tap(Vk::Return);
        EXPECT_EQ(LastSound(), c.Sound) << c.Row;
        EXPECT_EQ(Scene.Screen, ScreenMain) << c.Row;
        EXPECT_TRUE(Scene.CommandWindow.InputEnabled) << c.Row;
    }
    // The option row was decided once in the loop, so the flag went from 0 to 1.
    EXPECT_EQ(System().MenuOptionFlag, 1);
    Scene.CommandWindow.SetCursor(RowQuit);
    Tap(Vk::Return);
    EXPECT_EQ(Scene.Screen, ScreenGameEnd);
}

TEST_F(MenuTest, OptionCommandSwitchesTheWaitModeAndItsLabel) {
    Open();
    Choose(RowOption);
    EXPECT_EQ(System().MenuOptionFlag, 1);
    EXPECT_EQ(Scene.CommandWindow.CursorIndex, RowOption);
    EXPECT_TRUE(Scene.CommandWindow.InputEnabled);
    // The cursor stays on the option row, so a second Return hits it again and turns the flag from
    // 1 back to 0.
    Tap(Vk::Return);
    EXPECT_EQ(System().MenuOptionFlag, 0);
}

TEST_F(MenuTest, RowChangeKeepsTheLastFrontRowMemberInFront) {
    struct TCase {
        std::vector<int> Rows; // before, per member
        int Chosen;
        int Expected;
    };
    // 0 is the front row and 1 the back. In the second case members 1 and 2 are both in front, so
    // member 1 may move back and ends at 1.
    const TCase cases[] = {
        {{0, 1, 1}, 0, 0}, // the only front-row member stays
        {{0, 0, 1}, 0, 1}, // another is in front: it moves back
        {{0, 1, 1}, 1, 0}, // a back-row member comes forward
    };
    for (const TCase& c : cases) {
        // Row and NextRow are set together so that no pending change from the previous case is
        // left.
        for (int i = 0; i < 3; ++i)
            Actor(i + 1).Row = Actor(i + 1).NextRow = c.Rows[static_cast<std::size_t>(i)];
        Scene.Reset();
        Open();
        Choose(RowRow);
        EXPECT_TRUE(Scene.PartyWindow.InputEnabled);
        // One Down per place, so a chosen index of 0 presses nothing and stays on the first
        // member.
        Tap(Vk::Down, c.Chosen);
        Tap(Vk::Return);
        EXPECT_EQ(Actor(c.Chosen + 1).Row, c.Expected) << c.Chosen;
        EXPECT_EQ(Actor(c.Chosen + 1).NextRow, c.Expected) << c.Chosen;
        EXPECT_TRUE(Scene.CommandWindow.InputEnabled);
        EXPECT_FALSE(Scene.PartyWindow.Active);
    }
}

TEST_F(MenuTest, SkillsRefusedForAMemberWhoCannotAct) {
    // State 1 keeps a member from acting. The refusal comes after the member is picked, not at the
    // command, so the choice stays open and member 2 can be taken next.
    Actor(1).AddState(1);
    Open();
    Choose(RowSkills);
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_TRUE(Scene.PartyWindow.InputEnabled); // still choosing a member
    Tap(Vk::Down);
    Tap(Vk::Return);
    EXPECT_EQ(Scene.Screen, ScreenSkills);
    // An actor id, not a row: the second row holds actor 2.
    EXPECT_EQ(Scene.SkillWindow.OwnerActor, 2);
}

TEST_F(MenuTest, CancelLeavesForTheMapAndTheNextVisitStartsAtTheTop) {
    Open();
    // Moves the cursor off the top, so that the 0 found after reopening shows a fresh start and
    // not a position that never changed.
    Tap(Vk::Down, 2);
    Tap(Vk::Escape);
    EXPECT_EQ(ActiveScene(), SceneMap);
    EXPECT_FALSE(Scene.Started);
    EXPECT_FALSE(Scene.CommandWindow.IsSetUp());
    EXPECT_EQ(Display().Board().Brightness(), 0);
    Open();
    EXPECT_EQ(Scene.CommandWindow.CursorIndex, 0);
}

TEST_F(MenuTest, SaveOpensTheSaveSceneFromTheMenuUnlessForbidden) {
    System().SaveAllowed = 0;
    Open();
    Choose(RowSave);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(ActiveScene(), SceneMenu);
    // Permission is read at the decision, so allowing it while the menu is open is enough. The
    // cursor is still on the save row and Return works without reopening.
    System().SaveAllowed = 1;
    Tap(Vk::Return);
    EXPECT_EQ(ActiveScene(), SceneSaveFile);
    EXPECT_TRUE(SaveFileRequest().Saving);
    EXPECT_TRUE(SaveFileRequest().FromMenu);
    // Coming back: the save scene makes the menu active again, which starts over and clears the flag.
    Open();
    EXPECT_FALSE(SaveFileRequest().FromMenu);
    EXPECT_EQ(Scene.Screen, ScreenMain);
}

TEST_F(MenuTest, GameEndAnswers) {
    Open();
    Choose(RowQuit);
    ASSERT_EQ(Scene.Screen, ScreenGameEnd);
    EXPECT_TRUE(Scene.EndWindow.InputEnabled);
    // The window is 6 * 5 + 16 = 46 wide and centred on 160, so X is 160 - 23 = 137.
    EXPECT_EQ(Scene.EndWindow.X, 160 - (6 * 5 + 16) / 2);
    EXPECT_EQ(Scene.EndWindow.QuestionWindow.Width, 6 * 4 + 16);
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_EQ(LastSound(), "cancel");
    Tap(Vk::Return); // the command cursor stayed on the game end
    // The second answer goes back to the main screen; the first, under the cursor on opening, ends
    // the game.
    Tap(Vk::Down);
    Tap(Vk::Return);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    Tap(Vk::Return);
    // The last press is played by hand: key down, clock on by one frame (about 16.7 ms), input
    // read, then the scene. That way the exception is expected from Scene.Update alone. Input has
    // to be read before the scene runs or the press would not be seen.
    KeyState().SetKey(Vk::Return, true);
    AdvanceVirtualTime(1000.0 / 60);
    Input().Update();
    EXPECT_THROW(Scene.Update(), EVendelDrawReset);
    // The exception cuts the press short, so the key is let go here; otherwise it would stay down
    // for whatever runs next.
    KeyState().SetKey(Vk::Return, false);
    // The menu has already closed itself and handed over to the map by the time the exception gets
    // out.
    EXPECT_FALSE(Scene.Started);
    EXPECT_EQ(ActiveScene(), SceneMap);
}

} // namespace
} // namespace tavrel::test
