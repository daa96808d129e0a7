// The runtime map's tile index of its characters: after every kind of move or change of the list, the
// characters found on each tile, in list order, are those a walk of the whole list finds, and steps are
// blocked where a character stands now and free where it stood before.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "tests/world/SampleField.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"

namespace tavrel {
namespace {

constexpr int Width = 20, Height = 15;
constexpr int PageSwitch = 7;

class TileIndex : public ::testing::Test {
protected:
    // The player standing in the way updates itself, which reads the buttons.
    static void SetUpTestSuite() { CreateInput(); }
    static void TearDownTestSuite() { DestroyInput(); }

    void SetUp() override {
        WireFieldWorld();
        System().Reset();
        test::ClearCurrentMap(Width, Height);
        TLcfgMap& map = GameMap();
        ChipSet.LowerPassage.fill(0x0F);
        ChipSet.UpperPassage.fill(0x0F);
        map.TileSet = &ChipSet;
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.SetPosition(1, 0, 14);
        for (int kind = VehicleBoat; kind <= VehicleAirship; ++kind)
            Vehicle(kind).SetPosition(2, 5, 5);
        // Event 1 walks, 2 shares its row, 3 is the probe that asks whether it may step somewhere.
        System().SetSwitch(PageSwitch, true);
        AddEvent(1, 3, 3, true);
        AddEvent(2, 8, 3, true);
        AddEvent(3, 15, 12, false);
        map.RefileCharacters();
    }
    void TearDown() override {
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
        for (int kind = VehicleBoat; kind <= VehicleAirship; ++kind)
            Vehicle(kind).Reset();
    }

    static void Shape(int scroll) { test::ShapeMapFile(Width, Height, scroll); }
    // A map file event at (x, y) with one page (same level as the player, standing still), shown only
    // while the page switch is on when onSwitch; and its runtime event.
    static void AddEvent(int id, int x, int y, bool onSwitch) {
        TLcfEventItem& source = GameMap().MapFile().MapEvents.FindOrCreate(id);
        source.EventX = x;
        source.EventY = y;
        TLcfEventPageItem& page = source.EventPages.FindOrCreate(1);
        page.PageLayer = 1;
        page.PageCondition.ConditionFlags = onSwitch ? ConditionOnSwitchA : 0;
        page.PageCondition.ConditionSwitchA = PageSwitch;
        GameMap().Events.FindOrCreate(id).SetupFromSource(1, source);
    }
    static TLcfgEventItem& Event(int id) { return GameMap().Events.GetById(id); }

    // Every tile: the characters the index walks through are those the list holds there, in its order.
    static void ExpectIndexAgreesWithTheList(const std::string& what) {
        TLcfgMap& map = GameMap();
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                std::vector<const TLcfgCharacter*> listed, walked, listedEvents, walkedEvents;
                for (int i = 0; i < map.CharacterCount(); ++i) {
                    const TLcfgCharacter& c = map.CharacterAt(i);
                    if (c.X == x && c.Y == y) listed.push_back(&c);
                }
                for (const TLcfgEventItem& e : map.Events)
                    if (e.X == x && e.Y == y) listedEvents.push_back(&e);
                int cursor = -1;
                while (const TLcfgCharacter* c = map.NextCharacterOn(x, y, cursor))
                    walked.push_back(c);
                cursor = -1;
                while (const TLcfgEventItem* e = map.NextEventOn(x, y, cursor))
                    walkedEvents.push_back(e);
                EXPECT_EQ(walked, listed) << what << " at " << x << "," << y;
                EXPECT_EQ(walkedEvents, listedEvents) << what << " at " << x << "," << y;
            }
    }

    TLcfChipSetItem ChipSet;
};

TEST_F(TileIndex, EveryMoveAndListChangeIsSeenByTheNextLookup) {
    struct TCase {
        const char* What;
        std::function<void()> Act;
        int BlockedX, BlockedY; // a step of the probe onto this tile is refused
        int FreeX, FreeY;       // and onto this one allowed
    };
    const std::vector<TCase> cases{
        {"an event steps", [] { Event(1).MoveStep(DirRight); }, 4, 3, 3, 3},
        {"an event jumps", [] { Event(1).JumpTo(6, 5); }, 6, 5, 3, 3},
        {"an event is placed", [] { Event(1).SetPosition(1, 10, 10); }, 10, 10, 3, 3},
        {"an event is erased", [] { Event(1).Active = 0; }, 8, 3, 3, 3},
        {"an event's page ends",
         [] {
             System().SetSwitch(PageSwitch, false);
             GameMap().Events.RefreshPages();
         },
         0, 14, 8, 3},
        {"a step wraps on a looping map",
         [] {
             Shape(2);
             Event(1).SetPosition(1, 19, 3);
             Event(1).MoveStep(DirRight);
         },
         0, 3, 19, 3},
        {"a vehicle comes to the map", [] { Vehicle(VehicleBoat).SetPosition(1, 5, 5); }, 5, 5, 6, 5},
        {"a boarded vehicle follows the player",
         [] {
             TLcfgShip& boat = Vehicle(VehicleBoat);
             boat.SetPosition(1, 5, 5);
             PlayerCharacter().SetPosition(1, 12, 8);
             boat.FollowPlayer(PlayerCharacter());
         },
         12, 8, 5, 5},
        {"the event list is made anew",
         [] {
             GameMap().Events.Clear();
             GameMap().MapFile().MapEvents.Clear();
             AddEvent(3, 15, 12, false);
             AddEvent(5, 2, 2, false);
             AddEvent(6, 9, 9, false);
         },
         2, 2, 3, 3},
        {"a position written directly is taken at the next frame",
         [] {
             Event(1).X = 11;
             GameMap().RefileCharacters();
         },
         11, 3, 3, 3},
    };
    for (const TCase& c : cases) {
        SetUp();
        c.Act();
        ExpectIndexAgreesWithTheList(c.What);
        TLcfgEventItem& probe = Event(3);
        EXPECT_FALSE(probe.CanMove(NoOrigin, 0, c.BlockedX, c.BlockedY)) << c.What;
        EXPECT_TRUE(probe.CanMove(NoOrigin, 0, c.FreeX, c.FreeY)) << c.What;
        GameMap().RefileCharacters();
        ExpectIndexAgreesWithTheList(std::string(c.What) + ", after the frame's refile");
        TearDown();
    }
}

TEST_F(TileIndex, LookupsOnASharedTileKeepTheListOrder) {
    TLcfgMap& map = GameMap();
    // Events 1 and 2 below the player as tiles on one tile: the later one in the list is the tile event.
    for (int id : {1, 2}) {
        TLcfgEventItem& e = Event(id);
        e.SetPosition(1, 4, 4);
        e.Layer = 0;
        e.GraphicName.clear();
        e.GraphicIndex = id;
    }
    ChipSet.UpperPassage[2] = 0x01;
    EXPECT_EQ(map.TileEventAt(4, 4, 0), 10002);
    EXPECT_EQ(map.TileEventAt(4, 4, 2), 10001);
    EXPECT_EQ(map.EventIdAt(4, 4), 2);
    EXPECT_FALSE(map.IsPassable(4, 4, 0, PassIndexUp));
    EXPECT_TRUE(map.IsPassable(4, 4, 2, PassIndexUp));
    Event(2).MoveStep(DirDown);
    EXPECT_EQ(map.TileEventAt(4, 4, 0), 10001);
    EXPECT_EQ(map.EventIdAt(4, 4), 1);
    EXPECT_EQ(map.EventIdAt(4, 5), 2);
    ExpectIndexAgreesWithTheList("two events on one tile");
}

} // namespace
} // namespace tavrel
