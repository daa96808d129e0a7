// Which items the party may use in the menu and in battle, from the item's and its skill's fields.
#include <gtest/gtest.h>
#include <map>

#include "data/LD_Database.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Skill.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "tests/party/PartyFakes.h"

namespace tavrel {
namespace {

// Items and skills are built in pairs under one shared id, so a case is named by a single number.
// Roster and World are declared before Party, which receives their addresses, and so they outlive
// it.
class PartyItemUse : public ::testing::Test {
protected:
    PartyItemUse() {
        Party.SetActorRoster(&Roster);
        Party.SetWorld(&World);
        Roster.Add(1);
        Party.AddMember(1);
        // The fake's default of one teleport target is not enough: the menu test sees the teleport
        // item refused at 1 and accepted at 2. All conditions start out fulfilled, so that a test
        // can withdraw them one by one.
        World.TeleportTargets = 2;
        World.EscapeTarget = true;
        System().TeleportAllowed = System().EscapeAllowed = 1;
    }
    // The scene and the System() flags belong to the process, not to the fixture, so they are put
    // back for whatever test runs next.
    ~PartyItemUse() override {
        SetActiveScene(SceneMap);
        System().TeleportAllowed = System().EscapeAllowed = 1;
    }

    // Item id of the given type, whose skill has the given type and scope.
    TLcfItemItem& Item(int id, int type, int skillType = SkillNormal, int scope = 0) {
        // Returns the item so that a further field can be set in the same statement. Further skill
        // fields are set through Skills[id] afterwards.
        TLcfItemItem& item = Items[id];
        item.SetId(id);
        item.ItemType = static_cast<std::uint8_t>(type);
        TLcfSkillItem& skill = Skills[id];
        skill.SetId(id);
        skill.SkillType = static_cast<std::uint8_t>(skillType);
        skill.SkillScope = static_cast<std::uint8_t>(scope);
        return item;
    }
    // at() makes an id that was never built fail the test instead of quietly judging a default
    // item.
    bool Usable(int id) { return Party.CanUseItem(Items.at(id), &Skills.at(id)); }

    std::map<int, TLcfItemItem> Items;
    std::map<int, TLcfSkillItem> Skills;
    test::TFakeRoster Roster;
    test::TFakeWorld World;
    TLcfgPartyInfo Party;
};

TEST_F(PartyItemUse, InTheMenu) {
    SetActiveScene(SceneMenu);
    Item(1, ItemMedicine);
    Item(2, ItemSkillBook);
    Item(3, ItemSeed);
    Item(4, ItemCommon);
    Item(5, ItemWeapon);
    Item(6, ItemSwitchOn).ItemSwitchOnMap = 1;
    Item(7, ItemSwitchOn).ItemSwitchOnMap = 0;
    // Items 8 and 9 differ in the skill's scope alone, 3 against 1, and only 8 is expected to be
    // usable. Neither skill is given an effect, while special item 15 is refused for lacking one.
    Item(8, ItemWeapon, SkillNormal, 3).ItemUseSkill = 1;
    Item(9, ItemWeapon, SkillNormal, 1).ItemUseSkill = 1;
    Item(10, ItemSpecial, SkillTeleport);
    Item(11, ItemSpecial, SkillEscape);
    Item(12, ItemSpecial, SkillSwitchOn);
    Skills[12].SkillUsableOnMap = 1;
    Item(13, ItemSpecial, SkillSwitchOn);
    Skills[13].SkillUsableOnMap = 0;
    Item(14, ItemSpecial, SkillNormal, 2);
    Skills[14].SkillAffectHp = 1;
    Item(15, ItemSpecial, SkillNormal, 2); // changes nothing
    // Has the same HP effect as item 14 but scope 1 instead of 2, so the scope alone causes the
    // refusal.
    Item(16, ItemSpecial, SkillNormal, 1);
    Skills[16].SkillAffectHp = 1;
    Item(17, ItemSpecial, SkillNormal, 4);
    // One set entry in the state list is enough of an effect; HP and SP are left alone.
    Skills[17].SkillStates = {0, 0, 1};
    Item(18, ItemSpecial, 7, 2); // a subset kind counts as normal
    Skills[18].SkillAffectSp = 1;
    for (int id : {1, 2, 3, 6, 8, 10, 11, 12, 14, 17, 18})
        EXPECT_TRUE(Usable(id)) << id;
    for (int id : {4, 5, 7, 9, 13, 15, 16})
        EXPECT_FALSE(Usable(id)) << id;
    // Item 10 passed above with its skill, so the missing skill is the reason here. A null skill
    // must give false, not a crash.
    EXPECT_FALSE(Party.CanUseItem(Items[10], nullptr));
    EXPECT_FALSE(Party.CanUseItem(TLcfItemItem{}, nullptr));

    // Actor 1 is the only member, so clearing a flag leaves nobody to use the item. Acts is
    // restored before MayUse is cleared, which gives each refusal a single cause.
    Roster.Actors[1].Acts = false;
    EXPECT_FALSE(Usable(14));
    Roster.Actors[1].Acts = true;
    Roster.Actors[1].MayUse = false;
    EXPECT_FALSE(Usable(14));

    World.TeleportTargets = 1;
    EXPECT_FALSE(Usable(10));
    // Raised above one again so that the vehicle is the only thing left to block the teleport.
    World.TeleportTargets = 3;
    World.InVehicle = true;
    EXPECT_FALSE(Usable(10));
    EXPECT_FALSE(Usable(11));
    World.InVehicle = false;
    System().TeleportAllowed = 0;
    System().EscapeAllowed = 0;
    EXPECT_FALSE(Usable(10));
    EXPECT_FALSE(Usable(11));
    // Allowed again, so the refusal that follows comes from the missing escape target.
    System().EscapeAllowed = 1;
    World.EscapeTarget = false;
    EXPECT_FALSE(Usable(11));
}

TEST_F(PartyItemUse, InBattleAndElsewhere) {
    Item(1, ItemMedicine);
    Item(2, ItemMedicine).ItemFieldOnly = 1;
    Item(3, ItemSwitchOn).ItemSwitchInBattle = 1;
    Item(4, ItemSwitchOn).ItemSwitchOnMap = 1;
    Item(5, ItemWeapon, SkillNormal, 0).ItemUseSkill = 1;
    Item(6, ItemSpecial, SkillNormal, 0);
    Item(7, ItemSpecial, SkillSwitchOn);
    Skills[7].SkillUsableInBattle = 1;
    Item(8, ItemSpecial, SkillSwitchOn);
    Item(9, ItemSpecial, SkillTeleport);
    Item(10, ItemSkillBook);
    SetActiveScene(SceneBattle);
    for (int id : {1, 3, 5, 6, 7})
        EXPECT_TRUE(Usable(id)) << id;
    for (int id : {2, 4, 8, 9, 10})
        EXPECT_FALSE(Usable(id)) << id;
    // Medicine and the map switch item are refused here too: an item is used from the menu or in
    // battle, not straight from the map scene.
    for (int scene : {SceneMap, SceneShop, SceneTitle}) {
        SetActiveScene(scene);
        for (int id = 1; id <= 10; ++id)
            EXPECT_FALSE(Usable(id)) << scene << ":" << id;
    }
}

// With ItemUses = 2, one piece of item 1 survives the first use and is gone after the second. Item
// 2 gets a single use and is still held.
TEST_F(PartyItemUse, UseTakesTheItemsOwnUses) {
    Item(1, ItemMedicine).ItemUses = 2;
    Item(2, ItemSpecial).ItemUseSkill = 1;
    Party.GainItem(1, 1);
    Party.GainItem(2, 1);
    Party.UseItem(Items[1]);
    Party.UseItem(Items[2]);
    EXPECT_EQ(Party.ItemCount(1), 1);
    Party.UseItem(Items[1]);
    EXPECT_EQ(Party.ItemCount(1), 0);
    EXPECT_EQ(Party.ItemCount(2), 1);
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

// This party has neither roster, world nor members, so the answers come from the database records
// and the scene. Id 0 is simply not usable, whereas an id that points to a missing record throws.
TEST(PartyItemUseById, LooksTheItemAndItsSkillUpInTheDatabase) {
    Database().ResetDatabase();
    Database().Items.Resize(3);
    Database().Items.GetById(1).ItemType = ItemMedicine;
    Database().Items.GetById(1).ItemUses = 2;
    Database().Items.GetById(2).ItemType = ItemSpecial;
    Database().Items.GetById(2).ItemSkill = 9;
    Database().Items.GetById(3).ItemType = ItemSpecial;
    Database().Items.GetById(3).ItemSkill = 1;
    Database().Skills.GetById(1).SkillType = SkillSwitchOn;
    TLcfgPartyInfo party;
    SetActiveScene(SceneMenu);
    EXPECT_TRUE(party.CanUseItem(1));
    EXPECT_TRUE(party.CanUseItem(3));
    EXPECT_FALSE(party.CanUseItem(0));
    // Item 2 exists but names skill 9, which does not; item 4 lies past the three items. The
    // message tells which of the two lookups failed, and ADD_FAILURE catches a call that returns
    // without throwing.
    for (int id : {2, 4}) {
        try {
            party.CanUseItem(id);
            ADD_FAILURE() << id;
        } catch (const ETavrelError& e) {
            EXPECT_STREQ(e.what(), id == 2 ? "Odwołanie do zdarzenia: Umiejętność - nie istnieje."
                                           : "Odwołanie do zdarzenia: Przedmiot - nie istnieje.");
        }
    }
    party.GainItem(1, 1);
    party.UseItem(1);
    EXPECT_EQ(party.ItemCount(1), 1);
    party.UseItem(1);
    EXPECT_EQ(party.ItemCount(1), 0);
    SetActiveScene(SceneMap);
    Database().ResetDatabase();
}

} // namespace
} // namespace tavrel
