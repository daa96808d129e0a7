/*
 * Writes the records behind the demo's menu into the database and appends matching event commands
 * to scripts that callers are building. The bell ties records and script together: its item names
 * a switch, and a common event bound to the same switch runs the script that finally turns it off.
 * The script helpers at the end only add commands to the builder they are given, so the caller
 * decides when those run and finishes the script.
 */
#include "demo/generator/DemoMenuData.h"

#include "data/map/CommandCodes.h"
#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoMapPlan.h"

namespace tavrel {

namespace {

constexpr int ActorCount = 4;
constexpr int StateCount = 4;
constexpr int ReturnSkill = 7; // the teleport skill "Powrot"

// Turns ids counted from 1 into a list of 0 and 1 bytes: Flags({1}, 4) gives 1, 0, 0, 0. Each id
// must lie between 1 and count, since the index id - 1 is not checked.
std::vector<std::uint8_t> Flags(std::initializer_list<int> ids, int count) {
    std::vector<std::uint8_t> list(static_cast<std::size_t>(count), 0);
    for (int id : ids)
        list[static_cast<std::size_t>(id - 1)] = 1;
    return list;
}

// Sets the fields the demo's items share and flags all four actors; whatever is special to an item
// must be set after this call, or it would be overwritten.
TLcfItemItem& NewItem(TLcfItem& items, int id, const char* name, const char* description, int type,
                      int price) {
    TLcfItemItem& item = items.FindOrCreate(id);
    item.ItemName = name;
    item.ItemDescription = description;
    item.ItemType = static_cast<std::uint8_t>(type);
    item.ItemPrice = price;
    item.ItemActors = Flags({1, 2, 3, 4}, ActorCount);
    item.ItemActorCount = ActorCount;
    item.ItemUses = type == ItemWeapon ? 0 : 1;
    return item;
}

} // namespace

void FillDemoMenuTables(TDEZEVEROVED& root) {
    root.System.MenuCommands = {MenuItem, MenuSkill, MenuEquipment, MenuStatus,
                                MenuRow,  MenuOrder, MenuOption,    MenuSave};
    root.System.MenuCommandCount = static_cast<std::int32_t>(root.System.MenuCommands.size());

    TLcfItem& items = root.Items;
    TLcfItemItem& feather = NewItem(items, DemoMenuItem::Feather, "Pioro feniksa",
                                    "Przywraca przytomnosc i 30 PZ.", ItemMedicine, 300);
    feather.ItemReviveOnly = 1;
    feather.ItemHp = 30;
    feather.ItemStates = Flags({1}, StateCount);
    feather.ItemStateCount = StateCount;
    TLcfItemItem& bell =
        NewItem(items, DemoMenuItem::Bell, "Dzwonek", "Glosny dzwonek. Budzi kazdego.", ItemSwitchOn, 30);
    bell.ItemSwitch = DemoBellSwitch;
    bell.ItemSwitchOnMap = 1;
    TLcfItemItem& scroll = NewItem(items, DemoMenuItem::ReturnScroll, "Zwoj powrotu",
                                   "Przenosi druzyne do znanego miejsca.", ItemSpecial, 120);
    scroll.ItemSkill = ReturnSkill;
    TLcfItemItem& sword = NewItem(items, DemoMenuItem::SteelSword, "Stalowy miecz",
                                  "Ciezszy miecz: mocniejszy, lecz wolniejszy.", ItemWeapon, 250);
    sword.ItemAttack = 18;
    sword.ItemAgility = -3;
    sword.ItemHitRate = 90;
    sword.ItemAnimation = DemoAnimation::Slash;
    // Replaces the list from NewItem, leaving only actor 1 flagged. ItemActorCount stays right
    // because the new list also has four entries.
    sword.ItemActors = Flags({1}, ActorCount);

    root.Switches.FindOrCreate(DemoBellSwitch).SwitchName = "Dzwonek";
    TLcfCommonEventItem& ring = root.CommonEvents.FindOrCreate(DemoBellEvent);
    ring.CommonEventName = "Dzwonek";
    ring.CommonEventTrigger = CommonAutoStart;
    ring.CommonEventUseSwitch = 1;
    // The bell item names this same switch, so using the bell meets the event's condition. The
    // script's last command turns the switch off; without it the condition would go on holding
    // after the message.
    ring.CommonEventSwitch = DemoBellSwitch;
    ring.Script.Clear();
    // The bell wakes Borys, who hits his head on a beam: a member to heal from the menu.
    TScriptBuilder script;
    script.Sound("Door")
        .Message({"Dzwonek dzwoni glosno.", "Borys zrywa sie i uderza glowa o belke!"})
        .Line(Cmd::ChangeHp, {1, 3, 1, 0, 25, 0})
        .Switch(DemoBellSwitch, false);
    for (const auto& line : script.Finish())
        ring.Script.AppendLine(line);
}

void AddTravelPack(TScriptBuilder& script) {
    // The Field target below shares its position 33, 9 with SetDungeonEscape, so both change
    // together if that spot moves.
    script.Item(DemoItem::Potion, 3)
        .Item(DemoMenuItem::Feather, 1)
        .Item(DemoMenuItem::Bell, 1)
        .Item(DemoMenuItem::ReturnScroll, 2)
        .Item(DemoMenuItem::SteelSword, 1)
        .Line(Cmd::ChangeTeleportTargets, {0, DemoMap::Town, 15, 12, 0, 0})
        .Line(Cmd::ChangeTeleportTargets, {0, DemoMap::Field, 33, 9, 0, 0});
}

void SetDungeonEscape(TScriptBuilder& script) {
    script.Line(Cmd::SetEscapeTarget, {DemoMap::Field, 33, 9, 0, 0});
}

void ClearEscape(TScriptBuilder& script) {
    script.Line(Cmd::SetEscapeTarget, {0, 0, 0, 0, 0});
}

} // namespace tavrel
