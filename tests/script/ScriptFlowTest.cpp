// The interpreter core: branches, loops, labels, calls and their limits, and how much runs in one frame.
#include "tests/script/ScriptFixture.h"

#include "gfx/VendelDraw.h"
#include "platform/Errors.h"
#include "platform/StartupFlags.h"

namespace tavrel::test {
namespace {

using ScriptFlow = ScriptWorld;

// Checks how the interpreter moves through a script, using variables as the trace of which lines
// ran and how often. The first test is a table of these cases, each run for one frame; the others
// call Setup once and then step the interpreter by hand, so that waits, the command limit and the
// call stack can be looked at between frames. Later tests drive parallel scripts, common events
// and map events the same way, and the last one goes through the field scene. The foreground
// stack, the system variables and the input state are shared, and ScriptWorld resets them around
// each test.
struct TFlowCase {
    const char* Name;
    std::vector<TLcfEventScriptLine> Lines;
    std::vector<std::pair<int, int>> Expected; // variable id, value
    bool Closed = true;                        // an end line closes the script
};

TEST_F(ScriptFlow, ScriptsLeaveTheirVariablesAsTheirFlowSays) {
    // In SetVar, operation 0 sets and 1 adds; in IfVar, comparison 0 means equal and 1 is met once
    // the value reaches the given number. The last argument is the indent: a body lies one deeper
    // than the line that opens it and ends with an EmptyLine at its own depth. In the nested loop
    // case, variable 1 counts three outer rounds and the inner loop adds 1 to variable 2 in each
    // before its break, so both end at 3.
    const std::vector<TFlowCase> cases = {
        {"a false branch without else skips to its end line",
         {IfVar(1, 0, 5), SetVar(2, 0, 1, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd), SetVar(3, 0, 1)},
         {{2, 0}, {3, 1}}},
        {"a true branch runs its body and skips its else",
         {SetVar(1, 0, 5), IfVar(1, 0, 5), SetVar(2, 0, 1, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::Else),
          SetVar(2, 0, 2, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)},
         {{2, 1}}},
        {"a false branch runs its else",
         {IfVar(1, 0, 5), SetVar(2, 0, 1, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::Else), SetVar(2, 0, 2, 1),
          L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)},
         {{2, 2}}},
        {"operators above 5 are false in a branch",
         {L(Cmd::ConditionalBranch, {1, 1, 0, 0, 6}), SetVar(2, 0, 1, 1), L(Cmd::EmptyLine, {}, 1),
          L(Cmd::BranchEnd)},
         {{2, 0}}},
        {"a loop runs until its break",
         {L(Cmd::Loop), SetVar(1, 1, 1, 1), IfVar(1, 1, 5, 1), L(Cmd::BreakLoop, {}, 2),
          L(Cmd::EmptyLine, {}, 2), L(Cmd::BranchEnd, {}, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::LoopEnd),
          SetVar(2, 0, 7)},
         {{1, 5}, {2, 7}}},
        {"a break in a nested loop leaves the inner loop only",
         {L(Cmd::Loop), SetVar(1, 1, 1, 1), L(Cmd::Loop, {}, 1), SetVar(2, 1, 1, 2), L(Cmd::BreakLoop, {}, 2),
          L(Cmd::EmptyLine, {}, 2), L(Cmd::LoopEnd, {}, 1), IfVar(1, 1, 3, 1), L(Cmd::BreakLoop, {}, 2),
          L(Cmd::EmptyLine, {}, 2), L(Cmd::BranchEnd, {}, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::LoopEnd),
          SetVar(3, 0, 1)},
         {{1, 3}, {2, 3}, {3, 1}}},
        {"a break without a loop end runs into the end of the script",
         {L(Cmd::BreakLoop), SetVar(1, 0, 1)},
         {{1, 0}}},
        {"a jump to a missing label goes on with the next line",
         {L(Cmd::JumpToLabel, {9}), SetVar(1, 0, 1)},
         {{1, 1}}},
        {"a jump to a label skips what lies between",
         {L(Cmd::JumpToLabel, {2}), SetVar(1, 0, 1), L(Cmd::Label, {2}), SetVar(2, 0, 1)},
         {{1, 0}, {2, 1}}},
        {"a comment's continuation lines are not run",
         {L(Cmd::Comment, {}, 0, "note"), L(Cmd::CommentContinuation, {}, 0, "more"), SetVar(1, 0, 4)},
         {{1, 4}}},
        {"end event processing stops the script",
         {SetVar(1, 0, 1), L(Cmd::EndEventProcessing), SetVar(1, 0, 2)},
         {{1, 1}}},
        {"a script whose last line is not an end line ends after it", {SetVar(1, 0, 3)}, {{1, 3}}, false},
        {"a choice case runs when its number was stored, later cases skip",
         {L(Cmd::ChoiceCase, {0}), SetVar(1, 0, 10, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::ChoiceCase, {1}),
          SetVar(1, 0, 11, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::ChoicesEnd)},
         {{1, 10}}},
        {"a battle result case runs on the result written at its depth",
         {L(Cmd::BattleVictoryCase), SetVar(1, 0, 1, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::BattleEscapeCase),
          SetVar(1, 0, 2, 1), L(Cmd::EmptyLine, {}, 1)},
         {{1, 1}}},
        {"lines with negative and huge indents neither crash nor index past the results",
         {L(Cmd::ConditionalBranch, {0, 1, 1}, -3), L(Cmd::Else, {}, 1 << 30), L(Cmd::ChoiceCase, {2}, -1),
          SetVar(1, 0, 9, 1 << 30)},
         {{1, 9}}},
    };
    for (const TFlowCase& c : cases) {
        // Variables and switches go back to their start values, so an expected 0 proves that a
        // line did not run and was not set by an earlier case.
        System().Reset();
        RunForeground(Script(c.Lines, c.Closed));
        for (auto [id, value] : c.Expected)
            EXPECT_EQ(Var(id), value) << c.Name << ", variable " << id;
        EXPECT_FALSE(Foreground().IsRunning()) << c.Name << ": a script without waits ends in one frame";
        // One frame at most may remain on the stack; a second would be a call that was never taken
        // off.
        EXPECT_LE(ForegroundScript().FrameTotal(), 1);
    }
}

TEST_F(ScriptFlow, BranchResultsGrowOnlyToTheIndentsLinesHave) {
    // A branch at indent 7 stores its result at index 7, so the list needs eight entries. The wait
    // at indent 8 stores none, and it keeps the script alive so that Top() still has a frame to
    // look at.
    Foreground().Setup(0, Script({IfVar(1, 0, 0, 7), L(Cmd::Wait, {10}, 8)}));
    Foreground().UpdateForeground();
    ASSERT_TRUE(Foreground().IsRunning());
    EXPECT_EQ(ForegroundScript().Top()->BranchResults.size(), 8u);
    // With an indent of 1 << 30 the list must stop at MaxBranchDepth instead of growing to the
    // size the line asks for.
    Foreground().Setup(0, Script({IfVar(1, 0, 0, 1 << 30), L(Cmd::Wait, {10}, 0)}));
    Foreground().UpdateForeground();
    EXPECT_LE(ForegroundScript().Top()->BranchResults.size(), static_cast<std::size_t>(MaxBranchDepth));
}

TEST_F(ScriptFlow, AScriptWithoutWaitsStopsAfterTenThousandCommandsAFrame) {
    // Loop line, then an addition and the loop end per round.
    const TLcfEventScriptList loop = Script({L(Cmd::Loop), SetVar(1, 1, 1, 1), L(Cmd::LoopEnd)});
    Foreground().Setup(0, loop);
    Foreground().UpdateForeground();
    // The first frame runs the loop line, 4999 full rounds of two commands and one more addition:
    // 1 + 9998 + 1 = 10000. The next frame starts at the loop end and fits exactly 5000 further
    // additions.
    EXPECT_EQ(Var(1), 5000);
    // Reaching the limit only pauses the script; it goes on from the same line in the next frame.
    EXPECT_TRUE(Foreground().IsRunning());
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 10000);
}

TEST_F(ScriptFlow, ACallStackHoldsAThousandAndOneFramesAndRefusesTheNextCall) {
    // The common event calls itself: one more frame per command.
    AddCommonEvent(1, Script({L(Cmd::CallEvent, {0, 1, 0})}));
    Foreground().Setup(0, Script({L(Cmd::CallEvent, {0, 1, 0})}));
    // Caught by hand because the message is checked too, and because the stack is inspected after
    // the failure.
    try {
        Foreground().UpdateForeground();
        ADD_FAILURE() << "the call past the limit must fail";
    } catch (const ETavrelError& failure) {
        EXPECT_STREQ(failure.what(), "Event call stack overflow.");
    }
    // The refused call leaves no trace: the stack stays at its limit, and the top frame's Id
    // equals the depth because frames are numbered from 1 upward.
    EXPECT_EQ(ForegroundScript().FrameTotal(), MaxScriptFrames);
    EXPECT_EQ(ForegroundScript().Top()->Id, MaxScriptFrames);
}

TEST_F(ScriptFlow, CallsRunTheCalledScriptAndComeBack) {
    AddCommonEvent(1, Script({SetVar(1, 1, 10)}));
    AddEvent(3, 1, 1, {Script({SetVar(2, 0, 1)}), Script({SetVar(2, 0, 2), SetVar(3, 0, 10005)})});
    System().SetVariable(5, 3);
    System().SetVariable(6, 2);
    // The kinds are 0 for a common event, 1 for a map event with its page, and 2 for a map event
    // whose id and page come from variables. Variables 5 and 6 hold 3 and 2, so the last call runs
    // page 2 of event 3 and overwrites the 1 that page 1 had put into variable 2.
    RunForeground(Script({L(Cmd::CallEvent, {0, 1, 0}), L(Cmd::CallEvent, {1, 3, 1}), SetVar(4, 0, 1),
                          L(Cmd::CallEvent, {2, 5, 6})}));
    EXPECT_EQ(Var(1), 10);
    EXPECT_EQ(Var(2), 2);
    // This line stands between the calls, so it shows that the caller went on after the called
    // scripts ended.
    EXPECT_EQ(Var(4), 1);
    EXPECT_FALSE(Foreground().IsRunning());
    // A common event or page that does not exist is a data failure with the table's message.
    EXPECT_THROW(RunForeground(Script({L(Cmd::CallEvent, {0, 9, 0})})), ETavrelError);
    EXPECT_THROW(RunForeground(Script({L(Cmd::CallEvent, {1, 3, 7})})), ETavrelError);
}

TEST_F(ScriptFlow, WaitsHoldTheScriptForTheirFrames) {
    // Waits are given in tenths of a second, so 5 means 30 frames. The first update runs the
    // command and counts as one of them, 29 more still hold, and the next one goes on.
    Foreground().Setup(
        0, Script({SetVar(1, 0, 1), L(Cmd::Wait, {5}), SetVar(1, 0, 2), L(Cmd::Wait, {0}), SetVar(1, 0, 3)}));
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 1);
    // Half a second: 30 frames, the first counted in the frame of the command.
    for (int i = 0; i < 29; ++i)
        Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 1);
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 2);
    // A wait of 0 still waits one frame.
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 3);
}

TEST_F(ScriptFlow, ParallelScriptsRunOncePerFrameAndResumeWhereTheirSwitchLeftThem) {
    TLcfgScriptState state;
    // This interpreter works on its own state object, separate from the foreground stack, so the
    // two can run without disturbing each other.
    TLcfgRegularScripter parallel(state);
    parallel.Setup(0, Script({SetVar(1, 1, 1)}));
    for (int i = 0; i < 3; ++i)
        parallel.UpdateParallel();
    EXPECT_EQ(Var(1), 3) << "one pass a frame, however short the script";
    EXPECT_TRUE(parallel.IsRunning());

    // A parallel common event whose switch goes off between its lines goes on from there.
    AddCommonEvent(1, Script({SetVar(2, 1, 1), SetSwitch(1, false), L(Cmd::Wait, {0}), SetVar(3, 1, 1)}),
                   CommonParallel, 1);
    System().SetSwitch(1, true);
    CommonEventStates().UpdateParallel();
    EXPECT_EQ(Var(2), 1);
    EXPECT_EQ(Var(3), 0);
    CommonEventStates().UpdateParallel();
    EXPECT_EQ(Var(3), 0) << "switched off: nothing runs";
    System().SetSwitch(1, true);
    CommonEventStates().UpdateParallel();
    EXPECT_EQ(Var(3), 1);
    EXPECT_EQ(Var(2), 1) << "it resumed after the switch line, not from the start";
}

TEST_F(ScriptFlow, AParallelPageUpdatedEarlyInAFrameRunsOnlyOnceInIt) {
    // A neighbour stepping onto the event's tile updates it before its turn in the list; neither that
    // turn nor further neighbours run its page again (each pass could be ten thousand commands).
    TLcfgEventItem& event = AddEvent(1, 4, 3, {Script({SetVar(1, 1, 1)})}, TriggerParallel);
    for (int frame = 1; frame <= 3; ++frame) {
        // The mark is cleared by hand to stand for the start of a new frame. While it is set,
        // Update() must not run the page again, so four calls add 1 only once.
        event.UpdatedThisFrame = 0;
        for (int caller = 0; caller < 4; ++caller)
            event.Update();
        EXPECT_EQ(Var(1), frame);
    }
}

TEST_F(ScriptFlow, AStartedEventRunsInTheForegroundAndIsReleasedAtItsEnd) {
    // The fixture puts the player at 10, 10, directly below this event, which is why starting it
    // must turn it down.
    TLcfgEventItem& event = AddEvent(1, 10, 9, {Script({SetVar(1, 0, 7), L(Cmd::Wait, {1})})});
    event.Start();
    EXPECT_TRUE(event.Started);
    EXPECT_TRUE(event.Locked);
    EXPECT_EQ(event.Facing, DirDown) << "it turns toward the player below it";
    // Start() only marks the event. The interpreter's next update takes the script over and clears
    // Started, while Locked stays until the script has ended.
    Foreground().UpdateForeground();
    EXPECT_FALSE(event.Started);
    EXPECT_TRUE(event.Locked);
    EXPECT_EQ(Var(1), 7);
    // A wait of 1 is six frames, so ten updates are enough; the bound makes a script that never
    // ends fail the test instead of hanging it.
    for (int i = 0; i < 10 && Foreground().IsRunning(); ++i)
        Foreground().UpdateForeground();
    EXPECT_FALSE(Foreground().IsRunning());
    EXPECT_FALSE(event.Locked);
}

TEST_F(ScriptFlow, AnAutoStartCommonEventRunsBeforeAStartedMapEventInTheSameFrame) {
    // The common event turns its own switch off, otherwise it would be due to start again as long
    // as the switch stayed on.
    AddCommonEvent(1, Script({SetVar(1, 0, 1), SetSwitch(2, false)}), CommonAutoStart, 2);
    System().SetSwitch(2, true);
    // Variable 2 is set only if variable 1 is still 0, so it records which of the two scripts ran
    // first.
    TLcfgEventItem& event = AddEvent(
        1, 3, 3, {Script({IfVar(1, 0, 0), SetVar(2, 0, 1, 1), L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)})});
    event.Start();
    Foreground().UpdateForeground();
    // Both were pushed, the map event on top: it ran first, while variable 1 was still 0.
    EXPECT_EQ(Var(2), 1);
    EXPECT_EQ(Var(1), 1);
    EXPECT_FALSE(Foreground().IsRunning());
}

TEST_F(ScriptFlow, AParallelPageResetsWhenItsPageChangesAndStopsWhenErased) {
    TLcfEventScriptList parallel = Script({SetVar(1, 1, 1), L(Cmd::Wait, {10}), SetVar(2, 1, 1)});
    TLcfgEventItem& event = AddEvent(1, 3, 3, {parallel}, TriggerParallel);
    // This pass adds 1 and stops in the wait, so the interpreter is in the middle of page 1 when
    // the page changes.
    event.Update();
    EXPECT_EQ(Var(1), 1);
    EXPECT_TRUE(event.Parallel.IsRunning());
    // A second page on a switch: turning it on changes the page and empties the interpreter.
    TLcfEventItem& source = GameMap().MapFile().MapEvents.GetById(1);
    TLcfEventPageItem& second = source.EventPages.FindOrCreate(2);
    second.PageTrigger = TriggerParallel;
    second.PageCondition.ConditionFlags = ConditionOnSwitchA;
    second.PageCondition.ConditionSwitchA = 4;
    // Turning switch 4 off takes away this page's own condition while its script is running. The
    // erase after it must not be reached; if it were, the event would no longer be active below.
    second.Script = Script({SetSwitch(4, false), L(Cmd::EraseEvent)});
    System().SetSwitch(4, true);
    // The switch was set directly and not by a command, so the test asks for the pages to be
    // chosen again. Inside the script, the switch command does this by itself.
    GameMap().Events.RefreshPages();
    EXPECT_FALSE(event.Parallel.IsRunning());
    event.UpdatedThisFrame = 0;
    // The second page switches itself off (back to page 1, reset again mid-command) and its script stops.
    event.Update();
    EXPECT_EQ(event.PageIndex(), 1);
    EXPECT_TRUE(event.Active);
    event.UpdatedThisFrame = 0;
    event.Update();
    EXPECT_EQ(Var(1), 2) << "page 1 starts again from its first line";
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

TEST_F(ScriptFlow, F10InTestPlayEndsTheTopFrameEachFrameItIsHeld) {
    AddCommonEvent(1, Script({L(Cmd::Wait, {100})}));
    // The common event waits on top of its caller, which gives two frames and shows that each held
    // frame takes off one, not the whole stack.
    Foreground().Setup(0, Script({L(Cmd::CallEvent, {0, 1, 0}), L(Cmd::Wait, {100})}));
    Foreground().UpdateForeground();
    ASSERT_EQ(ForegroundScript().FrameTotal(), 2);
    KeyState().SetKey(Vk::F10, true);
    Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().FrameTotal(), 2) << "only in test play";
    StartupFlags().TestPlayMode = true;
    // The wait left by the common event is cleared so that it does not hold back the next update.
    ForegroundScript().WaitFrames = 0;
    Foreground().UpdateForeground();
    EXPECT_EQ(ForegroundScript().FrameTotal(), 1);
    Foreground().UpdateForeground();
    EXPECT_FALSE(Foreground().IsRunning());
    // ScriptWorld releases the keys in TearDown but does not touch StartupFlags, so test play
    // would stay on for the tests that follow.
    StartupFlags().TestPlayMode = false;
    KeyState().SetKey(Vk::F10, false);
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

TEST_F(ScriptFlow, AParallelScriptThatTransfersOnEveryPassDoesNotHoldTheTransferForGood) {
    // Each transfer runs one step of the parallel common events, which asks for the next transfer.
    AddCommonEvent(1, Script({L(Cmd::TransferPlayer, {1, 3, 3, 0})}), CommonParallel);
    Display().Board().SetBrightness(0);
    Scene.RequestTransfer(1, 2, 2, 0);
    Scene.DoTransfer();
    // The display outlives the test, so its full brightness is put back for later ones.
    Display().Board().SetBrightness(100);
    // The first transfer goes to 2, 2, so a 3 means that the request made by the common event
    // during it was carried out in the same call. The request made during that second transfer is
    // the one left pending, which keeps DoTransfer from going round for ever.
    EXPECT_EQ(PlayerCharacter().X, 3);
    EXPECT_TRUE(Scene.TransferPending) << "the next one waits for the next frame";
}

} // namespace
} // namespace tavrel::test
