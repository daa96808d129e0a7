/*
 * Writes the demo's conversations as event scripts and builds the elder's house around one of
 * them. A TScriptBuilder chain gathers commands until Finish hands over the lines, which go into a
 * page, and the pages go into an event with a name and a tile position. The events remember
 * through switches: an answer or a correct code turns one on, and a page with that switch as its
 * condition takes over at the next meeting. The lock's code reaches the player through a variable
 * that the elder's lines fill and print.
 */
#include "demo/generator/DemoTalk.h"

#include "data/map/CommandCodes.h"
#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/MapBuilder.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

// Down is 2 for a page's Direction but 3 for the facing passed to Transfer, so the two sets of
// numbers must not be mixed.
constexpr int Down = 2;
constexpr int ToUp = 1, ToDown = 3;
constexpr int ActionKey = 0, PlayerTouch = 1;
// Faces of the demo's face sheet: the four heroes, then the townsfolk in their sheet's order.
constexpr int HeroFace = 0, HerbalistFace = 9, ChildFace = 7;

// Gives a page with no condition; callers that need one set ConditionSwitch on the result. The
// townsfolk number is the figure on the character sheet, while the face sheet has four heroes
// first: the herbalist is figure 5 and face 4 + 5 = 9.
TDemoPagePlan PersonPage(int townsfolk, int direction, int moveType,
                         std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan page;
    page.Graphic = "Townsfolk";
    page.GraphicIndex = townsfolk;
    page.Direction = direction;
    page.MoveType = moveType;
    page.Trigger = ActionKey;
    page.Script = std::move(script);
    return page;
}

// Sets no graphic, so the door the player sees is the map's own tile, and the script starts on
// touch instead of on the action key.
TDemoPagePlan DoorPage(std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan page;
    page.Trigger = PlayerTouch;
    page.Layer = 0;
    page.Script = std::move(script);
    return page;
}

} // namespace

TDemoEventPlan HerbalistEvent() {
    // First meeting: several pages, her face on the left and the hero's on the right, a coloured
    // name, a slow passage with pauses, the hero's name from the party, and a question whose answer
    // decides what she says from then on.
    TScriptBuilder first;
    // A Face holds for the messages after it until the next Face or NoFace. Her second one here
    // covers two messages, the question and the replies to both answers.
    first.Face("Faces", HerbalistFace)
        .Message({"\\C[9]Wera\\C[0]: Dzien dobry! Jestes tu", "nowy, prawda? Nie widzialam cie",
                  "jeszcze w Przystani."})
        .Face("Faces", HeroFace, true)
        .Message({"Tak. Nazywam sie \\N[0].", "Przyplynalem wczoraj z poludnia."})
        .Face("Faces", HerbalistFace)
        .Message({"\\N[1]\\|... \\S[6]ladne imie.\\S[1]",
                  "Moja babcia zawsze mawiala:", "\\C[3]\"Kto zbiera ziola,", "\\C[3] tego las pokocha.\""})
        .Message({"Pomozesz mi zebrac \\C[4]ziola\\C[0]", "na Lakach za miastem?"})
        .Choices({"Chetnie", "Nie mam czasu"}, 2,
                 {[](TScriptBuilder& s) {
                      // The branches stand in the order of the answers. Each sets the switch that
                      // one of the later pages has as its condition, so the choice outlasts this
                      // script.
                      s.Switch(DemoSwitch::HerbsPromised, true)
                          .Message({"\\S[2]Wspaniale!\\S[1] Szukaj kwiatow", "o niebieskich platkach."});
                  },
                  [](TScriptBuilder& s) {
                      s.Switch(DemoSwitch::HerbsRefused, true)
                          .Message({"\\S[5]Och.\\..\\..\\.\\S[1] Rozumiem.", "Moze innym razem."});
                  }})
        .NoFace();
    TDemoPagePlan meeting = PersonPage(5, Down, 0, first.Finish());

    TDemoPagePlan refused =
        PersonPage(5, Down, 0,
                   TScriptBuilder()
                       .Face("Faces", HerbalistFace)
                       .Message({"Znowu ty, \\N[0]? Ziola same", "sie nie zbiora..."})
                       .Choices({"Dobrze, pomoge", "Nie"}, 2,
                                {[](TScriptBuilder& s) {
                                     // Clearing the refusal along with setting the promise leaves
                                     // only the promised page's condition true. The other answer
                                     // has an empty branch: no switch changes, and she asks again
                                     // next time.
                                     s.Switch(DemoSwitch::HerbsRefused, false)
                                         .Switch(DemoSwitch::HerbsPromised, true)
                                         .Message({"Dziekuje! Wiedzialam, ze zmienisz", "zdanie."});
                                 },
                                 {}})
                       .NoFace()
                       .Finish());
    refused.ConditionSwitch = DemoSwitch::HerbsRefused;

    TDemoPagePlan promised = PersonPage(5, Down, 0,
                                        TScriptBuilder()
                                            .Face("Faces", HerbalistFace, true)
                                            .Message({"Pamietasz? \\C[4]Niebieskie platki\\C[0],",
                                                      "rosna na Lakach przy wodzie.", "Powodzenia, \\N[0]!"})
                                            .NoFace()
                                            .Finish());
    promised.ConditionSwitch = DemoSwitch::HerbsPromised;
    // Page order matters: of the pages whose conditions hold, the last one is active. The meeting
    // has no condition, so it must stay first or it would hide the other two.
    return {"Zielarka", HerbalistX, HerbalistY, {meeting, refused, promised}};
}

// Returns bare script lines, so the caller supplies the page and the event. The replies match the
// answers by position, the third, "Siedem", being the right one. No switch is set, so the game can
// be played again.
std::vector<TLcfEventScriptLine> ChildScript() {
    // One line and four answers do not fit one page: the answers come on a page of their own.
    return TScriptBuilder()
        .Face("Faces", ChildFace)
        .Message({"Hej! Zgadnij, ile mam lat!"})
        .Choices({"Piec", "Szesc", "Siedem", "Osiem"}, 0,
                 {[](TScriptBuilder& s) { s.Message({"Nie! Jestem juz duzy!"}); },
                  [](TScriptBuilder& s) { s.Message({"Prawie! Ale nie."}); },
                  [](TScriptBuilder& s) { s.Message({"\\S[3]Zgadles!\\S[1] Skad wiedziales?"}); },
                  [](TScriptBuilder& s) { s.Message({"Az tyle? Nie!"}); }})
        .NoFace()
        .Finish();
}

// Two pages: the lock asks for three digits and compares them with the constant 472, and the
// opened page goes straight in. The comparison does not read the variable the elder fills, so the
// right code works before he has told it.
TDemoEventPlan ElderDoorEvent() {
    TScriptBuilder lock;
    lock.Message({"Na drzwiach wisi zamek z trzema", "tarczami. Jaki kod ustawic?"})
        .InputNumber(3, DemoVariable::DoorDial)
        .IfVariable(
            DemoVariable::DoorDial, DoorCode,
            [](TScriptBuilder& s) {
                // The switch goes on before the transfer leads off this map, so on the way back
                // the door is already on its opened page. The player arrives at (9, 11), one tile
                // above the exit event at (9, 12), and not on top of it.
                s.Sound("Door")
                    .Switch(DemoSwitch::ElderDoorOpen, true)
                    .Message({"\\^Klik! Zamek ustepuje."})
                    .Transfer(DemoMap::ElderHouse, ElderHouseDoorX, ElderHouseDoorY - 1, ToUp);
            },
            [](TScriptBuilder& s) { s.Sound("Buzzer").Message({"Zly kod. Zamek ani drgnie."}); });
    TDemoPagePlan opened =
        DoorPage(TScriptBuilder()
                     .Sound("Door")
                     .Transfer(DemoMap::ElderHouse, ElderHouseDoorX, ElderHouseDoorY - 1, ToUp)
                     .Finish());
    opened.ConditionSwitch = DemoSwitch::ElderDoorOpen;
    return {"Drzwi starszego", ElderDoorX, ElderDoorY, {DoorPage(lock.Finish()), opened}};
}

std::vector<TLcfEventScriptLine> ElderCodeLines() {
    // DemoVariable::DoorCode is the variable's number, plain DoorCode the value put in it. The
    // variable must be filled before the message, which prints it with \V, and the number in the
    // text is built from the constant so that both stay in step.
    return TScriptBuilder()
        .Variable(DemoVariable::DoorCode, 0, DoorCode)
        .Message({"Gdybys chcial odpoczac, moj dom", "stoi otworem. Kod do zamka:",
                  "\\C[2]\\V[" + std::to_string(DemoVariable::DoorCode) + "]\\C[0]. Tylko nikomu nie mow!"})
        .Finish();
}

TDemoMapPlan ElderHouse() {
    using namespace TownLower;
    constexpr int Width = 20, Height = 15;
    TMapBuilder m(Width, Height, Lower(WoodFloor));
    // With 4 columns at each side and 3 rows at the bottom walled off, the floor left is columns 4
    // to 15 and rows 3 to 11.
    m.WallRoom({Lower(InnerWallTop), Lower(InnerWall), Lower(InnerWallBase), Lower(Void)}, 4, 3);
    // The door at row 12 lies in the band WallRoom has just filled, so it has to be set
    // afterwards.
    m.Set(ElderHouseDoorX, ElderHouseDoorY, Lower(Carpet));
    m.Fill(ElderHouseDoorX - 1, 6, 3, 5, Lower(Carpet));
    for (int x = 5; x <= 8; ++x) {
        m.SetUpper(x, 1, TownUpper::ShelfTop);
        m.SetUpper(x, 2, TownUpper::ShelfBottom);
    }
    m.SetUpper(14, 2, TownUpper::BedTop);
    m.SetUpper(14, 3, TownUpper::BedBottom);
    // The diary event below uses this same cell, (12, 6); move both together.
    m.SetUpper(12, 6, TownUpper::Table);
    m.SetUpper(13, 6, TownUpper::Chair);
    m.SetUpper(5, 10, TownUpper::Pot);
    m.SetUpper(15, 11, TownUpper::Barrel);
    m.SetUpper(15, 10, TownUpper::Crate);
    m.SetUpper(4, 4, TownUpper::FlowersRed);
    m.SetUpper(10, 3, TownUpper::FlowersYellow);
    m.SetUpper(6, 7, TownUpper::Table);
    m.SetUpper(5, 7, TownUpper::Chair);

    TDemoMapPlan plan;
    plan.Id = DemoMap::ElderHouse;
    plan.Name = "Dom starszego";
    plan.Parent = DemoMap::Town;
    plan.ChipSet = 1;
    plan.Width = m.Width();
    plan.Height = m.Height();
    // The ids are worked out at this call, so changes made to m later would not reach the plan.
    plan.Lower = m.LowerIds();
    plan.Upper = m.UpperIds();

    // The diary lies on the table: an event without a graphic, read from the front of the table.
    TDemoPagePlan book;
    book.Trigger = ActionKey;
    book.Script = TScriptBuilder()
                      .Message({"Na stole lezy pamietnik:", "\\C[1]\"Dzis znowu widzialem weza",
                                "w zatoce. Nikt mi nie wierzy.\""})
                      .Message({"\\C[1]\"Moze \\N[0] mi uwierzy.\"",
                                "\\S[8]\\C[5]...\\C[0]\\S[1]Dalsze strony sa puste."})
                      .Finish();
    // Leads to (14, 5), the tile below the town door, because landing on the door itself would put
    // the player on another touch event.
    TDemoPagePlan exit = DoorPage(
        TScriptBuilder().Sound("Door").Transfer(DemoMap::Town, ElderDoorX, ElderDoorY + 1, ToDown).Finish());
    plan.Events.push_back({"Pamietnik", 12, 6, {book}});
    plan.Events.push_back({"Wyjscie", ElderHouseDoorX, ElderHouseDoorY, {exit}});
    return plan;
}

} // namespace tavrel
