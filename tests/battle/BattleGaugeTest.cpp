// Time gauges: the step of one battler, full at once where the quotient would divide by zero, and one step
// of all gauges with the actors it fills and the one monster per step it lets act.
#include <gtest/gtest.h>

#include "battle/BattleGauge.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

class GaugeTick : public ::testing::Test, public TBattleWorld {};

TEST(GaugeStepTest, StepsAndTheCasesThatWouldDivideByZero) {
    struct TCase {
        long long Total;
        int Agility, Expected;
    };
    const TCase cases[] = {
        {100, 49, 300000 / ((100 * 100) / 50)}, // 1500: 200 steps to fill
        {200, 99, 300000 / ((200 * 100) / 100)},
        {0, 0, MaxGauge},     // no agility at all: the inner quotient is 0
        {0, 50, MaxGauge},    // a sum of 0
        {10, 2000, MaxGauge}, // an agility above the sum: the quotient is 0
        {9999 * 12LL, 1, 300000 / ((9999 * 12LL * 100) / 2)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GaugeStep(c.Total, c.Agility), c.Expected) << c.Total << " " << c.Agility;
}

TEST_F(GaugeTick, ActorsFillToFullAndTwoOverflowingMonstersActInConsecutiveSteps) {
    DbMonster(1, 100, 0, 10, 10, 10, 50);
    DbTroop(1, {1, 1});
    PartyOf(1);
    SetupBattle(1);
    Member(0).Gauge = MaxGauge - 1;
    Monster(0).Gauge = MaxGauge + 1;
    Monster(1).Gauge = MaxGauge + 1;
    const TGaugeTick first = AdvanceGauges(Battle, {false});
    EXPECT_EQ(first.FilledActors, std::vector<int>{0});
    EXPECT_EQ(Member(0).Gauge, MaxGauge);
    EXPECT_EQ(first.ActingMonster, 0);
    EXPECT_EQ(Monster(0).Gauge, 0);
    EXPECT_EQ(Monster(0).Acting, 1);
    const TGaugeTick second = AdvanceGauges(Battle, {true});
    EXPECT_EQ(second.ActingMonster, 1) << "the second monster acts in the next step";
    EXPECT_TRUE(second.FilledActors.empty()) << "an acting actor's gauge stands still";
    const TGaugeTick third = AdvanceGauges(Battle, {true});
    EXPECT_EQ(third.ActingMonster, -1);
    EXPECT_EQ(Monster(0).Gauge, 0) << "an acting monster's gauge stands still";
}

TEST_F(GaugeTick, MonstersDoNotActWhileTheyMayNotAndDeadOnesStandStill) {
    DbMonster(1, 100, 0, 10, 10, 10, 50);
    DbTroop(1, {1, 1});
    PartyOf(1);
    SetupBattle(1);
    Monster(0).Gauge = MaxGauge + 1;
    Monster(1).Hp = 0;
    Monster(1).Gauge = 5;
    Battle.MonstersMayAct = false;
    const TGaugeTick tick = AdvanceGauges(Battle, {false});
    EXPECT_EQ(tick.ActingMonster, -1);
    EXPECT_GT(Monster(0).Gauge, MaxGauge);
    EXPECT_EQ(Monster(1).Gauge, 5);
}

TEST_F(GaugeTick, ARelativeSpeedOfAgilityOverTheSum) {
    DbMonster(1, 100, 0, 10, 10, 10, 30);
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    Monster(0).Gauge = 0;
    const long long total = TotalAgility(Battle);
    int steps = 0;
    while (Monster(0).Gauge <= MaxGauge && steps < 100000) {
        AdvanceGauges(Battle, {true});
        ++steps;
    }
    const double expected = 100.0 * total / Monster(0).EffectiveAgility();
    EXPECT_NEAR(steps, expected, expected * 0.05);
}

} // namespace
} // namespace tavrel::test
