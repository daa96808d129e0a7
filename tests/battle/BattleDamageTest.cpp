// Hit, evasion, critical and damage formulas with hand-worked values, and the effect primitives' caps,
// guards and revival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "battle/BattleAction.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffects.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Checks the battle arithmetic against values worked by hand, on a world of one hero and two
// monsters of the same record. The constructor fills the database and sets the battle up. Each
// test then changes a curve, a record or a unit, and calls either the plain formulas, such as
// AttackDamage and SkillPower, or a TBattleActions or TBattleEffects bound to the shared Battle,
// whose results are read back from the units. Results with a random spread are drawn many times
// and judged by their lowest and highest value or by their rate.
class BattleDamage : public ::testing::Test, public TBattleWorld {
protected:
    // Records come before SetupBattle, which builds the fighting troop from troop 1 and monster 1.
    // Both monsters share one record; the second serves as a target or as another user.
    BattleDamage() {
        // The hero: defence 40, agility 50, 110 HP at level 1.
        SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveDefence, [](int) { return 40; });
        Database().States.FindOrCreate(DeathState);
        TLcfStatusItem& sleep = State(2, 50, "Sleep");
        // Being unable to act is what makes a target impossible to miss, so tests that need
        // certain hits put state 2 on the target.
        sleep.StateRestriction = RestrictCannotAct;
        sleep.StateRecoveryChance = 0;
        DbMonster(1); // attack 100, defence 40, spirit 30, agility 50
        DbTroop(1, {1, 1});
        PartyOf(1);
        SetupBattle(1);
    }
    // Damage dealt by many attacks of monster 0 on the hero, each from full HP.
    std::pair<int, int> DamageRange(bool charged, int draws = 2000) {
        TBattleActions actions(Battle);
        int low = 1 << 30, high = 0;
        for (int i = 0; i < draws; ++i) {
            // Each draw starts from full HP, so no hit depends on what earlier ones took.
            Member(0).Hp = Member(0).MaxHp();
            // Set anew for each draw, since the attack uses the charge up, as the check on Charged
            // below shows.
            Monster(0).Charged = charged ? 1 : 0;
            const TAttackHit hit = actions.NormalAttack(Monster(0), Member(0));
            // A miss would put a false value into the range, so callers first make the hero
            // unmissable by sleep.
            EXPECT_FALSE(hit.Missed);
            EXPECT_EQ(Monster(0).Charged, 0);
            low = std::min(low, hit.Damage);
            high = std::max(high, hit.Damage);
        }
        return {low, high};
    }
};

TEST_F(BattleDamage, AttackHundredAgainstDefenceFortyDealsThirtyTwoToFortyEight) {
    // The highest hit expected below is 144, more than the hero's 110 HP, so a larger maximum
    // keeps every draw from ending in a death.
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 500; });
    // 100 div 2 - 40 div 4 = 50 - 10 = 40, before any spread.
    EXPECT_EQ(AttackDamage(Monster(0), Member(0), FormationNormal), 40);
    Member(0).AddState(2); // asleep: never missed
    // The spread is four tenths of the damage, centred on it: 40 x 4 div 10 = 16, so 40 - 8 to 40
    // + 8. Over 2000 draws both ends turn up almost for certain, which allows an exact comparison.
    EXPECT_EQ(DamageRange(false), std::make_pair(32, 48));
    // Charged: 80, spread 32; critical on a charged attacker: triple, not six-fold.
    EXPECT_EQ(DamageRange(true), std::make_pair(64, 96));
    Database().Monsters.FindById(1)->MonsterCriticalEnabled = 1;
    // Rate 1 makes each attack critical. The charge's doubling is then dropped: 40 x 3 = 120 with
    // a spread of 48 gives 96 to 144, where both factors together would centre on 240.
    Database().Monsters.FindById(1)->MonsterCriticalRate = 1;
    EXPECT_EQ(DamageRange(true), std::make_pair(96, 144));
}

TEST_F(BattleDamage, RowsAndFormationsChangeAttackDamage) {
    // Back row: x 75 div 100 against an actor (and +25 miss); surrounded: always.
    Member(0).Row = 1;
    EXPECT_EQ(AttackDamage(Monster(0), Member(0), FormationNormal), 30);
    // A back attack turns the rows round, so the hero in the back row takes the full 40 again.
    EXPECT_EQ(AttackDamage(Monster(0), Member(0), FormationBackAttack), 40);
    EXPECT_EQ(AttackDamage(Monster(0), Member(0), FormationSurround), 30);
    // An actor in the front row: x 125 div 100; the hero's attack is 11: 5 - 10 -> 0.
    Member(0).Row = 0;
    // The floor at 0 matters, because HitDamage treats a negative amount as healing.
    EXPECT_EQ(ActorAttackDamage(Member(0), Monster(0), FormationNormal), 0);
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAttack, [](int) { return 200; });
    // 200 div 2 - 40 div 4 = 90, which the front row raises to 112 after truncation.
    EXPECT_EQ(ActorAttackDamage(Member(0), Monster(0), FormationNormal), (100 - 10) * 125 / 100);
    // With the rows turned round the front row loses its 125 and gets the 75 instead: 67.
    EXPECT_EQ(ActorAttackDamage(Member(0), Monster(0), FormationBackAttack), 90 * 75 / 100);
    // A surround comes on top of the front row's bonus: 112 x 75 div 100 = 84.
    EXPECT_EQ(ActorAttackDamage(Member(0), Monster(0), FormationSurround), 112 * 75 / 100);
}

TEST_F(BattleDamage, MissChancesByAgilityStatesAndRows) {
    struct TCase {
        int TargetAgility;
        int Row;
        int Formation;
        double Miss;
    };
    // The agility cases fit 10 x (1 + (target agility / 50 - 1) / 2): 100 gives 10 x 1.5 = 15 and
    // 25 gives 10 x 0.75 = 7.5, so the chance has to be a double. A back row, a back attack or a
    // surround adds a flat 25, while a pincer leaves the back row at 10.
    const TCase cases[] = {
        {50, 0, FormationNormal, 10}, {100, 0, FormationNormal, 15},    {25, 0, FormationNormal, 7.5},
        {50, 1, FormationNormal, 35}, {50, 0, FormationBackAttack, 35}, {50, 0, FormationSurround, 35},
        {50, 1, FormationPincer, 10},
    };
    for (const TCase& c : cases) {
        SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAgility,
                 [&](int) { return c.TargetAgility; });
        Member(0).Row = c.Row;
        EXPECT_DOUBLE_EQ(AttackMissChance(Monster(0), Member(0), c.Formation), c.Miss)
            << c.TargetAgility << " " << c.Row << " " << c.Formation;
    }
    // Between monsters the rows do not count; a target that cannot act is always hit.
    EXPECT_DOUBLE_EQ(AttackMissChance(Monster(0), Monster(1), FormationSurround), 10);
    Monster(1).AddState(2);
    EXPECT_DOUBLE_EQ(AttackMissChance(Monster(0), Monster(1), FormationSurround), 0);

    // Drawn: about one in ten against equal agility.
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAgility, [](int) { return 50; });
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 9999; });
    Member(0).Row = 0;
    TBattleActions actions(Battle);
    int misses = 0;
    constexpr int Draws = 5000;
    for (int i = 0; i < Draws; ++i) {
        Member(0).Hp = 9999;
        misses += actions.NormalAttack(Monster(0), Member(0)).Missed ? 1 : 0;
    }
    // For 5000 draws at 10 percent the standard deviation of the rate is about 0.0042, so the
    // tolerance is some 3.5 deviations. Fewer draws would need a wider one.
    EXPECT_NEAR(misses / double(Draws), 0.10, 0.015);
}

TEST_F(BattleDamage, EvadableSkillsAlwaysHitATargetThatCannotAct) {
    TLcfSkillItem& skill = BattleSkill(1);
    skill.SkillScope = 0;
    skill.SkillSuccessRate = 90;
    // Message 3 makes the skill evadable, so agility and the target's state enter its chance.
    skill.SkillFailureMessage = 3;
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAgility, [](int) { return 100; });
    // The failure rate of 10 grows by the same factor as an attack's miss at agility 100 against
    // 50: 100 - 10 x 1.5 = 85.
    EXPECT_EQ(SkillHitChance(Monster(0), skill, Member(0)), 85);
    Member(0).AddState(2);
    EXPECT_EQ(SkillHitChance(Monster(0), skill, Member(0)), 100);
    skill.SkillFailureMessage = 0;
    // With message 0 neither the agility of 100 nor the sleep moves the plain rate of 90.
    EXPECT_EQ(SkillHitChance(Monster(0), skill, Member(0)), 90);
}

TEST_F(BattleDamage, StrongGuardTakesAQuarterAlsoWhenAbsorbed) {
    TBattleEffects effects(Battle);
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 500; });
    struct TCase {
        bool Strong;
        int Taken;
    };
    for (const TCase c : {TCase{false, 50}, TCase{true, 25}}) {
        Member(0).StrongGuard = c.Strong ? 1 : 0;
        Member(0).Action.Kind = ActBasic;
        Member(0).Action.SubKind = BasicDefend;
        Member(0).Hp = 500;
        // Guarding halves 100 to 50, and the strong guard halves that again to 25.
        EXPECT_TRUE(effects.HitDamage(Member(0), 100, HitPopupTimer, 0, 100));
        EXPECT_EQ(Member(0).Hp, 500 - c.Taken);
        // Starting at 10 of 100 HP leaves room for a gain of 50, so the monster's maximum cannot
        // hide a wrong amount.
        Monster(0).Hp = 10;
        Member(0).Hp = 500;
        // The guard applies before the transfer: the user gains the reduced amount, not the 100
        // asked for.
        EXPECT_TRUE(effects.AbsorbHp(Monster(0), Member(0), 100, 100));
        EXPECT_EQ(Member(0).Hp, 500 - c.Taken);
        EXPECT_EQ(Monster(0).Hp, 10 + c.Taken);
    }
}

TEST_F(BattleDamage, DamageIsCappedAndNegativeDamageHeals) {
    TBattleEffects effects(Battle);
    DbMonster(2, 30000);
    DbTroop(2, {2});
    // From here Monster(0) is the 30000 HP monster, which outlives a capped hit.
    SetupBattle(2);
    EXPECT_TRUE(effects.HitDamage(Monster(0), 20000, HitPopupTimer, 0, 100));
    EXPECT_EQ(Monster(0).Hp, 30000 - 9999);
    EXPECT_EQ(Monster(0).PopupTimer, HitPopupTimer);
    EXPECT_TRUE(effects.HitDamage(Monster(0), -50, HitPopupTimer, 0, 100));
    EXPECT_EQ(Monster(0).Hp, 30000 - 9999 + 50);
    // The lowest int heals 9999 like any other large negative damage.
    Monster(0).Hp = 100;
    // INT32_MIN has no positive counterpart in an int, so the cap has to come before any change of
    // sign.
    EXPECT_TRUE(effects.HitDamage(Monster(0), INT32_MIN, HitPopupTimer, 0, 100));
    EXPECT_EQ(Monster(0).Hp, 100 + 9999);
    // The last argument is the chance in percent; at 0 the hit fails and HP stays at 10099.
    EXPECT_FALSE(effects.HitDamage(Monster(0), 10, HitPopupTimer, 0, 0));
    // 10099 - 9999 = 100 after the first hit, and the second brings HP to 0. The third strikes a
    // monster already down and still reports success.
    EXPECT_TRUE(effects.HitDamage(Monster(0), 99999, HitPopupTimer, 0, 100));
    EXPECT_TRUE(effects.HitDamage(Monster(0), 99999, HitPopupTimer, 0, 100));
    EXPECT_TRUE(effects.HitDamage(Monster(0), 99999, HitPopupTimer, 0, 100));
    EXPECT_EQ(Monster(0).Hp, 0);
    EXPECT_TRUE(Monster(0).HasState(DeathState));
    EXPECT_FALSE(effects.HitHeal(Monster(0), 100, 100)) << "the dead are not healed";
    EXPECT_FALSE(effects.HitHeal(Member(0), 0, 100));
    EXPECT_FALSE(effects.RaiseParam(Member(0), ParamAttack, 0, 10));
    EXPECT_TRUE(effects.LowerParam(Member(0), ParamAttack, 100, 5000));
    // A decrease stops at half the base value: an attack of 11 gives -5.
    EXPECT_EQ(Member(0).AttackMod, -(Member(0).BaseAttack() / 2));
}

TEST_F(BattleDamage, AttributeRatesOfBothKindsMultiply) {
    TLcfAttribItem& sword = Database().Attributes.FindOrCreate(1);
    sword.AttribKind = 0;
    sword.AttribRateC = 200;
    TLcfAttribItem& fire = Database().Attributes.FindOrCreate(2);
    fire.AttribKind = 1;
    fire.AttribRateC = 50;
    TLcfAttribItem& ice = Database().Attributes.FindOrCreate(3);
    ice.AttribKind = 1;
    ice.AttribRateC = -100;
    // The lambda copies the initializer list but not the numbers behind it, which live only to the
    // end of the full expression. Build the predicate inside the call that uses it; one kept in a
    // variable would read dead storage.
    auto with = [](std::initializer_list<int> ids) {
        return [ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    };
    // One rate of each kind is applied in turn: 100 x 200 div 100 = 200, then 200 x 50 div 100 =
    // 100.
    EXPECT_EQ(AttributeAdjusted(100, with({1, 2}), Monster(0)), 100);
    EXPECT_EQ(AttributeAdjusted(100, with({1}), Monster(0)), 200);
    EXPECT_EQ(AttributeAdjusted(100, with({2}), Monster(0)), 50);
    EXPECT_EQ(AttributeAdjusted(100, with({}), Monster(0)), 100);
    // Magic kind: the largest rate counts; with a negative one among both kinds the lower rate alone.
    EXPECT_EQ(AttributeAdjusted(100, with({2, 3}), Monster(0)), 50);
    // Multiplying 200 by -100 percent would give -200; the lower rate alone gives -100.
    EXPECT_EQ(AttributeAdjusted(100, with({1, 3}), Monster(0)), -100);
    EXPECT_EQ(AttributeAdjusted(100, with({7}), Monster(0)), 100) << "no such attribute";

    TLcfSkillItem& skill = BattleSkill(1);
    skill.SkillScope = 0;
    skill.SkillBaseEffect = 100;
    skill.SkillIgnoreDefence = 1;
    SetMembers(skill.SkillAttribCount, skill.SkillAttribs, {1, 2});
    EXPECT_EQ(SkillPower(Member(0), skill, Monster(0)), 100 * 2 / 2);
}

TEST_F(BattleDamage, SkillPowerHandWorked) {
    TLcfSkillItem& skill = BattleSkill(1);
    skill.SkillScope = 0;
    skill.SkillBaseEffect = 10;
    skill.SkillPhysicalRate = 10;
    skill.SkillMagicalRate = 20;
    // 10 + 100 x 10 div 20 + 30 x 20 div 40 - (40 x 10 div 40 + 30 x 20 div 80) = 75 - 17.
    EXPECT_EQ(SkillPower(Monster(0), skill, Monster(1)), 58);
    skill.SkillScope = 3;
    // Scope 3 leaves the target's defence and spirit out, so the 17 is not subtracted.
    EXPECT_EQ(SkillPower(Monster(0), skill, Monster(1)), 75);
    skill.SkillBaseEffect = -1000;
    // -1000 + 65 = -935 is raised to 0.
    EXPECT_EQ(SkillPower(Monster(0), skill, Monster(1)), 0);
    skill.SkillBaseEffect = 100;
    skill.SkillPhysicalRate = skill.SkillMagicalRate = 0;
    skill.SkillVariance = 2; // spread 20: 90..110
    int low = 1000, high = 0;
    for (int i = 0; i < 500; ++i) {
        const int p = SkillPower(Monster(0), skill, Monster(1));
        low = std::min(low, p);
        high = std::max(high, p);
    }
    // With 21 possible values and 500 draws, both ends are as good as certain to appear.
    EXPECT_EQ(low, 90);
    EXPECT_EQ(high, 110);
}

TEST_F(BattleDamage, RevivalWithPowerHundredLeavesHundredHp) {
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 300; });
    TLcfSkillItem& raise = BattleSkill(1, "Raise");
    raise.SkillScope = 3;
    raise.SkillBaseEffect = 100;
    raise.SkillAffectHp = 1;
    raise.SkillSuccessRate = 100;
    SetMembers(raise.SkillStateCount, raise.SkillStates, {DeathState});
    TBattleEffects effects(Battle);
    Member(0).AddState(DeathState);
    // The revival cases rest on this: adding the death state also empties HP.
    ASSERT_EQ(Member(0).Hp, 0);
    EXPECT_TRUE(effects.ApplySkill(Monster(0), Member(0), raise));
    // Exactly the power, not 1 HP from the revival plus 100.
    EXPECT_EQ(Member(0).Hp, 100);
    // Without the HP flag the power is a percentage of the maximum.
    raise.SkillAffectHp = 0;
    raise.SkillBaseEffect = 50;
    Member(0).AddState(DeathState);
    EXPECT_TRUE(effects.ApplySkill(Monster(0), Member(0), raise));
    // 50 percent of 300.
    EXPECT_EQ(Member(0).Hp, 150);
    // A healing skill without revival skips the dead.
    TLcfSkillItem& heal = BattleSkill(2);
    heal.SkillScope = 3;
    heal.SkillAffectHp = 1;
    heal.SkillBaseEffect = 50;
    heal.SkillSuccessRate = 100;
    Member(0).AddState(DeathState);
    EXPECT_FALSE(effects.ApplySkill(Monster(0), Member(0), heal));
    EXPECT_EQ(Member(0).Hp, 0);
}

TEST_F(BattleDamage, MedicinesForTheFallenDoNothingToTheLiving) {
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 200; });
    TLcfItemItem& feather = Item(1, ItemMedicine, "Feather");
    feather.ItemReviveOnly = 1;
    feather.ItemHpPercent = 50;
    SetMembers(feather.ItemStateCount, feather.ItemStates, {DeathState});
    TBattleEffects effects(Battle);
    Member(0).Hp = 20;
    // Had it worked on the living, the 50 percent would have raised 20 HP to 120.
    EXPECT_FALSE(effects.ApplyMedicine(Member(0), feather));
    EXPECT_EQ(Member(0).Hp, 20);
    Member(0).AddState(DeathState);
    EXPECT_TRUE(effects.ApplyMedicine(Member(0), feather));
    EXPECT_EQ(Member(0).Hp, 100);
    // Who may use it: the actor list.
    TLcfItemItem& potion = Item(2, ItemMedicine, "Potion");
    potion.ItemHp = 30;
    SetMembers(potion.ItemActorCount, potion.ItemActors, {}, 3);
    // A list that names nobody shuts actor 1 out; naming it below lets the potion add 30 to the
    // 100 HP.
    EXPECT_FALSE(effects.ApplyMedicine(Member(0), potion));
    SetMembers(potion.ItemActorCount, potion.ItemActors, {1});
    EXPECT_TRUE(effects.ApplyMedicine(Member(0), potion));
    EXPECT_EQ(Member(0).Hp, 130);
}

TEST_F(BattleDamage, EnemySkillsDamageDrainAndInflict) {
    TLcfStatusItem& poison = State(3, 10, "Poison");
    poison.StateChanceB = 100; // monsters are rank B
    poison.StateChanceC = 0;   // actors rank C
    TLcfSkillItem& bite = BattleSkill(1, "Bite");
    bite.SkillScope = 0;
    bite.SkillBaseEffect = 30;
    bite.SkillIgnoreDefence = 1;
    bite.SkillAffectHp = 1;
    bite.SkillSuccessRate = 100;
    SetMembers(bite.SkillStateCount, bite.SkillStates, {3});
    TBattleEffects effects(Battle);
    EXPECT_TRUE(effects.ApplySkill(Member(0), Monster(0), bite));
    EXPECT_EQ(Monster(0).Hp, 70);
    EXPECT_TRUE(Monster(0).HasState(3));
    Member(0).Hp = 100;
    // The damage alone makes the skill a success, even though the state does not take.
    EXPECT_TRUE(effects.ApplySkill(Monster(0), Member(0), bite));
    EXPECT_EQ(Member(0).Hp, 70);
    EXPECT_FALSE(Member(0).HasState(3)) << "rank C rate 0";
    // Drain: the user gains what the target loses.
    bite.SkillAbsorb = 1;
    // 50 of 100 HP leaves room for the 30 drained.
    Monster(1).Hp = 50;
    EXPECT_TRUE(effects.ApplySkill(Monster(1), Member(0), bite));
    EXPECT_EQ(Member(0).Hp, 40);
    EXPECT_EQ(Monster(1).Hp, 80);
    // Nothing took: the miss.
    bite.SkillSuccessRate = 0;
    EXPECT_FALSE(effects.ApplySkill(Monster(1), Member(0), bite));
}

TEST_F(BattleDamage, StatesTurnHurtHealAndWearOff) {
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 200; });
    TLcfStatusItem& poison = State(3, 10, "Poison");
    poison.StateHpChangeKind = 0;
    poison.StateHpPercent = 10;
    poison.StateHpFixed = 5;
    poison.StateSpChangeKind = 2;
    poison.StateHoldTurns = 2;
    poison.StateRecoveryChance = 100;
    TLcfStatusItem& regen = State(4, 10, "Regen");
    regen.StateHpChangeKind = 1;
    regen.StateHpFixed = -50; // negative strengths change nothing
    regen.StateSpChangeKind = 1;
    regen.StateSpFixed = 3;
    regen.StateHoldTurns = 1000;
    TBattleEffects effects(Battle);
    Member(0).Hp = 30;
    Member(0).Sp = 0;
    Member(0).AddState(3);
    Member(0).AddState(4);
    effects.ProcessStateTurn(Member(0));
    // Poison takes 200 x 10 div 100 + 5 = 25 from 30. Regen's -50 must neither heal nor hurt.
    EXPECT_EQ(Member(0).Hp, 5);
    EXPECT_EQ(Member(0).Sp, 3);
    effects.ProcessStateTurn(Member(0));
    // 5 - 25 would be below zero, so HP stops at 1.
    EXPECT_EQ(Member(0).Hp, 1) << "poison never kills";
    // Two turns bring the counter to 3. With 2 hold turns and a recovery chance of 100, the poison
    // goes only on the third turn, while regen's 1000 hold turns keep it.
    EXPECT_EQ(Member(0).StateTurns(3), 3);
    effects.ProcessStateTurn(Member(0));
    EXPECT_FALSE(Member(0).HasState(3));
    EXPECT_TRUE(Member(0).HasState(4));
    // Damage cures states by their damage-recovery chance.
    regen.StateDamageRecovery = 100;
    effects.RecoverOnDamage(Member(0));
    EXPECT_FALSE(Member(0).HasState(4));
}

TEST_F(BattleDamage, StateInfliction) {
    TLcfStatusItem& stun = State(3, 10, "Stun");
    stun.StateChanceC = 50;
    TBattleEffects effects(Battle);
    int taken = 0;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        // A state already held counts as success, so without this removal every draw after the
        // first hit would count.
        Member(0).RemoveState(3);
        taken += effects.InflictState(Member(0), 3, 100) ? 1 : 0;
    }
    // Chance 100 scaled by the rank C rate of 50 gives one in two; 0.03 is nearly four standard
    // deviations for 4000 draws.
    EXPECT_NEAR(taken / double(Draws), 0.5, 0.03);
    Member(0).AddState(3);
    EXPECT_TRUE(effects.InflictState(Member(0), 3, 0)) << "already held counts as success";
    EXPECT_FALSE(effects.InflictState(Member(0), 99, 100)) << "no such state";
    EXPECT_TRUE(effects.CureState(Member(0), 3, 100));
    // Nothing is left to cure, so even a chance of 100 fails.
    EXPECT_FALSE(effects.CureState(Member(0), 3, 100));
    Database().Attributes.FindOrCreate(1);
    EXPECT_TRUE(effects.LowerResistance(Monster(0), 1, 100));
    EXPECT_FALSE(effects.LowerResistance(Monster(0), 1, 100)) << "one shift down at most";
    EXPECT_EQ(Monster(0).EffectiveAttributeRank(1), 1);
    // The shift goes from -1 back to 0 and then to +1; the third raise finds it at its upper
    // limit.
    EXPECT_TRUE(effects.RaiseResistance(Monster(0), 1, 100));
    EXPECT_TRUE(effects.RaiseResistance(Monster(0), 1, 100));
    EXPECT_FALSE(effects.RaiseResistance(Monster(0), 1, 100));
}

} // namespace
} // namespace tavrel::test
