// The mountain pass east of the meadows: snow falls, clouds drift by behind the peaks (a looping panorama
// seen through the open sky), and a guide pans the view along the pass while the wind's song plays, then
// brings back the song that was playing before. The gate from the meadows darkens the screen and brings the
// snow before the pass shows, so no rain of the meadows ever falls up here.
#include "data/map/CommandCodes.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoMenuData.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/MapBuilder.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

constexpr int Down = 2, Left = 3;
constexpr int ToRight = 2, ToLeft = 4;
// As tall as the screen, so the sky above the peaks always shows; wide enough for the view along it.
constexpr int Width = 40, Height = 15;
// Rows of open sky above the peaks.
constexpr int SkyRows = 3;

void Pine(TMapBuilder& m, int x, int trunkY) {
    m.SetUpper(x, trunkY - 1, TownUpper::PineTop);
    m.SetUpper(x, trunkY, TownUpper::PineBottom);
}

TDemoPagePlan Page(const std::string& sheet, int index, int direction, int trigger,
                   std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p;
    p.Graphic = sheet;
    p.GraphicIndex = index;
    p.Direction = direction;
    p.Trigger = trigger;
    p.Script = std::move(script);
    return p;
}

TDemoEventPlan Passage(const std::string& name, int x, int y, std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p = Page("", 0, Down, 1, std::move(script));
    p.Layer = 0;
    return {name, x, y, {p}};
}

// Cold light and snow for as long as the party is up here; the meadows' own entry brings the rain back.
TScriptBuilder& PassWeather(TScriptBuilder& script) {
    return script.Tint(90, 95, 110, 85, 0).Weather(2, 1);
}

} // namespace

std::vector<TLcfEventScriptLine> PassGateScript() {
    // The pass's entry sets its weather only once the screen shows it, so the gate sets it while the screen
    // is dark: the meadows' rain never falls on the pass.
    TScriptBuilder gate;
    gate.Line(Cmd::EraseScreen, {-1});
    PassWeather(gate);
    gate.Transfer(DemoMap::Pass, 1, PassEntryY, ToRight);
    gate.Line(Cmd::ShowScreen, {-1});
    return gate.Finish();
}

TDemoMapPlan PlanMountainPass() {
    using namespace TownLower;
    TMapBuilder m(Width, Height, Auto(TownAuto::Snow));
    m.Fill(0, 0, Width, SkyRows, Lower(Sky));
    // The peaks stand against the sky; spurs come down between the trail's bends.
    m.Fill(0, SkyRows, Width, 2, Auto(TownAuto::Mountain));
    m.Fill(14, 5, 4, 3, Auto(TownAuto::Mountain));
    m.Fill(26, 5, 3, 2, Auto(TownAuto::Mountain));
    m.Fill(6, 12, 9, 3, Auto(TownAuto::Mountain));
    m.Fill(31, 11, 9, 4, Auto(TownAuto::Mountain));
    // The trail climbs from the meadows in the west along the pass to a tarn in the east.
    m.Fill(0, 9, 12, 1, Lower(Dirt));
    m.Fill(11, 8, 1, 2, Lower(Dirt));
    m.Fill(11, 8, 10, 1, Lower(Dirt));
    m.Fill(20, 8, 1, 3, Lower(Dirt));
    m.Fill(20, 10, 14, 1, Lower(Dirt));
    m.Fill(33, 8, 1, 3, Lower(Dirt));
    m.Fill(34, 6, 4, 3, Water(0));
    for (auto [x, y] :
         {std::pair{4, 12}, {8, 7}, {9, 11}, {19, 13}, {23, 7}, {25, 13}, {28, 9}, {30, 13}, {38, 9}})
        Pine(m, x, y);
    for (auto [x, y] : {std::pair{6, 6}, {13, 10}, {18, 6}, {24, 11}, {31, 8}})
        m.SetUpper(x, y, TownUpper::Rock);
    m.SetUpper(16, 10, TownUpper::Boulder);
    m.SetUpper(1, 7, TownUpper::Signpost);

    TDemoMapPlan plan;
    plan.Id = DemoMap::Pass;
    plan.Name = "Przelecz";
    plan.ChipSet = 1;
    plan.Music = "Field";
    plan.Panorama = "Clouds";
    plan.PanoramaScroll = true;
    plan.Width = m.Width();
    plan.Height = m.Height();
    auto& ev = plan.Events;
    // The entry sets the same weather for a party that arrives by another way than the gate.
    TScriptBuilder weather;
    PassWeather(weather);
    ClearEscape(weather);
    TDemoPagePlan entry = Page("", 0, Down, 3, weather.EraseEvent().Finish());
    entry.Layer = 0;
    ev.push_back({"Pogoda", 0, 0, {entry}});
    for (int y = PassEntryY - 1; y <= PassEntryY + 1; ++y)
        ev.push_back(
            Passage("Na Laki", 0, y,
                    TScriptBuilder().Transfer(DemoMap::Field, PassGateX - 1, PassGateY, ToLeft).Finish()));
    ev.push_back(
        {"Drogowskaz",
         1,
         12,
         {Page("", 0, Down, 0,
               TScriptBuilder().Message({"Na zachod: Laki.", "Na wschod: przelecz i staw."}).Finish())}});
    // The guide keeps the song that plays, lets the wind's song play while the view goes along the pass and
    // back, then plays the kept song again.
    TScriptBuilder view;
    view.Face("Faces", 9).Message({"Stad widac cala przelecz.", "Spojrz, az po gorski staw!"}).NoFace();
    view.Line(Cmd::MemorizeMusic, {});
    view.Music("Skies");
    view.Line(Cmd::ScrollMap, {2, 1, PassViewTiles, 5, 1});
    view.Wait(10);
    view.Line(Cmd::ScrollMap, {3, 0, 0, 5, 1});
    view.Line(Cmd::PlayMemorizedMusic, {});
    view.Face("Faces", 9).Message({"Wiatr ucichl. Uwazaj na snieg!"}).NoFace();
    ev.push_back({"Przewodnik", PassGuideX, PassGuideY, {Page("Townsfolk", 5, Left, 0, view.Finish())}});
    plan.Lower = m.LowerIds();
    plan.Upper = m.UpperIds();
    return plan;
}

} // namespace tavrel
