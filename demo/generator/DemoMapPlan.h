// The demo's maps and their events as plain data, before they become map records.
#pragma once

#include "data/map/LcfEventScript.h"
#include "data/map/LcfMoveRoute.h"
#include "data/map/MapGenerator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

struct TDemoPagePlan {
    // Page condition: a switch that must be on (0: none).
    int ConditionSwitch = 0;
    // And a variable compared with a value (0: none); operators as pages use them (1: at least).
    int ConditionVariable = 0;
    int ConditionValue = 0;
    int ConditionCompare = 1;
    std::string Graphic; // character sheet; empty with GraphicIndex as an upper tile, or nothing
    int GraphicIndex = 0;
    int Direction = 2; // 0 up, 1 right, 2 down, 3 left
    int Pattern = 1;
    int MoveType = 0; // 0 still, 1 random, 2 up and down, 3 left and right, ...
    int MoveFrequency = 3;
    int MoveSpeed = 3;
    int Trigger = 0; // 0 action key, 1 player touch, 2 event touch, 3 auto start, 4 parallel
    int Layer = 1;   // 0 below the party, 1 same level, 2 above
    int AnimationType = 0;
    std::vector<TLcfMoveRouteItem> Route; // custom route for move type 6
    std::vector<TLcfEventScriptLine> Script;
};

struct TDemoEventPlan {
    std::string Name;
    int X = 0;
    int Y = 0;
    std::vector<TDemoPagePlan> Pages;
};

struct TDemoMapPlan {
    int Id = 0;
    std::string Name;
    int Parent = 0;
    int ChipSet = 1;
    int Width = 20;
    int Height = 15;
    std::vector<std::uint16_t> Lower; // tile ids, row by row
    std::vector<std::uint16_t> Upper;
    std::string Panorama;
    bool PanoramaScroll = false;
    std::string Music;       // map-tree music; empty keeps the parent's
    std::string Backdrop;    // battle backdrop; empty uses the terrain's
    std::vector<int> Troops; // random encounters
    int EncounterSteps = 25;
    std::vector<TDemoEventPlan> Events;
    // Set for a map whose layers are generated at every entry; Lower and Upper then hold a sample.
    std::optional<TGeneratorSettings> Generator;

    std::uint16_t LowerAt(int x, int y) const { return Lower[static_cast<std::size_t>(y * Width + x)]; }
    std::uint16_t UpperAt(int x, int y) const { return Upper[static_cast<std::size_t>(y * Width + x)]; }
};

struct TDemoStart {
    int Map = 0, X = 0, Y = 0;
};

struct TDemoWorld {
    std::vector<TDemoMapPlan> Maps;
    TDemoStart Party, Boat, Ship, Airship;
};

// Map ids of the demo.
namespace DemoMap {
enum : int {
    Town = 1,
    Inn = 2,
    Field = 3,
    Dungeon = 4,
    ElderHouse = 5,
    GuestRooms = 6,
    Pass = 7,
    CavePaths = 31,
    CaveRooms,
    CaveMaze,
    CaveField
};
}

TDemoWorld PlanDemoWorld();

// The generated caves below the dungeon, one of each layout mode, and their doors in the dungeon's
// entrance hall (DemoCaves.cpp).
std::vector<TDemoMapPlan> PlanDemoCaves();
void AddCaveDoors(TDemoMapPlan& dungeon);

// The guest rooms above the inn, where the actors' commands are shown (DemoGuestRooms.cpp).
TDemoMapPlan PlanGuestRooms();
// Where the inn's stairs up are, and where they lead back to.
constexpr int InnStairsX = 11, InnStairsY = 13;

// The mountain pass east of the meadows, with its snow, cloudy sky and the guide's view along it
// (DemoPass.cpp); its gate at the meadows' east edge, and how far the guide's view goes.
TDemoMapPlan PlanMountainPass();
constexpr int PassGateX = 39, PassGateY = 9;
constexpr int PassEntryY = 9;
constexpr int PassGuideX = 3, PassGuideY = 8;
constexpr int PassViewTiles = 20;
// The gate's way up, which brings the pass's weather before the pass is shown.
std::vector<TLcfEventScriptLine> PassGateScript();

} // namespace tavrel
