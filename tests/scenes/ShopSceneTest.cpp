// The shop in the frame loop on the demo game: where cancel leads for each kind, the refusals (99 held, an
// unpriced item to sell), unpriced goods bought without a gold limit, half-price sales, the quantity steps
// and their stops, the result written for the opening command; and the equipment markers of members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "save/LGD_SaveData.h"
#include "scenes/LS_Shop.h"
#include "tests/scenes/DemoFormFixture.h"
#include "ui/SceneRequests.h"

namespace tavrel {
namespace {

constexpr int Decision = Vk::Return, Cancel = Vk::Escape, Up = Vk::Up, Down = Vk::Down, Right = Vk::Right,
              Left = Vk::Left;
constexpr int Potion = 1, Sword = 6;
constexpr int Unchanged = -1;

struct TShopCase {
    const char* Name;
    int Kind;
    int Price; // of the potion, the one item on offer (and the one held)
    int Gold;  // before
    int Held;  // potions before
    std::vector<int> Keys;
    int SceneAfter;
    int ModeAfter; // when still in the shop (a trade's pause of 30 frames is over by then)
    int Quantity;  // the quantity window's count after the keys, Unchanged to skip
    const char* Sound;
    int GoldAfter;
    int HeldAfter;
    int Result; // written for the command: 1 nothing traded, 0 traded
};

void PrintTo(const TShopCase& c, std::ostream* out) {
    *out << c.Name;
}

class ShopSceneTest : public test::TDemoFormTest, public ::testing::WithParamInterface<TShopCase> {
protected:
    TLcfShopScene& Scene() { return static_cast<TLcfShopScene&>(Form->Scenes().Scene(SceneShop)); }
    bool SceneReady() { return ActiveScene() == SceneShop && Scene().Started && Brightness() == 100; }
};

TEST_P(ShopSceneTest, KeysLeadOnOrAreRefused) {
    const TShopCase& c = GetParam();
    Start(false);
    bool opened = false;
    int result = -1;
    // What the shop left: the map's own events may change the party once the scene is over.
    int goldInShop = -1, heldInShop = -1;
    TapWhen([&] { return opened && SceneReady(); }, c.Keys, 60,
            [&](std::int64_t) {
                if (opened && ActiveScene() == SceneShop) {
            goldInShop = PartyInfo().Gold();
            heldInShop = PartyInfo().ItemCount(Potion);
        }
        if (opened || !TitleReady()) return;
                opened = true;
                SaveData().NewGame();
                TLcfgPartyInfo& party = PartyInfo();
                for (int id = 1; id <= Database().Items.Count(); ++id)
                    party.LoseItem(id, 99);
                party.LoseGold(party.Gold());
                party.GainGold(c.Gold);
                party.GainItem(Potion, c.Held);
                Database().Items.GetById(Potion).ItemPrice = c.Price;
                ShopRequest() = TShopRequest{c.Kind, 0, {Potion}, [&](int r) { result = r; }};
                SetActiveScene(SceneShop);
            });
    ASSERT_TRUE(opened);
    EXPECT_EQ(ActiveScene(), c.SceneAfter);
    if (c.SceneAfter == SceneShop) {
        EXPECT_EQ(Scene().ShopMode, c.ModeAfter);
    }
    if (c.Quantity != Unchanged) {
        EXPECT_EQ(Scene().NumberWindow.Quantity, c.Quantity);
    }
    EXPECT_TRUE(test::SoundStarted(c.Sound)) << c.Sound;
    EXPECT_EQ(goldInShop, c.GoldAfter);
    EXPECT_EQ(heldInShop, c.HeldAfter);
    EXPECT_EQ(result, c.Result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopSceneTest,
    ::testing::Values(
        // A buy-only shop starts on the list, and cancel there leaves; buy-and-sell goes back to the
        // question.
        TShopCase{
            "buyOnlyCancelLeaves", 1, 20, 100, 0, {Cancel}, SceneMap, 0, Unchanged, "Cancel.wav", 100, 0, 1},
        TShopCase{"buySellCancelAsksAgain",
                  0,
                  20,
                  100,
                  0,
                  {Decision, Cancel},
                  SceneShop,
                  ShopMain,
                  Unchanged,
                  "Cancel.wav",
                  100,
                  0,
                  1},
        TShopCase{"buySellLeaveByCommand",
                  0,
                  20,
                  100,
                  0,
                  {Down, Down, Decision},
                  SceneMap,
                  0,
                  Unchanged,
                  "Decision.wav",
                  100,
                  0,
                  1},
        TShopCase{
            "sellOnlyCancelLeaves", 2, 20, 100, 1, {Cancel}, SceneMap, 0, Unchanged, "Cancel.wav", 100, 1, 1},
        // 99 held: no quantity step, the buzzer, nothing bought.
        TShopCase{"ninetyNineHeldRefused",
                  1,
                  20,
                  1000,
                  99,
                  {Decision},
                  SceneShop,
                  ShopBuyList,
                  Unchanged,
                  "Buzzer.wav",
                  1000,
                  99,
                  1},
        TShopCase{"tooLittleGoldRefused",
                  1,
                  20,
                  19,
                  0,
                  {Decision},
                  SceneShop,
                  ShopBuyList,
                  Unchanged,
                  "Buzzer.wav",
                  19,
                  0,
                  1},
        // Unpriced goods: no gold needed, up to 99 held in all; and they cannot be sold.
        TShopCase{"unpricedBoughtUpToHeldLimit",
                  1,
                  0,
                  0,
                  5,
                  {Decision, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up},
                  SceneShop,
                  ShopBuyQuantity,
                  94,
                  "Cursor.wav",
                  0,
                  5,
                  1},
        TShopCase{"unpricedBought",
                  1,
                  0,
                  0,
                  5,
                  {Decision, Up, Up, Decision},
                  SceneShop,
                  ShopBuyList,
                  Unchanged,
                  "Decision.wav",
                  0,
                  26,
                  0},
        TShopCase{"unpricedNotSold",
                  2,
                  0,
                  0,
                  5,
                  {Decision},
                  SceneShop,
                  ShopSellList,
                  Unchanged,
                  "Buzzer.wav",
                  0,
                  5,
                  1},
        // Half price each, rounded down: 3 at 15 gives 21.
        TShopCase{"sellThreeAtFifteen",
                  2,
                  15,
                  0,
                  5,
                  {Decision, Right, Right, Decision},
                  SceneShop,
                  ShopSellList,
                  Unchanged,
                  "Decision.wav",
                  21,
                  2,
                  0},
        TShopCase{"buyTwo",
                  1,
                  20,
                  100,
                  0,
                  {Decision, Right, Decision},
                  SceneShop,
                  ShopBuyList,
                  Unchanged,
                  "Decision.wav",
                  60,
                  2,
                  0},
        // Quantity steps: Up and Down by 10, Right and Left by 1; stops at 1 and at the maximum.
        TShopCase{"quantityStepsByTen",
                  1,
                  10,
                  1000,
                  0,
                  {Decision, Up, Up, Down, Left},
                  SceneShop,
                  ShopBuyQuantity,
                  10,
                  "Cursor.wav",
                  1000,
                  0,
                  1},
        TShopCase{"quantityStopsAtOne",
                  1,
                  10,
                  1000,
                  0,
                  {Decision, Right, Down},
                  SceneShop,
                  ShopBuyQuantity,
                  1,
                  "Cursor.wav",
                  1000,
                  0,
                  1},
        TShopCase{"quantityStopsAtGoldLimit",
                  1,
                  10,
                  35,
                  0,
                  {Decision, Up},
                  SceneShop,
                  ShopBuyQuantity,
                  3,
                  "Cursor.wav",
                  35,
                  0,
                  1},
        TShopCase{"quantityStopsAtHeldLimit",
                  1,
                  1,
                  1000,
                  95,
                  {Decision, Up},
                  SceneShop,
                  ShopBuyQuantity,
                  4,
                  "Cursor.wav",
                  1000,
                  95,
                  1},
        TShopCase{"quantityCancelBackToList",
                  1,
                  10,
                  1000,
                  0,
                  {Decision, Cancel},
                  SceneShop,
                  ShopBuyList,
                  Unchanged,
                  "Cancel.wav",
                  1000,
                  0,
                  1}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the equipment markers

class ShopFitTest : public test::TDemoFormTest {};

TEST_F(ShopFitTest, MarkersCompareTheParameterSumAndLeaveEquipmentAsItWas) {
    Start(false);
    SaveData().NewGame();
    TLcfgPlayerItem& hero = Actors().GetById(1);
    for (int slot = 0; slot < EquipSlots; ++slot)
        hero.SetEquipmentDirect(slot, 0);
    const auto kept = hero.Equipment;
    constexpr int Staff = 7, Shield = 10, Tent = 5, Ring = 14, SilverSword = 15;

    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Sword), FitBetter);
    EXPECT_EQ(hero.Equipment, kept);
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Staff), FitNone) << "not the hero's";
    EXPECT_FALSE(TLcfShopScene::Fits(hero, Staff));
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Tent), FitNone) << "no equipment";
    EXPECT_TRUE(TLcfShopScene::Fits(hero, Tent));

    hero.SetEquipmentDirect(SlotWeapon, SilverSword);
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Sword), FitWorse);
    EXPECT_EQ(hero.EquipmentAt(SlotWeapon), SilverSword);
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, SilverSword), FitWorn);

    TLcfItemItem& ring = Database().Items.GetById(Ring);
    ring.ItemAttack = ring.ItemDefence = ring.ItemSpirit = ring.ItemAgility = 0;
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Ring), FitSame);

    // Two weapons: no shield fits, and a weapon counts in the second hand too.
    hero.TwoWeapons = 1;
    EXPECT_FALSE(TLcfShopScene::Fits(hero, Shield));
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Shield), FitNone);
    EXPECT_EQ(TLcfShopScene::FitMarker(hero, Sword), FitBetter) << "the second hand gains";
    EXPECT_EQ(hero.EquipmentAt(SlotShield), 0);
}

} // namespace
} // namespace tavrel
