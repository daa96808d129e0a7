// The monsters' choice of action: weights from ratings, the conditions that make an action eligible, and the
// targets the choice names.
#include <gtest/gtest.h>

#include <array>

#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Checks which action and target a monster picks for its turn. A test describes monster, troop and
// party in the database, calls SetupBattle to make the fighters, and then lets ChooseAction write
// its decision into the monster's Action. HP, SP and states of fighters are set after SetupBattle,
// since they belong to the monsters in battle and not to their database rows. Choices are random,
// so some tests repeat them many times and check either a share or that an outcome does not turn
// up.
class MonsterChoice : public ::testing::Test, public TBattleWorld {};

TEST_F(MonsterChoice, RatingsFiftyFortyFiveFortyWeighTenFiveAndNothing) {
    TLcfMonsterItem& data = DbMonster(1);
    for (int rating : {50, 45, 40}) {
        TLcfMonsterActItem& action = Act(data, rating);
        action.ActionKind = ActionKindBasic;
        // The count already includes the action just added, so ratings 50, 45 and 40 become
        // attack, defend and observe in that order.
        action.ActionBasic = static_cast<std::uint8_t>(data.MonsterActions.Count() == 1   ? BasicAttack
                                                       : data.MonsterActions.Count() == 2 ? BasicDefend
                                                                                          : BasicObserve);
    }
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    std::array<int, 8> chosen{};
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws; ++i) {
        Monster(0).ChooseAction();
        // SubKind is used as an index on the next line, so the choice has to be a basic action
        // first.
        ASSERT_EQ(Monster(0).Action.Kind, ActBasic);
        ++chosen[Monster(0).Action.SubKind];
    }
    // A rating 10 below the best has weight 0 and must not come up even once in 3000 draws.
    EXPECT_EQ(chosen[BasicObserve], 0);
    // 10 : 5 gives two thirds to the best action.
    EXPECT_NEAR(chosen[BasicAttack] / double(Draws), 2.0 / 3, 0.03);
    EXPECT_EQ(chosen[BasicAttack] + chosen[BasicDefend], Draws);
}

// The action rated 0 has no condition and the one rated 50 waits for switch 3. With the switch off
// only the zero rating is left, and that counts as nothing to do.
TEST_F(MonsterChoice, NoEligibleActionOrOnlyZeroRatingsMeansNothing) {
    TLcfMonsterItem& data = DbMonster(1);
    Act(data, 0);
    TLcfMonsterActItem& off = Act(data, 50);
    off.ActionCondition = 1;
    off.ActionConditionSwitch = 3;
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind, ActNothing);
    // The battle is not set up again: conditions are read at each choice, so the switch takes
    // effect at once.
    System().SetSwitch(3, true);
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind, ActBasic);
}

// One row of the condition table. For condition 2, A is a period and B the first turn; with A 0
// only turn B itself counts. For conditions 3 to 6, A and B are the lowest and highest value that
// still hold.
struct TConditionCase {
    const char* Name;
    int Condition, A, B;
    bool Holds;
};

class MonsterCondition : public ::testing::TestWithParam<TConditionCase>, public TBattleWorld {};

// The monster has 30 of 100 HP and 0 of 50 SP; two monsters of the troop are alive; the party of two at
// level 1 has had 5 turns.
TEST_P(MonsterCondition, DecidesEligibility) {
    const TConditionCase& c = GetParam();
    TLcfMonsterItem& data = DbMonster(1);
    // This is the monster's only action, so whether it is chosen shows directly whether its
    // condition holds.
    TLcfMonsterActItem& action = Act(data, 50);
    action.ActionCondition = static_cast<std::uint8_t>(c.Condition);
    action.ActionConditionA = c.A;
    action.ActionConditionB = c.B;
    DbTroop(1, {1, 1, 1});
    PartyOf(2);
    for (int i = 0; i < 5; ++i)
        Party.CountTurn();
    SetupBattle(1);
    Monster(0).Hp = 30;
    Monster(0).Sp = 0;
    // Leaves two of three alive, the choosing monster included, so 2..3 holds and 3..3 does not.
    Monster(2).Hp = 0;
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind == ActBasic, c.Holds) << c.Name;
}

// At turn 5, "every 2 from 1" holds because 1 + 2 * 2 = 5, while 2, 4, 6 passes over it, and a
// start at turn 6 has not come yet. The HP range 0..30 holds at exactly 30 percent, so the upper
// end is included. A condition number that is not known makes the action ineligible.
INSTANTIATE_TEST_SUITE_P(
    Table, MonsterCondition,
    ::testing::Values(
        TConditionCase{"always", 0, 0, 0, true}, TConditionCase{"turn equals B", 2, 0, 5, true},
        TConditionCase{"turn equals other B", 2, 0, 4, false},
        TConditionCase{"every 2 from 1", 2, 2, 1, true}, TConditionCase{"every 2 from 2", 2, 2, 2, false},
        TConditionCase{"every 3 from 6 not yet", 2, 3, 6, false}, TConditionCase{"alive 2..3", 3, 2, 3, true},
        TConditionCase{"alive 3..3", 3, 3, 3, false}, TConditionCase{"HP 0..30%", 4, 0, 30, true},
        TConditionCase{"HP 31..100%", 4, 31, 100, false}, TConditionCase{"SP 0..0%", 5, 0, 0, true},
        TConditionCase{"SP 1..100%", 5, 1, 100, false}, TConditionCase{"level 1..1", 6, 1, 1, true},
        TConditionCase{"level 2..99", 6, 2, 99, false}, TConditionCase{"unknown type", 9, 0, 100, false}));

TEST_F(MonsterChoice, SpPercentOfAMonsterWithoutSpIsZeroNotADivisionByZero) {
    // The last argument gives the monster no SP at all. Its share counts as 0 percent, which lies
    // in the range 0..10 set below, so the action stays eligible.
    TLcfMonsterItem& data = DbMonster(1, 100, 0);
    TLcfMonsterActItem& action = Act(data, 50);
    action.ActionCondition = 5;
    action.ActionConditionA = 0;
    action.ActionConditionB = 10;
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind, ActBasic);
}

// Both skills are rated alike, so if Cure were eligible it would surely appear within 50 choices.
TEST_F(MonsterChoice, SkillActionsNeedTheSpAndAnEffect) {
    TLcfSkillItem& fire = Skill(1, "Fire");
    fire.SkillScope = 0;
    fire.SkillSpCost = 10;
    fire.SkillAffectHp = 1;
    TLcfSkillItem& cure = Skill(2, "Cure");
    cure.SkillScope = 3;
    cure.SkillAffectHp = 0; // changes nothing on a healthy ally
    TLcfMonsterItem& data = DbMonster(1);
    TLcfMonsterActItem& a1 = Act(data, 50);
    a1.ActionKind = ActionKindSkill;
    a1.ActionSkill = 1;
    TLcfMonsterActItem& a2 = Act(data, 50);
    a2.ActionKind = ActionKindSkill;
    a2.ActionSkill = 2;
    DbTroop(1, {1});
    PartyOf(2);
    SetupBattle(1);
    for (int i = 0; i < 50; ++i) {
        Monster(0).ChooseAction();
        ASSERT_EQ(Monster(0).Action.Kind, ActSkill);
        EXPECT_EQ(Monster(0).Action.SkillId, 1);
        EXPECT_EQ(Monster(0).Action.TargetKind, TargetOneMember);
    }
    // One short of Fire's cost of 10. Cure still has no effect, so no action is left.
    Monster(0).Sp = 9;
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind, ActNothing);
}

// Walks through the skill scopes as seen from the monster: 1 is the whole party, 2 the monster
// itself, 3 one monster and 4 all monsters. The switch an action turns on must come along with the
// choice in each case.
TEST_F(MonsterChoice, TargetsByScopeAndBasicAction) {
    TLcfSkillItem& all = Skill(1);
    all.SkillScope = 1;
    TLcfSkillItem& self = Skill(2);
    self.SkillScope = 2;
    self.SkillAffectHp = 1;
    TLcfSkillItem& heal = Skill(3);
    heal.SkillScope = 3;
    heal.SkillAffectHp = 1;
    TLcfSkillItem& allies = Skill(4);
    allies.SkillScope = 4;
    allies.SkillAffectHp = 1;
    struct TCase {
        int Kind, Basic, Skill;
        int TargetKind;
    };
    const TCase cases[] = {
        {ActionKindBasic, BasicSelfDestruct, 0, TargetParty},
        {ActionKindBasic, BasicDefend, 0, TargetNone},
        {ActionKindSkill, 0, 1, TargetParty},
        {ActionKindSkill, 0, 2, TargetOneMonster},
        {ActionKindSkill, 0, 3, TargetOneMonster},
        {ActionKindSkill, 0, 4, TargetMonsters},
    };
    PartyOf(1);
    for (const TCase& c : cases) {
        TLcfMonsterItem& data = DbMonster(1);
        TLcfMonsterActItem& action = Act(data, 50);
        action.ActionKind = static_cast<std::uint8_t>(c.Kind);
        action.ActionBasic = static_cast<std::uint8_t>(c.Basic);
        action.ActionSkill = c.Skill;
        action.ActionSwitchOn = 1;
        action.ActionSwitchOnId = 4;
        DbTroop(1, {1, 1});
        SetupBattle(1);
        // The second monster chooses, so that a skill on itself has to give index 1; an index left
        // at 0 would not pass.
        Monster(1).ChooseAction();
        EXPECT_EQ(Monster(1).Action.TargetKind, c.TargetKind) << c.Kind << " " << c.Basic << " " << c.Skill;
        EXPECT_EQ(Monster(1).Action.SwitchOn, 4);
        if (c.Skill == 2) {
            EXPECT_EQ(Monster(1).Action.TargetIndex, 1);
        }
    }
}

// The skill works on the death state alone, so the one ally it helps is the dead third monster.
// All 20 choices must find it, and neither a living ally nor the caster will do.
TEST_F(MonsterChoice, AllyHealLooksForAnAllyItHelps) {
    TLcfSkillItem& revive = Skill(1);
    revive.SkillScope = 3;
    SetMembers(revive.SkillStateCount, revive.SkillStates, {DeathState});
    State(DeathState, 100);
    TLcfMonsterItem& data = DbMonster(1);
    TLcfMonsterActItem& action = Act(data, 50);
    action.ActionKind = ActionKindSkill;
    action.ActionSkill = 1;
    DbTroop(1, {1, 1, 1});
    PartyOf(1);
    SetupBattle(1);
    Monster(2).AddState(DeathState);
    for (int i = 0; i < 20; ++i) {
        Monster(0).ChooseAction();
        ASSERT_EQ(Monster(0).Action.Kind, ActSkill);
        EXPECT_EQ(Monster(0).Action.TargetIndex, 2);
    }
}

TEST_F(MonsterChoice, RandomTargetsSkipTheDeadButConfusedAttacksAnyMonster) {
    TLcfMonsterItem& data = DbMonster(1);
    Act(data, 50);
    DbTroop(1, {1, 1, 1});
    PartyOf(3);
    State(DeathState, 100);
    TLcfStatusItem& confused = State(2, 50);
    confused.StateRestriction = RestrictAttackAllies;
    SetupBattle(1);
    // Only member 1 is left standing, so a random target has to be index 1 each time.
    Member(0).AddState(DeathState);
    Member(2).AddState(DeathState);
    for (int i = 0; i < 30; ++i) {
        Monster(0).ChooseAction();
        EXPECT_EQ(Monster(0).Action.TargetIndex, 1);
    }
    // The monster is down but still a possible target for a confused one, which the count of hits
    // on index 1 shows.
    Monster(1).Hp = 0;
    Monster(0).AddState(2);
    std::array<int, 3> hits{};
    for (int i = 0; i < 300; ++i) {
        Monster(0).ChooseAction();
        // TargetIndex is counted as a monster's number, so the target must be known to be a
        // monster first.
        ASSERT_EQ(Monster(0).Action.TargetKind, TargetOneMonster);
        ++hits[static_cast<std::size_t>(Monster(0).Action.TargetIndex)];
    }
    EXPECT_GT(hits[1], 0);
    // With the whole party down the choice still ends.
    Member(1).AddState(DeathState);
    Monster(1).Charged = 1;
    Monster(1).Hp = 10;
    // Monster 1 chooses here because monster 0 is still confused and would aim at its own side. No
    // living member can be found, yet the choice must come back with a party target instead of
    // searching on.
    Monster(1).ChooseAction();
    EXPECT_EQ(Monster(1).Action.TargetKind, TargetOneMember);
}

TEST_F(MonsterChoice, AMonsterThatCannotActDoesNothing) {
    TLcfMonsterItem& data = DbMonster(1);
    Act(data, 50);
    DbTroop(1, {1});
    PartyOf(1);
    TLcfStatusItem& sleep = State(2, 50);
    // The monster has an action it could otherwise take, so the outcome can only come from the
    // state's restriction.
    sleep.StateRestriction = RestrictCannotAct;
    SetupBattle(1);
    Monster(0).AddState(2);
    Monster(0).ChooseAction();
    EXPECT_EQ(Monster(0).Action.Kind, ActNothing);
}

} // namespace
} // namespace tavrel::test
