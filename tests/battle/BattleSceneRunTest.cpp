// The battle scene run frame by frame with scripted buttons: the item command's list is the actor's battle
// items and using one applies it.
#include "tests/battle/BattleSceneRun.h"

#include "ui/GameWindowSources.h"

namespace tavrel::test {
namespace {

class BattleSceneItems : public TBattleSceneRun {
protected:
    BattleSceneItems() {
        for (int id : {Potion, Herb}) {
            TLcfItemItem& item = Database().Items.FindOrCreate(id);
            item.ItemName = id == Potion ? "Potion" : "Herb";
            item.ItemType = ItemMedicine;
            item.ItemScope = 0; // one ally
            item.ItemHp = id == Potion ? 30 : 5;
            item.ItemUses = 1;
            item.ItemActors = {1};
        }
        PartyInfo().GainItem(Herb, 2);
        PartyInfo().GainItem(Potion, 3);
        SetLayout(0);
    }
    static constexpr int Potion = 1, Herb = 2;
};

TEST_F(BattleSceneItems, TheItemCommandListsTheActorsBattleItemsAndUsingOneAppliesIt) {
    Member(0).Hp = 40;
    std::vector<TItemListEntry> listed;
    Watch = [&] {
        if (listed.empty() && Scene.ItemWindow.IsReady() && Scene.ItemWindow.ListCount > 0) {
            TGameWindowContent content;
            for (int i = 0; i < Scene.ItemWindow.ListCount; ++i)
                listed.push_back(content.ItemListEntry(Scene.ItemWindow.OwnerActor, i));
        }
    };
    // The commands are attack, item, ...: one step down to the item command, then decisions for the
    // first item and its target (the hero, where the ally cursor starts).
    Buttons = [this](int frame) -> TButtonSet {
        if (frame % 2 == 1) return {};
        if (Scene.ActorCommandWindow.Active && Scene.ActorCommandWindow.CursorIndex == 0)
            return {TButton::Down};
        return {TButton::Decision};
    };
    const auto end = Run(1500, [] { return PartyInfo().ItemCount(Potion) < 3; });
    ASSERT_EQ(end, TRunEnd::Stopped) << "the potion was never used";

    ASSERT_EQ(listed.size(), 2u) << "the item window showed the actor's battle items";
    EXPECT_EQ(listed[0].ItemId, Potion) << "in ascending id order";
    EXPECT_EQ(listed[0].Name, "Potion");
    EXPECT_EQ(listed[0].Count, 3);
    EXPECT_TRUE(listed[0].Usable);
    EXPECT_EQ(listed[1].ItemId, Herb);
    EXPECT_EQ(listed[1].Count, 2);
    EXPECT_EQ(Member(0).Hp, 70) << "the potion healed its 30 HP";
    EXPECT_EQ(PartyInfo().ItemCount(Potion), 2);
    EXPECT_EQ(PartyInfo().ItemCount(Herb), 2);
}

} // namespace
} // namespace tavrel::test
