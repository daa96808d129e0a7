// The guest rooms above the inn: what the actors' commands show. A chest with gold and an item, a smith whose
// gift is equipped at once, a companion who joins and whose father calls her home again, a master who teaches
// a skill, a statue that raises the party a level (the reports come through the message pool), a tailor who
// renames and re-dresses the leader, a poisoned well and a healer, and a diary to save in.
#include "data/map/CommandCodes.h"
#include "data/map/LcfMoveRoute.h"
#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoMovie.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/MapBuilder.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

constexpr int Up = 0, Right = 1, Down = 2, Left = 3;
constexpr int ToLeft = 4;
constexpr int ThisEvent = 10005;
constexpr int Leader = 1;
constexpr int Companion = 4;
constexpr int PoisonState = 2;
constexpr int WhirlSkill = 9;

TDemoPagePlan Page(const std::string& sheet, int index, int direction,
                   std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p;
    p.Graphic = sheet;
    p.GraphicIndex = index;
    p.Direction = direction;
    p.Script = std::move(script);
    return p;
}

// A page drawn as one upper tile.
TDemoPagePlan TilePage(int tile, std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p = Page("", tile, Down, std::move(script));
    p.AnimationType = 2;
    return p;
}

// Nothing to see or touch: the page of someone who has left.
TDemoPagePlan Gone(int conditionSwitch) {
    TDemoPagePlan p;
    p.ConditionSwitch = conditionSwitch;
    p.Layer = 0;
    return p;
}

TDemoPagePlan After(TDemoPagePlan page, int conditionSwitch) {
    page.ConditionSwitch = conditionSwitch;
    return page;
}

} // namespace

TDemoMapPlan PlanGuestRooms() {
    using namespace TownLower;
    // The inn's size and walls; the stairs are in the middle of the bottom wall, the visitors go up the
    // carpet and turn to the people on either side.
    constexpr int Width = 20, Height = 15, DoorX = 9;
    TMapBuilder m(Width, Height, Lower(StoneFloor));
    m.WallRoom({Lower(InnerWallTop), Lower(InnerWall), Lower(InnerWallBase), Lower(Void)});
    m.Set(DoorX, Height - 1, Lower(Stairs));
    m.Fill(DoorX, 3, 1, Height - 4, Lower(Carpet));
    m.SetUpper(10, 7, TownUpper::StatueTop);
    for (int x = 1; x <= 4; ++x) {
        m.SetUpper(x, 1, TownUpper::ShelfTop);
        m.SetUpper(x, 2, TownUpper::ShelfBottom);
    }
    for (int x : {14, 16}) {
        m.SetUpper(x, 2, TownUpper::BedTop);
        m.SetUpper(x, 3, TownUpper::BedBottom);
    }
    m.SetUpper(13, 10, TownUpper::Table);
    m.SetUpper(12, 10, TownUpper::Chair);
    m.SetUpper(14, 10, TownUpper::Chair);
    m.SetUpper(2, 12, TownUpper::Barrel);
    m.SetUpper(17, 12, TownUpper::Pot);
    m.SetUpper(5, 5, TownUpper::Pot);

    TDemoMapPlan plan;
    plan.Id = DemoMap::GuestRooms;
    plan.Name = "Pietro gospody";
    plan.Parent = DemoMap::Inn;
    plan.ChipSet = 1;
    auto& ev = plan.Events;

    {
        TScriptBuilder open;
        open.Sound("Chest")
            .Route(ThisEvent, {MoveCommand(13), MoveCommand(23), MoveCommand(14), MoveCommand(23)})
            .WaitForMoves()
            .Gold(300)
            .Item(DemoItem::Ether, 2)
            .Switch(DemoSwitch::GuestChest, true)
            .Message({"Znaleziono 300 zl i 2 x Eter!"});
        TDemoPagePlan closed = Page("Objects", 1, Up, open.Finish());
        closed.AnimationType = 2;
        TDemoPagePlan opened =
            Page("Objects", 1, Down, TScriptBuilder().Message({"Skrzynia jest pusta."}).Finish());
        opened.AnimationType = 2;
        ev.push_back({"Skrzynia", 10, 12, {closed, After(opened, DemoSwitch::GuestChest)}});
    }
    {
        TScriptBuilder gift;
        gift.Face("Faces", 8)
            .Message({"Jestem kowalem. Karczmarz prosil,", "bym dal wam ten srebrny miecz."})
            .NoFace()
            .Item(DemoItem::SilverSword, 1);
        gift.Line(Cmd::ChangeEquipment, {1, Leader, 0, 0, DemoItem::SilverSword});
        gift.Sound("Item").Switch(DemoSwitch::SwordGiven, true).Message({"\\N[1] dobywa srebrnego miecza!"});
        TDemoPagePlan before = Page("Townsfolk", 4, Right, gift.Finish());
        TDemoPagePlan after =
            Page("Townsfolk", 4, Right,
                 TScriptBuilder().Face("Faces", 8).Message({"Dbaj o ten miecz!"}).NoFace().Finish());
        ev.push_back({"Kowal", 8, 11, {before, After(after, DemoSwitch::SwordGiven)}});
    }
    {
        TScriptBuilder join;
        join.Face("Faces", 3).Message({"Ide z wami! Ojciec sie zgodzil."}).NoFace();
        join.Line(Cmd::ChangeParty, {0, 0, Companion});
        join.Switch(DemoSwitch::CompanionJoined, true).Sound("Item").Message({"Mira dolacza do druzyny!"});
        ev.push_back(
            {"Mira", 10, 10, {Page("Heroes", 3, Left, join.Finish()), Gone(DemoSwitch::CompanionJoined)}});
    }
    {
        TScriptBuilder teach;
        teach.Message({"Pokaze ci cios wirujacym ostrzem."});
        teach.Line(Cmd::ChangeSkills, {1, Leader, 0, 0, WhirlSkill});
        teach.Sound("Item").Message({"\\N[1] poznaje technike Wir!"});
        ev.push_back({"Mistrz miecza", 8, 9, {Page("Townsfolk", 2, Right, teach.Finish())}});
    }
    {
        TScriptBuilder rise;
        rise.Sound("Heal");
        // Every member one level up, with the reports.
        rise.Line(Cmd::ChangeLevel, {0, 0, 0, 0, 1, 1});
        rise.Switch(DemoSwitch::StatueUsed, true);
        TDemoPagePlan silent =
            TilePage(TownUpper::StatueBottom, TScriptBuilder().Message({"Posag milczy."}).Finish());
        ev.push_back(
            {"Posag mocy",
             10,
             8,
             {TilePage(TownUpper::StatueBottom, rise.Finish()), After(silent, DemoSwitch::StatueUsed)}});
    }
    {
        TScriptBuilder dress;
        dress.Message({"Uszyje ci zbroje godna rycerza."});
        dress.Line(Cmd::ChangeActorName, {Leader}, "Sir Aren");
        dress.Line(Cmd::ChangeActorGraphic, {Leader, 4, 0}, "Heroes");
        dress.Sound("Item").Message({"Od dzis zwiesz sie \\N[1]!"});
        ev.push_back({"Krawiec", 8, 7, {Page("Townsfolk", 7, Right, dress.Finish())}});
    }
    {
        TScriptBuilder drink;
        drink.Sound("Splash").Flash(8, 31, 8, 24, 5);
        drink.Line(Cmd::ChangeState, {0, 0, 0, PoisonState});
        drink.Message({"Woda w studni jest zatruta!", "Druzyna czuje sie slabo."});
        ev.push_back({"Zatruta studnia", 10, 6, {TilePage(TownUpper::Well, drink.Finish())}});
    }
    {
        TScriptBuilder cure;
        cure.Face("Faces", 5).Message({"Zatruliscie sie? Juz pomagam."}).NoFace().Sound("Heal");
        cure.Line(Cmd::ChangeState, {0, 0, 1, PoisonState});
        cure.Message({"Trucizna ustapila."});
        ev.push_back({"Uzdrowicielka", 8, 5, {Page("Townsfolk", 5, Right, cure.Finish())}});
    }
    {
        TDemoPagePlan diary = Page("Objects", 4, Down, TScriptBuilder().Sound("Save").Save().Finish());
        diary.AnimationType = 1;
        ev.push_back({"Pamietnik", 10, 4, {diary}});
    }
    {
        TScriptBuilder home;
        home.Face("Faces", 4).Message({"Miro, czas wracac do domu."}).NoFace();
        home.Line(Cmd::ChangeParty, {1, 0, Companion});
        home.Switch(DemoSwitch::CompanionJoined, false).Message({"Mira opuszcza druzyne."});
        TDemoPagePlan waiting = Page(
            "Townsfolk", 0, Right, TScriptBuilder().Message({"Moja corka Mira marzy o podrozach."}).Finish());
        ev.push_back(
            {"Ojciec Miry",
             8,
             3,
             {waiting, After(Page("Townsfolk", 0, Right, home.Finish()), DemoSwitch::CompanionJoined)}});
    }
    {
        // A magic lantern: the sunrise movie, once as MPEG and once as AVI, then the game goes on.
        TScriptBuilder show;
        show.Message({"Magiczna latarnia pokazuje wschod slonca."});
        show.Line(Cmd::PlayMovie, {0, 0, 0, 320, 240}, "Wschod.mpg");
        show.Line(Cmd::PlayMovie, {0, 80, 60, 160, 120}, "Wschod.avi");
        show.Message({"Obraz gasnie."});
        ev.push_back({"Latarnia", MovieLanternX, MovieLanternY, {Page("Objects", 1, Left, show.Finish())}});
    }
    {
        // The chronicle: a cut scene of the screen's effects, pictures and the people of the rooms stepping
        // aside and back, all waited for. (The rooms are the size of the screen, so a view along the map is
        // the mountain guide's, on the pass.)
        TScriptBuilder scene;
        scene.Line(Cmd::TintScreen, {120, 100, 70, 60, 10, 1});
        scene.Line(Cmd::ShowPicture, {1, 0, 160, 56, 0, 100, 100, 0, 100, 100, 100, 100, 0, 0, 100, 0},
                   "Kronika");
        scene.Line(Cmd::MovePicture, {1, 0, 160, 56, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 20, 1, 0});
        scene.Line(Cmd::FlashScreen, {31, 31, 31, 24, 5, 0, 0});
        scene.Line(Cmd::ShakeScreen, {5, 6, 10, 0, 0});
        scene.Line(Cmd::ShowPicture, {2, 0, 56, 150, 0, 100, 0, 1, 100, 100, 100, 100, 1, 8, 0, 0}, "Roza");
        scene.Line(Cmd::ShowPicture, {3, 0, 264, 150, 0, 100, 0, 0, 100, 100, 100, 100, 2, 8, 0, 0},
                   "Proporzec");
        scene.Line(Cmd::Weather, {2, 2});
        scene.Line(Cmd::Wait, {15});
        // The smith, the master and the tailor step onto the carpet and back (right, left; blocked steps
        // are skipped).
        for (int id : {2, 4, 6})
            scene.Line(Cmd::SetMoveRoute, {id, 8, 0, 1, 1, 3});
        scene.Line(Cmd::WaitForAllMoves, {});
        scene.Line(Cmd::Wait, {10});
        for (int n : {1, 2, 3})
            scene.Line(Cmd::ErasePicture, {n});
        scene.Line(Cmd::Weather, {0, 0});
        scene.Line(Cmd::TintScreen, {100, 100, 100, 100, 10, 1});
        ev.push_back({"Kronika", ChronicleX, ChronicleY, {Page("Townsfolk", 1, Left, scene.Finish())}});
    }
    ev.push_back({"Schody w dol", DoorX, Height - 1, {[] {
                      TDemoPagePlan p = Page("", 0, Down,
                                             TScriptBuilder()
                                                 .Sound("Step")
                                                 .Transfer(DemoMap::Inn, InnStairsX - 1, InnStairsY, ToLeft)
                                                 .Finish());
                      p.Trigger = 1;
                      p.Layer = 0;
                      return p;
                  }()}});

    plan.Width = m.Width();
    plan.Height = m.Height();
    plan.Lower = m.LowerIds();
    plan.Upper = m.UpperIds();
    return plan;
}

} // namespace tavrel
