// Battle event pages and commands: which pages start at each trigger point and in which order their
// conditions are tested, the once-only rule, and the battle commands on a small troop.
#include <gtest/gtest.h>

#include "battle/BattleScripter.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Runs battle event pages and commands against a small troop and checks their effect on monsters,
// party, battle and variables. Small helpers build script lines and close them into a script. From
// there a test takes one of two paths: Page stores the script in the troop's record and Start
// picks a page by its trigger, or Run hands the lines straight to the scripter. UpdateBattle then
// executes them. The scripter refers to the fixture's Battle, so it has to be attached before a
// run and detached before the fixture goes.
TLcfEventScriptLine Line(int code, std::initializer_list<std::int32_t> params = {}, int indent = 0) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Params.assign(params.begin(), params.end());
    return line;
}

// The blank line appended last closes the script, so callers pass only the commands themselves.
TLcfEventScriptList ScriptOf(const std::vector<TLcfEventScriptLine>& lines) {
    TLcfEventScriptList script;
    script.Clear();
    for (const TLcfEventScriptLine& line : lines)
        script.AppendLine(line);
    script.AppendLine(TLcfEventScriptLine{});
    return script;
}

// Tests use this as a trace: the value left in the variable tells which page or branch ran.
TLcfEventScriptLine SetVar(int id, int value, int indent = 0) {
    return Line(Cmd::ChangeVariables, {0, id, id, 0, 0, value, 0}, indent);
}

// The troop holds three monsters: 0 is an ordinary one with 200 HP, 1 is the same but hidden, and
// 2 has a maximum HP of 0 in its record. The tests count on these indexes, and on actors 1 and 2
// forming the party.
class BattleEvents : public ::testing::Test, public TBattleWorld {
public:
    BattleEvents() {
        System().ResizeVariables(20);
        DbMonster(1, 200);
        DbMonster(2, 0); // a damaged record: maximum HP 0
        TLcfMonGroupItem& troop = DbTroop(1, {1, 1, 2});
        // Set before SetupBattle, so that the monster starts the fight hidden.
        troop.TroopMembers.ItemAt(1)->MemberHidden = 1;
        PartyOf(2);
        SetupBattle(1);
        Scripter.Battle = &Battle;
        Scripter.Scene = nullptr;
        Scripter.CanEscape = true;
        Scripter.Reset();
    }
    // Battle is destroyed after this body, so the scripter must let go of its script and of the
    // pointer first.
    ~BattleEvents() override {
        Scripter.Reset();
        Scripter.Battle = nullptr;
    }

    // The page goes into the database record that Start reads, so it can be added after the battle
    // has been set up.
    TLcfBattleEventPageItem& Page(int id, std::uint16_t flags, std::vector<TLcfEventScriptLine> lines = {}) {
        TLcfBattleEventPageItem& page = Database().Troops.FindById(1)->TroopEventPages.FindOrCreate(id);
        page.PageTrigger.TriggerFlags = flags;
        page.Script = ScriptOf(lines);
        return page;
    }
    bool Start(int point, const TLcfgUnitItem* unit) {
        return Scripter.StartBattlePage(*Database().Troops.FindById(1), point, unit, Battle);
    }
    // Runs the lines to their end (or until a line waits) as a battle step does.
    void Run(const std::vector<TLcfEventScriptLine>& lines) {
        // Drops whatever an earlier run left waiting; otherwise its script could mix with the new
        // one.
        Scripter.Reset();
        Scripter.CallScript(ScriptOf(lines), 0);
        bool eventsMayRun = true;
        Scripter.UpdateBattle(Battle, eventsMayRun);
    }

    TLcfgBattleScripter& Scripter = BattleScripter();
};

TEST_F(BattleEvents, TriggerConditionsAtEachPoint) {
    struct TCase {
        const char* Name;
        std::uint16_t Flags;
        bool AtPoint1, AtPoint2, AtPoint3;
    };
    System().SetSwitch(3, true);
    Monster(0).Hp = 100; // 50 percent
    // Before an action only pages with a turn condition pass. After an action a turn condition
    // alone is not enough; the page needs another one beside it. In the command phase turn and
    // switch pages both pass, but monster HP fails for want of a unit.
    const TCase cases[] = {
        // A monster's HP needs a unit, which the command phase never gives; point 1 looks at turn pages.
        {"monster HP only", TriggerOnMonsterHp, false, true, false},
        {"switch only", TriggerOnSwitchA, false, true, true},
        {"no flag", 0, false, false, false},
        {"party turn", TriggerOnTurn, true, false, true},
        {"turn and switch", TriggerOnTurn | TriggerOnSwitchA, true, true, true},
        {"turn and monster HP", TriggerOnTurn | TriggerOnMonsterHp, true, true, false},
    };
    for (const TCase& c : cases) {
        TLcfBattleEventTrigger trigger;
        trigger.TriggerFlags = c.Flags;
        trigger.TriggerSwitchA = 3;
        trigger.TriggerMonster = 0;
        trigger.TriggerMonsterHpMin = 40;
        trigger.TriggerMonsterHpMax = 60;
        // Turn 0 with no repeat matches here because the battle has not counted a turn yet.
        trigger.TriggerTurnA = 0;
        trigger.TriggerTurnB = 0;
        const TLcfgUnitItem* unit = &Monster(0);
        EXPECT_EQ(BattleTriggerHolds(trigger, TriggerBeforeAction, unit, Battle), c.AtPoint1) << c.Name;
        EXPECT_EQ(BattleTriggerHolds(trigger, TriggerAfterAction, unit, Battle), c.AtPoint2) << c.Name;
        EXPECT_EQ(BattleTriggerHolds(trigger, TriggerCommandPhase, nullptr, Battle), c.AtPoint3) << c.Name;
    }
}

TEST_F(BattleEvents, MonsterAndActorConditionsCheckTheirIndexesAndMaximum) {
    struct TCase {
        const char* Name;
        std::uint16_t Flags;
        int Monster, Actor, HpMin, HpMax;
        bool Expected;
    };
    Monster(0).Hp = 100;
    // At 0 of 1 HP the percentage is 0, inside the range 0 to 0 of its case. A maximum of 0 would
    // leave nothing to divide by.
    Monster(2).Hp = 0;
    const TCase cases[] = {
        {"monster at 50 percent", TriggerOnMonsterHp, 0, 1, 50, 50, true},
        {"monster outside the troop", TriggerOnMonsterHp, 7, 1, 0, 100, false},
        {"negative monster index", TriggerOnMonsterHp, -1, 1, 0, 100, false},
        // A record of maximum HP 0 fights with 1; down at 0 HP it is at 0 percent.
        {"monster of maximum HP 0, down", TriggerOnMonsterHp, 2, 1, 0, 0, true},
        {"actor in the party, full HP", TriggerOnActorHp, 0, 1, 100, 100, true},
        {"actor not in the party", TriggerOnActorHp, 0, 9, 0, 100, false},
        {"monster turn of another monster", TriggerOnMonsterTurn, 1, 1, 0, 0, false},
        {"monster turn outside the troop", TriggerOnMonsterTurn, 5, 1, 0, 0, false},
    };
    for (const TCase& c : cases) {
        TLcfBattleEventTrigger trigger;
        trigger.TriggerFlags = c.Flags;
        // One index fills both monster fields, so the same column serves the HP and the turn
        // cases; the flag decides which field is read.
        trigger.TriggerMonster = trigger.TriggerTurnMonster = c.Monster;
        trigger.TriggerMonsterHpMin = trigger.TriggerActorHpMin = c.HpMin;
        trigger.TriggerMonsterHpMax = trigger.TriggerActorHpMax = c.HpMax;
        trigger.TriggerActor = c.Actor;
        trigger.TriggerTurnMonsterA = trigger.TriggerTurnMonsterB = 0;
        // Monster 0 is the one that acted, so a turn condition on monster 1 must fail even though
        // that index exists.
        EXPECT_EQ(BattleTriggerHolds(trigger, TriggerAfterAction, &Monster(0), Battle), c.Expected) << c.Name;
    }
}

TEST_F(BattleEvents, TurnPageWithEveryZeroStartsOnceAtItsTurn) {
    TLcfBattleEventPageItem& page = Page(1, TriggerOnTurn, {SetVar(1, 5)});
    page.PageTrigger.TriggerTurnA = 0;
    // With A at 0 there is no repetition: only turn 2 matches.
    page.PageTrigger.TriggerTurnB = 2;
    Battle.PartyRecord().ResetTurns();
    Battle.PartyRecord().CountTurn();
    EXPECT_FALSE(Start(TriggerBeforeAction, &Member(0)));
    Battle.PartyRecord().CountTurn();
    EXPECT_TRUE(Start(TriggerBeforeAction, &Member(0)));
    EXPECT_EQ(Scripter.PageDone[1], 1);
    EXPECT_FALSE(Start(TriggerBeforeAction, &Member(0))) << "its done byte holds it";
    // Clears the done byte so that the next refusal can come only from the turn number.
    Scripter.ClearPagesDone();
    Battle.PartyRecord().CountTurn();
    EXPECT_FALSE(Start(TriggerBeforeAction, &Member(0))) << "turn 3 is not turn 2";
}

TEST_F(BattleEvents, FirstPassingPageStartsAndNumbersOutsideTheDoneTableNever) {
    System().SetSwitch(4, true);
    // Pages 0 and 101 meet their condition as well, but have no place in the done table. If they
    // could start, nothing would mark them done and they would start again each time.
    Page(0, TriggerOnSwitchA).PageTrigger.TriggerSwitchA = 4;
    Page(101, TriggerOnSwitchA).PageTrigger.TriggerSwitchA = 4;
    Page(3, TriggerOnSwitchA, {SetVar(2, 3)}).PageTrigger.TriggerSwitchA = 4;
    Page(4, TriggerOnSwitchA, {SetVar(2, 4)}).PageTrigger.TriggerSwitchA = 4;
    EXPECT_TRUE(Start(TriggerCommandPhase, nullptr));
    bool eventsMayRun = true;
    // Runs the started page to its end; variable 2 then shows which one it was.
    Scripter.UpdateBattle(Battle, eventsMayRun);
    EXPECT_EQ(System().GetVariable(2), 3);
    EXPECT_TRUE(Start(TriggerCommandPhase, nullptr));
    // Page 3 is done by now, so the search passes it and page 4 gets its turn.
    Scripter.UpdateBattle(Battle, eventsMayRun);
    EXPECT_EQ(System().GetVariable(2), 4);
    EXPECT_FALSE(Start(TriggerCommandPhase, nullptr));
}

TEST_F(BattleEvents, MonsterHpChanges) {
    struct TCase {
        const char* Name;
        std::vector<std::int32_t> Params;
        int HpBefore, HpAfter;
    };
    System().SetVariable(5, 30);
    // The parameters are the monster's index, 1 for loss or 0 for gain, the kind of amount, the
    // amount, and whether the change may kill. Kind 0 is a constant, 1 a variable's number and 2 a
    // percentage of current HP: 50 percent of 100 takes 50, though the maximum is 200.
    const TCase cases[] = {
        {"damage by a constant", {0, 1, 0, 50, 0}, 200, 150},
        {"heal by a variable", {0, 0, 1, 5}, 100, 130},
        {"0 percent still changes by 1", {0, 1, 2, 0, 0}, 100, 99},
        {"50 percent of current HP", {0, 1, 2, 50, 0}, 100, 50},
        {"damage that may not kill", {0, 1, 0, 500, 0}, 100, 1},
        {"damage that may kill", {0, 1, 0, 500, 1}, 100, 0},
        {"monster outside the troop changes nothing", {9, 1, 0, 50, 1}, 100, 100},
    };
    for (const TCase& c : cases) {
        Monster(0).Hp = c.HpBefore;
        // Filled by hand because Line takes an initializer list, while these parameters come from
        // a vector.
        TLcfEventScriptLine line;
        line.Code = Cmd::ChangeMonsterHp;
        line.Params = c.Params;
        Run({line});
        EXPECT_EQ(Monster(0).Hp, c.HpAfter) << c.Name;
    }
}

TEST_F(BattleEvents, SpStatesPresenceAndCombo) {
    Monster(0).Sp = 10;
    // The first line takes 4 from 10. The second would add 100, but its amount kind 7 is unknown.
    Run({Line(Cmd::ChangeMonsterSp, {0, 1, 0, 4}), Line(Cmd::ChangeMonsterSp, {0, 0, 7, 100})});
    EXPECT_EQ(Monster(0).Sp, 6) << "an unknown amount kind gives 0";
    EXPECT_EQ(Monster(1).Present, 0);
    // Index 50 lies outside the troop and must be passed over without harm to the rest.
    Run({Line(Cmd::ShowHiddenMonster, {1}), Line(Cmd::ShowHiddenMonster, {50})});
    EXPECT_EQ(Monster(1).Present, 1);
    // The first parameter is an actor's id, not a place in the party: id 1 is Member(0), and 77 is
    // nobody.
    Run({Line(Cmd::ChangeCombo, {1, 3, 2}), Line(Cmd::ChangeCombo, {77, 3, 2})});
    EXPECT_EQ(Member(0).ComboCommand, 3);
    EXPECT_EQ(Member(0).ComboCount, 2);
}

TEST_F(BattleEvents, ForcedEscapes) {
    struct TCase {
        const char* Name;
        int Formation;
        std::vector<std::int32_t> Params;
        bool PartyEscapes, MonstersMayAct;
        int EscapeChance;
    };
    // The first parameter selects the party (0), all monsters (1) or one monster (2). The third,
    // when 1, makes the escape depend on the formation; left out, it counts as 0. A blocked escape
    // leaves the chance at 0, while the last case raises it to 100 although the named monster does
    // not exist.
    const TCase cases[] = {
        {"party, pincer option in a pincer", FormationPincer, {0, 0, 1}, false, true, 0},
        {"party, pincer option elsewhere", FormationNormal, {0, 0, 1}, true, false, 100},
        {"party, no option in a pincer", FormationPincer, {0, 0, 0}, true, false, 100},
        {"party, two parameters in a pincer", FormationPincer, {0, 0}, true, false, 100},
        {"monsters, surround option in a surround", FormationSurround, {1, 0, 1}, false, true, 0},
        {"one monster in a surround", FormationSurround, {2, 0}, false, true, 0},
        {"a monster outside the troop", FormationNormal, {2, 9}, false, true, 100},
    };
    for (const TCase& c : cases) {
        // The command writes to these fields, so each case sets them back first.
        Battle.Formation = c.Formation;
        Battle.EscapeChance = 0;
        Battle.MonstersMayAct = true;
        Battle.Escaped = false;
        TLcfEventScriptLine line;
        line.Code = Cmd::ForceEscape;
        line.Params = c.Params;
        Run({line});
        EXPECT_EQ(Battle.Escaped, c.PartyEscapes) << c.Name;
        EXPECT_EQ(Battle.MonstersMayAct, c.MonstersMayAct) << c.Name;
        EXPECT_EQ(Battle.EscapeChance, c.EscapeChance) << c.Name;
    }
    Battle.Formation = FormationNormal;
    Run({Line(Cmd::ForceEscape, {1, 0, 0})});
    EXPECT_EQ(Monster(0).Present, 0) << "every living monster leaves";
    EXPECT_EQ(Monster(1).Present, 0) << "a hidden one stays hidden";

    Battle.Escaped = false;
    Battle.MonstersMayAct = true;
    Scripter.CanEscape = false;
    Run({Line(Cmd::ForceEscape, {0, 0, 0})});
    EXPECT_FALSE(Battle.Escaped) << "a battle without escape";
}

TEST_F(BattleEvents, NoCommandRunsWhileAllMonstersAreDown) {
    for (int i = 0; i < Troop.Count(); ++i)
        Monster(i).Hp = 0;
    System().SetVariable(6, 0);
    Run({SetVar(6, 1)});
    EXPECT_EQ(System().GetVariable(6), 0);
    // The script is held, not dropped: it is still running and waits for a living monster.
    EXPECT_TRUE(Scripter.IsRunning());
    Monster(0).Hp = 1;
    bool eventsMayRun = true;
    // UpdateBattle is called directly, because Run would reset the scripter and lose the waiting
    // line.
    Scripter.UpdateBattle(Battle, eventsMayRun);
    EXPECT_EQ(System().GetVariable(6), 1);
}

TEST_F(BattleEvents, BattleBranchWithItsElse) {
    struct TCase {
        const char* Name;
        std::vector<std::int32_t> Params;
        int Expected; // 1 body, 2 else
    };
    System().SetSwitch(2, true);
    System().SetVariable(3, 10);
    System().SetVariable(4, 10);
    // The first parameter is the kind of test: 0 switch, 1 variable, 2 actor by id, 3 monster by
    // index. Variable comparison 0 is equality and 3 is greater, so 10 against 10 fails the
    // latter. Unknown kinds, unknown comparisons and missing units all take the else part.
    const TCase cases[] = {
        {"switch on", {0, 2, 0}, 1},
        {"switch off asked", {0, 2, 1}, 2},
        {"variable equal to a constant", {1, 3, 0, 10, 0}, 1},
        {"variable greater than a variable", {1, 3, 1, 4, 3}, 2},
        {"unknown comparison", {1, 3, 0, 10, 9}, 2},
        {"actor acts normally", {2, 1}, 1},
        {"missing actor", {2, 55}, 2},
        {"monster acts normally", {3, 0}, 1},
        {"missing monster", {3, 40}, 2},
        {"target kind", {4, 0}, 2},
        {"unknown kind", {9}, 2},
    };
    for (const TCase& c : cases) {
        TLcfEventScriptLine branch;
        branch.Code = Cmd::BattleConditionalBranch;
        branch.Params = c.Params;
        // Starting from 0 shows up a run that took neither part, which a leftover 1 or 2 would
        // hide.
        System().SetVariable(7, 0);
        // Both bodies sit at indent 1 and end with a code 0 line there, while the else and the end
        // stand at the branch's own indent 0.
        Run({branch, SetVar(7, 1, 1), Line(0, {}, 1), Line(Cmd::BattleElse), SetVar(7, 2, 1), Line(0, {}, 1),
             Line(Cmd::BranchEnd)});
        EXPECT_EQ(System().GetVariable(7), c.Expected) << c.Name;
    }
}

TEST_F(BattleEvents, BattleCommandsOutsideABattleDoNothing) {
    // Run still passes Battle to UpdateBattle, so it is the scripter's own pointer that the
    // commands go by. Escape is allowed and the formation normal, leaving nothing else to stop
    // them.
    Scripter.Battle = nullptr;
    Monster(0).Hp = 100;
    Run({Line(Cmd::ChangeMonsterHp, {0, 1, 0, 50, 1}), Line(Cmd::ForceEscape, {0, 0, 0})});
    EXPECT_EQ(Monster(0).Hp, 100);
    EXPECT_FALSE(Battle.Escaped);
}

} // namespace
} // namespace tavrel::test
