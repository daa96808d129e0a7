// Map tree and map files: layout, layers, events, inherited settings and damaged input.
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes MapHeaderBytes() {
    return {10, 'X', 'R', 'U', 'D', 'T', 'R', 'Q', 'G', 'T', 'L'};
}

// Chunks are passed as id, payload length and payload, and the caller must add the closing 0,
// since nothing is appended here. {2, 1, 5, 0} is chunk 2 with the one-byte value 5, then the end.
Bytes MapFile(std::initializer_list<std::uint8_t> chunks) {
    Bytes file = MapHeaderBytes();
    file.insert(file.end(), chunks);
    return file;
}

// Gives the exception's text, or an empty string when f throws nothing, so comparing with a
// non-empty message also proves that something was thrown.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Map, WithoutLayerChunksHasFilledLayersOfItsSize) {
    TLcfMap map;
    map.ReadFile(MapFile({2, 1, 5, 3, 1, 4, 0}));
    EXPECT_EQ(map.LowerLayer.Width, 5);
    EXPECT_EQ(map.UpperLayer.Height, 4);
    ASSERT_EQ(map.LowerLayer.Tiles.size(), 20u);
    for (std::uint16_t t : map.LowerLayer.Tiles)
        EXPECT_EQ(t, 0);
    for (std::uint16_t t : map.UpperLayer.Tiles)
        EXPECT_EQ(t, 10000);
    // The default size too.
    map.ReadFile(MapFile({0}));
    // Reading into the same map again goes back to the default size instead of keeping 5 x 4,
    // since this file names no size.
    EXPECT_EQ(map.LowerLayer.Tiles.size(), 300u);
}

TEST(Map, LayerChunkOfWrongSizeKeepsFill) {
    TLcfMap map;
    // Two tiles of two bytes need 4 bytes. Chunk 71 brings 2, so its 7 is ignored and the lower
    // layer stays at 0. Chunk 72 brings 4, low byte first, and is taken as tiles 1 and 2.
    map.ReadFile(MapFile({2, 1, 2, 3, 1, 1, 71, 2, 7, 0, 72, 4, 1, 0, 2, 0, 0}));
    EXPECT_EQ(map.LowerLayer.TileAt(0, 0), 0);
    EXPECT_EQ(map.UpperLayer.TileAt(0, 0), 1);
    EXPECT_EQ(map.UpperLayer.TileAt(1, 0), 2);
}

TEST(Map, TileAtLoopsOnlyOnLoopingAxes) {
    struct Case {
        std::uint8_t ScrollKind;
        // Expected is the tile number, or -1 for a place outside the map. Kind 1 loops only y, 2
        // only x, 3 both and 0 neither. With kind 2, x = -1 wraps to 2 and finds tile 2; with kind
        // 3, (3, 2) wraps to (0, 0).
        int X, Y, Expected;
    } cases[] = {{2, -1, 0, 2}, {1, -1, 0, -1}, {1, 0, -1, 3}, {3, 3, 2, 0}, {0, 3, 0, -1}, {2, 0, 2, -1}};
    for (const auto& c : cases) {
        TLcfMap map;
        // 3 x 2 lower layer: 0 1 2 / 3 4 5
        map.ReadFile(
            MapFile({2, 1, 3, 3, 1, 2, 11, 1, c.ScrollKind, 71, 12, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0}));
        EXPECT_EQ(map.LowerLayer.TileAt(c.X, c.Y), c.Expected)
            << int(c.ScrollKind) << " " << c.X << "," << c.Y;
    }
}

TEST(Map, ResizeKeepsOverlap) {
    TLcfMapLayer layer;
    layer.FillTile = 9;
    layer.ResizeLayer(2, 2);
    layer.SetTileAt(1, 1, 4);
    layer.SetTileAt(5, 5, 4);
    layer.ResizeLayer(3, 3);
    EXPECT_EQ(layer.TileAt(1, 1), 4);
    // Cells gained by growing take FillTile, while (1, 1) keeps its 4 at the same coordinates
    // although the row length went from 2 to 3.
    EXPECT_EQ(layer.TileAt(2, 2), 9);
    layer.ResizeLayer(1, 1);
    EXPECT_EQ(layer.TileAt(0, 0), 9);
}

TEST(Map, SizesOutsideTheCapAreReadErrors) {
    // Numbers are packed seven bits to a byte, high group first, with the top bit set on all bytes
    // but the last. 0xCE 0x20 is 78 * 128 + 32 = 10016, 0xCE 0x10 is 10000, and the five-byte form
    // fills all 32 bits and so reads as -1.
    const Bytes cases[] = {
        MapFile({2, 1, 0, 0}),                            // width 0
        MapFile({3, 5, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0}), // height -1
        MapFile({2, 2, 0xCE, 0x20, 0}),                   // width 10016
        MapFile({2, 2, 0xCE, 0x10, 3, 2, 0xCE, 0x10, 0}), // 10000 x 10000, above the tile cap
        MapFile({2, 1, 0, 71, 0, 0}),                     // layer chunk after width 0
    };
    for (const auto& file : cases) {
        TLcfMap map;
        EXPECT_THROW(map.ReadFile(file), EStreamReadError);
    }
}

TEST(Map, BuiltMapReadsBack) {
    TLcfMap a;
    a.MapWidth = 4;
    a.MapHeight = 3;
    a.LowerLayer.ResizeLayer(4, 3);
    a.UpperLayer.ResizeLayer(4, 3);
    a.LowerLayer.SetTileAt(3, 2, 5000);
    a.ScrollKind = 3;
    a.GeneratorTiles[0] = 11;
    a.GeneratorTiles[54] = 12;
    a.GeneratorTiles[18] = 99; // not stored
    auto& ev = a.MapEvents.FindOrCreate(4);
    ev.EventName = "Guard";
    ev.EventX = 2;
    // A new event already holds one default page, so this is the second one, found after loading
    // at position 1.
    auto& page = ev.EventPages.AddNext();
    page.PageGraphic = "Soldier";
    page.PageCondition.ConditionFlags = ConditionOnSwitchA;
    page.PageCondition.ConditionSwitchA = 8;
    page.PageMoveRoute.Commands.Append(MoveCommand(MoveSwitchOn, 3));
    page.Script.Clear();
    page.Script.AppendLine({10110, 0, "Halt!", {}});
    Bytes file = a.WriteFile();

    TLcfMap b;
    // The lambda runs before LoadMapFrom is entered, so the file is written and closed by the time
    // its path is used. The process id in the name keeps test processes running side by side from
    // sharing one file.
    b.LoadMapFrom(
        [&] {
            std::string path =
                std::string(TAVREL_BINARY_DIR) + "/tests-data-map-" + std::to_string(::getpid()) + ".lmu";
            FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(file.data(), 1, file.size(), f);
            std::fclose(f);
            return path;
        }(),
        7);
    std::remove(
        (std::string(TAVREL_BINARY_DIR) + "/tests-data-map-" + std::to_string(::getpid()) + ".lmu").c_str());
    EXPECT_EQ(b.Id, 7);
    EXPECT_EQ(b.LowerLayer.TileAt(3, 2), 5000);
    // 7 % 4 = 3 and 5 % 3 = 2, so this is the tile set at (3, 2).
    EXPECT_EQ(b.LowerLayer.TileAt(7, 5), 5000); // loops both ways
    EXPECT_EQ(b.GeneratorTiles[54], 12);
    EXPECT_EQ(b.GeneratorTiles[18], 0);
    ASSERT_EQ(b.MapEvents.Count(), 1);
    const auto& event = b.GetEventById(4);
    EXPECT_EQ(event.EventName, "Guard");
    ASSERT_EQ(event.EventPages.Count(), 2);
    const auto& p = event.EventPages.GetAt(1);
    EXPECT_EQ(p.PageGraphic, "Soldier");
    EXPECT_EQ(p.PageCondition.ConditionSwitchA, 8);
    EXPECT_EQ(p.PageMoveRoute.Commands.CommandAt(0).Param, 3);
    EXPECT_EQ(p.Script.LineAt(0).String, "Halt!");
    EXPECT_EQ(event.EventPages.GetAt(0).Script.LineCount(), 1);
    EXPECT_EQ(b.WriteFile(), file);
    EXPECT_EQ(TLcfMap::MapFileName(7), "Map0007.lmu");

    // GetEventAt takes a position and GetEventById an id. With one event, whose id is 4, position
    // 1 is past the end and id 1 does not exist; both raise the same text.
    EXPECT_EQ(MessageOf([&] { b.GetEventAt(1); }), "Odwołanie do zdarzenia: Zdarzenie - nie istnieje.");
    EXPECT_EQ(MessageOf([&] { b.GetEventById(1); }), "Odwołanie do zdarzenia: Zdarzenie - nie istnieje.");
    EXPECT_EQ(MessageOf([&] { event.EventPages.GetById(3); }),
              "Odwołanie do zdarzenia: Strona zdarzenia - nie istnieje.");
}

// Root 0, map 1 (music 2, teleport forbidden), map 2 under 1 (as parent), area 3 of map 2.
void BuildTree(TXRUDTRQGTL& tree) {
    tree.ResetMapTree();
    tree.FindOrCreate(0);
    auto& m1 = tree.FindOrCreate(1);
    m1.MusicKind = 2;
    m1.MapMusic.MusicName = "Town";
    m1.TeleportPermission = 2;
    m1.BackdropKind = 2;
    m1.MapBackdrop = "Field";
    m1.Encounters.FindOrCreate(1).EncounterTroop = 4;
    // Map 2 sets no music, permission or backdrop of its own, so lookups from it, or from area 3
    // below it, must climb to map 1.
    auto& m2 = tree.FindOrCreate(2);
    m2.ParentMap = 1;
    m2.EntryKind = EntryMap;
    m2.Encounters.FindOrCreate(1).EncounterTroop = 5;
    auto& area = tree.FindOrCreate(3);
    area.ParentMap = 2;
    area.EntryKind = EntryArea;
    area.AreaRect = {2, 2, 4, 4};
    area.Encounters.FindOrCreate(1).EncounterTroop = 6;
    // No AreaRect is set for this area, so its troop 7 must not turn up for the tiles tried in the
    // encounter test.
    auto& empty = tree.FindOrCreate(4);
    empty.ParentMap = 2;
    empty.EntryKind = EntryArea;
    empty.Encounters.FindOrCreate(1).EncounterTroop = 7;
    tree.DisplayOrder = {0, 1, 2, 3, 4};
    tree.StartPosition.PartyStartMap = 2;
    tree.StartPosition.Vehicle3StartY = 9;
}

TEST(MapTree, FileReadsBack) {
    TXRUDTRQGTL a;
    BuildTree(a);
    a.SelectedEntry = 3;
    Bytes file = a.WriteFile();
    TXRUDTRQGTL b;
    b.ReadFile(file);
    EXPECT_EQ(b.Count(), 5);
    EXPECT_EQ(b.DisplayOrder, a.DisplayOrder);
    EXPECT_EQ(b.SelectedEntry, 3);
    EXPECT_EQ(b.StartPosition.StartMap(0), 2);
    EXPECT_EQ(b.StartPosition.StartY(3), 9);
    EXPECT_EQ(b.StartPosition.StartX(4), 0);
    EXPECT_EQ(b.GetById(1).MapMusic.MusicName, "Town");
    EXPECT_EQ(b.WriteFile(), file);
    EXPECT_EQ(MessageOf([&] { b.GetById(9); }), "Odwołanie do zdarzenia: Mapa - nie istnieje.");
    EXPECT_EQ(MessageOf([&] { b.GetAt(5); }), "Odwołanie do zdarzenia: Mapa - nie istnieje.");
}

TEST(MapTree, DisplayOrderNamingAMissingMapFails) {
    TXRUDTRQGTL a;
    BuildTree(a);
    a.DisplayOrder.push_back(8);
    // Writing does not check the order list: the unknown id 8 goes into the file, and the error
    // comes from reading it.
    Bytes file = a.WriteFile();
    TXRUDTRQGTL b;
    EXPECT_EQ(MessageOf([&] { b.ReadFile(file); }), "Odwołanie do zdarzenia: Mapa - nie istnieje.");
}

TEST(MapTree, InheritedSettings) {
    TXRUDTRQGTL tree;
    BuildTree(tree);
    TInheritedMusic music = tree.InheritedMusic(3);
    EXPECT_EQ(music.Kind, TInheritedMusic::Play);
    EXPECT_EQ(music.Music->MusicName, "Town");
    EXPECT_EQ(tree.InheritedPermission(3, TPermission::Teleport), std::optional<bool>(false));
    // None of the entries 3, 2 and 1 sets a save permission. The answer is then nullopt, which
    // callers must tell apart from an explicit yes or no.
    EXPECT_EQ(tree.InheritedPermission(3, TPermission::Save), std::nullopt);
    TInheritedBackdrop backdrop = tree.InheritedBackdrop(2);
    EXPECT_EQ(backdrop.Kind, TInheritedBackdrop::Picture);
    EXPECT_EQ(backdrop.Name, "Field");
    EXPECT_EQ(tree.TransferTarget(3), 2);
    EXPECT_EQ(tree.TransferTarget(2), 2);
}

TEST(MapTree, ParentChainStopsAtCyclesAndMissingParents) {
    TXRUDTRQGTL tree;
    BuildTree(tree);
    tree.GetById(1).ParentMap = 2; // 2 -> 1 -> 2
    tree.GetById(1).MusicKind = 0;
    // The chain holds 2 and 1 and ends when 2 comes up again; without that stop a lookup would
    // never finish.
    EXPECT_EQ(tree.Chain(2).size(), 2u);
    EXPECT_EQ(tree.InheritedMusic(2).Kind, TInheritedMusic::Unset);
    tree.GetById(3).ParentMap = 3; // its own parent
    EXPECT_EQ(tree.Chain(3).size(), 1u);
    tree.GetById(2).ParentMap = 42; // missing
    EXPECT_EQ(tree.Chain(2).size(), 1u);
}

TEST(MapTree, EncounterCandidates) {
    TXRUDTRQGTL tree;
    BuildTree(tree);
    auto all = [](std::int32_t) { return true; };
    EXPECT_EQ(tree.EncounterCandidates(2, 0, 0, all), (std::vector<std::int32_t>{5}));
    // The rectangle holds two corners, and its right edge is left out: (3, 2) lies in area 3 and
    // adds troop 6, while (4, 2) does not.
    EXPECT_EQ(tree.EncounterCandidates(2, 3, 2, all), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(tree.EncounterCandidates(2, 4, 2, all), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(tree.EncounterCandidates(2, 3, 3, [](std::int32_t t) { return t != 5; }),
              (std::vector<std::int32_t>{6}));
    // An encounter record without its chunk means troop 1.
    TLcfEncountItem encounter;
    // The braces make a list of one zero byte, the closing id, so the record is read without a
    // single chunk.
    Bytes bytes{0};
    TLcfReader in(bytes);
    encounter.ReadChunks(in);
    EXPECT_EQ(encounter.EncounterTroop, 1);
    // Troop 0 is written, so it does not come back as troop 1.
    encounter.EncounterTroop = 0;
    TLcfWriter out;
    encounter.WriteChunks(out);
    // Chunk 1, length 1, value 0, then the closing 0. The default to compare with is 1, so 0
    // counts as a value that must be stored.
    EXPECT_EQ(out.Bytes(), (Bytes{1, 1, 0, 0}));
    TLcfEncountItem back;
    TLcfReader in2(out.Bytes());
    back.ReadChunks(in2);
    EXPECT_EQ(back.EncounterTroop, 0);
}

} // namespace
} // namespace tavrel
