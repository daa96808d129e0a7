// The battle scene run frame by frame with scripted buttons: the item command's list is the actor's battle
// items and using one applies it; in layout 2 the item list hides the actor commands it stands over, which
// show again when the choice is cancelled back to them.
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

// The board's pixels in a rectangle as the scene draws itself.
std::vector<std::uint16_t> SceneDrawn(TLcfBattleScene& scene, const TVendelRect& r) {
    scene.Draw();
    const TVendelBoard& board = Display().Board();
    std::vector<std::uint16_t> pixels;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            pixels.push_back(board.Pixels()[y * board.Width() + x]);
    return pixels;
}

TEST_F(BattleSceneItems, LayoutTwosItemListHidesTheActorCommandsUntilCancelledBackToThem) {
    SetLayout(2);
    Buttons = [this](int frame) -> TButtonSet {
        if (frame % 2 == 1) return {};
        if (Scene.ActorCommandWindow.Active && Scene.ActorCommandWindow.CursorIndex == 0)
            return {TButton::Down};
        return {TButton::Decision};
    };
    ASSERT_EQ(Run(1500, [this] { return Scene.ItemWindow.IsReady(); }), TRunEnd::Stopped);
    TLcfCommandWindow2& commands = Scene.ActorCommandWindow;
    ASSERT_TRUE(commands.IsSetUp());
    ASSERT_LT(Scene.ItemWindow.Y + Scene.ItemWindow.Height, commands.Y + commands.Height);
    // The strip of the commands below the list: the same whether the commands are there or elsewhere.
    const TVendelRect below{commands.X, Scene.ItemWindow.Y + Scene.ItemWindow.Height,
                            commands.X + commands.Width, commands.Y + commands.Height};
    const auto drawnWithCommandsAway = [&] {
        const int x = commands.X;
        commands.X = 400;
        const std::vector<std::uint16_t> pixels = SceneDrawn(Scene, below);
        commands.X = x;
        return pixels;
    };
    EXPECT_EQ(SceneDrawn(Scene, below), drawnWithCommandsAway()) << "no command window under the list";

    Buttons = [](int frame) -> TButtonSet {
        return frame % 2 == 0 ? TButtonSet{TButton::Cancel} : TButtonSet{};
    };
    ASSERT_EQ(
        Run(60, [this] { return !Scene.ItemWindow.IsSetUp() && Scene.ActorCommandWindow.InputEnabled; }),
        TRunEnd::Stopped);
    EXPECT_NE(SceneDrawn(Scene, below), drawnWithCommandsAway()) << "the commands show again";
}

} // namespace
} // namespace tavrel::test
