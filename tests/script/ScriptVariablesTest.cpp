// Switches, variables and timers: targets, operand kinds, arithmetic at its limits, and the page refresh.
#include "tests/script/ScriptFixture.h"

namespace tavrel::test {
namespace {

using ScriptVariables = ScriptWorld;

// Target 0 writes the variable with id first, 1 writes first to last inclusive, and 2 writes the
// variable whose id is held in variable first. Operations 0 to 5 are set, add, subtract, multiply,
// divide and modulo. Kind decides how a and b are read, so b stays 0 for a constant.
TLcfEventScriptLine Change(int target, int first, int last, int op, int kind, int a, int b = 0) {
    return L(Cmd::ChangeVariables, {target, first, last, op, kind, a, b});
}

TEST_F(ScriptVariables, ArithmeticKeepsToItsLimits) {
    struct TCase {
        const char* Name;
        int Start;
        int Op;
        int Operand;
        int Expected;
    };
    // Results are held between -9999999 and 9999999: -9999999 times 2 is -19999998 and comes back
    // as -9999999. A zero divisor counts as 1, so 17 gives 17 on division and 0 on modulo.
    const TCase cases[] = {
        {"set", 4, 0, -12, -12},
        {"add past the top stays at the top", 9999999, 1, 1, 9999999},
        {"subtract past the bottom stays at the bottom", -9999999, 2, 1, -9999999},
        {"multiply past the bottom", -9999999, 3, 2, -9999999},
        {"a product beyond 32 bits", 9999999, 3, 9999999, 9999999},
        {"divide truncates toward zero", -7, 4, 2, -3},
        {"divide by 0 divides by 1", 17, 4, 0, 17},
        {"modulo keeps the dividend's sign", -7, 5, 3, -1},
        {"modulo by 0 is modulo 1", 17, 5, 0, 0},
        {"another operation leaves the value", 5, 9, 3, 5},
        {"a constant beyond the range is clamped", 0, 0, 123456789, 9999999},
    };
    for (const TCase& c : cases) {
        System().SetVariable(1, c.Start);
        RunForeground(Script({Change(0, 1, 1, c.Op, 0, c.Operand)}));
        EXPECT_EQ(Var(1), c.Expected) << c.Name;
    }
}

TEST_F(ScriptVariables, EveryOperandKindReadsItsSource) {
    // Variable 10 holds the id of variable 11, so the two variable kinds differ on the same
    // operand: kind 1 reads 11, and kind 2 follows it to 42.
    System().SetVariable(10, 11);
    System().SetVariable(11, 42);
    PartyInfo().GainGold(321);
    PartyInfo().GainItem(3, 7);
    System().SaveCount = 4;
    TLcfgParty& player = PlayerCharacter();
    player.X = 6;
    player.Y = 8;
    player.Facing = DirLeft;
    struct TCase {
        const char* Name;
        int Kind, A, B;
        int Expected;
    };
    // For kind 4, b picks the count: 0 held, 1 equipped, and another number gives 0. The equipped
    // count and the party size rely on a party without members.
    const TCase cases[] = {
        {"constant", 0, 5, 0, 5},
        {"variable", 1, 10, 0, 11},
        {"variable named by a variable", 2, 10, 0, 42},
        {"held item count", 4, 3, 0, 7},
        {"equipped item count without members", 4, 3, 1, 0},
        {"item with another selector", 4, 3, 2, 0},
        {"player x", 6, RefPlayer, 1, 6},
        {"player y", 6, RefPlayer, 2, 8},
        {"player facing as a keypad number", 6, RefPlayer, 3, 4},
        {"player map", 6, RefPlayer, 0, 1},
        {"gold", 7, 0, 0, 321},
        {"party size", 7, 2, 0, 0},
        {"saves", 7, 3, 0, 4},
        {"other beyond the list", 7, 42, 0, 0},
        {"monster without a battle", 8, 1, 0, 0},
        {"unknown kind", 9, 1, 1, 0},
    };
    for (const TCase& c : cases) {
        // No case expects -1, so a command that wrote nothing can't pass for one that wrote 0.
        System().SetVariable(1, -1);
        RunForeground(Script({Change(0, 1, 1, 0, c.Kind, c.A, c.B)}));
        EXPECT_EQ(Var(1), c.Expected) << c.Name;
    }
}

TEST_F(ScriptVariables, ARandomOperandCoversItsRangeWhicheverEndComesFirst) {
    std::vector<int> seen(12, 0);
    for (int i = 0; i < 400; ++i) {
        // The ends are given as 10 and 3 on purpose. Both belong to the range, so eight values can
        // come up, about 50 times each in 400 runs if the draw is even.
        RunForeground(Script({Change(0, 1, 1, 0, 3, 10, 3)}));
        // These must stop the test before the value is used as an index into the 12 counters.
        ASSERT_GE(Var(1), 3);
        ASSERT_LE(Var(1), 10);
        ++seen[static_cast<std::size_t>(Var(1))];
    }
    for (int v = 3; v <= 10; ++v)
        EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
    // The operand is drawn again for every variable of a range.
    RunForeground(Script({Change(1, 1, 40, 0, 3, 0, 1000)}));
    // A single draw shared by the range would leave this at 0. Of the 39 variables compared, a few
    // may match variable 1 by chance, hence 30 and not 39.
    int distinct = 0;
    for (int id = 2; id <= 40; ++id)
        distinct += Var(id) != Var(1);
    EXPECT_GT(distinct, 30);
}

TEST_F(ScriptVariables, TargetsAreOneIdARangeOrTheIdInAVariableAndOnlyIdsThatCanExist) {
    System().SetVariable(5, 7);
    // The commands run in order on variables that start at 0, so adding 2 to variables 3 and 4
    // leaves 2 in each. The last range ends far past MaxVariableId; writing stops there and the
    // variable count doesn't grow beyond it.
    RunForeground(Script({Change(0, 2, 2, 0, 0, 1), Change(1, 3, 4, 1, 0, 2), Change(2, 5, 0, 0, 0, 9),
                          Change(1, 9, 8, 0, 0, 5), Change(1, -5, 1, 0, 0, 3),
                          Change(1, MaxVariableId - 1, 2000000000, 0, 0, 6)}));
    EXPECT_EQ(Var(2), 1);
    EXPECT_EQ(Var(3), 2);
    EXPECT_EQ(Var(4), 2);
    EXPECT_EQ(Var(7), 9) << "the id held in variable 5";
    EXPECT_EQ(Var(8), 0) << "an empty range changes nothing";
    EXPECT_EQ(Var(1), 3) << "ids below 1 are left out";
    EXPECT_EQ(Var(MaxVariableId), 6);
    EXPECT_EQ(System().VariableCount(), MaxVariableId);

    // Operation 2 toggles: over switches 1 to 4, switch 1 goes on and switch 3, just set, goes
    // off. The range from 6 to 5 is empty.
    RunForeground(Script(
        {SetSwitch(3, true), L(Cmd::ChangeSwitches, {1, 1, 4, 2}), L(Cmd::ChangeSwitches, {1, 6, 5, 0})}));
    EXPECT_TRUE(System().GetSwitch(1));
    EXPECT_FALSE(System().GetSwitch(3)) << "toggled";
    EXPECT_FALSE(System().GetSwitch(5));
    EXPECT_FALSE(System().GetSwitch(6));
}

TEST_F(ScriptVariables, ChangesRefreshThePagesEvenWhenNothingChanged) {
    TLcfgEventItem& guard = AddEvent(1, 2, 2, {Script({}), Script({})});
    TLcfEventPageItem& second = GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(2);
    second.PageCondition.ConditionFlags = ConditionOnVariable;
    second.PageCondition.ConditionVariable = 4;
    second.PageCondition.ConditionValue = 3;
    second.PageCondition.ConditionCompare = 1; // at least
    // The condition was edited directly in the map file, with no command to trigger a refresh, so
    // the test asks for one.
    GameMap().Events.RefreshPages();
    EXPECT_EQ(guard.PageIndex(), 1);
    RunForeground(Script({Change(0, 4, 4, 1, 0, 2)}));
    EXPECT_EQ(guard.PageIndex(), 1);
    // Variable 4 goes from 2 to 4 and passes the 3 that page 2 needs; after the first addition it
    // was still short.
    RunForeground(Script({Change(0, 4, 4, 1, 0, 2)}));
    EXPECT_EQ(guard.PageIndex(), 2);
    // Written behind the interpreter's back, the page follows at the next refresh, which an empty switch
    // range still makes.
    System().SetVariable(4, 0);
    RunForeground(Script({L(Cmd::ChangeSwitches, {1, 5, 4, 0})}));
    EXPECT_EQ(guard.PageIndex(), 1);
}

TEST_F(ScriptVariables, TimersAreSetStartedAndStopped) {
    System().SetVariable(3, 90);
    // The first number is the operation (0 set, 1 start, 2 stop) and the last the timer, counted
    // from 0. The set command's second number makes it take its seconds from variable 3.
    RunForeground(Script({L(Cmd::Timer, {0, 1, 3, 0, 0, 1}), L(Cmd::Timer, {1, 0, 0, 1, 0, 1})}));
    EXPECT_TRUE(PartyInfo().Timer(1).Active);
    EXPECT_TRUE(PartyInfo().Timer(1).Visible);
    EXPECT_EQ(PartyInfo().TimerSeconds(1), 90);
    RunForeground(Script({L(Cmd::Timer, {2, 0, 0, 0, 0, 1})}));
    EXPECT_FALSE(PartyInfo().Timer(1).Active);
    // The timer was stopped above but keeps its 90 seconds, so the branch is still taken.
    RunForeground(Script({L(Cmd::ConditionalBranch, {10, 60, 0}), SetVar(1, 0, 1, 1),
                          L(Cmd::EmptyLine, {}, 1), L(Cmd::BranchEnd)}));
    EXPECT_EQ(Var(1), 1) << "timer 2 holds at least 60 seconds";
}

TEST_F(ScriptVariables, MonsterOperandsComeFromTheBattleAndAStoppedBattleHoldsTheForeground) {
    // The figure encodes both arguments: monster 2 with figure 7 gives 27, while swapped arguments
    // would give 72.
    Services().MonsterFigure = [](int monster, int which) { return monster * 10 + which; };
    RunForeground(Script({Change(0, 1, 1, 0, 8, 2, 7)}));
    EXPECT_EQ(Var(1), 27);
    // A forced escape of the party stops the monsters, and the map's interpreter with them.
    Services().MonstersMayAct = [] { return false; };
    System().SetVariable(2, 0);
    RunForeground(Script({Change(0, 2, 2, 0, 0, 5)}));
    EXPECT_EQ(Var(2), 0);
    Services().MonstersMayAct = [] { return true; };
    // The script was set up while the monsters were held and is still at its first line; this
    // update runs it without another setup.
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(2), 5);
    // The hooks are cleared for later tests. The checks above are EXPECTs, which don't leave the
    // test on failure, so these lines are still reached.
    Services().MonsterFigure = nullptr;
    Services().MonstersMayAct = nullptr;
}

} // namespace
} // namespace tavrel::test
