// A map marked GenerateMap: its layers come from the game's seeded random source each time it is
// entered, also when a save made on it is loaded (saves keep no tiles), always with floor under the party.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapGenerator.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/LcfChipSetGraphic.h"
#include "gfx/VendelBoard.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/Random.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

constexpr int Solid = 5100, Floor = 5103;

class GeneratedMapSave : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("tavrel-generated-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        SetGameFolder(Folder.string() + "/");
        SetProgramReadOnly(false);
        Database().Reset();
        Services().SaveClock = [] { return 46000.5; };
        SaveData().ResetAll();
        TLcfMap map;
        map.MapWidth = 40;
        map.MapHeight = 30;
        map.GenerateMap = 1;
        map.GeneratorMode = GeneratorRooms;
        map.GeneratorFloorVariant1 = map.GeneratorFloorVariant2 = 0;
        for (int i = 0; i < GeneratorTile::Count; ++i)
            map.GeneratorTiles[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(5100 + i);
        map.LowerLayer.ResizeLayer(40, 30);
        map.UpperLayer.ResizeLayer(40, 30);
        // What the editor stored: replaced at every entry.
        map.LowerLayer.Tiles.assign(map.LowerLayer.Tiles.size(), 5140);
        map.MapEvents.Resize(1);
        map.MapEvents.GetById(1).EventX = 30;
        map.MapEvents.GetById(1).EventY = 20;
        WriteFileAtomically((Folder / "Map0001.lmu").string(), map.WriteFile());
    }
    void TearDown() override {
        Services().SaveClock = nullptr;
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    static std::vector<std::uint16_t> EnterWithSeed(std::uint32_t seed, int x, int y) {
        TLcfgParty& player = PlayerCharacter();
        player.MapId = 1;
        player.X = x;
        player.Y = y;
        Random().Seed(seed);
        GameMap().EnterMap(true);
        return GameMap().MapFile().LowerLayer.Tiles;
    }

    fs::path Folder;
};

TEST_F(GeneratedMapSave, EachEntryDrawsTheLayoutFromTheSeededRandomSource) {
    const auto first = EnterWithSeed(4, 7, 6);
    EXPECT_EQ(std::count(first.begin(), first.end(), 5140), 0) << "the stored layer was replaced";
    EXPECT_GT(std::count(first.begin(), first.end(), Floor), 50);
    EXPECT_GT(std::count(first.begin(), first.end(), Solid), 50);
    EXPECT_EQ(EnterWithSeed(4, 7, 6), first);
    EXPECT_NE(EnterWithSeed(5, 7, 6), first);
    // The party and the event stand on floor.
    EXPECT_EQ(GameMap().LowerTileAt(7, 6), Floor);
    EXPECT_EQ(GameMap().LowerTileAt(30, 20), Floor);
    // The upper layer of a layout without objects is empty.
    for (std::uint16_t t : GameMap().MapFile().UpperLayer.Tiles)
        ASSERT_EQ(t, UpperFillTile);
}

TEST_F(GeneratedMapSave, ALoadedSaveMakesTheLayersAnewAroundTheParty) {
    const auto entered = EnterWithSeed(4, 7, 6);
    PlayerCharacter().X = 12;
    PlayerCharacter().Y = 25;
    const std::vector<std::uint8_t> bytes = SaveData().WriteSave();
    // The save holds no layer: it is much smaller than one.
    EXPECT_LT(bytes.size(), entered.size() * 2);

    Random().Seed(9);
    SaveData().ReadSave(bytes);
    EXPECT_EQ(PlayerCharacter().X, 12);
    EXPECT_EQ(PlayerCharacter().Y, 25);
    EXPECT_EQ(GameMap().LowerTileAt(12, 25), Floor) << "floor under the party where it was saved";
    EXPECT_EQ(GameMap().LowerTileAt(30, 20), Floor);
    EXPECT_NE(GameMap().MapFile().LowerLayer.Tiles, entered);
    const auto loaded = GameMap().MapFile().LowerLayer.Tiles;
    // The same seed before loading gives the same layout again.
    Random().Seed(9);
    SaveData().ReadSave(bytes);
    EXPECT_EQ(GameMap().MapFile().LowerLayer.Tiles, loaded);
}

// Generator tiles from the map file that no rule of the tile sheet covers are placed as they are and, like
// any such id from data, draw nothing.
TEST(GeneratedMapTiles, IdsNoSheetRuleCoversDrawNothing) {
    TLcfChipSetGraphic chips;
    chips.LoadChipSetBitmap("Sample", GenerateChipSetPicture());
    chips.SetChipSet(TChipSetLook{"Sample", 0, 0});
    TGeneratorSettings s;
    s.Mode = GeneratorRooms;
    s.Tiles = {4600,  3500,  9000,  30000, 4999,  3150,  20000, 20001, 20002,
               20003, 20004, 20005, 20006, 20007, 20008, 20009, 20010, 20011};
    for (int mode = 0; mode <= 3; ++mode) {
        s.Mode = mode;
        TLcfMapLayer lower, upper;
        upper.FillTile = UpperFillTile;
        lower.ResizeLayer(30, 20);
        upper.ResizeLayer(30, 20);
        TRandom random(3);
        GenerateLayer(upper, true, s, NoLinkedKinds, {1, {}, nullptr, -1, -1}, random);
        GenerateLayer(lower, false, s, NoLinkedKinds, {1, {}, nullptr, 5, 5}, random);
        TVendelBoard board;
        for (const TLcfMapLayer* layer : {&lower, &upper})
            for (std::uint16_t t : layer->Tiles) {
                if (t == UpperFillTile) continue;
                EXPECT_TRUE(std::find(s.Tiles.begin(), s.Tiles.end(), t) != s.Tiles.end()) << t;
                EXPECT_TRUE(chips.DrawsNothing(t)) << t;
                chips.DrawLayerTile(board, 0, 0, t, 16, 0);
            }
    }
}

} // namespace
} // namespace tavrel
