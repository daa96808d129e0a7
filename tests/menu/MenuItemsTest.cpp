// Items and skills from the menu: medicines on one member or the whole party, revival, the user of a
// skill item, switch items, records that do not exist, the SP cost shown and paid, and list positions
// fitted to the list when it comes back.
#include "tests/menu/MenuFixture.h"

namespace tavrel::test {
namespace {

enum : int { RowItems, RowSkills };

// Each case fills the bag, opens the menu and works on the live scene. Item positions here are
// places in the inventory, which the item list follows row for row.
class MenuItemsTest : public MenuTest {
protected:
    void Give(int item, int count = 1) { PartyInfo().GainItem(item, count); }
    // Walks the held kinds in inventory order and returns the position SetCursor expects, or -1
    // when the item is not held.
    static int IndexOf(int item) {
        for (int i = 0; i < PartyInfo().ItemKindCount(); ++i)
            if (PartyInfo().ItemIdAt(i) == item) return i;
        return -1;
    }
    // Main screen -> item list, the cursor onto the item (the inventory's order), Decision.
    void UseFromList(int inventoryIndex) {
        // A failed ASSERT in here ends only this helper, not the test that called it, which is why
        // the tests assert the screen again before they go on.
        Open();
        Choose(RowItems);
        ASSERT_EQ(Scene.Screen, ScreenItems);
        Scene.ItemWindow.SetCursor(inventoryIndex);
        Tap(Vk::Return);
    }
};

TEST_F(MenuItemsTest, PotionHealsTheChosenMemberAndIsUsedUp) {
    Give(MenuFix::Potion, 2);
    // The potion restores 30, so 40 becomes 70. One Down from the first row reaches member 2.
    Actor(2).Hp = 40;
    UseFromList(0);
    ASSERT_EQ(Scene.Screen, ScreenItemTarget);
    // A medicine for one member gets a row for each of the three members; one for the whole party
    // gets a single row.
    EXPECT_EQ(Scene.TargetWindow.ItemCount, 3);
    Tap(Vk::Down);
    Tap(Vk::Return);
    EXPECT_EQ(Actor(2).Hp, 70);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Potion), 1);
    EXPECT_EQ(Scene.Played.size(), 1u); // the item-use sound
    // On a member at full HP nothing rises: refused and kept.
    Tap(Vk::Up);
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Potion), 1);
}

TEST_F(MenuItemsTest, RevivalMedicineOnlyOnAFallenMemberAndExactlyItsAmount) {
    struct TCase {
        bool Fallen;
        int Hp;    // after
        int Count; // held after
        const char* Sound;
    };
    // A living member stays at 60, the medicine is kept and the buzzer sounds. A fallen one goes
    // from 0 to 20 and the medicine is spent. The empty sound means that nothing was logged after
    // the last clear.
    const TCase cases[] = {{false, 60, 1, "buzzer"}, {true, 20, 0, ""}};
    for (const TCase& c : cases) {
        // The refused case keeps its medicine. Without this the next case would hold two and end
        // with one left instead of none.
        PartyInfo().LoseItem(MenuFix::Revive, 99);
        Give(MenuFix::Revive);
        Actor(1).Hp = 60;
        // Adding state 1 drops HP to 0, so it has to come after the line that sets HP to 60.
        if (c.Fallen) Actor(1).AddState(1);
        ASSERT_EQ(Actor(1).Hp, c.Fallen ? 0 : 60);
        Scene.Reset();
        Environment.Sounds.clear();
        UseFromList(0);
        ASSERT_EQ(Scene.Screen, ScreenItemTarget);
        // Cleared a second time because getting to the target screen makes sounds of its own; only
        // what the decision on the member plays may count.
        Environment.Sounds.clear();
        Tap(Vk::Return);
        EXPECT_EQ(Actor(1).Hp, c.Hp) << c.Fallen;
        EXPECT_EQ(Actor(1).HasState(1), false) << c.Fallen;
        EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Revive), c.Count) << c.Fallen;
        EXPECT_EQ(LastSound(), c.Sound) << c.Fallen;
    }
}

TEST_F(MenuItemsTest, PartyMedicineCoversEveryRowAndHealsEveryone) {
    Give(MenuFix::Tent);
    // Everyone starts low so that the gain shows on each of them: 10 + 50 = 60, for a single tent.
    for (int id = 1; id <= 3; ++id)
        Actor(id).Hp = 10;
    UseFromList(0);
    ASSERT_EQ(Scene.Screen, ScreenItemTarget);
    EXPECT_EQ(Scene.TargetWindow.ItemCount, 1);
    // The cursor spans the rows of all three members: 58 * 3 - 10 = 164.
    EXPECT_EQ(Scene.TargetWindow.CursorHeight, 58 * 3 - 10);
    Tap(Vk::Return);
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(Actor(id).Hp, 60) << id;
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Tent), 0);
}

TEST_F(MenuItemsTest, CureLiftsTheStateEvenAtFullHp) {
    Give(MenuFix::Cure);
    // HP is left untouched, so the lifted state is the only effect. That is enough for the
    // medicine to be accepted, where a potion at full HP is refused.
    Actor(1).AddState(2);
    UseFromList(0);
    Tap(Vk::Return);
    EXPECT_FALSE(Actor(1).HasState(2));
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Cure), 0);
}

TEST_F(MenuItemsTest, SkillItemIsUsedByTheHighestLevelMemberWhoMayAndCanAct) {
    // A reference into the database, so the new rate applies to the skill the scroll uses.
    TLcfSkillItem& healAll = Database().Skills.GetById(MenuFix::HealAll);
    healAll.SkillMagicalRate = 40; // power = 15 + the user's spirit
    Actor(2).SpiritBonus = 5;      // spirit 25 (level 2)
    Actor(3).SpiritBonus = 30;     // spirit 50 (level 5)
    struct TCase {
        std::vector<int> Fallen;
        int Healed; // HP of member 1 after, from 10; 0: refused
    };
    // With nobody fallen, member 3 (level 5) is the user: 15 + 50 = 65, so 10 becomes 75. With 3
    // fallen, member 2 takes over: 15 + 25 = 40, giving 50. With both fallen it is refused
    // although member 1 still stands, so member 1 is not among those who may use it.
    const TCase cases[] = {{{}, 10 + 65}, {{3}, 10 + 40}, {{2, 3}, 0}};
    for (const TCase& c : cases) {
        for (int id = 1; id <= 3; ++id) {
            // The state left by the case before goes first, then HP is set, so whatever HP the
            // removal leaves is overwritten. Member 1 starts at 10 to leave room for the heal.
            Actor(id).RemoveState(1);
            Actor(id).Hp = id == 1 ? 10 : 100;
        }
        // Must follow the HP loop, since state 1 takes HP to 0 and the loop would raise it again.
        for (int id : c.Fallen)
            Actor(id).AddState(1);
        PartyInfo().LoseItem(MenuFix::HealScroll, 99);
        Give(MenuFix::HealScroll);
        Scene.Reset();
        Environment.Sounds.clear();
        UseFromList(0);
        if (c.Healed == 0) {
            // Nobody may use it: the party's test refuses it in the list already.
            EXPECT_EQ(LastSound(), "buzzer");
            EXPECT_EQ(PartyInfo().ItemCount(MenuFix::HealScroll), 1);
            continue;
        }
        ASSERT_EQ(Scene.Screen, ScreenItemTarget);
        EXPECT_EQ(Scene.TargetWindow.ItemCount, 1); // a skill for the whole party
        Tap(Vk::Return);
        EXPECT_EQ(Actor(1).Hp, c.Healed) << c.Fallen.size();
        EXPECT_EQ(PartyInfo().ItemCount(MenuFix::HealScroll), 0);
    }
}

TEST_F(MenuItemsTest, SkillItemWithNobodyAbleIsRefusedAtTheTarget) {
    // Usable when chosen, then its only users fall while the target is chosen.
    Give(MenuFix::HealScroll);
    // Low HP gives the heal something to do, so the refusal can only come from the lack of a user.
    Actor(1).Hp = 10;
    UseFromList(0);
    ASSERT_EQ(Scene.Screen, ScreenItemTarget);
    // The states are set straight on the actors while the target screen is open. The check made in
    // the list has already passed, so the decision has to look for a user again.
    Actor(2).AddState(1);
    Actor(3).AddState(1);
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(Actor(1).Hp, 10);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::HealScroll), 1);
}

TEST_F(MenuItemsTest, SwitchItemTurnsItsSwitchOnAndLeavesTheMenu) {
    Give(MenuFix::Lever);
    // A switch item asks for no target: the Return inside this helper turns the switch on, spends
    // the item and goes to the map.
    UseFromList(0);
    EXPECT_TRUE(System().GetSwitch(7));
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Lever), 0);
    EXPECT_EQ(ActiveScene(), SceneMap);
}

TEST_F(MenuItemsTest, RecordsThatDoNotExistDoNothingAndKeepTheItem) {
    // A book of a missing skill, and a skill item whose skill is missing.
    Give(MenuFix::GhostBook);
    // This adds record 20 to the database but leaves out skill 33, which it points to.
    TLcfItemItem& broken = Database().Items.FindOrCreate(20);
    broken.ItemName = "Broken";
    broken.ItemType = ItemSpecial;
    broken.ItemSkill = 33;
    broken.ItemUses = 1;
    Give(20);
    // The book at position 0 gets as far as the target screen and is refused there; the broken
    // skill item at position 1 is refused in the list.
    UseFromList(0);
    ASSERT_EQ(Scene.Screen, ScreenItemTarget);
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::GhostBook), 1);
    EXPECT_FALSE(Actor(1).KnowsSkill(40));
    Tap(Vk::Escape);
    ASSERT_EQ(Scene.Screen, ScreenItems);
    Scene.ItemWindow.SetCursor(1);
    // The book has already left a buzzer in the log, which would otherwise pass for this one.
    Environment.Sounds.clear();
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer");
    EXPECT_EQ(Scene.Screen, ScreenItems);
    EXPECT_EQ(PartyInfo().ItemCount(20), 1);
}

TEST_F(MenuItemsTest, ListPositionComesBackFittedToTheListAsItIsNow) {
    Give(MenuFix::Ether);
    Give(MenuFix::Cure);
    Give(MenuFix::Tent);
    // Gives the tent something to heal, so that it is really used up and the list shrinks.
    Actor(1).Hp = 50;
    ASSERT_EQ(IndexOf(MenuFix::Tent), 2);
    UseFromList(2); // the tent, last of three
    ASSERT_EQ(Scene.Screen, ScreenItemTarget);
    Tap(Vk::Return);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Tent), 0);
    // Using the last tent does not leave the target screen; the list is fitted only on the way
    // back. The old cursor 2 would point past the two remaining items.
    Tap(Vk::Escape);
    ASSERT_EQ(Scene.Screen, ScreenItems);
    EXPECT_EQ(Scene.ItemWindow.ItemCount, 2);
    EXPECT_LT(Scene.ItemWindow.CursorIndex, 2);
    EXPECT_EQ(Scene.ItemWindow.TopRow, 0);
}

TEST_F(MenuItemsTest, SkillCostTextsWithHalfCostAndPercentages) {
    TLcfSkillItem skill;
    struct TCase {
        int Fixed;
        int Percent; // 0: a fixed cost
        bool Half;
        const char* Text;
        int Paid;
    };
    // Halving rounds up: 7 / 2 = 3.5 is shown and paid as 4. A percentage is shown as the SP it
    // comes to, not as the rate. 25 percent gives 10 and 150 percent gives 60, both from a base of
    // 40 SP, and half cost makes them 5 and 30.
    const TCase cases[] = {
        {7, 0, false, "  7", 7}, {7, 0, true, "  4", 4},      {0, 25, false, "10%", 10},
        {0, 25, true, " 5%", 5}, {0, 150, false, " 60%", 60}, {0, 150, true, " 30%", 30},
    };
    TLcfItemItem& charm = Database().Items.FindOrCreate(21);
    charm.ItemType = ItemAccessory;
    charm.ItemHalfSpCost = 1;
    SetMembers(charm.ItemActorCount, charm.ItemActors, {1, 2, 3, 4}, 4);
    for (const TCase& c : cases) {
        skill.SkillSpCost = c.Fixed;
        // The flag chooses between the two cost fields, so a case with Percent 0 is charged the
        // fixed cost.
        skill.SkillSpPercent = c.Percent != 0 ? 1 : 0;
        skill.SkillSpCostPercent = c.Percent;
        // Item 0 empties the slot, which takes off the charm left by a half-cost case.
        Actor(1).SetEquipmentDirect(SlotAccessory, c.Half ? 21 : 0);
        EXPECT_EQ(TLcfMenuScene::SkillCostText(Actor(1), skill), c.Text) << c.Fixed << " " << c.Percent;
        EXPECT_EQ(TLcfMenuScene::SkillCostFor(Actor(1), skill), c.Paid) << c.Fixed << " " << c.Percent;
    }
}

TEST_F(MenuItemsTest, HalfCostIsShownInTheSkillListAndPaidOnUse) {
    for (int skill : {MenuFix::Heal, MenuFix::Firm})
        Actor(1).LearnSkill(skill);
    TLcfItemItem& charm = Database().Items.FindOrCreate(21);
    charm.ItemType = ItemAccessory;
    charm.ItemHalfSpCost = 1;
    SetMembers(charm.ItemActorCount, charm.ItemActors, {1, 2, 3, 4}, 4);
    Actor(1).SetEquipmentDirect(SlotAccessory, 21);
    Actor(1).Hp = 50;
    Open();
    Choose(RowSkills);
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenSkills);
    EXPECT_EQ(Scene.SkillWindow.DisplayedCost(MenuFix::Firm), 4);
    // Heal is at 0 and Firm at 1. The same position is expected again after the target screen is
    // cancelled.
    Scene.SkillWindow.SetCursor(1);
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenSkillTarget);
    EXPECT_EQ(Scene.TargetWindow.ItemCount, 1);
    EXPECT_EQ(Scene.TargetWindow.TopMargin, 8); // fixed on the user's row
    // Read just before use, so the difference is exactly what this use costs: the same 4 that the
    // list shows.
    const int sp = Actor(1).Sp;
    Tap(Vk::Return);
    EXPECT_EQ(Actor(1).Hp, 60);
    EXPECT_EQ(Actor(1).Sp, sp - 4);
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenSkills);
    EXPECT_EQ(Scene.SkillWindow.CursorIndex, 1);
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

TEST_F(MenuItemsTest, MedicinesOfExtremeValuesKeepHpAndSpInRange) {
    struct TCase {
        int HpPercent, Hp, SpPercent, Sp;
    };
    // The cases push percent and flat amount to the top of int, where a plain sum or product would
    // overflow, then below zero, then with opposite signs. HP must end between 10 and the maximum,
    // SP between 3 and the maximum.
    const TCase cases[] = {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                           {0, INT32_MIN, 0, INT32_MIN},
                           {-100, 50, -100, 5},
                           {100, -1000, 100, -1000}};
    for (const TCase& c : cases) {
        TLcfItemItem& item = Database().Items.GetById(MenuFix::Potion);
        item.ItemHpPercent = c.HpPercent;
        item.ItemHp = c.Hp;
        item.ItemSpPercent = c.SpPercent;
        item.ItemSp = c.Sp;
        // Clears a potion left over from the case before, so each pass starts with exactly one.
        PartyInfo().LoseItem(MenuFix::Potion, 99);
        Give(MenuFix::Potion);
        Actor(1).Hp = 10;
        Actor(1).Sp = 3;
        Scene.Reset();
        UseFromList(0);
        ASSERT_EQ(Scene.Screen, ScreenItemTarget);
        Tap(Vk::Return);
        // Medicine never lowers a value here, so the starting HP is the floor even for a negative
        // amount. The check holds whether the potion is refused or used.
        EXPECT_GE(Actor(1).Hp, 10) << c.Hp;
        EXPECT_LE(Actor(1).Hp, Actor(1).MaxHp()) << c.Hp;
        EXPECT_GE(Actor(1).Sp, 3) << c.Sp;
        EXPECT_LE(Actor(1).Sp, Actor(1).MaxSp()) << c.Sp;
    }
}

} // namespace
} // namespace tavrel::test
