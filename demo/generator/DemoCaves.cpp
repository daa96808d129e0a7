// The caves below the dungeon: one map of each layout mode of the map generator, made anew at every
// visit. The dungeon's entrance hall has a door to each; in each cave a ladder leads back, and the cave's
// other events stand where the generator always leaves floor.
#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoMapPlan.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

constexpr int Down = 2;
constexpr int ToDown = 3;

// A row joins both ends of one passage. AddCaveDoors reads it for the way in and Cave for the way
// back, so moving a door or an arrival cell here keeps the two in step. ArrivalY must be at least
// 1, because the ladder takes the cell above it.
struct TCaveDoor {
    int Cave;
    int DoorX; // on the entrance hall's back wall, row DoorY
    int ArrivalX, ArrivalY;
};
constexpr int DoorY = 12;
constexpr TCaveDoor Doors[] = {
    {DemoMap::CavePaths, 8, 4, 4},
    {DemoMap::CaveRooms, 10, 34, 5},
    {DemoMap::CaveMaze, 13, 5, 25},
    {DemoMap::CaveField, 15, 20, 4},
};

// Searches by map id; an id without a row gets the first door, so a new cave needs its own row in
// Doors.
const TCaveDoor& DoorOf(int cave) {
    for (const TCaveDoor& door : Doors)
        if (door.Cave == cave) return door;
    return Doors[0];
}

// Leaves Graphic at its default, so the index here is an upper tile number and not a place on a
// character sheet as in CharacterPage.
TDemoPagePlan TilePage(int upperTile, int trigger, std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p;
    p.GraphicIndex = upperTile;
    p.Trigger = trigger;
    p.Layer = 0;
    p.Script = std::move(script);
    return p;
}

TDemoPagePlan CharacterPage(const std::string& sheet, int index, int moveType,
                            std::vector<TLcfEventScriptLine> script) {
    TDemoPagePlan p;
    p.Graphic = sheet;
    p.GraphicIndex = index;
    p.Direction = Down;
    p.MoveType = moveType;
    p.Script = std::move(script);
    return p;
}

// Map tiles are numbered in bands: 4000 + 50 * block for auto tiles, 5000 + k for plain lower
// tiles, 10000 + k for upper ones. The caller passes variant2 as a finished number because it may
// come from either lower band: the paths cave gives a plain tile, the other three an auto tile.
TGeneratorSettings CaveSettings(int mode, int variant2) {
    using namespace CaveLower;
    TGeneratorSettings s;
    s.Mode = mode;
    s.Tiles = {static_cast<std::uint16_t>(4000 + 50 * CaveAuto::WallTop),
               static_cast<std::uint16_t>(5000 + RockWall),
               static_cast<std::uint16_t>(5000 + RockWallUpper),
               static_cast<std::uint16_t>(5000 + RoughFloor),
               static_cast<std::uint16_t>(5000 + RoughFloorPebbles),
               static_cast<std::uint16_t>(variant2)};
    const int objects[] = {CaveUpper::GenBoulder, CaveUpper::GenCrystals, CaveUpper::GenSpires};
    // An object is two tiles wide and two high on a sheet six tiles wide. For o = 1 and part = 3
    // the slot is Object1 + 7 and the tile 10000 + GenCrystals + 1 + 6, the lower right quarter.
    // DungeonTiles relies on the same layout for the passage flags.
    for (int o = 0; o < 3; ++o)
        for (int part = 0; part < 4; ++part)
            s.Tiles[static_cast<std::size_t>(GeneratorTile::Object1 + 4 * o + part)] =
                static_cast<std::uint16_t>(10000 + objects[o] + (part % 2) + 6 * (part / 2));
    return s;
}

// A cave of the given mode: the ladder back to the dungeon just above where the party arrives, the
// other events, and a sample of its layers for the editor and the map pictures.
TDemoMapPlan Cave(int id, const std::string& name, TGeneratorSettings settings, int width, int height,
                  std::vector<TDemoEventPlan> events) {
    const TCaveDoor& door = DoorOf(id);
    TDemoMapPlan plan;
    plan.Id = id;
    plan.Name = name;
    plan.Parent = DemoMap::Dungeon;
    plan.ChipSet = 2;
    plan.Width = width;
    plan.Height = height;
    plan.Generator = settings;
    TScriptBuilder climb;
    // The way back ends one row below the door, since the door's own cell holds the event that
    // leads into the cave. From CavePaths the party comes out at (8, 13), with the door at (8,
    // 12).
    climb.Sound("Door").Transfer(DemoMap::Dungeon, door.DoorX, DoorY + 1, ToDown);
    plan.Events.push_back(
        {"Drabina", door.ArrivalX, door.ArrivalY - 1, {TilePage(CaveUpper::Ladder, 1, climb.Finish())}});
    for (TDemoEventPlan& event : events)
        plan.Events.push_back(std::move(event));

    // Gathered from plan.Events once the ladder and the other events are in it, so the generator
    // is told of the ladder's cell too.
    std::vector<TGeneratorPoint> points;
    for (const TDemoEventPlan& event : plan.Events)
        points.push_back({event.X, event.Y});
    TLcfMapLayer lower, upper;
    upper.FillTile = UpperFillTile;
    lower.ResizeLayer(width, height);
    upper.ResizeLayer(width, height);
    // The map id is the seed, so the sample does not hang on the time of the run. Both layers draw
    // from this one generator, upper first; swapping the calls would hand them different numbers.
    TRandom random(static_cast<std::uint32_t>(id));
    GenerateLayer(upper, true, settings, NoLinkedKinds, {id, points, nullptr, -1, -1}, random);
    GenerateLayer(lower, false, settings, NoLinkedKinds, {id, points, nullptr, door.ArrivalX, door.ArrivalY},
                  random);
    plan.Lower = lower.Tiles;
    plan.Upper = upper.Tiles;
    return plan;
}

TDemoEventPlan Crystal(int x, int y, std::initializer_list<std::string> words) {
    TDemoPagePlan p = CharacterPage("Objects", 4, 0, TScriptBuilder().Sound("Item").Message(words).Finish());
    p.AnimationType = 1;
    return {"Krysztal", x, y, {p}};
}

} // namespace

// Settings not named here keep what CaveSettings left: only the paths cave sets WidePaths and only
// the rooms cave a room size. Event positions are fixed while the layout is not, so they must lie
// inside the given width and height, and the crystal stands far from the arrival cell, as with (4,
// 4) and (33, 24) in the first cave.
std::vector<TDemoMapPlan> PlanDemoCaves() {
    std::vector<TDemoMapPlan> caves;
    TGeneratorSettings paths = CaveSettings(GeneratorPaths, 5000 + CaveLower::RoughFloorCracks);
    paths.WidePaths = 1;
    caves.push_back(
        Cave(DemoMap::CavePaths, "Kretne korytarze", paths, 40, 30,
             {Crystal(33, 24, {"Korytarze wija sie inaczej", "za kazdym razem, gdy tu wchodzisz."})}));

    TGeneratorSettings rooms = CaveSettings(GeneratorRooms, 4000 + 50 * CaveAuto::CrystalFloor);
    rooms.RoomWidth = 6;
    rooms.RoomHeight = 4;
    caves.push_back(
        Cave(DemoMap::CaveRooms, "Komnaty", rooms, 40, 30,
             {Crystal(6, 24, {"Komnaty lacza waskie przejscia."}),
              {"Straznik komnat",
               20,
               15,
               {CharacterPage("Townsfolk", 2, 1,
                              TScriptBuilder().Message({"Nikt nie zna drogi. Ja tez nie."}).Finish())}}}));

    TGeneratorSettings maze = CaveSettings(GeneratorMaze, 4000 + 50 * CaveAuto::MossFloor);
    caves.push_back(Cave(DemoMap::CaveMaze, "Labirynt", maze, 41, 31,
                         {Crystal(35, 5, {"Srodek labiryntu! Ale gdzie", "on bedzie nastepnym razem?"})}));

    TGeneratorSettings field = CaveSettings(GeneratorOpenField, 4000 + 50 * CaveAuto::Gravel);
    caves.push_back(
        Cave(DemoMap::CaveField, "Pieczara", field, 40, 30,
             {Crystal(8, 22, {"Glazy i krysztaly leza", "co wizyte gdzie indziej."}),
              {"Pustelnik",
               28,
               18,
               {CharacterPage("Townsfolk", 5, 1,
                              TScriptBuilder().Message({"Zgubilem sie w tej pieczarze..."}).Finish())}}}));
    return caves;
}

// The dungeon's lower layer must already be filled and reach past row 12 and column 15, as the
// index is not checked. A second call would add the door events again.
void AddCaveDoors(TDemoMapPlan& dungeon) {
    for (const TCaveDoor& door : Doors) {
        dungeon.Lower[static_cast<std::size_t>(DoorY * dungeon.Width + door.DoorX)] =
            static_cast<std::uint16_t>(5000 + CaveLower::Doorway);
        // The page gets no graphic because the Doorway tile written above already shows the
        // opening. DungeonTiles leaves that tile walkable, unlike the rock walls.
        TDemoPagePlan p;
        p.Trigger = 1;
        p.Layer = 0;
        p.Script =
            TScriptBuilder().Sound("Door").Transfer(door.Cave, door.ArrivalX, door.ArrivalY, ToDown).Finish();
        dungeon.Events.push_back({"Przejscie do groty", door.DoorX, DoorY, {p}});
    }
}

} // namespace tavrel
