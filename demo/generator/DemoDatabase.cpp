/*
 * Builds the demo game's database in memory and turns it into the bytes of a file.
 * WriteDemoDatabase owns the root and passes it through the fillers in turn; the system filler
 * must go first because it resets the root, and the battle, menu and shop fillers then add to it.
 * The tables refer to one another by ids that start at 1: the chip sets store terrain ids whose
 * rows Terrains writes, and the map plans pick a chip set by its id. The helpers share no state
 * beyond the table handed to them.
 */
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoMenuData.h"
#include "demo/generator/DemoShopData.h"

#include "demo/generator/DemoIds.h"
#include "demo/generator/DemoTiles.h"
#include "demo/generator/ScriptBuilder.h"

namespace tavrel {

namespace {

// The low four bits open the four directions, so 15 lets the party through from any side and 0
// from none. Above adds bit 0x10, giving 31: passable, and drawn over the characters.
constexpr std::uint8_t Walk = 15, Block = 0, Above = 0x10 | 15;

// Terrain ids.
namespace Terrain {
// The ids run from Grass = 1 to Road = 9 and must keep the order of the rows in Terrains. Count is
// tied to the last name, so a terrain added at the end has to take over from Road there.
enum : int { Grass = 1, Sand, Shallows, Sea, Forest, Rock, Floor, Lava, Road, Count = Road };
}

void Music(TLcfMusic& music, const char* name) {
    music.MusicName = name;
}
void Sound(TLcfSound& sound, const char* name) {
    sound.SoundName = name;
}

// Graphics and sounds are given by resource name only, so each name must match a file the demo
// supplies.
void System(TLcfSystem& s) {
    s.Vehicle1Graphic = "Vehicles";
    s.Vehicle2Graphic = "Vehicles";
    s.Vehicle3Graphic = "Vehicles";
    s.Vehicle1Index = 0;
    s.Vehicle2Index = 1;
    s.Vehicle3Index = 2;
    s.TitleGraphic = "Title";
    s.GameOverGraphic = "GameOver";
    s.SystemGraphic = "Harbour";
    s.System2Graphic = "Gauges";
    // The fourth hero, Mira, joins in the elder's house.
    s.StartParty = {1, 2, 3};
    // The size is stored apart from the list and must change with StartParty, whereas the menu's
    // count below is taken from its list and comes to 6.
    s.StartPartySize = 3;
    s.MenuCommands = {MenuItem, MenuSkill, MenuEquipment, MenuStatus, MenuOrder, MenuSave};
    s.MenuCommandCount = static_cast<std::int32_t>(s.MenuCommands.size());
    Music(s.TitleMusic, "Title");
    Music(s.BattleMusic, "Battle");
    Music(s.VictoryMusic, "Victory");
    Music(s.InnMusic, "Inn");
    Music(s.Vehicle1Music, "Harbour");
    Music(s.Vehicle2Music, "Town");
    Music(s.Vehicle3Music, "Skies");
    Music(s.GameOverMusic, "Defeat");
    Sound(s.CursorSound, "Cursor");
    Sound(s.DecisionSound, "Decision");
    Sound(s.CancelSound, "Cancel");
    Sound(s.BuzzerSound, "Buzzer");
    Sound(s.BattleStartSound, "BattleStart");
    Sound(s.EscapeSound, "Escape");
    Sound(s.MonsterAttackSound, "Attack");
    Sound(s.MonsterDamageSound, "Damage");
    Sound(s.ActorDamageSound, "Damage");
    Sound(s.EvadeSound, "Evade");
    Sound(s.MonsterDeathSound, "Defeat");
    Sound(s.ItemUseSound, "Item");
    s.BattleTestBackdrop = "Meadow";
    // The test battle takes four heroes, one more than the starting party, so the hero who joins
    // later can be tried as well. Slots and actor ids both start at 1, which lets one counter
    // serve for both.
    s.BattleTestParty.Resize(4);
    for (int i = 1; i <= 4; ++i) {
        auto& member = s.BattleTestParty.GetById(i);
        member.TestActorId = i;
        member.TestLevel = 5;
    }
}

// Many terms are pieces that the game joins to a name or a number, so their leading and trailing
// spaces count: 80 and 81 stand on either side of the inn's price, and 1 follows a monster's name.
// The ids have gaps, such as 40 and 52; those terms keep what the reset left in them.
void Vocabulary(TLcfVocabulary& v) {
    const std::pair<int, const char*> terms[] = {
        {1, " pojawia sie!"},
        {2, "Atak z zaskoczenia!"},
        {3, "Druzyna ucieka!"},
        {4, "Ucieczka nie powiodla sie!"},
        {5, "Zwyciestwo!"},
        {6, "Druzyna zostala pokonana..."},
        {7, " pkt. doswiadczenia."},
        {8, "Zdobyto "},
        {9, "!"},
        {10, " - zdobyto!"},
        {11, " atakuje!"},
        {12, "Cios krytyczny!"},
        {13, "Cios krytyczny!"},
        {14, " broni sie."},
        {15, " przyglada sie."},
        {16, " zbiera sily."},
        {17, " wybucha!"},
        {18, " ucieka!"},
        {19, " zmienia postac!"},
        {20, " otrzymuje obrazenia: "},
        {21, " nie otrzymuje obrazen."},
        {22, " otrzymuje obrazenia: "},
        {23, " nie otrzymuje obrazen."},
        {24, " nie dziala na "},
        {25, "Nic sie nie dzieje."},
        {26, "Chybienie!"},
        {27, " unika ciosu!"},
        {28, " uzywa: "},
        {29, " odzyskuje PZ: "},
        {30, " rosnie o "},
        {31, " maleje o "},
        {32, " traci PZ: "},
        {33, " traci PM: "},
        {34, "Odpornosc wzrasta."},
        {35, "Odpornosc maleje."},
        {36, "osiagniety!"},
        {37, " - nowa umiejetnosc!"},
        {38, "Do boju!"},
        {39, "Pudlo!"},
        {41, "Witaj w sklepie!"},
        {42, "Czym moge sluzyc?"},
        {43, "Kup"},
        {44, "Sprzedaj"},
        {45, "Wyjdz"},
        {46, "Co chcesz kupic?"},
        {47, "Ile sztuk?"},
        {48, "Dziekuje!"},
        {49, "Co chcesz sprzedac?"},
        {50, "Ile sztuk?"},
        {51, "Dziekuje!"},
        {54, "Witaj w zbrojowni!"},
        {55, "Cos jeszcze?"},
        {56, "Kup"},
        {57, "Sprzedaj"},
        {58, "Wyjdz"},
        {59, "Co wybierasz?"},
        {60, "Ile sztuk?"},
        {61, "Dobry wybor!"},
        {62, "Co sprzedajesz?"},
        {63, "Ile sztuk?"},
        {64, "Dziekuje!"},
        {67, "Witaj w aptece!"},
        {68, "Cos jeszcze?"},
        {69, "Kup"},
        {70, "Sprzedaj"},
        {71, "Wyjdz"},
        {72, "Co podac?"},
        {73, "Ile sztuk?"},
        {74, "Zdrowia!"},
        {75, "Co sprzedajesz?"},
        {76, "Ile sztuk?"},
        {77, "Dziekuje!"},
        {80, "Nocleg kosztuje "},
        {81, ". Zostajecie?"},
        {82, ""},
        {83, "Tak"},
        {84, "Nie"},
        {85, "Lozko za "},
        {86, ". Odpoczniecie?"},
        {87, ""},
        {88, "Tak"},
        {89, "Nie"},
        {92, "Posiadane"},
        {93, "Zalozone"},
        {95, "zl"},
        {101, "Walcz"},
        {102, "Auto"},
        {103, "Uciekaj"},
        {104, "Atak"},
        {105, "Obrona"},
        {106, "Przedmioty"},
        {107, "Umiejetnosci"},
        {108, "Ekwipunek"},
        {110, "Zapisz"},
        {112, "Koniec gry"},
        {114, "Nowa gra"},
        {115, "Wczytaj"},
        {117, "Wyjdz"},
        {118, "Stan"},
        {119, "Szyk"},
        {120, "Kolejnosc"},
        {121, "Czekaj: tak"},
        {122, "Czekaj: nie"},
        {123, "Poziom"},
        {124, "Zdrowie"},
        {125, "Mana"},
        {126, "Zdrowy"},
        {127, "Dosw."},
        {128, "Pz"},
        {129, "PZ"},
        {130, "PM"},
        {131, "Koszt PM"},
        {132, "Atak"},
        {133, "Obrona"},
        {134, "Umysl"},
        {135, "Zwinnosc"},
        {136, "Bron"},
        {137, "Tarcza"},
        {138, "Zbroja"},
        {139, "Helm"},
        {140, "Dodatek"},
        {146, "Gdzie zapisac gre?"},
        {147, "Ktory zapis wczytac?"},
        {148, "Zapis"},
        {151, "Czy na pewno zakonczyc gre?"},
        {152, "Tak"},
        {153, "Nie"},
    };
    for (auto [id, text] : terms)
        v.SetTerm(id, text);
}

// Passage and terrain are parallel tables over the same slots: 0 to 2 water, 3 to 5 animated
// tiles, from 6 the auto tile blocks, from 18 the plain tiles. The map tile 4000 + 50 * block
// therefore has slot 6 + block, and 5000 + k has slot 18 + k. The slot is not checked against the
// table size.
void SetLower(TLcfChipSetItem& t, int slot, std::uint8_t passage, int terrain) {
    t.LowerPassage[static_cast<std::size_t>(slot)] = passage;
    t.TerrainTable[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(terrain);
}

// The upper tile's counter flag: the action key reaches across it.
constexpr std::uint8_t CounterReach = 0x40;

// Fills in the defaults first and then the exceptions, so the order matters. A lower tile not
// named below is walkable grass, while an upper tile not named below blocks the way.
void TownTiles(TLcfChipSetItem& t) {
    t.ChipSetName = "Przystan i laki";
    t.ChipSetGraphic = "Town";
    t.LowerPassage.fill(Walk);
    t.TerrainTable.fill(Terrain::Grass);
    t.UpperPassage.fill(Block);
    SetLower(t, 0, Block, Terrain::Shallows);
    SetLower(t, 1, Block, Terrain::Shallows);
    SetLower(t, 2, Block, Terrain::Sea);
    SetLower(t, 3 + TownAnimated::Flowers, Walk, Terrain::Grass);
    SetLower(t, 3 + TownAnimated::Brazier, Block, Terrain::Grass);
    SetLower(t, 3 + TownAnimated::Glint, Block, Terrain::Shallows);
    const std::pair<int, int> blocked[] = {{TownAuto::Forest, Terrain::Forest},
                                           {TownAuto::Hedge, Terrain::Forest},
                                           {TownAuto::Mountain, Terrain::Rock}};
    for (auto [block, terrain] : blocked)
        SetLower(t, 6 + block, Block, terrain);
    SetLower(t, 6 + TownAuto::SandPatch, Walk, Terrain::Sand);
    // Tall grass shares its terrain with the blocked forest and hedge but can be walked on, so it
    // is here that the party meets that row's bush depth of 1 and encounter rate of 150.
    SetLower(t, 6 + TownAuto::TallGrass, Walk, Terrain::Forest);
    SetLower(t, 6 + TownAuto::Path, Walk, Terrain::Road);
    using namespace TownLower;
    // Closes a whole run of tiles by their order in the enum, so a tile inserted between the two
    // ends is blocked as well. The doors are opened after this loop; set earlier, a door within
    // the run would be shut again.
    for (int k = RedRoofTopL; k <= StoneWallBanner; ++k)
        SetLower(t, 18 + k, Block, Terrain::Floor);
    for (int k : {WallDoor, StoneWallDoor})
        SetLower(t, 18 + k, Walk, Terrain::Floor);
    for (int k : {InnerWallTop, InnerWall, InnerWallBase, Void, Sky})
        SetLower(t, 18 + k, Block, Terrain::Floor);
    for (int k : {WoodFloor, StoneFloor, Carpet, DockH, DockV, Stairs, Cobble})
        SetLower(t, 18 + k, Walk, Terrain::Floor);
    SetLower(t, 18 + Sand, Walk, Terrain::Sand);
    using namespace TownUpper;
    // An empty upper cell must not keep the Block default, or ground with nothing drawn on it
    // could not be entered.
    t.UpperPassage[Blank] = Above;
    for (int k : {TreeTop, PineTop, LampTop, BedTop, ShelfTop, StatueTop})
        t.UpperPassage[static_cast<std::size_t>(k)] = Above;
    for (int k : {FlowersRed, FlowersYellow, LilyPad, Mushroom, Rope})
        t.UpperPassage[static_cast<std::size_t>(k)] = Walk;
    // Slots past the last drawn tile are treated like the blank one.
    for (int k = TownUpper::Count; k < UpperTileSlots; ++k)
        t.UpperPassage[static_cast<std::size_t>(k)] = Above;
    // The inn's counter blocks the way, but the action key reaches the innkeeper across it.
    t.UpperPassage[Counter] = Block | CounterReach;
}

// Works as TownTiles does, but with floor as the default terrain. This is chip set 2, which the
// generated caves use, so their tiles need the right flags here too.
void DungeonTiles(TLcfChipSetItem& t) {
    t.ChipSetName = "Grota";
    t.ChipSetGraphic = "Dungeon";
    t.LowerPassage.fill(Walk);
    t.TerrainTable.fill(Terrain::Floor);
    t.UpperPassage.fill(Block);
    for (int slot = 0; slot < 3; ++slot)
        SetLower(t, slot, Block, Terrain::Shallows);
    SetLower(t, 3 + CaveAnimated::Torch, Block, Terrain::Rock);
    SetLower(t, 3 + CaveAnimated::Lava, Block, Terrain::Lava);
    SetLower(t, 3 + CaveAnimated::Sparkle, Block, Terrain::Floor);
    // The other auto blocks stay walkable, among them CrystalFloor, MossFloor and Gravel, which
    // the caves lay as their second floor.
    for (int block : {CaveAuto::Chasm, CaveAuto::WallTop})
        SetLower(t, 6 + block, Block, Terrain::Rock);
    using namespace CaveLower;
    // RockWall and RockWallUpper are the wall tiles handed to the map generator; without them in
    // this list the party could walk through the walls of the caves.
    for (int k :
         {Pit, WallTop, WallFace, WallFaceL, WallFaceR, WallFaceTorch, Altar, RockWall, RockWallUpper})
        SetLower(t, 18 + k, Block, Terrain::Rock);
    using namespace CaveUpper;
    t.UpperPassage[Blank] = Above;
    for (int k : {PillarTop, BannerTop, Cobweb, Chains})
        t.UpperPassage[static_cast<std::size_t>(k)] = Above;
    for (int k : {CaveUpper::Rubble, Bones, Skull})
        t.UpperPassage[static_cast<std::size_t>(k)] = Walk;
    for (int k = CaveUpper::Count; k < UpperTileSlots; ++k)
        t.UpperPassage[static_cast<std::size_t>(k)] = Above;
    // The generated caves' objects: the top halves stand over the party, the bottom halves block.
    for (int k : {GenBoulder, GenCrystals, GenSpires}) {
        // The sheet is six tiles wide, so k and k + 1 are the upper row of an object and k + 6 and
        // k + 7 the lower one. These loops follow the sweep over the slots past Count, which would
        // otherwise overwrite the blocking halves if they lay there.
        for (int top : {k, k + 1})
            t.UpperPassage[static_cast<std::size_t>(top)] = Above;
        for (int bottom : {k + 6, k + 7})
            t.UpperPassage[static_cast<std::size_t>(bottom)] = Block;
    }
    // The ladder is the picture of the event that leads out of a cave, and the Block default would
    // bar the party from its cell.
    t.UpperPassage[Ladder] = Walk;
}

void Terrains(TLcfGround& terrains) {
    // Boat, Ship and Fly say whether vehicles 1, 2 and 3 may cross; Land says whether the third
    // may set down, so the sea has Fly without Land.
    struct TTerrain {
        const char* Name;
        const char* Backdrop;
        bool Boat, Ship, Fly, Land;
        int Bush, Damage, Encounter;
        const char* Step;
    };
    const TTerrain list[] = {
        {"Trawa", "Meadow", false, false, true, true, 0, 0, 100, ""},
        {"Piasek", "Shore", false, false, true, true, 0, 0, 100, ""},
        {"Plycizna", "Shore", true, true, true, false, 0, 0, 100, "Splash"},
        {"Morze", "Shore", false, true, true, false, 0, 0, 100, ""},
        {"Zarosla", "Meadow", false, false, true, false, 1, 0, 150, ""},
        {"Skala", "Cave", false, false, true, false, 0, 0, 100, ""},
        {"Posadzka", "Cave", false, false, true, true, 0, 0, 100, "Step"},
        {"Lawa", "Cave", false, false, true, false, 0, 10, 100, "Fire"},
        // Monsters keep off the roads: the way from town to the cave is safe, the grass beside it is not.
        {"Droga", "Meadow", false, false, true, true, 0, 0, 0, ""},
    };
    terrains.Resize(Terrain::Count);
    // Row i becomes id i + 1: the third row, i = 2, is id 3, Shallows, open to both boats. The
    // list must hold at least Count rows, and a row out of place would give its terrain another's
    // behaviour.
    for (int i = 0; i < Terrain::Count; ++i) {
        const TTerrain& t = list[i];
        auto& r = terrains.GetById(i + 1);
        r.TerrainName = t.Name;
        r.TerrainBackdrop = t.Backdrop;
        r.Vehicle1Pass = t.Boat ? 1 : 0;
        r.Vehicle2Pass = t.Ship ? 1 : 0;
        r.Vehicle3Pass = t.Fly ? 1 : 0;
        r.Vehicle3Land = t.Land ? 1 : 0;
        r.BushDepth = static_cast<std::uint8_t>(t.Bush);
        r.TerrainDamage = t.Damage;
        r.EncounterRate = t.Encounter;
        // Tests the first character, so a row must give a string and never a null pointer. A row
        // without a sound leaves the footstep as Resize made it.
        if (*t.Step) r.FootstepSound.SoundName = t.Step;
        // Comes to 1 for the lava alone, the one row with damage.
        r.FootstepOnDamageOnly = t.Damage > 0 ? 1 : 0;
    }
    // Battles on the sand stand before the sea, which drifts slowly to the left under clouds that pass
    // faster to the right.
    auto& sand = terrains.GetById(2);
    // Set after the loop, on top of what the Sand row gave. The sign of a speed is its direction
    // and the size its pace: -1 for the sea, 3 for the clouds.
    sand.BackgroundKind = 1;
    sand.Layer1Graphic = "ShoreSea";
    sand.Layer1ScrollH = 1;
    sand.Layer1SpeedH = -1;
    sand.Layer2Enabled = 1;
    sand.Layer2Graphic = "ShoreClouds";
    sand.Layer2ScrollH = 1;
    sand.Layer2SpeedH = 3;
    // Battles in the tall grass may open with any special formation, in the dungeon's halls with a first
    // strike or a back attack.
    auto formations = [&](int terrain, int flags, int chance) {
        // The flags choose which special formations may occur, one bit for each; the single chance
        // goes to all four, and those whose bit is clear stay out of play.
        auto& r = terrains.GetById(terrain);
        r.SpecialBattleFlags = flags;
        r.SpecialBattleChance1 = r.SpecialBattleChance2 = r.SpecialBattleChance3 = r.SpecialBattleChance4 =
            chance;
    };
    // Terrain 5 is Forest, which the tall grass uses, and 0xF sets all four bits. Terrain 7 is
    // Floor, the dungeon's default, and 0x3 sets the lowest two. The numbers are written out, so
    // they must follow any change in the Terrain enum.
    formations(5, 0xF, 10);
    formations(7, 0x3, 10);
}

// The position in the list gives the id, from 1 for the blade to 5 for light. Other tables can
// refer to attributes only by these ids, so a new one belongs at the end.
void Attributes(TLcfAttrib& attributes) {
    const std::pair<const char*, int> list[] = {
        {"Ostrze", 0}, {"Ogien", 1}, {"Woda", 1}, {"Piorun", 1}, {"Swiatlo", 1}};
    attributes.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        auto& r = attributes.GetById(static_cast<int>(i) + 1);
        r.AttribName = list[i].first;
        r.AttribKind = static_cast<std::uint8_t>(list[i].second);
    }
}

// The first six switches are named by position, so the strings must stay in the order of ids 1 to
// 6; the later ones are named through their constants. Each table is resized before its entries
// are fetched, and Count must cover the highest id used.
void Names(TLcfSwitch& switches, TLcfVariable& variables) {
    const char* names[] = {"Skrzynia w Przystani", "Eter na Lakach",      "Skrzynia w Grocie",
                           "Waz pokonany",         "Rozmowa ze starszym", "Powitanie obejrzane"};
    switches.Resize(DemoSwitch::Count);
    for (int i = 0; i < 6; ++i)
        switches.GetById(i + 1).SwitchName = names[i];
    variables.Resize(DemoVariable::Count);
    variables.GetById(DemoVariable::Steps).VariableName = "Kroki";
    variables.GetById(DemoVariable::Clock).VariableName = "Zegar";
    variables.GetById(DemoVariable::GuardTalks).VariableName = "Rozmowy ze straznikiem";
    variables.GetById(DemoVariable::WellSplashes).VariableName = "Plusk studni";
    switches.GetById(DemoSwitch::HerbsPromised).SwitchName = "Ziola obiecane";
    switches.GetById(DemoSwitch::HerbsRefused).SwitchName = "Ziola odmowione";
    switches.GetById(DemoSwitch::ElderDoorOpen).SwitchName = "Dom starszego otwarty";
    variables.GetById(DemoVariable::DoorCode).VariableName = "Kod starszego";
    variables.GetById(DemoVariable::DoorDial).VariableName = "Tarcze zamka";
}

// The two events differ in how they start: the rest runs when another script calls it, while the
// clock runs by itself beside the game.
void CommonEvents(TLcfCommonEvent& events) {
    events.Resize(DemoCommonEvent::Count);
    auto& heal = events.GetById(DemoCommonEvent::Heal);
    heal.CommonEventName = "Odpoczynek";
    heal.CommonEventTrigger = CommonCalled;
    TLcfEventScriptList script;
    script.Clear();
    for (const auto& line :
         TScriptBuilder().Sound("Save").Recover().Message({"Druzyna odzyskuje sily."}).Finish())
        script.AppendLine(line);
    heal.Script = script;

    // The town clock: a parallel common event that counts the seconds of the game, saved and loaded with it.
    auto& clock = events.GetById(DemoCommonEvent::Clock);
    clock.CommonEventName = "Zegar";
    clock.CommonEventTrigger = CommonParallel;
    clock.Script.Clear();
    // A wait counts in tenths of a second, so 10 is one second; then 1 is added to the variable. A
    // parallel event starts over when it ends, so after a minute of play the clock has gone up by
    // about 60. Without the wait it would count far faster than seconds.
    for (const auto& line : TScriptBuilder().Wait(10).Variable(DemoVariable::Clock, 1, 1).Finish())
        clock.Script.AppendLine(line);
}

} // namespace

// Drops whatever the root held, so it must run before the other fillers.
void FillDemoSystemTables(TDEZEVEROVED& root) {
    root.Reset();
    System(root.System);
    Vocabulary(root.Vocabulary);
    // The entries must exist before they are fetched. The order fixes the ids, 1 for the town and
    // 2 for the dungeon, and the cave plans name 2 directly.
    root.ChipSets.Resize(2);
    TownTiles(root.ChipSets.GetById(1));
    DungeonTiles(root.ChipSets.GetById(2));
    Terrains(root.Terrains);
    Attributes(root.Attributes);
    Names(root.Switches, root.Variables);
    CommonEvents(root.CommonEvents);
}

// The root lives only for this call; the caller receives the finished bytes and nothing that
// points into the tables.
std::vector<std::uint8_t> WriteDemoDatabase() {
    TDEZEVEROVED root;
    FillDemoSystemTables(root);
    FillDemoBattleTables(root);
    FillDemoMenuTables(root);
    FillDemoShopTables(root);
    return root.WriteFile();
}

} // namespace tavrel
