// Message commands as the interpreter runs them: pages, choices that fit the page or not, where a choice's
// answer goes, number entry, the message gates, and key input with and without waiting.
#include "tests/script/ScriptFixture.h"

#include "gfx/VendelDraw.h"
#include "party/LcfMessagePool.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel::test {
namespace {

// Fixture for tests that read the shared message window. The window is hidden before and after a
// test because a page left open would hold back the next message command. Hiding comes after the
// base set-up and before the base tear-down.
class ScriptMessages : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        MessageWindow().Hide();
    }
    void TearDown() override {
        MessageWindow().Hide();
        ScriptWorld::TearDown();
    }
    // Builds a whole choice block at the given depth. Each case body sits one level deeper and
    // sets variable 1 to 100 plus its index, so variable 1 tells which case ran: answer 1 gives
    // 101.
    static std::vector<TLcfEventScriptLine> Choices(int count, int cancel, int indent = 0) {
        std::vector<TLcfEventScriptLine> lines{L(Cmd::ShowChoices, {cancel}, indent, "choices")};
        for (int i = 0; i < count; ++i) {
            lines.push_back(L(Cmd::ChoiceCase, {i}, indent, "case " + std::to_string(i)));
            lines.push_back(SetVar(1, 0, 100 + i, indent + 1));
            lines.push_back(L(Cmd::EmptyLine, {}, indent + 1));
        }
        lines.push_back(L(Cmd::ChoicesEnd, {}, indent));
        return lines;
    }
    // The window answers as a decision on a choice would, then goes away.
    static void Answer(int choice) {
        TLcfMessageWindow& window = MessageWindow();
        // A failed ASSERT returns from this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(window.ChoiceResult);
        window.ChoiceResult(choice);
        window.Hide();
    }
};

// A page has four lines, and the choices join it when message lines plus cases come to four or
// fewer: 1 + 3 fits, 1 + 4 does not. The third row has cancel value 1 and still fits with 2 + 2,
// so that value takes no line.
TEST_F(ScriptMessages, ChoicesShareTheMessagesPageOnlyWhenTheyFit) {
    struct TCase {
        int Lines, Cases, Cancel;
        bool Shared;
    };
    for (const TCase c : {TCase{1, 3, 0, true}, TCase{1, 4, 0, false}, TCase{2, 2, 1, true},
                          TCase{3, 2, 0, false}, TCase{4, 1, 0, false}}) {
        // The row before left its page open, and this row's message would wait for it.
        MessageWindow().Hide();
        std::vector<TLcfEventScriptLine> lines{L(Cmd::ShowMessage, {}, 0, "line 0")};
        for (int i = 1; i < c.Lines; ++i)
            lines.push_back(L(Cmd::MessageContinuation, {}, 0, "line " + std::to_string(i)));
        for (const TLcfEventScriptLine& line : Choices(c.Cases, c.Cancel))
            lines.push_back(line);
        RunForeground(Script(lines));
        const std::string name = std::to_string(c.Lines) + " lines, " + std::to_string(c.Cases) + " cases";
        TLcfMessageWindow& window = MessageWindow();
        ASSERT_TRUE(window.IsSetUp()) << name;
        EXPECT_EQ(window.ItemCount, c.Shared ? std::min(c.Cases, 4) : 0) << name;
        EXPECT_EQ(window.LineCount(), c.Lines + (c.Shared ? std::min(c.Cases, 4) : 0)) << name;
        // The index counts the lines already taken. With one message line and three cases it is 2,
        // past ShowChoices; with four cases it stays 1, so the choices are still to be run once
        // the page is gone.
        EXPECT_EQ(ForegroundScript().Top()->LineIndex, c.Shared ? c.Lines + 1 : c.Lines) << name;
        EXPECT_TRUE(ForegroundScript().WaitingForMessage);
    }
}

// The answer must be stored by frame and depth, not through anything that moves when the lists
// grow. The choices run in frame 2 at depth 1, above an endless loop in frame 1 that keeps the
// interpreter running.
TEST_F(ScriptMessages, AChoiceAnswerReachesItsFrameAndDepthWhateverTheStackDidMeanwhile) {
    std::vector<TLcfEventScriptLine> lines{L(Cmd::ShowMessage, {}, 0, "question")};
    for (const TLcfEventScriptLine& line : Choices(3, 0, 1))
        lines.push_back(line);
    Foreground().Setup(0, Script({L(Cmd::Loop), L(Cmd::EmptyLine, {}, 1), L(Cmd::LoopEnd)}));
    ForegroundScript().PushFrame(Script(lines), 0, false);
    // The message line was built at depth 0; it is moved to the depth of the choices that follow
    // it.
    ForegroundScript().Top()->Lines.front().Indent = 1;
    Foreground().UpdateForeground();
    ASSERT_TRUE(MessageWindow().ChoiceResult);
    // The frame list and the frame's results grow while the window is open.
    for (int i = 0; i < 40; ++i)
        ForegroundScript().PushFrame(Script({}), 0, false);
    // A result at depth 200 makes this frame's result list grow as well, well past the depth 1 the
    // open choice will write to.
    ForegroundScript().Frames.GetById(2).SetBranchResult(200, 9);
    // Called directly and not through Answer, so the window stays open and a second answer can
    // follow. Frame 2 is far from the top here, yet the 2 must land in it.
    MessageWindow().ChoiceResult(2);
    EXPECT_EQ(ForegroundScript().Frames.GetById(2).BranchResultAt(1), 2);
    for (int i = 0; i < 40; ++i)
        ForegroundScript().PopFrame();
    // With the extra frames gone, frame 2 is on top again. This answer replaces the 2 stored
    // above, so case 1 runs and sets 101.
    Answer(1);
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 101) << "the case of the answer ran";
    EXPECT_EQ(ForegroundScript().FrameTotal(), 1) << "and its frame ended";
}

// The window keeps its callback after the interpreter that set it is destroyed. The callback is
// tried twice: with no event at all, then with a new event under the same id, which must not be
// taken for the old one.
TEST_F(ScriptMessages, AnAnswerForAnInterpreterThatIsGoneIsDropped) {
    std::vector<TLcfEventScriptLine> lines{L(Cmd::ShowMessage, {}, 0, "question")};
    for (const TLcfEventScriptLine& line : Choices(2, 0))
        lines.push_back(line);
    TLcfgEventItem& event = AddEvent(1, 2, 2, {Script(lines)}, TriggerParallel);
    event.Update();
    ASSERT_TRUE(MessageWindow().ChoiceResult);
    // A map change makes the event and its interpreter anew.
    GameMap().Events.Clear();
    MessageWindow().ChoiceResult(1);
    AddEvent(1, 2, 2, {Script(lines)}, TriggerParallel);
    MessageWindow().ChoiceResult(1);
    // The new event has not been updated, so nothing but the old answer could have set its
    // interpreter going.
    EXPECT_FALSE(GameMap().Events.GetById(1).Parallel.IsRunning());
}

// Five cases with cancel value 5: the window lists four items, but the fifth case is still part of
// the branch. Answers are case indexes from 0, so answer 4 reaches it and sets 104.
TEST_F(ScriptMessages, ACancelCaseWithoutALineIsReadButNotShown) {
    std::vector<TLcfEventScriptLine> lines = Choices(5, 5);
    RunForeground(Script(lines));
    EXPECT_EQ(MessageWindow().ItemCount, 4);
    EXPECT_EQ(MessageWindow().CancelValue, 5);
    Answer(4);
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 104);
}

TEST_F(ScriptMessages, NumberEntryDigitsAreClampedToOneToNine) {
    // Pairs of the digit count given and the one expected: 0 and -4 rise to 1, 1000000 drops to 9,
    // and 3 and 9 stay as they are.
    for (auto [digits, expected] : {std::pair{0, 1}, {-4, 1}, {3, 3}, {9, 9}, {1000000, 9}}) {
        MessageWindow().Hide();
        RunForeground(Script({L(Cmd::InputNumber, {digits, 7})}));
        EXPECT_EQ(MessageWindow().NumberDigits, expected) << digits;
        EXPECT_EQ(MessageWindow().NumberVariable, 7);
    }
}

TEST_F(ScriptMessages, MessagesWaitForTheWindowAndScenesWaitUntilItIsGone) {
    Foreground().Setup(0, Script({L(Cmd::ShowMessage, {}, 0, "one"), L(Cmd::ShowMessage, {}, 0, "two"),
                                  L(Cmd::TransferPlayer, {1, 3, 3, 0})}));
    Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().Top()->LineIndex, 1);
    for (int i = 0; i < 5; ++i)
        Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().Top()->LineIndex, 1) << "the first page is still shown";
    // Closing with its open flag set: the next page takes the window at once.
    MessageWindow().Close();
    // Makes sure the window is still closing; if it were already gone, the next step would not
    // show that a message may take over a closing window.
    ASSERT_GT(MessageWindow().ClosePhase, 0);
    Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().Top()->LineIndex, 2);
    MessageWindow().Close();
    Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().Top()->LineIndex, 2) << "a transfer waits until the window is gone";
    MessageWindow().Hide();
    // On a dark screen the transfer draws no transition.
    Display().Board().SetBrightness(0);
    Foreground().UpdateForeground();
    Display().Board().SetBrightness(100);
    EXPECT_EQ(PlayerCharacter().X, 3);
}

TEST_F(ScriptMessages, FaceAndOptionsGoToTheSystemState) {
    RunForeground(Script({L(Cmd::MessageOptions, {1, 0, 0, 1}), L(Cmd::MessageFace, {3, 1, 1}, 0, "Faces")}));
    EXPECT_EQ(System().MessageTransparent, 1);
    EXPECT_EQ(System().MessagePosition, 0);
    EXPECT_FALSE(System().MessageKeepPlayerVisible);
    EXPECT_TRUE(System().EventsKeepMoving);
    EXPECT_EQ(System().FaceName(), "Faces");
    EXPECT_EQ(System().FaceIndex(), 3);
    EXPECT_TRUE(System().FaceRight());
    // A face command without parameters must be accepted too, and its text replaces the name set
    // before.
    RunForeground(Script({L(Cmd::MessageFace, {}, 0, "")}));
    EXPECT_EQ(System().FaceName(), "");
}

using ScriptKeyInput = ScriptMessages;

TEST_F(ScriptKeyInput, WithoutWaitingTheHeldKeyIsStored) {
    KeyState().SetKey(Vk::Return, true);
    // A key set on the keyboard state counts for the script after an input frame has read it.
    InputFrame();
    RunForeground(Script({L(Cmd::KeyInput, {1, 0, 1, 1, 1})}));
    EXPECT_EQ(Var(1), 5);
    KeyState().SetKey(Vk::Return, false);
    KeyState().SetKey(Vk::Left, true);
    InputFrame();
    RunForeground(Script({L(Cmd::KeyInput, {1, 0, 1, 1, 1})}));
    EXPECT_EQ(Var(1), 2);
    // Left is still held and variable 1 still has 2 from the last run, so the 0 shows that the
    // command writes its result even when no accepted key is down.
    RunForeground(Script({L(Cmd::KeyInput, {1, 0, 0, 1, 1})}));
    EXPECT_EQ(Var(1), 0) << "directions not accepted";
}

TEST_F(ScriptKeyInput, AWaitTakesOnlyAcceptedKeysAndMeasuresItsTime) {
    // Decision only, time in tenths of a second into variable 2.
    Foreground().Setup(0, Script({L(Cmd::KeyInput, {1, 1, 0, 1, 0, 0, 0, 2, 1}), SetVar(3, 0, 1)}));
    for (int frame = 0; frame < 150; ++frame) {
        // Down is pressed anew every 20 frames, held for ten and released for ten, so neither a
        // fresh press nor a held key that is not accepted may end the wait.
        KeyState().SetKey(Vk::Down, frame % 20 < 10);
        InputFrame();
        Foreground().UpdateForeground();
        ASSERT_TRUE(ForegroundScript().WaitingForKeyInput) << frame;
        ASSERT_EQ(Var(1), 0);
    }
    KeyState().SetKey(Vk::Down, false);
    KeyState().SetKey(Vk::Return, true);
    InputFrame();
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 5);
    // At 60 frames a second the 150 frames of waiting are 2.5 seconds, stored as 25 tenths; the
    // one frame of the press does not add a tenth.
    EXPECT_EQ(Var(2), 25) << "two and a half seconds";
    EXPECT_EQ(Var(3), 1) << "the script went on";
}

// The number of parameters decides what a position means. Counted from 0, position 9 is shift in
// the line of fourteen but the last of the four directions in the line of ten.
TEST_F(ScriptKeyInput, SingleKeysOfLongLinesAndAllFourBecomeTheDirections) {
    // Eleven and more parameters: shift, down, left, right, up last.
    KeyState().SetKey(Vk::Shift, true);
    InputFrame();
    RunForeground(Script({L(Cmd::KeyInput, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0})}));
    EXPECT_EQ(Var(1), 7);
    KeyState().SetKey(Vk::Shift, false);
    KeyState().SetKey(Vk::Up, true);
    InputFrame();
    RunForeground(Script({L(Cmd::KeyInput, {1, 0, 0, 0, 0, 0, 1, 1, 1, 1})}));
    EXPECT_EQ(Var(1), 4) << "ten parameters: the single keys from p5";
    // The third parameter, which accepts directions as a group, is 0 here; the four single flags
    // together have the same effect.
    EXPECT_TRUE(ForegroundScript().KeyDirections) << "all four single directions are the direction keys";
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

// Pooled lines open a page even with no script set up, and they go before a script that is waiting
// to run. The face set beforehand must not appear on them.
TEST_F(ScriptMessages, PooledLinesShowAPageAtATimeWithoutAFace) {
    System().SetFace("Faces", 1, false, false);
    MessagePool().Push("Aren awansuje!");
    MessagePool().Push("");
    MessagePool().Push("Druga strona");
    Foreground().UpdateForeground();
    ASSERT_TRUE(MessageWindow().IsSetUp());
    EXPECT_EQ(MessageWindow().LineCount(), 1) << "the page break ends the page";
    EXPECT_FALSE(System().FaceActive);
    // Three entries were pushed; the first line and the break after it are both taken, which
    // leaves one.
    EXPECT_EQ(MessagePool().Count(), 1);
    // While the page is shown nothing else runs.
    Foreground().Setup(0, Script({SetVar(1, 0, 1)}));
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 0);
    MessageWindow().Hide();
    // The script is ready by now, but the second page still comes first; its variable is set after
    // that page is hidden too.
    Foreground().UpdateForeground();
    EXPECT_EQ(MessageWindow().LineCount(), 1) << "the second page";
    EXPECT_EQ(MessagePool().Count(), 0);
    MessageWindow().Hide();
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 1);
    MessagePool().Clear();
}

TEST_F(ScriptMessages, AWaitForAKeyEndsOnANewDecisionPress) {
    Foreground().Setup(0, Script({L(Cmd::Wait, {0, 1}), SetVar(1, 0, 1)}));
    Foreground().UpdateForeground();
    EXPECT_TRUE(ForegroundScript().WaitingForAnyKey);
    // Frames without a key press must not end the wait, however often the script is updated.
    for (int i = 0; i < 5; ++i) {
        InputFrame();
        Foreground().UpdateForeground();
    }
    EXPECT_EQ(Var(1), 0);
    KeyState().SetKey(Vk::Return, true);
    InputFrame();
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 1);
}

TEST_F(ScriptMessages, AnEscapeFromABattleThatEndsTheEventEndsItsFrame) {
    // The battle scene wrote result 1 (escape) at the battle command's depth.
    Foreground().Setup(0, Script({L(Cmd::StartBattle, {0, 1, 0, 1, 0}), SetVar(1, 0, 1)}));
    // Puts the frame where it stands after the battle command, so no battle is started; the result
    // and the flag below are what the script finds on its return.
    ForegroundScript().Top()->LineIndex = 1;
    ForegroundScript().Top()->SetBranchResult(0, 1);
    ForegroundScript().EscapeEndsEvent = 1;
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 0);
    EXPECT_FALSE(Foreground().IsRunning());
    // A victory goes on.
    Foreground().Setup(0, Script({L(Cmd::StartBattle, {0, 1, 0, 1, 0}), SetVar(1, 0, 2)}));
    // No result is written this time. The flag is set as before, so it does not end the event by
    // itself, and the line after the battle runs.
    ForegroundScript().Top()->LineIndex = 1;
    ForegroundScript().EscapeEndsEvent = 1;
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 2);
}

} // namespace
} // namespace tavrel::test
