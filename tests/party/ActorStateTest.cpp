// Parameters under states and equipment, state priority, HP and SP changes, skill costs, critical chance and
// the walking effects of states.
#include <gtest/gtest.h>

#include "tests/party/ActorFixture.h"

namespace tavrel {
namespace {

// Checks how states, equipment and modifiers act on an actor's parameters, HP and SP. Each test
// writes states, items or skills into the database, takes a freshly reset actor and applies them
// through AddState, SetEquipmentDirect, Damage and similar methods, then reads the results. At
// level 1 the actor has 110 HP, 21 SP, attack 11 and 50 in the other parameters, and the expected
// numbers start from these. Tables of cases call Actor() in every pass, so nothing carries over
// from one case to the next.
class ActorStates : public ::testing::Test, public test::TActorWorld {
protected:
    // State id that changes the named parameters by mode (0 halve, 1 double, other none).
    TLcfStatusItem& ParamState(int id, int mode, bool attack, bool spirit) {
        // All these states share priority 50, so none pushes another out and several can be held
        // together.
        TLcfStatusItem& state = State(id, 50);
        state.StateParamChange = mode;
        state.StateAffectsAttack = attack;
        state.StateAffectsSpirit = spirit;
        return state;
    }
};

TEST_F(ActorStates, OpposingStatesAndEquipment) {
    ParamState(2, 5, true, true); // changes nothing
    ParamState(3, 0, true, true); // halves
    ParamState(4, 1, true, true); // doubles
    Item(1, ItemWeapon).ItemAttack = 10;
    Item(2, ItemShield).ItemAttack = 5;
    Item(3, ItemAccessory).ItemSpirit = 8;

    // The states are listed in the order they are added. {2, 4} and {4, 2} expect the same values,
    // so it is the ids that decide and not the order of arrival.
    struct TCase {
        std::vector<int> States;
        int Attack, Spirit;
    } cases[] = {
        // attack 11 + 15 from the pieces = 26; spirit 50 + 8 = 58
        {{}, 26, 58},     {{3}, 13, 29},
        {{4}, 52, 116},   {{3, 4}, 26, 29}, // attack: the two cancel; spirit: the lower id decides
        {{2, 4}, 52, 58},                   // the lowest id that affects spirit changes nothing
        {{4, 2}, 52, 58}, {{2, 3}, 13, 58},
    };
    for (const auto& c : cases) {
        TLcfgPlayerItem& actor = Actor();
        // Direct equipping leaves the inventory out of it, so the pieces need not be given to the
        // party first.
        actor.SetEquipmentDirect(SlotWeapon, 1);
        actor.SetEquipmentDirect(SlotShield, 2);
        actor.SetEquipmentDirect(SlotAccessory, 3);
        for (int s : c.States)
            actor.AddState(s);
        EXPECT_EQ(actor.BaseAttack(), 26);
        EXPECT_EQ(actor.EffectiveAttack(), c.Attack) << c.States.size();
        EXPECT_EQ(actor.EffectiveSpirit(), c.Spirit) << c.States.size();
    }
}

TEST_F(ActorStates, ParametersStayInTheirRanges) {
    Item(1, ItemWeapon).ItemAttack = 2000000000;
    Item(2, ItemShield).ItemAttack = 2000000000;
    TLcfgPlayerItem& actor = Actor();
    actor.SetEquipmentDirect(SlotWeapon, 1);
    actor.SetEquipmentDirect(SlotShield, 2);
    // The two bonuses add up to 4000000000, more than a 32-bit integer holds, so the sum must not
    // wrap before it is cut to 999.
    EXPECT_EQ(actor.BaseAttack(), 999);
    ParamState(3, 1, true, false);
    actor.AddState(3);
    actor.AttackMod = 9000;
    // 999 + 9000 = 9999 reaches the upper limit exactly, and the doubling comes after that limit.
    EXPECT_EQ(actor.EffectiveAttack(), 9999 * 2); // doubling has no upper clamp

    // Battle modifiers stay within -(base div 2) .. base.
    actor.RemoveState(3);
    EXPECT_EQ(actor.BaseDefence(), 50);
    // The return value is the change that took effect. From 0, +80 stops at the base of 50; from
    // 50, -1000 stops at -25, which is a change of -75.
    EXPECT_EQ(actor.ChangeBattleMod(ParamDefence, 80), 50);
    EXPECT_EQ(actor.ChangeBattleMod(ParamDefence, -1000), -75);
    EXPECT_EQ(actor.DefenceMod, -25);
    EXPECT_EQ(actor.EffectiveDefence(), 25);
    // Maximum HP has no battle modifier, so nothing changes and the answer is 0.
    EXPECT_EQ(actor.ChangeBattleMod(ParamMaxHp, 10), 0);

    // Permanent modifiers: MaxHP within -9999..9999, the others -999..999; HP and SP follow the maxima.
    actor.ChangeParam(ParamMaxHp, 2000000000);
    EXPECT_EQ(actor.HpMod, 9999);
    // 110 + 9999 is cut to 9999, and 110 - 9999 further down is raised to 1, so the actor never
    // has a maximum of 0.
    EXPECT_EQ(actor.MaxHp(), 9999);
    actor.Hp = 9999;
    actor.ChangeParam(ParamMaxHp, -2000000000);
    EXPECT_EQ(actor.HpMod, -9999);
    EXPECT_EQ(actor.MaxHp(), 1);
    EXPECT_EQ(actor.Hp, 1);
    actor.ChangeParam(ParamAgility, -5000);
    EXPECT_EQ(actor.AgilityBonus, -999);
    EXPECT_EQ(actor.BaseAgility(), 1);
    actor.ChangeParam(7, 100);
    EXPECT_EQ(actor.SpMod, 0);
}

TEST_F(ActorStates, AStateOfPriority60RemovesPriority50ButNot51) {
    State(2, 50);
    State(3, 51);
    State(4, 60);
    // The death state is there right after the database reset, so it is fetched and not created
    // like the others.
    Database().States.GetById(DeathState).StateName = "Dead";
    TLcfgPlayerItem& actor = Actor();
    actor.AddState(2);
    actor.AddState(3);
    actor.AddState(4);
    // 60 - 50 = 10 is enough to remove state 2, while 60 - 51 = 9 leaves state 3 in place.
    EXPECT_EQ(actor.StateTurns(2), 0);
    EXPECT_EQ(actor.StateTurns(3), 1);
    EXPECT_EQ(actor.StateTurns(4), 1);
    EXPECT_EQ(actor.ShownState(), 4);
    // Held states are listed by falling priority, and the unused places are 0.
    EXPECT_EQ(actor.ShownStates, (std::array<std::int32_t, 5>{4, 3, 0, 0, 0}));
    // A state below the highest held one by 10 or more goes at once.
    actor.AddState(2);
    EXPECT_EQ(actor.StateTurns(2), 0);
    // Death (priority 100) removes all of them and takes the HP.
    actor.AddState(DeathState);
    EXPECT_EQ(actor.Hp, 0);
    EXPECT_EQ(actor.StateTurns(3), 0);
    EXPECT_EQ(actor.StateTurns(4), 0);
    EXPECT_EQ(actor.ConditionText(), "Dead");
    actor.RemoveState(DeathState);
    // Lifting death gives back 1 HP, so an actor without the death state is not left at 0.
    EXPECT_EQ(actor.Hp, 1);
    EXPECT_EQ(actor.ConditionText(), "Normal");
    EXPECT_EQ(actor.ConditionColour(), 0);
    // Ids that name no state are ignored.
    actor.AddState(99);
    actor.AddState(0);
    actor.AddState(-3);
    EXPECT_EQ(actor.ShownState(), 0);
    EXPECT_EQ(actor.StateTurns(99), 0);
}

TEST_F(ActorStates, EqualPrioritiesShowTheHigherId) {
    State(2, 50, "Poison").StateColor = 11;
    State(3, 50, "Blind").StateColor = 12;
    TLcfgPlayerItem& actor = Actor();
    // The higher id is added first, so the result cannot come from the order of adding.
    actor.AddState(3);
    actor.AddState(2);
    EXPECT_EQ(actor.ConditionText(), "Blind");
    EXPECT_EQ(actor.ConditionColour(), 12);
}

TEST_F(ActorStates, DamageAndHeal) {
    // Lost is the HP really taken, while Popup shows the full amount. Damage 5 at 5 HP without
    // killing leaves 1, so 4 are lost and 5 is shown. The timer is 127 when the amount reaches the
    // HP held, even if the actor survives at 1, and 131 otherwise.
    struct TCase {
        int Hp, Amount;
        bool CanKill;
        int HpAfter, Lost, Popup, Timer;
        bool Dead;
    } cases[] = {
        {5, 5, false, 1, 4, 5, 127, false},        {5, 5, true, 0, 5, 5, 127, true},
        {5, 3, false, 2, 3, 3, 131, false},        {5, 2000000000, true, 0, 5, 2000000000, 127, true},
        {5, -50, false, 55, -50, -50, 131, false}, // negative damage heals, up to the maximum only
        {0, 5, true, 0, 0, 0, 0, false},           // nothing happens to a unit at 0 HP
    };
    for (const auto& c : cases) {
        TLcfgPlayerItem& actor = Actor();
        // Lowers the maximum to 110 - 55 = 55, so healing 50 from 5 HP ends exactly on it.
        actor.HpMod = -55;
        actor.Hp = c.Hp;
        EXPECT_EQ(actor.Damage(c.Amount, c.CanKill), c.Lost) << c.Hp << " - " << c.Amount;
        EXPECT_EQ(actor.Hp, c.HpAfter);
        EXPECT_EQ(actor.PopupValue, c.Popup);
        EXPECT_EQ(actor.PopupTimer, c.Timer);
        EXPECT_EQ(actor.HasState(DeathState), c.Dead);
    }
    TLcfgPlayerItem& actor = Actor();
    actor.Hp = 0;
    // Healing does not raise an actor from 0 HP; from 1 HP it works and returns the 109 really
    // gained.
    EXPECT_EQ(actor.Heal(50), 0);
    EXPECT_EQ(actor.Hp, 0);
    actor.Hp = 1;
    EXPECT_EQ(actor.Heal(2000000000), 109);
    EXPECT_EQ(actor.Hp, 110);
    EXPECT_EQ(actor.PopupColour, 9);
    EXPECT_EQ(actor.DamageNonLethal(500), 109);
    EXPECT_EQ(actor.Hp, 1);
    EXPECT_EQ(actor.HpColour(), 4);
    EXPECT_EQ(actor.LoseSp(2000000000), 21);
    // A negative gain takes SP away, but none are left, so the change is 0.
    EXPECT_EQ(actor.GainSp(-4), 0);
    EXPECT_EQ(actor.SpColour(), 4);
}

TEST_F(ActorStates, RecoverAllAndTheEndOfABattle) {
    State(2, 50).StatePersistence = 0;
    State(3, 50).StatePersistence = 1;
    State(4, 50).StatePersistence = 1;
    // State 4 persists like state 3, but having a recovery chance it ends with the battle. No roll
    // is involved, or the check below would fail now and then.
    Database().States.GetById(4).StateRecoveryChance = 10;
    TLcfgPlayerItem& actor = Actor();
    for (int s : {2, 3, 4})
        actor.AddState(s);
    actor.AttackMod = 5;
    actor.Action.Kind = ActSkill;
    actor.ClearAfterBattle();
    EXPECT_EQ(actor.StateTurns(2), 0);
    EXPECT_EQ(actor.StateTurns(3), 1);
    EXPECT_EQ(actor.StateTurns(4), 0);
    EXPECT_EQ(actor.AttackMod, 0);
    EXPECT_EQ(actor.Action.Kind, ActNothing);
    actor.Hp = 3;
    actor.Sp = 0;
    actor.RecoverAll();
    EXPECT_EQ(actor.StateTurns(3), 0);
    EXPECT_EQ(actor.Hp, actor.MaxHp());
    EXPECT_EQ(actor.Sp, actor.MaxSp());
}

TEST_F(ActorStates, HalfSpCostAndSkillUse) {
    Skill(1).SkillSpCost = 5;
    TLcfSkillItem& percent = Skill(2);
    percent.SkillSpPercent = 1;
    percent.SkillSpCostPercent = 25;
    Item(1, ItemAccessory).ItemHalfSpCost = 1;
    TLcfgPlayerItem& actor = Actor();
    // The curve gives 21 SP at level 1, so this makes the maximum 99, a number that shows the
    // rounding.
    actor.SpMod = 99 - 21;
    ASSERT_EQ(actor.MaxSp(), 99);
    // Skill(1) finds the existing record and rewrites only its name, so the cost of 5 set above
    // still holds.
    EXPECT_EQ(actor.SkillSpCost(Skill(1)), 5);
    // 25 percent of 99 is 24.75, rounded down to 24. Halving rounds the other way: 5 becomes 3,
    // and 24 becomes 12.
    EXPECT_EQ(actor.SkillSpCost(Database().Skills.GetById(2)), 24);
    actor.SetEquipmentDirect(SlotAccessory, 1);
    EXPECT_EQ(actor.SkillSpCost(Database().Skills.GetById(1)), 3);
    EXPECT_EQ(actor.SkillSpCost(Database().Skills.GetById(2)), 12);

    SetActiveScene(SceneBattle);
    actor.Sp = 3;
    // SP equal to the halved cost is enough. The actor has learned neither skill, so CanUseSkill
    // does not ask about that.
    EXPECT_TRUE(actor.CanUseSkill(1));
    actor.Sp = 2;
    EXPECT_FALSE(actor.CanUseSkill(1));
    actor.Sp = 50;
    // A state restricting skills of physical rate 4 and above.
    TLcfStatusItem& silence = State(2, 50);
    silence.StateRestrictSkills = 1;
    silence.StateSkillLevel = 4;
    Database().Skills.GetById(1).SkillPhysicalRate = 4;
    actor.AddState(2);
    EXPECT_FALSE(actor.CanUseSkill(1));
    EXPECT_TRUE(actor.CanUseSkill(2));
    EXPECT_FALSE(actor.CanUseSkill(0));
    EXPECT_FALSE(actor.CanUseSkill(42));
    // On the map no skill is usable; in the menu only those that do something to allies.
    SetActiveScene(SceneMap);
    EXPECT_FALSE(actor.CanUseSkill(2));
    SetActiveScene(SceneMenu);
    EXPECT_FALSE(actor.CanUseSkill(2));
    TLcfSkillItem& heal = Database().Skills.GetById(2);
    // Skill 2 was refused in the menu just before; with a scope and an effect on HP it becomes
    // usable there.
    heal.SkillScope = 2;
    heal.SkillAffectHp = 1;
    EXPECT_TRUE(actor.CanUseSkill(2));
}

TEST_F(ActorStates, CriticalChanceWithTheRateAndTheWeaponBonus) {
    Item(1, ItemWeapon).ItemCriticalBonus = 10;
    // The chance is 100 / Rate rounded down, so 7 gives 14. The weapon's 10 is added on top, even
    // when the actor's own criticals are disabled.
    struct TCase {
        bool Enabled;
        int Rate;
        bool Weapon;
        int Chance;
    } cases[] = {
        {true, 30, false, 3},  {true, 30, true, 13}, {true, 7, false, 14},
        {false, 30, true, 10}, {true, 0, false, 0}, // no division by a rate of 0
        {true, 0, true, 10},   {true, -5, false, 0}, {true, 1, false, 100},
    };
    for (const auto& c : cases) {
        TLcfPlayerItem& data = Database().Actors.GetById(1);
        data.ActorCriticalEnabled = c.Enabled;
        data.ActorCriticalRate = c.Rate;
        TLcfgPlayerItem& actor = Actor();
        if (c.Weapon) actor.SetEquipmentDirect(SlotWeapon, 1);
        EXPECT_EQ(actor.CriticalChance(), c.Chance) << c.Rate;
    }
}

TEST_F(ActorStates, WalkingStatesHurtWithoutKillingAndHeal) {
    TLcfStatusItem& poison = State(2, 50);
    poison.StateMapHpSteps = 2;
    poison.StateMapHpAmount = 30;
    poison.StateHpChangeKind = 0;
    // Priority 45 is only 5 below the poison's 50, so both states can be held at once.
    TLcfStatusItem& regen = State(3, 45);
    regen.StateMapSpSteps = 3;
    regen.StateMapSpAmount = 4;
    regen.StateSpChangeKind = 1;
    TLcfgPlayerItem& actor = Actor();
    actor.AddState(2);
    actor.AddState(3);
    actor.Sp = 0;
    EXPECT_FALSE(actor.ApplyWalkingStates(1));
    EXPECT_TRUE(actor.ApplyWalkingStates(2));
    EXPECT_EQ(actor.Hp, 80);
    // Step 3 restores 4 SP but does no damage, and the result is false: it reports damage, not
    // just any effect.
    EXPECT_FALSE(actor.ApplyWalkingStates(3));
    EXPECT_EQ(actor.Sp, 4);
    // From 80 HP the even steps lead to 50, 20 and then 1, where the remaining steps leave it.
    for (int step = 4; step <= 20; step += 2)
        actor.ApplyWalkingStates(step);
    EXPECT_EQ(actor.Hp, 1);
}

} // namespace
} // namespace tavrel
