/*
 * Adds two items to the database and builds the armourer's event, which refers to them by id. The
 * event only carries item numbers, so the tables must be filled separately for the whetstone it
 * hands out and sells to have a name and price.
 */
#include "demo/generator/DemoShopData.h"

#include "demo/generator/DemoIds.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

constexpr int ActorCount = 4;
constexpr int Left = 4;
constexpr int ActionKey = 0;
constexpr int ArmourerMessages = 1;
constexpr int BuyOnly = 1;

TLcfItemItem& NewItem(TLcfItem& items, int id, const char* name, const char* description, int type,
                      int price) {
    TLcfItemItem& item = items.FindOrCreate(id);
    item.ItemName = name;
    item.ItemDescription = description;
    item.ItemType = static_cast<std::uint8_t>(type);
    item.ItemPrice = price;
    item.ItemActors.assign(ActorCount, 1);
    item.ItemActorCount = ActorCount;
    item.ItemUses = 1;
    return item;
}

} // namespace

void FillDemoShopTables(TDEZEVEROVED& root) {
    // The ids 20 and 21 follow directly on the menu items' 16 to 19, so neither function
    // overwrites the other's records.
    TLcfItemItem& water = NewItem(root.Items, DemoShopItem::SpringWater, "Woda zrodlana",
                                  "Przywraca 10 PZ. Za darmo.", ItemMedicine, 0);
    water.ItemHp = 10;
    NewItem(root.Items, DemoShopItem::Whetstone, "Oselka", "Kamien do ostrzenia broni.", ItemCommon, 5);
}

TDemoEventPlan ArmourerEvent() {
    TScriptBuilder script;
    // The gift comes before the shop opens and has no condition, so every run of the script issues
    // it again.
    script.Message({"Platnerz: bron i zbroje dla smialych!", "Oselek mam az nadto, wez ile uniesiesz."})
        .Item(DemoShopItem::Whetstone, 99)
        .Shop(BuyOnly, ArmourerMessages,
              {DemoItem::Sword, DemoItem::Axe, DemoItem::Shield, DemoItem::Leather, DemoItem::Helmet,
               DemoItem::Ring, DemoShopItem::Whetstone});
    TDemoPagePlan page;
    page.Graphic = "Townsfolk";
    page.GraphicIndex = 2;
    page.Direction = Left;
    page.MoveType = 0;
    page.Trigger = ActionKey;
    page.Script = script.Finish();
    return {"Platnerz", ArmourerX, ArmourerY, {page}};
}

} // namespace tavrel
