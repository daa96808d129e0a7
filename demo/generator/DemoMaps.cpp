/*
 * Plans the demo world as plain data: the town, inn, field and dungeon are built here, and
 * PlanDemoWorld puts them in one list with the maps planned elsewhere and the starting places. A
 * map function paints terrain into a TMapBuilder, where later calls overwrite earlier cells, then
 * fills a TDemoMapPlan with settings and events, and Finish copies the painted layers into it.
 * Small helpers make the recurring event shapes: entry scripts, passages, people and chests.
 * Painting and events share nothing but coordinates, so moving a door or a sign means changing
 * both, and often the transfer on the neighbouring map too.
 */
#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoMenuData.h"
#include "demo/generator/DemoShopData.h"
#include "demo/generator/DemoTalk.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/MapBuilder.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

// Facings as TDemoPagePlan::Direction counts them. Transfers need the To... values below, which
// are one higher: Up is 0 for a page, but 0 in a transfer would keep the facing.
constexpr int Up = 0, Right = 1, Down = 2, Left = 3;
// Transfer directions count from 1 (0 keeps the facing).
constexpr int ToUp = 1, ToRight = 2, ToDown = 3, ToLeft = 4;
// Goes to Route where an event id is expected, so a chest's script can animate the chest itself
// without knowing which id it will get.
constexpr int ThisEvent = 10005;

// Sets only the fields that differ between most events. The rest keep the defaults of
// TDemoPagePlan: no condition, Layer 1 (same level as the party), speed and frequency 3,
// AnimationType 0. Callers change those afterwards on the returned page.
TDemoPagePlan Page(const std::string& sheet, int index, int direction, int moveType, int trigger,
                   std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p;
    p.Graphic = sheet;
    p.GraphicIndex = index;
    p.Direction = direction;
    p.MoveType = moveType;
    p.Trigger = trigger;
    p.Script = std::move(script);
    return p;
}

// AddTravelPack writes into a builder, while the greeting in Town needs finished lines for
// Lines(), so this wraps the one into the other.
std::vector<TLcfEventScriptLine> TravelPack() {
    TScriptBuilder pack;
    AddTravelPack(pack);
    return pack.Finish();
}
// Takes and returns the builder by value, so it can wrap a chained temporary and OnEntry can still
// append to the result. Town and Field use it for their entry scripts; the dungeon uses
// DungeonEscape instead.
TScriptBuilder NoEscape(TScriptBuilder script) {
    ClearEscape(script);
    return script;
}
TScriptBuilder DungeonEscape(TScriptBuilder script) {
    SetDungeonEscape(script);
    return script;
}

// Runs once each time the party enters the map, then erases itself for the visit.
TDemoEventPlan OnEntry(const std::string& name, TScriptBuilder script) {
    // Trigger 3 starts the page by itself, and it would start again as soon as its script ended.
    // EraseEvent is therefore added here as the last command, and callers pass a script without
    // it.
    TDemoPagePlan p = Page("", 0, 2, 0, 3, script.EraseEvent().Finish());
    // The event stands at 0, 0 and has no graphic; below the party it does not block that cell.
    p.Layer = 0;
    return {name, 0, 0, {p}};
}

// An invisible step-on event below the party: doors and map exits.
TDemoEventPlan Passage(const std::string& name, int x, int y, std::vector<TLcfEventScriptLine> script) {
    // Trigger 1 is player touch. It goes together with Layer 0: the party has to be able to walk
    // onto the cell for the passage to fire.
    TDemoPagePlan p = Page("", 0, Down, 0, 1, std::move(script));
    p.Layer = 0;
    return {name, x, y, {p}};
}

// One page started with the action key, on the party's level, so the party talks to it from a
// neighbouring cell. It also serves for things such as the crystal and the signposts. Callers that
// need a second state push another page onto the result.
TDemoEventPlan Person(const std::string& name, int x, int y, const std::string& sheet, int index,
                      int direction, int moveType, std::vector<TLcfEventScriptLine> script) {
    return {name, x, y, {Page(sheet, index, direction, moveType, 0, std::move(script))}};
}

// A chest that opens (rows 0 to 2 of its cell are the opening steps), gives its item once and stays open.
TDemoEventPlan Chest(const std::string& name, int x, int y, int index, int item, int gold, int openedSwitch,
                     const std::string& found) {
    // The route only starts the opening movement; WaitForMoves holds the script until it is done,
    // so the item, the gold and the message come after the lid has opened.
    TScriptBuilder open;
    open.Sound("Chest")
        .Route(ThisEvent, {MoveCommand(13), MoveCommand(23), MoveCommand(14), MoveCommand(23)})
        .WaitForMoves();
    // Zero means no item, and likewise no gold below. The text in found is not derived from
    // either, so a caller who changes the contents has to change the text as well.
    if (item) open.Item(item, 1);
    if (gold) open.Gold(gold);
    open.Switch(openedSwitch, true).Message({found});
    // Direction selects the row of the sheet here: the closed page shows row 0 (Up) and the opened
    // page row 2 (Down), the last opening step.
    TDemoPagePlan closed = Page("Objects", index, Up, 0, 0, open.Finish());
    closed.AnimationType = 2; // fixed graphic: the rows are the opening steps, not facings
    TDemoPagePlan opened =
        Page("Objects", index, Down, 0, 0, TScriptBuilder().Message({"Skrzynia jest pusta."}).Finish());
    opened.AnimationType = 2;
    // The later page wins once its condition holds, so after the first opening this page replaces
    // the one that gives the item. Each chest needs a switch of its own, or opening one would
    // empty another.
    opened.ConditionSwitch = openedSwitch;
    return {name, x, y, {closed, opened}};
}

// Paints three rows from x, y downward: two of roof and one of wall. doorX is a map column, not an
// offset. For the inn, x 3, width 5 and doorX 5 give columns 3 to 7: left wall, sign, door,
// window, right wall. The door lies in row y + 2, here 5, and its passage event must stand on that
// same cell.
void House(TMapBuilder& m, int x, int y, int width, bool blue, int doorX, bool sign) {
    using namespace TownLower;
    const int tl = blue ? BlueRoofTopL : RedRoofTopL;
    for (int i = 0; i < width; ++i) {
        // 0, 1 and 2 are the left, middle and right piece. The sums below rely on the roof tiles
        // being numbered in sequence: three for the upper row, then three for the lower, in the
        // same order for both colours.
        const int side = i == 0 ? 0 : (i == width - 1 ? 2 : 1);
        m.Set(x + i, y, Lower(tl + side));
        m.Set(x + i, y + 1, Lower(tl + 3 + side));
        // Odd columns get a window and even ones plain wall. The door then takes precedence over
        // whatever was chosen, and the sign over the window in the second column.
        int wall = side == 0 ? WallL : (side == 2 ? WallR : ((i % 2) ? WallWindow : Wall));
        if (x + i == doorX)
            wall = WallDoor;
        else if (sign && i == 1)
            wall = WallSign;
        m.Set(x + i, y + 2, Lower(wall));
    }
}

// Fills two cells of the upper layer, the crown one row above trunkY, so trunkY must be at least
// 1. The ground beneath stays as painted.
void Tree(TMapBuilder& m, int x, int trunkY, bool pine = false) {
    m.SetUpper(x, trunkY - 1, pine ? TownUpper::PineTop : TownUpper::TreeTop);
    m.SetUpper(x, trunkY, pine ? TownUpper::PineBottom : TownUpper::TreeBottom);
}

// Called last, once painting is complete, since it takes a copy of the layers. Size and tiles come
// from the same builder, which keeps Width right for the row-by-row indexing in LowerAt and
// UpperAt and replaces the default 20 by 15.
TDemoMapPlan Finish(TMapBuilder& m, TDemoMapPlan plan) {
    plan.Width = m.Width();
    plan.Height = m.Height();
    plan.Lower = m.LowerIds();
    plan.Upper = m.UpperIds();
    return plan;
}

// Paints the ground from large areas to details, then the upper layer, then lists the events. The
// houses, the roads and the passages depend on each other's coordinates.
TDemoMapPlan Town() {
    using namespace TownLower;
    TMapBuilder m(30, 24, Lower(Grass));
    m.Join(Water(1), Lower(DockV));
    m.Join(Water(1), Animated(TownAnimated::Glint));
    m.Join(Auto(TownAuto::SandPatch), Water(1));
    m.Join(Auto(TownAuto::SandPatch), Lower(DockV));
    m.Join(Auto(TownAuto::CobblePatch), Animated(TownAnimated::Brazier));
    m.Join(Auto(TownAuto::Path), Auto(TownAuto::CobblePatch));
    m.Join(Auto(TownAuto::Path), Auto(TownAuto::SandPatch));

    // Fill takes x, y, width and height. The beach covers rows 16 to 18 and the sea rows 19 to 23;
    // the next two calls cut bays into the beach's last row, and the dock then runs over both in
    // column 14, rows 17 to 21.
    m.Fill(0, 16, 30, 3, Auto(TownAuto::SandPatch));
    m.Fill(0, 19, 30, 5, Water(1));
    m.Fill(6, 18, 5, 1, Water(1));
    m.Fill(20, 18, 4, 1, Water(1));
    m.Fill(14, 17, 1, 5, Lower(DockV));
    for (auto [x, y] : {std::pair{4, 21}, {9, 22}, {21, 20}, {26, 22}, {17, 23}})
        m.Set(x, y, Animated(TownAnimated::Glint));

    m.Fill(10, 8, 10, 5, Auto(TownAuto::CobblePatch));
    // The square spans columns 10 to 19, so the braziers replace its two upper corners and must be
    // set after the fill.
    m.Set(10, 8, Animated(TownAnimated::Brazier));
    m.Set(19, 8, Animated(TownAnimated::Brazier));
    // This road reaches the east edge in rows 10 and 11, where the exits to the field stand. The
    // single-width paths below lead from the cell under each house door to the square or to this
    // road.
    m.Fill(20, 10, 10, 2, Auto(TownAuto::Path));
    m.Fill(14, 13, 2, 3, Auto(TownAuto::Path));
    m.Fill(14, 5, 1, 3, Auto(TownAuto::Path));
    m.Fill(5, 6, 1, 4, Auto(TownAuto::Path));
    m.Fill(5, 10, 5, 1, Auto(TownAuto::Path));
    m.Fill(24, 6, 1, 4, Auto(TownAuto::Path));

    House(m, 3, 3, 5, false, 5, true);    // the inn
    House(m, 12, 2, 5, false, 14, false); // the elder's house
    House(m, 22, 3, 5, true, 24, true);   // the shop

    m.Fill(1, 11, 3, 3, Auto(TownAuto::Flowerbed));
    m.Fill(22, 13, 5, 2, Auto(TownAuto::Flowerbed));
    for (auto [x, y] : {std::pair{2, 6}, {8, 6}, {21, 7}, {27, 7}, {11, 14}, {18, 14}})
        m.Set(x, y, Animated(TownAnimated::Flowers));

    // A row of trees along the top edge in even columns, left open between columns 11 and 18 for
    // the elder's house. Every third one by x / 2 is a pine: columns 0, 6 and 24.
    for (int x = 0; x < 30; x += 2)
        if (x < 11 || x > 18) Tree(m, x, 1, (x / 2) % 3 == 0);
    for (int y = 4; y < 15; y += 3)
        Tree(m, 0, y);
    Tree(m, 29, 14);
    Tree(m, 9, 14, true);
    Tree(m, 20, 14, true);
    m.SetUpper(14, 10, TownUpper::Well);
    m.SetUpper(10, 12, TownUpper::LampBottom);
    m.SetUpper(10, 11, TownUpper::LampTop);
    m.SetUpper(19, 12, TownUpper::LampBottom);
    m.SetUpper(19, 11, TownUpper::LampTop);
    for (int x = 1; x < 4; ++x)
        m.SetUpper(x, 10, TownUpper::FenceH);
    m.SetUpper(0, 10, TownUpper::FenceL);
    m.SetUpper(4, 10, TownUpper::FenceR);
    m.SetUpper(2, 5, TownUpper::Barrel);
    m.SetUpper(8, 5, TownUpper::Barrel);
    m.SetUpper(21, 5, TownUpper::Crate);
    m.SetUpper(27, 5, TownUpper::Crate);
    m.SetUpper(27, 6, TownUpper::Barrel);
    m.SetUpper(13, 17, TownUpper::Rope);
    m.SetUpper(15, 17, TownUpper::Anchor);
    m.SetUpper(13, 16, TownUpper::Barrel);
    m.SetUpper(3, 17, TownUpper::Rock);
    m.SetUpper(25, 16, TownUpper::Rock);
    m.SetUpper(17, 5, TownUpper::Pot);
    m.SetUpper(11, 5, TownUpper::Pot);
    m.SetUpper(28, 9, TownUpper::Signpost);
    m.SetUpper(9, 8, TownUpper::Bush);
    m.SetUpper(20, 8, TownUpper::Bush);

    TDemoMapPlan plan;
    plan.Id = DemoMap::Town;
    plan.Name = "Przystan";
    plan.ChipSet = 1;
    plan.Music = "Town";
    auto& ev = plan.Events;
    // Sets tint and weather even though the town has neither, since the party may arrive from the
    // field with its rain still falling.
    ev.push_back(OnEntry("Pogoda", NoEscape(TScriptBuilder().Tint(100, 100, 100, 100, 0).Weather(0, 0))));
    // The party arrives one cell above the inn's own exit at 9, 14. Landing beside a passage
    // rather than on it holds for the way back too, which ends at 5, 6, below this door.
    ev.push_back(Passage("Drzwi gospody", 5, 5,
                         TScriptBuilder().Sound("Door").Transfer(DemoMap::Inn, 9, 13, ToUp).Finish()));
    // Made as a passage but without a transfer: stepping on the threshold greets the party and
    // opens the shop, and there is no shop interior to enter.
    ev.push_back(Passage(
        "Drzwi sklepu", 24, 5,
        TScriptBuilder()
            .Message({"Sklep \"Pod Kotwica\". Zapraszamy!"})
            .Shop(0, 0,
                  {DemoItem::Potion, DemoItem::Ether, DemoItem::Antidote, DemoItem::Sword, DemoItem::Staff,
                   DemoItem::Shield, DemoItem::Leather, DemoItem::Helmet, DemoShopItem::SpringWater})
            .Finish()));
    ev.push_back(ElderDoorEvent());
    // The picture stays up while the following message is read and is erased only afterwards,
    // under the same number 1 it was shown with. Moving ErasePicture before the message would hide
    // the map at once.
    ev.push_back(Person("Starszy", 8, 13, "Townsfolk", 0, Down, 1,
                        TScriptBuilder()
                            .Face("Faces", 4)
                            .Message({"Witaj w Przystani, wedrowcze.", "Na wschodzie leza Laki, a za nimi",
                                      "stara Grota. Mowia, ze mieszka", "tam morski waz."})
                            .Switch(DemoSwitch::TalkedToElder, true)
                            .ShowPicture(1, "Mapa", 160, 100)
                            .Message({"Oto mapa okolicy. Grota lezy", "za gorami na polnocnym wschodzie."})
                            .ErasePicture(1)
                            .Lines(ElderCodeLines())
                            .NoFace()
                            .Finish()));
    ev.push_back(
        Person("Kupcowa", 18, 7, "Townsfolk", 1, Down, 0,
               TScriptBuilder()
                   .Face("Faces", 5)
                   .Message({"Czy wiesz, ze przy studni mozna", "odpoczac? Krysztal obok leczy rany."})
                   .Choices({"Dziekuje", "Opowiedz o Grocie"}, 1,
                            {[](TScriptBuilder& s) { s.Message({"Powodzenia w podrozy!"}); },
                             [](TScriptBuilder& s) {
                                 s.Message({"W Grocie jest ciemno i zimno.", "Zabierz mikstury!"});
                             }})
                   .NoFace()
                   .Finish()));
    // The guard counts how often he was spoken to; from the second time on his second page answers.
    TDemoEventPlan guard = Person("Straznik", 27, 12, "Townsfolk", 2, Left, 0,
                                  TScriptBuilder()
                                      .Face("Faces", 6)
                                      .Message({"Uwazaj na Lakach. Pelno tam", "szlamow i nietoperzy."})
                                      .NoFace()
                                      .Variable(DemoVariable::GuardTalks, 1, 1)
                                      .Finish());
    // A copy of the first page, so the guard keeps his sheet, facing and trigger when the pages
    // change; only the condition and the script differ.
    TDemoPagePlan weary = guard.Pages[0];
    weary.ConditionVariable = DemoVariable::GuardTalks;
    // ConditionCompare keeps its default of 1, at least, so the page holds at 2 and at any higher
    // count.
    weary.ConditionValue = 2;
    weary.Script = TScriptBuilder()
                       .Face("Faces", 6, true)
                       .Message({"Juz mowilem: \\C[2]uwazaj\\C[0] na Lakach!"})
                       .NoFace()
                       .Finish();
    guard.Pages.push_back(weary);
    ev.push_back(guard);
    ev.push_back(Person("Dziecko", 16, 14, "Townsfolk", 3, Right, 3, ChildScript()));
    ev.push_back(
        Person("Rybak", 15, 18, "Townsfolk", 6, Left, 0,
               TScriptBuilder()
                   .Face("Faces", 10)
                   .Message({"Ta lodz jest wolna. Podejdz do niej", "i nacisnij klawisz, aby wsiasc."})
                   .NoFace()
                   .Finish()));
    ev.push_back(
        Chest("Skrzynia", 2, 7, 0, DemoItem::Potion, 0, DemoSwitch::TownChest, "Znaleziono Mikstura!"));
    // Healing comes first and does not depend on the answer. The choice only decides about saving,
    // and the empty second handler adds no commands for refusing.
    TDemoEventPlan crystal =
        Person("Krysztal", 18, 13, "Objects", 4, Down, 0,
               TScriptBuilder()
                   .CallCommonEvent(DemoCommonEvent::Heal)
                   .Message({"Krysztal lsni. Czy zapisac gre?"})
                   .Choices({"Zapisz gre", "Nie teraz"}, 2, {[](TScriptBuilder& s) { s.Save(); }, {}})
                   .Finish());
    crystal.Pages[0].AnimationType = 1; // glows while standing
    ev.push_back(crystal);
    // The event itself shows nothing: the sign is the upper tile painted at 28, 9. The event makes
    // that cell readable, so the two have to move together.
    ev.push_back(
        Person("Drogowskaz", 28, 9, "", 0, Down, 0,
               TScriptBuilder().Message({"Na wschod: Laki i Grota.", "Na poludnie: port."}).Finish()));
    // One passage for each row of the road. Town rows 10 and 11 lead to field rows 14 and 15,
    // where the field's road starts, and column 1 lies just beside the passages back in column 0.
    for (int y = 10; y <= 11; ++y)
        ev.push_back(Passage("Wyjscie na Laki", 29, y,
                             TScriptBuilder().Transfer(DemoMap::Field, 1, y + 4, ToRight).Finish()));
    // A second save point whose script is the command alone, so a replay reaches the save list by the
    // same keys whether or not a message and a choice come first.
    ev.push_back(Person("Kronikarz", 12, 12, "Townsfolk", 7, Right, 0,
                        TScriptBuilder().Sound("Save").Save().Finish()));
    // Added after the others, so that their ids stay. A greeting when a new game begins: an auto-start page
    // that prints at once and closes by itself, then gives way to an empty page.
    TDemoPagePlan greeting = Page("", 0, Down, 0, 3,
                                  TScriptBuilder()
                                      .Message({"\\>Swita nad Przystania. Dobrej drogi!\\^"})
                                      .Switch(DemoSwitch::IntroSeen, true)
                                      .Lines(TravelPack())
                                      .Finish());
    greeting.Layer = 2;
    // Takes over through the switch the greeting sets in its own script. Without that, the
    // auto-start page would keep starting and the player could not act.
    TDemoPagePlan greeted = Page("", 0, Down, 0, 0, TScriptBuilder().Finish());
    greeted.Layer = 2;
    greeted.ConditionSwitch = DemoSwitch::IntroSeen;
    ev.push_back({"Powitanie", 1, 0, {greeting, greeted}});
    // The clockmaker tells the seconds the town clock (a parallel common event) has counted.
    ev.push_back(Person(
        "Zegarmistrz", 21, 15, "Townsfolk", 5, Right, 0,
        TScriptBuilder().Message({"Zegar na rynku liczy od switu.", "Minelo juz \\V[2] sekund."}).Finish()));
    // The well splashes now and then: a parallel page that keeps running while the party is in town.
    TDemoPagePlan splash = Page(
        "", 0, Down, 0, 4, TScriptBuilder().Wait(20).Variable(DemoVariable::WellSplashes, 1, 1).Finish());
    // Above the party's level and without a graphic, so the event does not stand in anyone's way.
    // The Wait in the script spaces out the counting, as a parallel page starts over when it
    // reaches its end.
    splash.Layer = 2;
    ev.push_back({"Studnia", 2, 0, {splash}});
    ev.push_back(HerbalistEvent());
    ev.push_back(ArmourerEvent());
    return Finish(m, plan);
}

TDemoMapPlan Inn() {
    using namespace TownLower;
    // As large as the screen, so the room never scrolls; the door is in the middle of the bottom wall.
    constexpr int Width = 20, Height = 15, DoorX = 9;
    TMapBuilder m(Width, Height, Lower(WoodFloor));
    // Has to come before the door, which replaces a cell of the bottom wall. The carpet strip,
    // columns 8 to 10 and rows 9 to 13, then leads up from that door.
    m.WallRoom({Lower(InnerWallTop), Lower(InnerWall), Lower(InnerWallBase), Lower(Void)});
    m.Set(DoorX, Height - 1, Lower(Carpet));
    m.Fill(DoorX - 1, 9, 3, 5, Lower(Carpet));
    // The reception: the innkeeper stands behind the counter, reached across it.
    for (int x = 1; x <= 6; ++x)
        m.SetUpper(x, 5, TownUpper::Counter);
    for (int x = 1; x <= 3; ++x) {
        m.SetUpper(x, 1, TownUpper::ShelfTop);
        m.SetUpper(x, 2, TownUpper::ShelfBottom);
    }
    // The guests' beds along the back wall, the tables in the middle of the room.
    for (int x : {11, 13, 15, 17}) {
        m.SetUpper(x, 2, TownUpper::BedTop);
        m.SetUpper(x, 3, TownUpper::BedBottom);
    }
    for (int x : {12, 16}) {
        m.SetUpper(x, 8, TownUpper::Table);
        m.SetUpper(x - 1, 8, TownUpper::Chair);
        m.SetUpper(x + 1, 8, TownUpper::Chair);
    }
    m.SetUpper(5, 10, TownUpper::Table);
    m.SetUpper(4, 10, TownUpper::Chair);
    m.SetUpper(18, 13, TownUpper::Pot);
    m.SetUpper(18, 3, TownUpper::Pot);
    m.SetUpper(1, 12, TownUpper::Barrel);
    m.SetUpper(1, 13, TownUpper::Barrel);
    m.SetUpper(2, 13, TownUpper::Crate);
    // The stairs tile and the passage further down take their place from the same constants, which
    // the header shares with the guest rooms; changing them moves both here.
    m.Set(InnStairsX, InnStairsY, Lower(Stairs));

    TDemoMapPlan plan;
    plan.Id = DemoMap::Inn;
    plan.Name = "Gospoda";
    // No music is set, so the inn keeps that of its parent, the town. It has no entry event
    // either, and so sets no tint or weather of its own.
    plan.Parent = DemoMap::Town;
    plan.ChipSet = 1;
    auto& ev = plan.Events;
    // Stands in row 4, directly behind the counter in row 5, so the party can speak to him from
    // row 6. Moving him or the counter by a row would put him out of reach.
    ev.push_back(Person("Karczmarz", 3, 4, "Townsfolk", 4, Down, 0,
                        TScriptBuilder()
                            .Face("Faces", 8)
                            .Message({"Witajcie w gospodzie \"Pod Mewa\"!"})
                            .NoFace()
                            .Inn(0, 10)
                            .Finish()));
    ev.push_back(
        Person("Podroznik", 14, 10, "Townsfolk", 7, Left, 1,
               TScriptBuilder()
                   .Face("Faces", 11)
                   .Message({"Przyplynalem tu statkiem z poludnia.", "Stoi teraz przy brzegu na Lakach."})
                   .NoFace()
                   .Finish()));
    // Only the first answer opens the name entry, for actor 1; the empty handler leaves the name
    // as it is.
    ev.push_back(Person("Skryba", 2, 8, "Townsfolk", 0, Right, 0,
                        TScriptBuilder()
                            .Message({"Jestem skryba. Czy mam zapisac", "twoje imie na nowo?"})
                            .Choices({"Tak", "Nie"}, 2, {[](TScriptBuilder& s) { s.NameEntry(1); }, {}})
                            .Finish()));
    ev.push_back(Passage("Wyjscie", DoorX, Height - 1,
                         TScriptBuilder().Sound("Door").Transfer(DemoMap::Town, 5, 6, ToDown).Finish()));
    ev.push_back(Passage("Schody na pietro", InnStairsX, InnStairsY,
                         TScriptBuilder().Sound("Step").Transfer(DemoMap::GuestRooms, 9, 13, ToUp).Finish()));
    return Finish(m, plan);
}

TDemoMapPlan Field() {
    using namespace TownLower;
    TMapBuilder m(40, 30, Lower(Grass));
    m.Join(Auto(TownAuto::Mountain), Lower(StoneWallDoor));
    m.Join(Auto(TownAuto::SandPatch), Water(1));
    m.Join(Auto(TownAuto::Path), Lower(StoneWallDoor));
    // The mountains fill columns 26 to 39 down to row 8. The cave door is set into that lowest row
    // afterwards, as the fill would otherwise cover it.
    m.Fill(26, 0, 14, 9, Auto(TownAuto::Mountain));
    m.Fill(24, 0, 2, 5, Auto(TownAuto::Mountain));
    m.Set(33, 8, Lower(StoneWallDoor));
    m.Fill(2, 1, 8, 6, Auto(TownAuto::Forest));
    m.Fill(5, 7, 3, 2, Auto(TownAuto::Forest));
    m.Fill(12, 21, 7, 6, Auto(TownAuto::Forest));
    m.Fill(31, 21, 9, 9, Auto(TownAuto::Forest));
    m.Fill(14, 2, 6, 5, Auto(TownAuto::TallGrass));
    m.Fill(20, 10, 6, 5, Water(0));
    m.Fill(21, 15, 3, 1, Water(0));
    m.Fill(4, 18, 6, 4, Auto(TownAuto::Farmland));
    m.Fill(0, 24, 11, 2, Auto(TownAuto::SandPatch));
    m.Fill(11, 25, 3, 1, Auto(TownAuto::SandPatch));
    // The sea begins in row 26, right below the sand, and the ship starts in that first row at 5,
    // 26. Moving the shoreline would leave the ship on land.
    m.Fill(0, 26, 14, 4, Water(1));
    m.Fill(27, 12, 4, 3, Auto(TownAuto::Flowerbed));
    // Painted after the pond, whose cells in rows 14 and 15 it replaces, so the road runs unbroken
    // from the west edge to column 33. The next fill branches north from it to the cave door.
    m.Fill(0, 14, 34, 2, Auto(TownAuto::Path));
    m.Fill(32, 9, 2, 5, Auto(TownAuto::Path));
    m.Fill(33, 9, 1, 1, Auto(TownAuto::Path));
    // The way up to the mountain pass, along the foot of the mountains to the east edge.
    m.Fill(34, PassGateY, PassGateX - 33, 1, Auto(TownAuto::Path));
    for (auto [x, y] :
         {std::pair{10, 9}, {12, 11}, {19, 18}, {25, 20}, {28, 17}, {36, 11}, {38, 15}, {1, 20}})
        Tree(m, x, y, (x + y) % 2 == 0);
    m.SetUpper(20, 10, TownUpper::Reeds);
    m.SetUpper(25, 14, TownUpper::Reeds);
    m.SetUpper(22, 12, TownUpper::LilyPad);
    m.SetUpper(24, 11, TownUpper::LilyPad);
    m.SetUpper(3, 12, TownUpper::Signpost);
    m.SetUpper(11, 17, TownUpper::Haystack);
    m.SetUpper(10, 19, TownUpper::Haystack);
    // The fence runs along the farmland's upper edge, columns 4 to 9, with an end piece one cell
    // beyond on either side.
    for (int x = 4; x < 10; ++x)
        m.SetUpper(x, 17, TownUpper::FenceH);
    m.SetUpper(3, 17, TownUpper::FenceL);
    m.SetUpper(10, 17, TownUpper::FenceR);
    for (auto [x, y] : {std::pair{16, 9}, {29, 10}, {37, 19}, {8, 23}, {22, 7}})
        m.SetUpper(x, y, TownUpper::Rock);
    for (auto [x, y] : {std::pair{13, 13}, {19, 17}, {26, 16}, {30, 18}})
        m.SetUpper(x, y, TownUpper::Bush);
    m.SetUpper(21, 20, TownUpper::Mushroom);
    m.SetUpper(35, 12, TownUpper::Stump);
    m.SetUpper(14, 12, TownUpper::FlowersRed);
    m.SetUpper(30, 16, TownUpper::FlowersYellow);
    m.SetUpper(2, 23, TownUpper::Grave);

    TDemoMapPlan plan;
    plan.Id = DemoMap::Field;
    plan.Name = "Laki";
    plan.ChipSet = 1;
    plan.Music = "Field";
    plan.Backdrop = "Meadow";
    plan.Troops = {DemoTroop::Slimes, DemoTroop::Bats, DemoTroop::WolfPack, DemoTroop::Shrooms};
    plan.EncounterSteps = 30;
    auto& ev = plan.Events;
    // A light rain over the meadows.
    ev.push_back(OnEntry("Pogoda", NoEscape(TScriptBuilder().Tint(100, 100, 100, 100, 0).Weather(1, 1))));
    // The passages cover the two road rows and one row on either side, while the town's road has
    // only rows 10 and 11. Subtracting 4 gives 9 to 12, which is clamped: rows 13 and 14 arrive at
    // 10, rows 15 and 16 at 11.
    for (int y = 13; y <= 16; ++y)
        ev.push_back(Passage("Do Przystani", 0, y,
                             TScriptBuilder()
                                 .Transfer(DemoMap::Town, 28, std::min(11, std::max(10, y - 4)), ToLeft)
                                 .Finish()));
    ev.push_back(Passage("Wejscie do Groty", 33, 8,
                         TScriptBuilder().Sound("Door").Transfer(DemoMap::Dungeon, 11, 17, ToUp).Finish()));
    ev.push_back(
        Person("Drogowskaz", 3, 12, "", 0, Down, 0,
               TScriptBuilder().Message({"Na zachod: Przystan.", "Na polnocny wschod: Grota."}).Finish()));
    ev.push_back(Person("Wedrowiec", 15, 16, "Townsfolk", 5, Down, 1,
                        TScriptBuilder()
                            .Face("Faces", 9)
                            .Message({"Trawa po polnocy jest wysoka.", "Latwo tam o niespodziewana walke!"})
                            .NoFace()
                            .Finish()));
    // A mushroom that is no mushroom: it creeps toward the party once they see each other and starts a
    // battle on touch. It lurks at the forest's far edge, away from the road and the flying vehicle.
    TDemoPagePlan creeper = Page("", TownUpper::Mushroom, Down, 4, 2,
                                 TScriptBuilder()
                                     .Message({"Grzyb sie poruszyl!"})
                                     .Battle(DemoTroop::Shrooms, true, false)
                                     .EraseEvent()
                                     .Finish());
    // The page has an empty sheet and a tile index, so it is drawn as the same mushroom tile that
    // is used for decoration. EraseEvent after the battle removes it until the map is entered
    // again.
    creeper.MoveFrequency = 4;
    TDemoEventPlan slime{"Grzyb", 1, 4, {creeper}};
    ev.push_back(slime);
    TDemoEventPlan glint = Person("Blysk", 22, 17, "Objects", 7, Down, 0,
                                  TScriptBuilder()
                                      .Sound("Item")
                                      .Item(DemoItem::Ether, 1)
                                      .Message({"Znaleziono Eter!"})
                                      .Switch(DemoSwitch::FieldItem, true)
                                      .Finish());
    glint.Pages[0].AnimationType = 1;
    // A default page has no graphic and its script is empty, so once the switch is on the glint is
    // neither seen nor able to give its item again.
    TDemoPagePlan gone;
    gone.ConditionSwitch = DemoSwitch::FieldItem;
    gone.Script = TScriptBuilder().Finish();
    glint.Pages.push_back(gone);
    ev.push_back(glint);
    // The gate lies on the last cell of the path painted above: from column 34 with width 39 - 33
    // = 6 it covers columns 34 to 39.
    ev.push_back(Passage("Na przelecz", PassGateX, PassGateY, PassGateScript()));
    return Finish(m, plan);
}

// Starts as solid wall and carves the rooms out of it, then derives the wall faces from the result
// in two passes. Whatever decorates walls or floors has to wait until both passes are done.
TDemoMapPlan Dungeon() {
    using namespace CaveLower;
    TMapBuilder m(24, 20, Auto(CaveAuto::WallTop));
    m.Join(Auto(CaveAuto::WallTop), Lower(WallFace));
    m.Join(Auto(CaveAuto::WallTop), Lower(WallFaceL));
    m.Join(Auto(CaveAuto::WallTop), Lower(WallFaceR));
    m.Join(Auto(CaveAuto::WallTop), Animated(CaveAnimated::Torch));
    m.Join(Auto(CaveAuto::WallTop), Lower(WallFaceTorch));
    m.Join(Auto(CaveAuto::Carpet), Lower(Altar));
    // Rooms: the entrance hall, a corridor, the great hall.
    m.Fill(7, 12, 10, 7, Lower(Floor));
    // The corridor covers rows 6 to 11 and so meets the great hall above and the entrance hall
    // below without a gap. Columns 11 and 12 therefore get no wall face in row 12.
    m.Fill(11, 6, 2, 6, Lower(Floor));
    m.Fill(2, 2, 20, 5, Lower(Floor));
    m.Set(11, 19, Lower(StairsUp));
    // Wall faces where a floor cell has wall above it.
    TMapBuilder faces = m;
    // Starts at row 1 because it looks at the row above. The faces take the place of a room's
    // first floor row: row 2 in columns 2 to 21, and row 12 in columns 7 to 10 and 13 to 16.
    // Walkable floor begins one row lower than the fills suggest.
    for (int y = 1; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            if (m.At(x, y).Kind == TTerrainCell::TKind::Lower && m.At(x, y - 1) == Auto(CaveAuto::WallTop) &&
                m.At(x, y).Value != StairsUp)
                faces.Set(x, y, Lower(WallFace));
    // The second pass has to see the new faces in m, while faces goes on as the copy that is
    // written to.
    m = faces;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            if (m.At(x, y) == Lower(WallFace)) {
                // Reads m and writes faces, which matters here. Written in place, column 2 would
                // become WallFaceL, column 3 would then find no plain face to its left and turn
                // into WallFaceL as well, and so on along the row. A face with no neighbour on
                // either side keeps the plain tile.
                const bool left = !(m.At(x - 1, y) == Lower(WallFace));
                const bool right = !(m.At(x + 1, y) == Lower(WallFace));
                if (left && !right) faces.Set(x, y, Lower(WallFaceL));
                if (right && !left) faces.Set(x, y, Lower(WallFaceR));
            }
    m = faces;
    // Torches replace finished faces. Set before the second pass, the one in column 5 would have
    // split the run and given columns 4 and 6 end pieces.
    m.Set(5, 2, Animated(CaveAnimated::Torch));
    m.Set(18, 2, Animated(CaveAnimated::Torch));
    m.Set(9, 12, Animated(CaveAnimated::Torch));
    m.Set(14, 12, Animated(CaveAnimated::Torch));
    m.Fill(3, 4, 4, 3, Water(0));
    m.Fill(17, 5, 4, 2, Animated(CaveAnimated::Lava));
    m.Fill(14, 3, 2, 2, Lower(Pit));
    m.Fill(8, 3, 2, 2, Lower(Pit));
    // The carpet leads through the great hall and down the corridor; the altar then replaces its
    // two top cells in row 3. The priest stands at 12, 4, directly in front.
    m.Fill(11, 3, 2, 4, Auto(CaveAuto::Carpet));
    m.Fill(11, 7, 2, 5, Auto(CaveAuto::Carpet));
    m.Set(11, 3, Lower(Altar));
    m.Set(12, 3, Lower(Altar));
    m.Fill(7, 16, 3, 2, Auto(CaveAuto::Rubble));
    m.Fill(14, 15, 3, 3, Auto(CaveAuto::MossFloor));
    m.Set(8, 14, Animated(CaveAnimated::Sparkle));
    m.Set(19, 3, Lower(FloorCracked));
    m.Set(4, 3, Lower(FloorMossy));
    for (int x : {7, 16}) {
        m.SetUpper(x, 13, CaveUpper::PillarTop);
        m.SetUpper(x, 14, CaveUpper::PillarBottom);
    }
    m.SetUpper(10, 2, CaveUpper::BannerTop);
    m.SetUpper(10, 3, CaveUpper::BannerBottom);
    m.SetUpper(13, 2, CaveUpper::BannerTop);
    m.SetUpper(13, 3, CaveUpper::BannerBottom);
    m.SetUpper(2, 3, CaveUpper::Cobweb);
    m.SetUpper(15, 18, CaveUpper::Skull);
    m.SetUpper(8, 18, CaveUpper::Bones);
    m.SetUpper(16, 13, CaveUpper::Barrel);
    m.SetUpper(2, 6, CaveUpper::Crystal);
    m.SetUpper(21, 4, CaveUpper::Urn);
    m.SetUpper(21, 6, CaveUpper::Candles);
    m.SetUpper(7, 4, CaveUpper::Candles);
    m.SetUpper(10, 17, CaveUpper::Stalagmite);
    m.SetUpper(13, 16, CaveUpper::Rubble);

    TDemoMapPlan plan;
    plan.Id = DemoMap::Dungeon;
    plan.Name = "Grota";
    plan.ChipSet = 2;
    plan.Music = "Cave";
    plan.Backdrop = "Cave";
    plan.Panorama = "Stars";
    plan.PanoramaScroll = true;
    plan.Troops = {DemoTroop::Skeletons, DemoTroop::Ghosts, DemoTroop::Bats};
    plan.EncounterSteps = 20;
    auto& ev = plan.Events;
    // The cave is dim and bluish, with a light mist.
    ev.push_back(OnEntry("Mrok", DungeonEscape(TScriptBuilder().Tint(70, 75, 95, 80, 0).Weather(3, 0))));
    ev.push_back(
        Passage("Wyjscie", 11, 19, TScriptBuilder().Transfer(DemoMap::Field, 33, 9, ToDown).Finish()));
    // Gives both an item and gold, and the message names the amount by hand, so 100 has to be
    // changed in both places.
    ev.push_back(Chest("Skrzynia", 20, 3, 1, DemoItem::Elixir, 100, DemoSwitch::DungeonChest,
                       "Znaleziono Eliksir i 100 zl!"));
    TDemoEventPlan boss = Person("Kaplan", 12, 4, "Townsfolk", 7, Down, 0, {});
    // Three outcomes follow the battle: victory, escape and defeat. Only victory turns on
    // BossDefeated, so after the other two the priest stays and can be challenged again.
    boss.Pages[0].Script =
        TScriptBuilder()
            .Face("Faces", 11)
            .Message({"Kto smie zaklocac spokoj Weza?", "Przebudzcie sie, glebiny!"})
            .NoFace()
            .Flash(31, 31, 31, 31, 5)
            .Sound("Thunder")
            .BattleCases(
                DemoTroop::Serpent,
                [](TScriptBuilder& b) {
                    b.Switch(DemoSwitch::BossDefeated, true)
                        .Message({"Waz morski zostal pokonany!", "Przystan jest bezpieczna."});
                },
                [](TScriptBuilder& b) {
                    b.Message({"Uciekliscie przed Wezem...", "Wroci, gdy znow podejdziecie."});
                },
                [](TScriptBuilder& b) {
                    // Defeat here does not end the game: the script goes on and Recover restores
                    // the party, so it can walk away and return later.
                    b.Message({"Kaplan: Glebiny jeszcze nie dla was.", "Odejdzcie i nabierzcie sil."})
                        .Recover();
                })
            .Finish();
    // Empty page without a graphic: once the switch is on the priest is gone and the battle cannot
    // be started again.
    TDemoPagePlan after;
    after.ConditionSwitch = DemoSwitch::BossDefeated;
    after.Script = TScriptBuilder().Finish();
    boss.Pages.push_back(after);
    ev.push_back(boss);
    return Finish(m, plan);
}

} // namespace

TDemoWorld PlanDemoWorld() {
    TDemoWorld world;
    // The order matters for the next statement, which picks the dungeon by its position: index 3,
    // although its id is 4. A map inserted before it would receive the cave doors instead.
    world.Maps = {Town(), Inn(), Field(), Dungeon(), ElderHouse(), PlanGuestRooms()};
    AddCaveDoors(world.Maps[3]);
    // The caves are moved out of the returned list, as their layers can be large. After them
    // positions and ids no longer run in step: the pass has id 7 but comes last.
    for (TDemoMapPlan& cave : PlanDemoCaves())
        world.Maps.push_back(std::move(cave));
    world.Maps.push_back(PlanMountainPass());
    // The starting cells depend on the terrain painted above. The party begins on the lowest row
    // of the town square, the boat in the water just left of the dock's end, the ship at the
    // field's shore and the airship on grass two rows below the road.
    world.Party = {DemoMap::Town, 15, 12};
    world.Boat = {DemoMap::Town, 13, 21};
    world.Ship = {DemoMap::Field, 5, 26};
    world.Airship = {DemoMap::Field, 26, 17};
    return world;
}

} // namespace tavrel
