// The map scene's character order: over a map whose tiles show nothing, a frame equals the characters
// drawn one by one in the order the rules give (below-level list, the player's level row by row, above
// level), whatever the layers of the characters in the player's level list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/LD_Database.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

constexpr const char* Sheet = "OrderWalkers";

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        System().Reset();
        test::ClearCurrentMap(20, 15);
        TLcfgMap& map = GameMap();
        map.TileSet = &ChipSet;
        // A tile sheet of colour 0 only: the tile passes leave the cleared board as it is.
        TVendelBitmap blank = GenerateChipSetPicture();
        std::fill(blank.Pixels.begin(), blank.Pixels.end(), std::uint8_t{0});
        map.Tiles().LoadChipSetBitmap("OrderBlankTiles", blank);
        map.Tiles().SetChipSet(TChipSetLook{"OrderBlankTiles", 0, 0});
        map.Sprites().AddCharSetBitmap(Sheet, GenerateCharSetPicture());
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.SetPosition(1, 6, 6);
        player.GraphicName = Sheet;
        player.GraphicIndex = 0;
        for (int kind = VehicleBoat; kind <= VehicleAirship; ++kind)
            Vehicle(kind).SetPosition(2, 0, 0);
        Scene.Create();
        Scene.Entered = 1;
    }
    void TearDown() override {
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
        for (int kind = VehicleBoat; kind <= VehicleAirship; ++kind)
            Vehicle(kind).Reset();
    }

    static TLcfgEventItem& AddEvent(int id, int x, int y, int layer) {
        TLcfEventItem& source = GameMap().MapFile().MapEvents.FindOrCreate(id);
        source.EventX = x;
        source.EventY = y;
        TLcfEventPageItem& page = source.EventPages.FindOrCreate(1);
        page.PageGraphic = Sheet;
        page.PageGraphicIndex = id % 8;
        page.PageLayer = static_cast<std::uint8_t>(layer);
        TLcfgEventItem& event = GameMap().Events.FindOrCreate(id);
        event.SetupFromSource(1, source);
        return event;
    }

    // The scene's frame against the characters drawn by hand in the given order on a cleared board.
    void ExpectFrameDrawsInOrder(const std::vector<TLcfgCharacter*>& order, const char* what) {
        TVendelBoard& board = Display().Board();
        const auto pixels = [&board] {
            const std::uint16_t* p = board.Pixels();
            return std::vector<std::uint16_t>(p,
                                              p + static_cast<std::size_t>(board.Width()) * board.Height());
        };
        Scene.Draw();
        const std::vector<std::uint16_t> frame = pixels();
        board.Clear();
        GameMap().Sprites().CharTransparent = true;
        for (TLcfgCharacter* character : order)
            character->Draw(board);
        const std::vector<std::uint16_t> expected = pixels();
        EXPECT_TRUE(frame == expected) << what;
    }

    TLcfChipSetItem ChipSet;
    TLcfFieldScene Scene;
};

TEST_F(DrawOrder, CharactersOverlapAsTheLevelsRowsAndSortOrderSay) {
    // Sprites are 32 high on 16-pixel tiles: characters one tile apart in a column overlap by half.
    TLcfgEventItem& above = AddEvent(1, 6, 4, 2);
    TLcfgEventItem& upper = AddEvent(2, 6, 5, 1);
    TLcfgEventItem& sharing = AddEvent(3, 6, 6, 1);
    TLcfgEventItem& below = AddEvent(4, 6, 7, 0);
    TLcfgParty& player = PlayerCharacter();
    // The player comes after any other character of its row and level, even on its own tile.
    ExpectFrameDrawsInOrder({&below, &upper, &sharing, &player, &above}, "one layer in the player's level");

    // A vehicle joins the player's level list whatever its own layer; the list is sorted by layer first,
    // but rows still decide: it is drawn in its row, before the characters of the rows after.
    TLcfgShip& boat = Vehicle(VehicleBoat);
    boat.SetPosition(1, 6, 5);
    boat.GraphicName = Sheet;
    boat.GraphicIndex = 5;
    boat.Layer = 2;
    ExpectFrameDrawsInOrder({&below, &upper, &boat, &sharing, &player, &above}, "a layer-2 vehicle");
}

} // namespace
} // namespace tavrel
