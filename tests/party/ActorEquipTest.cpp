// Equipment: who may wear what where, the exchange with the inventory, two-handed and cursed pieces, bound
// states, the equipment screen's candidates and the battle item list.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "tests/party/ActorFixture.h"

namespace tavrel {
namespace {

// Checks which pieces an actor may wear and what wearing them changes, against a real party
// inventory. The fixture puts seven items into the database that TActorWorld has reset and gives
// the party two of each, so an exchange shows in the counts: 1 while a piece is worn, 2 once it is
// back. Equip and Unequip trade with that inventory, while SetEquipmentDirect only writes the
// slots; both keep a two-handed weapon and a shield apart. The later tests read what worn pieces
// yield, such as bound states, state protection, hit rate and attribute ranks.
class ActorEquipment : public ::testing::Test, public test::TActorWorld {
protected:
    ActorEquipment() {
        Item(1, ItemWeapon, "Sword");
        Item(2, ItemWeapon, "Axe").ItemTwoHanded = 1;
        Item(3, ItemShield, "Buckler");
        Item(4, ItemArmour, "Mail");
        Item(5, ItemWeapon, "Cursed axe").ItemTwoHanded = 1;
        Database().Items.GetById(5).ItemCursed = 1;
        Item(6, ItemMedicine, "Herb");
        Item(7, ItemAccessory, "Ring");
        for (int id = 1; id <= 7; ++id)
            Party.GainItem(id, 2);
    }
    std::array<int, 5> Slots(const TLcfgPlayerItem& actor) {
        return {actor.EquipmentAt(0), actor.EquipmentAt(1), actor.EquipmentAt(2), actor.EquipmentAt(3),
                actor.EquipmentAt(4)};
    }
};

TEST_F(ActorEquipment, WhatFitsWhere) {
    TLcfgPlayerItem& actor = Actor();
    // Only ids 1 to 7 have records, so 8 and -1 are refused. Id 0 means an empty slot and is
    // allowed.
    struct TCase {
        int Slot, Item;
        bool Allowed;
    } cases[] = {
        {SlotWeapon, 1, true}, {SlotWeapon, 3, false}, {SlotShield, 3, true},    {SlotShield, 1, false},
        {SlotArmour, 4, true}, {SlotHelmet, 4, false}, {SlotAccessory, 7, true}, {SlotWeapon, 6, false},
        {SlotWeapon, 0, true}, {SlotWeapon, 8, false}, {SlotWeapon, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(actor.CanEquip(c.Slot, c.Item), c.Allowed) << c.Slot << " " << c.Item;
    // The same sword was refused in the shield slot above; this flag alone opens the slot to
    // weapons.
    actor.TwoWeapons = 1;
    EXPECT_TRUE(actor.CanEquip(SlotShield, 1));
    // A slot outside 0 to 4 is a caller's error and throws, whereas an unknown item id is only
    // answered with false.
    EXPECT_THROW(actor.CanEquip(5, 1), EAssertionFailure);
    EXPECT_THROW(actor.SetEquipmentDirect(-1, 1), EAssertionFailure);

    // The actor list, or by class the class list looked up at class + 1.
    TLcfItemItem& sword = Database().Items.GetById(1);
    // The list becomes {0, 1, 0}: actor 2 may wear the sword and actor 1, the one under test, may
    // not.
    test::SetMembers(sword.ItemActorCount, sword.ItemActors, {2}, 3);
    EXPECT_FALSE(actor.CanEquip(SlotWeapon, 1));
    // From here the class list decides. The actor list still excludes actor 1, so the final true
    // shows that it is no longer consulted.
    Database().System.EquipByClass = 1;
    Class(1);
    actor.ClassOverride = 1;
    // Class 1 is looked up at id 2. Setting id 1 therefore still refuses the sword, and setting id
    // 2 below allows it.
    test::SetMembers(sword.ItemClassCount, sword.ItemClasses, {1}, 3);
    EXPECT_FALSE(actor.CanEquip(SlotWeapon, 1));
    test::SetMembers(sword.ItemClassCount, sword.ItemClasses, {2}, 3);
    EXPECT_TRUE(actor.CanEquip(SlotWeapon, 1));
}

TEST_F(ActorEquipment, EquippingExchangesWithTheInventory) {
    TLcfgPlayerItem& actor = Actor();
    actor.Equip(SlotWeapon, 1);
    actor.Equip(SlotShield, 3);
    EXPECT_EQ(Party.ItemCount(1), 1);
    EXPECT_EQ(Party.ItemCount(3), 1);
    // EquippedCount goes through the party members, so the sword counts only after AddMember,
    // although the actor wears it all along.
    EXPECT_EQ(Party.EquippedCount(1), 0); // not a member
    Party.AddMember(1);
    EXPECT_EQ(Party.EquippedCount(1), 1);
    EXPECT_TRUE(actor.IsEquipped(3));

    // A two-handed weapon in slot 0 sends the shield back.
    actor.Equip(SlotWeapon, 2);
    // One call makes three moves: the sword returns (1 to 2), the axe leaves the inventory (2 to
    // 1) and the buckler returns (1 to 2).
    EXPECT_EQ(Slots(actor), (std::array<int, 5>{2, 0, 0, 0, 0}));
    EXPECT_EQ(Party.ItemCount(1), 2);
    EXPECT_EQ(Party.ItemCount(2), 1);
    EXPECT_EQ(Party.ItemCount(3), 2);
    // A shield in slot 1 sends a (not cursed) two-handed weapon back.
    actor.Equip(SlotShield, 3);
    EXPECT_EQ(Slots(actor), (std::array<int, 5>{0, 3, 0, 0, 0}));
    EXPECT_EQ(Party.ItemCount(2), 2);

    // A cursed two-handed weapon keeps the other hand empty.
    actor.Equip(SlotWeapon, 5);
    EXPECT_EQ(Slots(actor), (std::array<int, 5>{5, 0, 0, 0, 0}));
    // The cursed axe cannot be pushed out by a shield, so the whole exchange is refused and the
    // buckler stays in the inventory.
    actor.Equip(SlotShield, 3);
    EXPECT_EQ(Slots(actor), (std::array<int, 5>{5, 0, 0, 0, 0}));
    EXPECT_EQ(Party.ItemCount(3), 2);
    // Refused pieces change nothing.
    actor.Equip(SlotArmour, 7);
    // The armour slot is already empty here, so unequipping it must not add anything to the
    // inventory either.
    actor.Unequip(SlotArmour);
    EXPECT_EQ(Party.ItemCount(7), 2);
}

TEST_F(ActorEquipment, DirectEquipmentTouchesNoInventory) {
    TLcfgPlayerItem& actor = Actor();
    actor.SetEquipmentDirect(SlotShield, 3);
    // The order matters: the shield is worn first, so the axe has to clear it. The buckler leaves
    // the slot without being added to the inventory, which stays at 2.
    actor.SetEquipmentDirect(SlotWeapon, 2);
    EXPECT_EQ(Slots(actor), (std::array<int, 5>{2, 0, 0, 0, 0}));
    EXPECT_EQ(Party.ItemCount(2), 2);
    EXPECT_EQ(Party.ItemCount(3), 2);
    // The database's initial two-handed weapon leaves its shield out.
    Database().Actors.GetById(1).ActorInitialEquipment = {2, 3, 4, 9, 1};
    EXPECT_EQ(Slots(Actor()), (std::array<int, 5>{2, 0, 4, 0, 0}));
}

TEST_F(ActorEquipment, BoundStatesComeAndGoWithTheirPiece) {
    TLcfStatusItem& slow = State(2, 50, "Slow");
    slow.StatePersistence = 1;
    State(3, 50, "Rage").StatePersistence = 0;
    TLcfItemItem& ring = Database().Items.GetById(7);
    // With mode 1 the ring puts its listed states on the wearer; with mode 0, used further down,
    // the same list names the states it guards against.
    ring.ItemStateMode = 1;
    test::SetMembers(ring.ItemStateCount, ring.ItemStates, {2, 3});

    TLcfgPlayerItem& actor = Actor();
    actor.Equip(SlotAccessory, 7);
    EXPECT_EQ(actor.StateTurns(2), 1);
    EXPECT_EQ(actor.StateTurns(3), 0); // battle-only states only during a battle
    // While the ring is worn, neither RemoveState nor RecoverAll may lift its state; only taking
    // the ring off does.
    actor.RemoveState(2);
    EXPECT_EQ(actor.StateTurns(2), 1);
    actor.RecoverAll();
    EXPECT_EQ(actor.StateTurns(2), 1);
    actor.Unequip(SlotAccessory);
    EXPECT_EQ(actor.StateTurns(2), 0);

    // A protecting piece lists the states it guards against.
    ring.ItemStateMode = 0;
    ring.ItemStateChance = 70;
    actor.Equip(SlotAccessory, 7);
    EXPECT_EQ(actor.StateTurns(2), 0);
    EXPECT_EQ(actor.StateProtection(2), 70);
    EXPECT_EQ(actor.StateProtection(4), 0);
}

TEST_F(ActorEquipment, CandidatesAndBattleItems) {
    TLcfgPlayerItem& actor = Actor();
    // Three weapons (1, 2 and 5) plus a closing entry of 0, which stands for taking the piece off.
    EXPECT_EQ(actor.EquipCandidateCount(SlotWeapon), 4);
    EXPECT_EQ(actor.EquipCandidateAt(SlotWeapon, 0), 1);
    EXPECT_EQ(actor.EquipCandidateAt(SlotWeapon, 2), 5);
    EXPECT_EQ(actor.EquipCandidateAt(SlotWeapon, 3), 0);
    EXPECT_EQ(actor.EquipCandidateCount(SlotShield), 2);
    actor.TwoWeapons = 1;
    // With two weapons the shield slot offers the three weapons and the empty entry. The buckler
    // is no longer among them, or there would be five.
    EXPECT_EQ(actor.EquipCandidateCount(SlotShield), 4);
    EXPECT_EQ(actor.EquipCandidateAt(SlotShield, 0), 1);

    // This brings the mail to 99. Equipping one leaves 98 in the inventory, yet the battle list
    // shows 99 because the worn piece is counted with the rest.
    Party.GainItem(4, 97);
    Database().Items.GetById(4).ItemUseSkill = 1;
    actor.Equip(SlotArmour, 4);
    actor.BuildBattleItems();
    EXPECT_EQ(actor.BattleItems, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(actor.BattleItemCounts, (std::vector<std::int32_t>{2, 2, 2, 99, 2, 2, 2}));
}

TEST_F(ActorEquipment, FlagsOfThePiecesWorn) {
    TLcfItemItem& sword = Database().Items.GetById(1);
    sword.ItemHitRate = 75;
    sword.ItemAttackTwice = 1;
    sword.ItemSpCost = 3;
    TLcfItemItem& buckler = Database().Items.GetById(3);
    buckler.ItemPreventCritical = 1;
    buckler.ItemFirstStrike = 1; // a non-weapon's weapon flags count for nothing
    TLcfgPlayerItem& actor = Actor();
    EXPECT_EQ(actor.HitRate(), 90);
    actor.SetEquipmentDirect(SlotWeapon, 1);
    actor.SetEquipmentDirect(SlotShield, 3);
    EXPECT_EQ(actor.HitRate(), 75);
    EXPECT_TRUE(actor.WeaponAttacksTwice());
    EXPECT_EQ(actor.AttackSpCost(), 3);
    EXPECT_TRUE(actor.PreventsCriticals());
    EXPECT_FALSE(actor.HasFirstStrike());
    // A negative hit rate on the weapon counts as unset, so the actor falls back to the 90 of bare
    // hands.
    sword.ItemHitRate = -1;
    EXPECT_EQ(actor.HitRate(), 90);
    // Attribute ranks: a non-weapon listing the attribute raises the rank by one, up to E.
    Database().Attributes.Resize(2);
    test::SetMembers(buckler.ItemAttribCount, buckler.ItemAttribs, {2});
    EXPECT_EQ(actor.AttributeRank(1), 2);
    EXPECT_EQ(actor.AttributeRank(2), 3);
    actor.ShiftAttributeRankUp(2);
    EXPECT_EQ(actor.EffectiveAttributeRank(2), 4);
    // The second shift up is not stored for later. Rank 3 goes to 4 and stays there, and the two
    // shifts down then lead to 3 and 2; had both ups been kept, the result would be 3.
    actor.ShiftAttributeRankUp(2);
    EXPECT_EQ(actor.EffectiveAttributeRank(2), 4);
    actor.ShiftAttributeRankDown(2);
    actor.ShiftAttributeRankDown(2);
    EXPECT_EQ(actor.EffectiveAttributeRank(2), 2);
    // Only two attributes exist, so shifting the ninth does nothing and its rank reads as the
    // ordinary 2.
    actor.ShiftAttributeRankDown(9);
    EXPECT_EQ(actor.EffectiveAttributeRank(9), 2);
}

} // namespace
} // namespace tavrel
