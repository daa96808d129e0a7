// The battle scene's small rules: when gauges move (with and without the wait mode), the party command's
// escape in the first turn with the initiative, drop chances and the victory's sums.
#include <gtest/gtest.h>

#include "battle/BattleFlow.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Tables of cases ask GaugesMove and PartyCommandEscapes directly with plain values, so those
// tests build no battle. The tests on this fixture need battlers or its random numbers. Where
// battlers are needed, the database entries and the party come first, then SetupBattle, and only
// after it are single battlers changed, such as their Action or Present.
class BattleFlow : public ::testing::Test, public TBattleWorld {};

TEST(BattleFlowRules, GaugesStopInThePartyCommandAndInTheWaitModeWhileAWindowIsOpen) {
    struct TCase {
        int State;
        bool WaitMode, WindowOpen, Moves;
    };
    const TCase cases[] = {
        {0, false, false, false}, {0, true, false, false}, // the party command
        {1, false, false, true},  {1, false, true, true},  // without the wait mode they keep filling
        {2, false, true, true},   {1, true, false, true},  // the wait mode with no window open
        {1, true, true, false},   {2, true, true, false},  // ... and with the commands or a list open
        {4, false, false, false},                          // escaping
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GaugesMove(c.State, c.WaitMode, c.WindowOpen), c.Moves)
            << c.State << " " << c.WaitMode << " " << c.WindowOpen;
}

TEST(BattleFlowRules, ThePartyCommandEscapesOnlyInTheFirstTurnWithTheInitiative) {
    struct TCase {
        bool CanEscape;
        int Turns;
        bool FirstStrike;
        int Formation;
        bool Escapes;
    };
    // In each of the first three rows one reason is enough by itself: the flag, the first-strike
    // formation or the surround formation. The last two rows have a reason and still fail, one
    // because a turn has passed, the other because CanEscape is false.
    const TCase cases[] = {
        {true, 0, true, FormationNormal, true},       {true, 0, false, FormationFirstStrike, true},
        {true, 0, false, FormationSurround, true},    {true, 0, false, FormationNormal, false},
        {true, 0, false, FormationBackAttack, false}, {true, 0, false, FormationPincer, false},
        {true, 1, true, FormationNormal, false},      {false, 0, true, FormationFirstStrike, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PartyCommandEscapes(c.CanEscape, c.Turns, c.FirstStrike, c.Formation), c.Escapes)
            << c.CanEscape << " " << c.Turns << " " << c.FirstStrike << " " << c.Formation;
}

TEST_F(BattleFlow, DropChancesOfOneHundredAndZero) {
    // A fixed seed repeats the same draws on each run, so the estimate below cannot fail by
    // chance.
    Random().Seed(11);
    constexpr int Draws = 20000;
    int always = 0, never = 0;
    for (int i = 0; i < Draws; ++i) {
        always += DropsItem(100);
        never += DropsItem(0);
    }
    EXPECT_EQ(always, Draws);
    // 1 in 100 of 20000 draws is about 200 drops; the tolerance accepts 140 to 260.
    EXPECT_NEAR(never / static_cast<double>(Draws), 0.01, 0.003) << "a chance of 0 still drops 1 in 100";
}

TEST_F(BattleFlow, EventsRunAfterEveryMonsterActionAndAfterAnActorsSwitchSkillOrItem) {
    Skill(1).SkillType = SkillNormal;
    Skill(2).SkillType = SkillSwitchOn;
    Item(1, ItemMedicine);
    Item(2, ItemSwitchOn);
    DbMonster(1);
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    struct TCase {
        int Kind, Id;
        bool Runs;
    };
    // Id 99 is set up neither as a skill nor as an item: an action that names a missing entry must
    // answer false.
    const TCase cases[] = {
        {ActBasic, 0, false}, {ActSkill, 1, false}, {ActSkill, 2, true}, {ActSkill, 99, false},
        {ActItem, 1, false},  {ActItem, 2, true},   {ActItem, 99, false},
    };
    for (const TCase& c : cases) {
        Member(0).Action.Reset();
        Member(0).Action.Kind = c.Kind;
        // Only the id that belongs to the kind is set. Skill 2 and item 2 are both switches, so an
        // id left in the other field could hide a lookup in the wrong table.
        Member(0).Action.SkillId = c.Kind == ActSkill ? c.Id : 0;
        Member(0).Action.ItemId = c.Kind == ActItem ? c.Id : 0;
        EXPECT_EQ(EventsRunAfterAction(Member(0)), c.Runs) << c.Kind << " " << c.Id;
    }
    Monster(0).Action.Reset();
    EXPECT_TRUE(EventsRunAfterAction(Monster(0))) << "after a monster's action of any kind";
}

TEST_F(BattleFlow, TheVictorySumsPresentMonstersAndDropsOnlyRealItems) {
    Item(1, ItemMedicine);
    TLcfMonsterItem& rich = DbMonster(1);
    rich.MonsterExp = 9999999;
    rich.MonsterGold = 999999;
    rich.MonsterDropItem = 1;
    rich.MonsterDropChance = 100;
    TLcfMonsterItem& odd = DbMonster(2);
    odd.MonsterExp = 5;
    odd.MonsterGold = 7;
    odd.MonsterDropItem = 77; // names no item
    odd.MonsterDropChance = 100;
    // Members 0 and 2 are both monster 1. With member 2 absent the plain sums are 9999999 + 5 and
    // 999999 + 7, and item 1 may be listed only once.
    DbTroop(1, {1, 2, 1});
    PartyOf(1);
    SetupBattle(1);
    Monster(2).Present = 0;
    const TBattleRewards rewards = SumRewards(Troop);
    EXPECT_EQ(rewards.Exp, MaxExp) << "kept to the maximum";
    EXPECT_EQ(rewards.Gold, MaxGold);
    EXPECT_EQ(rewards.Items, std::vector<int>{1})
        << "an absent monster drops nothing, an unknown item is left out";
    // Only the odd monster still counts, so the sums fall to its own 5 and 7, and its item 77
    // leaves the list empty.
    Monster(0).Present = 0;
    const TBattleRewards small = SumRewards(Troop);
    EXPECT_EQ(small.Exp, 5);
    EXPECT_EQ(small.Gold, 7);
    EXPECT_TRUE(small.Items.empty());
}

} // namespace
} // namespace tavrel::test
