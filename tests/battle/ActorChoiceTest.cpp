// An actor's own choice in battle: skill values on allies and enemies, the attack value, and what the
// automatic actor ends up doing.
#include <gtest/gtest.h>

#include "battle/BattleActorChoice.h"
#include "platform/GameServices.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

class ActorChoice : public ::testing::Test, public TBattleWorld {
protected:
    ActorChoice() {
        Database().States.FindOrCreate(DeathState);
        SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 200; });
        DbMonster(1); // 100 HP, defence 40
        DbTroop(1, {1, 1});
        PartyOf(2);
        SetupBattle(1);
    }
    TLcfSkillItem& Fire(int power, int scope = 0) {
        TLcfSkillItem& fire = BattleSkill(1, "Fire");
        fire.SkillScope = static_cast<std::uint8_t>(scope);
        fire.SkillAffectHp = 1;
        fire.SkillIgnoreDefence = 1;
        fire.SkillBaseEffect = power;
        fire.SkillSpCost = 10;
        return fire;
    }
};

TEST_F(ActorChoice, SkillValuesHandWorked) {
    TLcfSkillItem& fire = Fire(50);
    // Half the monster's HP, less a quarter of cost 10 over the hero's 21 SP.
    EXPECT_NEAR(SkillValue(Member(0), fire, Monster(1), Battle), 0.5 - 0.25 * 10 / 21, 1e-9);
    // The first living monster counts more.
    EXPECT_NEAR(SkillValue(Member(0), fire, Monster(0), Battle), (0.5 - 0.25 * 10 / 21) * 1.5 + 0.5, 1e-9);
    Fire(100);
    EXPECT_NEAR(SkillValue(Member(0), fire, Monster(1), Battle), 1.5 - 0.25 * 10 / 21, 1e-9) << "a kill";
    Monster(1).Hp = 0;
    EXPECT_EQ(SkillValue(Member(0), fire, Monster(1), Battle), 0);
    // Allies: the share of missing HP; a revival counts power / 1000 + 1.
    TLcfSkillItem& heal = BattleSkill(2, "Heal");
    heal.SkillScope = 3;
    heal.SkillAffectHp = 1;
    heal.SkillBaseEffect = 50;
    Member(1).Hp = 100;
    EXPECT_NEAR(SkillValue(Member(0), heal, Member(1), Battle), 50.0 / 200, 1e-9);
    Member(1).Hp = 200;
    EXPECT_EQ(SkillValue(Member(0), heal, Member(1), Battle), 0);
    SetMembers(heal.SkillStateCount, heal.SkillStates, {DeathState});
    Member(1).AddState(DeathState);
    EXPECT_NEAR(SkillValue(Member(0), heal, Member(1), Battle), 50 / 1000.0 + 1, 1e-9);
    // The attack value: the hero's attack 11 does nothing to defence 40, but the first living monster is
    // still worth 0.5.
    EXPECT_EQ(AttackValue(Member(0), Monster(0), Battle), 0.5);
    EXPECT_EQ(AttackValue(Member(0), Monster(1), Battle), 0);
}

TEST_F(ActorChoice, AutomaticActorsPickTheBetterOfSkillAndAttack) {
    // Nothing to gain: a plain attack on a monster.
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.Kind, ActBasic);
    EXPECT_EQ(Member(0).Action.TargetKind, TargetOneMonster);
    // A known fire that burns the whole troop.
    Fire(100, 1);
    Member(0).LearnSkill(1);
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.Kind, ActSkill);
    EXPECT_EQ(Member(0).Action.SkillId, 1);
    EXPECT_EQ(Member(0).Action.TargetKind, TargetMonsters);
    // Without the SP for it, the attack.
    Member(0).Sp = 0;
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.Kind, ActBasic);
    // A hurt party is healed: 2 x (0.95 - 0.125 x 10 / 21) beats the best attack, 0.75 + 0.99.
    TLcfSkillItem& heal = BattleSkill(2, "Heal");
    heal.SkillScope = 4;
    heal.SkillAffectHp = 1;
    heal.SkillBaseEffect = 190;
    heal.SkillSpCost = 10;
    Member(0).LearnSkill(2);
    Member(0).Sp = 21;
    Member(0).Hp = Member(1).Hp = 10;
    Fire(0, 1);
    for (int i = 0; i < 20; ++i) {
        ChooseActorAction(Member(0), Battle);
        ASSERT_EQ(Member(0).Action.Kind, ActSkill);
        EXPECT_EQ(Member(0).Action.SkillId, 2);
        EXPECT_EQ(Member(0).Action.TargetKind, TargetParty);
    }
}

TEST_F(ActorChoice, StatesDecideFirst) {
    TLcfStatusItem& confused = State(2, 50);
    confused.StateRestriction = RestrictAttackAllies;
    TLcfStatusItem& berserk = State(3, 50);
    berserk.StateRestriction = RestrictAttackEnemies;
    TLcfStatusItem& sleep = State(4, 50);
    sleep.StateRestriction = RestrictCannotAct;
    Member(0).States.assign(4, 0);
    Member(0).States[1] = 1;
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.TargetKind, TargetOneMember);
    Member(0).States[1] = 0;
    Member(0).States[2] = 1;
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.TargetKind, TargetOneMonster);
    Member(0).States[3] = 1;
    ChooseActorAction(Member(0), Battle);
    EXPECT_EQ(Member(0).Action.Kind, ActNothing);
}

TEST_F(ActorChoice, TheActorsOwnChoiceGoesThroughTheBattleService) {
    ResetServices();
    int asked = 0;
    Services().ChooseActorAction = [&](TLcfgUnitItem& unit) {
        ++asked;
        EXPECT_EQ(&unit, &Member(0));
    };
    Member(0).ChooseAction();
    ResetServices();
    Member(0).ChooseAction();
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace tavrel::test
