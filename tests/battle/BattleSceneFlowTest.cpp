// The battle's flow through the scene itself, run frame by frame with scripted buttons: a confused actor
// never gets the command window, a troop with no one present is won at once, an event's end of battle and
// a running-out timer abort it, the party command's auto entry makes every actor choose by itself, cancel goes back to it, and the
// wait mode holds the gauges while a command window is open.
#include "tests/battle/BattleSceneRun.h"

#include "data/map/CommandCodes.h"

namespace tavrel::test {
namespace {

// Drives whole battles through Run, which steps the scene until the battle is left, a given
// condition holds or a frame bound passes, and returns which of these it was. Buttons chooses the
// input for the coming frame from the scene's present state, Watch gathers what was seen in
// between, and StoreResult brings the battle's outcome back into Result. Tests that loop over
// cases share one scene, database and party, so each case resets the scene and fills in its start
// request again before running.
class BattleSceneFlow : public TBattleSceneRun {};

constexpr int Confusion = 2;

TEST_F(BattleSceneFlow, AConfusedActorNeverOpensTheCommandWindowInAnyLayout) {
    TLcfStatusItem& confusion = Database().States.FindOrCreate(Confusion);
    confusion.StateName = "Confused";
    confusion.StateRestriction = RestrictAttackEnemies;
    confusion.StatePersistence = 1;
    confusion.StatePriority = 10;
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        SetLayout(layout);
        PartyOf(1);
        // The state is added before the battle starts, so it already holds when the gauge first
        // fills.
        Member(0).AddState(Confusion);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        bool commandsOpened = false, cursorShown = false;
        // Run calls this at every frame, also those the scene waits inside its own steps, and |=
        // keeps what was seen, so a window open for a single frame is still caught.
        Watch = [&] {
            commandsOpened |= Scene.ActorCommandWindow.IsSetUp();
            cursorShown |= Scene.StatusWindow.Active;
        };
        // Decisions take the party command's fight entry in layouts 1 and 2, and would open any command.
        Buttons = TapEvery(TButton::Decision);
        // Waiting for a second turn shows that the window also stays shut after the first action
        // is over.
        const auto end = Run(1200, [this] { return Member(0).TurnsTaken >= 2; });
        ASSERT_EQ(end, TRunEnd::Stopped) << "the confused actor took no two turns";
        EXPECT_FALSE(commandsOpened);
        EXPECT_FALSE(cursorShown) << "no status cursor waits for a choice either";
        // 50 is the figure the fixture hands to BlobTroop, so a lower value means that an attack
        // landed.
        EXPECT_LT(Foe(0).Hp, 50) << "it attacked the only monster";
    }
}

TEST_F(BattleSceneFlow, ATroopWithNoPresentMemberIsWonAtOnce) {
    struct TCase {
        const char* Name;
        int HiddenBlobs;
    };
    const TCase cases[] = {
        {"no member", 0},
        {"only hidden members", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(1);
        troop.TroopMembers.Clear();
        // With a count of 0 the loop adds nothing and the troop stays empty after the Clear above.
        for (int i = 0; i < c.HiddenBlobs; ++i) {
            TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
            member.MemberMonster = 1;
            member.MemberHidden = 1;
            member.MemberX = 100;
            member.MemberY = 90;
        }
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.FromEvent = true;
        Scene.Request.StoreResult = [this](int result) { Result = result; };
        // Without this the second case could pass on the victory stored by the first.
        Result = -1;
        Buttons = TapEvery(TButton::Decision);
        // Frame keeps counting from one run to the next, so the length is measured from here. The
        // bound of 600 is twice the length allowed below, so a slow victory fails on its length
        // and not on the bound.
        const int from = Frame;
        EXPECT_EQ(Run(600), TRunEnd::BattleOver);
        EXPECT_EQ(Result, ResultVictory);
        // The start, the end delay of 60 steps, the victory wait and its line, the end's transition.
        EXPECT_LT(Frame - from, 300);
        // The victory left the battle scene; unless it is made active again, the next Run returns
        // BattleOver without a single frame.
        SetActiveScene(SceneBattle);
    }
}

TEST_F(BattleSceneFlow, TheEventsEndOfBattleAbortsWithResult3) {
    TLcfBattleEventPageItem& page = Database().Troops.FindById(1)->TroopEventPages.FindOrCreate(1);
    page.PageTrigger.TriggerFlags = TriggerOnTurn;
    page.PageTrigger.TriggerTurnA = 0;
    page.PageTrigger.TriggerTurnB = 0;
    page.Script.Clear();
    TLcfEventScriptLine end;
    end.Code = Cmd::EndBattle;
    page.Script.AppendLine(end);
    page.Script.AppendLine(TLcfEventScriptLine{});
    // No buttons are scripted, so the hero gives no command and the end has to come from the page.
    EXPECT_EQ(Run(300), TRunEnd::BattleOver);
    EXPECT_EQ(Result, ResultAborted);
    EXPECT_EQ(ActiveScene(), SceneMap);
}

TEST_F(BattleSceneFlow, ATimerThatEndsBattlesAbortsWhenItReachesZeroSecondsAndOnlyItCountsThere) {
    // Timer 1 runs in battle from 1 second (119 frames); timer 2 is set but not flagged for battles.
    PartyInfo().SetTimer(0, 1);
    // Index 0 is timer 1 and index 1 is timer 2. The last argument is the flag for battles, the
    // one that differs between the two calls.
    PartyInfo().StartTimer(0, true, true);
    PartyInfo().SetTimer(1, 5);
    PartyInfo().StartTimer(1, true, false);
    const int otherFrames = PartyInfo().Timer(1).Frames;
    int framesAtEnd = -1, otherAtEnd = -1;
    // This replaces the fixture's callback, so it must set Result itself. It reads both timers at
    // the moment the battle reports its result, before anything later can change them.
    Scene.Request.StoreResult = [&](int result) {
        Result = result;
        framesAtEnd = PartyInfo().Timer(0).Frames;
        otherAtEnd = PartyInfo().Timer(1).Frames;
    };
    EXPECT_EQ(Run(400), TRunEnd::BattleOver);
    EXPECT_EQ(Result, ResultAborted);
    EXPECT_EQ(framesAtEnd, 59) << "the battle ended in the step timer 1 came to show 0 seconds";
    EXPECT_FALSE(PartyInfo().Timer(0).Active);
    // From 119 down to 59 is 60 steps, so timer 2 must have lost exactly 60 frames as well.
    EXPECT_EQ(otherAtEnd, otherFrames - (119 - 59))
        << "timer 2 counted only while the battle updated timers for timer 1";
}

TEST_F(BattleSceneFlow, ATimerNotFlaggedForBattlesNeitherCountsNorEndsTheBattle) {
    // Set to 0 seconds, the timer already shows the value that ended the battle in the test above;
    // only the missing flag keeps this battle going.
    PartyInfo().SetTimer(0, 0);
    PartyInfo().StartTimer(0, true, false);
    const int frames = PartyInfo().Timer(0).Frames;
    // Reaching the bound is the wanted end here: 200 frames pass and the battle is still on.
    EXPECT_EQ(Run(200), TRunEnd::FrameBound);
    EXPECT_EQ(Result, -1);
    EXPECT_EQ(PartyInfo().Timer(0).Frames, frames);
}

TEST_F(BattleSceneFlow, ThePartyCommandsFightKeepsEachActorsOwnFlagAndAutoMakesEveryActorAutomatic) {
    SetLayout(1);
    struct TCase {
        int Entry;
        std::vector<bool> Automatic;
    };
    // Only the second member has its own flag. Entry 0, fight, therefore gives {false, true}, and
    // entry 1, auto, gives {true, true}.
    for (const TCase& c : {TCase{0, {false, true}}, TCase{1, {true, true}}}) {
        SCOPED_TRACE("entry " + std::to_string(c.Entry));
        PartyOf(2);
        Member(1).AutoBattle = 1;
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        // Odd frames release the buttons so that each press counts as a new one. For entry 1 the
        // cursor starts at 0, so Down comes first, and Decision follows once CursorIndex is 1.
        Buttons = [this, &c](int frame) -> TButtonSet {
            if (frame % 2 == 1 || !Scene.PartyCommandWindow.Active) return {};
            if (Scene.PartyCommandWindow.CursorIndex < c.Entry) return {TButton::Down};
            return {TButton::Decision};
        };
        bool commandsOpened = false;
        Watch = [&] { commandsOpened |= Scene.ActorCommandWindow.IsSetUp() || Scene.StatusWindow.Active; };
        // The condition is also tested before the first frame, so this relies on Reset leaving the
        // scene in the party command's state.
        ASSERT_EQ(Run(600, [this] { return Scene.InputState != TLcfBattleScene::InputPartyCommand; }),
                  TRunEnd::Stopped);
        EXPECT_EQ(Scene.AutoBattle, c.Entry == 1);
        EXPECT_EQ(Scene.ActorAutomatic, c.Automatic);
        if (c.Entry == 1) {
            // Only the auto entry is run further: after fight the first member is not automatic
            // and would wait for a command that this script never gives.
            ASSERT_EQ(Run(1200, [this] { return Member(0).TurnsTaken >= 1 && Member(1).TurnsTaken >= 1; }),
                      TRunEnd::Stopped);
            EXPECT_FALSE(commandsOpened) << "no actor waited for a command";
        }
        Scene.Reset();
        SetActiveScene(SceneBattle);
    }
}

// In layouts 1 and 2 the cancel button leads back from the running battle to the party command, also while
// no actor waits for a command yet (and, with one waiting, from its status cursor).
TEST_F(BattleSceneFlow, CancelReturnsToThePartyCommandWhileTheBattleRuns) {
    SetLayout(1);
    for (const bool someoneWaits : {false, true}) {
        SCOPED_TRACE(someoneWaits ? "an actor waits" : "nobody waits");
        PartyOf(1);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        bool fought = false, cancelled = false;
        // Kept once set, so that the button script does not choose fight again when the scene is
        // back at the party command.
        Watch = [&] { fought |= Scene.InputState == TLcfBattleScene::InputRunning; };
        Buttons = [&](int frame) -> TButtonSet {
            if (frame % 2 == 1) return {};
            if (!fought)
                return Scene.PartyCommandWindow.Active ? TButtonSet{TButton::Decision} : TButtonSet{};
            if (Scene.InputState != TLcfBattleScene::InputRunning) return {};
            // Cancel waits until the status cursor and the waiting list both fit the case: active
            // with someone in the list for true, inactive with an empty list for false.
            if (someoneWaits != Scene.StatusWindow.Active || someoneWaits == Scene.WaitingActors.empty())
                return {};
            cancelled = true;
            return {TButton::Cancel};
        };
        // The battle also opens in the party command's state, so the state alone would stop the
        // run at once; cancelled limits it to the return.
        ASSERT_EQ(
            Run(600, [&] { return cancelled && Scene.InputState == TLcfBattleScene::InputPartyCommand; }),
            TRunEnd::Stopped);
        EXPECT_TRUE(Scene.PartyCommandWindow.IsSetUp());
        EXPECT_EQ(Member(0).TurnsTaken, 0);
        Scene.Reset();
        SetActiveScene(SceneBattle);
    }
}

TEST_F(BattleSceneFlow, TheWaitModeHoldsEveryGaugeWhileACommandWindowIsOpen) {
    SetLayout(0);
    // Half the hero's agility of 20, so the second member's gauge is still filling when the hero's
    // commands open.
    SetCurve(Database().Actors.FindById(2)->ActorCurves, CurveAgility, [](int) { return 10; });
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "wait mode" : "no wait mode");
        System().MenuOptionFlag = wait ? 1 : 0;
        PartyOf(2);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        // With no button pressed nothing is chosen, and the command window stays open for the 60
        // frames measured.
        Buttons = {};
        ASSERT_EQ(Run(600, [this] { return Scene.ActorCommandWindow.IsReady(); }), TRunEnd::Stopped);
        const int member = Member(1).Gauge, monster = Foe(0).Gauge;
        // A gauge that is already full could not show growth in the case without the wait mode.
        ASSERT_LT(member, MaxGauge);
        EXPECT_EQ(Run(60), TRunEnd::FrameBound);
        // Had the window closed meanwhile, gauges standing still or moving would say nothing about
        // the wait mode.
        ASSERT_TRUE(Scene.ActorCommandWindow.IsReady()) << "the hero's commands stayed open";
        if (wait) {
            EXPECT_EQ(Member(1).Gauge, member);
            EXPECT_EQ(Foe(0).Gauge, monster);
        } else {
            EXPECT_GT(Member(1).Gauge, member);
            EXPECT_GT(Foe(0).Gauge, monster);
        }
        Scene.Reset();
    }
}

} // namespace
} // namespace tavrel::test
