// Boarding, riding and leaving the boat, the ship and the flying vehicle.
#include "tests/world/char_WorldFixture.h"

#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/TimerService.h"

namespace tavrel::test {
namespace {

// Terrain ids used by this fixture. Land is the entry the database already holds, while the other
// two are created in SetUp.
constexpr int Land = 1;
constexpr int Water = 2;
constexpr int Meadow = 3; // where the flying vehicle may land

// Columns 0-9 are land, 10-19 water (an upper tile drawn above characters, passable only by boats).
class ShipVehicle : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& water = Database().Terrains.FindOrCreate(Water);
        water.Reset();
        water.FootstepSound.SoundName = "(OFF)";
        // Water lets all three vehicles pass but has no landing right for the third, which the
        // flight test needs to see a landing refused.
        water.Vehicle1Pass = 1;
        water.Vehicle2Pass = 1;
        water.Vehicle3Pass = 1;
        auto& meadow = Database().Terrains.FindOrCreate(Meadow);
        meadow.Reset();
        meadow.FootstepSound.SoundName = "(OFF)";
        meadow.Vehicle3Pass = 1;
        meadow.Vehicle3Land = 1;
        auto& land = Database().Terrains.GetById(Land);
        land.Vehicle3Pass = 1;
        for (int y = 0; y < Map.H; ++y)
            for (int x = 10; x < Map.W; ++x) {
                Map.SetUpper(x, y, 7, Star); // star without direction bits: no walking
                Map.Terrain[Map.At(x, y)] = Water;
            }
        // The player starts on the last land column facing the water, so a boat parked at x 10 is
        // directly in front.
        PlacePlayer(9, 5);
        Player().Facing = Player().MoveDirection = DirRight;
        // A known tune is playing before boarding, which lets the tests check that leaving brings
        // it back.
        System().CurrentMusic.MusicName = "Town";
    }
    void TearDown() override { WorldTest::TearDown(); }
    // A vehicle has its own map id, so it must be given the current map as well as a position to
    // be found there.
    void Park(int kind, int x, int y) {
        Vehicle(kind).MapId = Map.Id;
        Vehicle(kind).X = x;
        Vehicle(kind).Y = y;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            AdvanceVirtualTime(1000.0 / 60);
            Input().Update();
            Map.Frame();
        }
    }
    // Moves the field by one frame; the sampling of the release does not call Map.Frame.
    void Tap(int vk) {
        KeyState().SetKey(vk, true);
        Frame();
        KeyState().SetKey(vk, false);
        // The release is sampled, so the next press is a new edge.
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
    }
    // Callers pass frames per tile times tiles: 8 per tile at speed 4 and 4 per tile at speed 5.
    void Walk(int vk, int frames) {
        KeyState().SetKey(vk, true);
        Frame(frames);
        KeyState().SetKey(vk, false);
    }
};

TEST_F(ShipVehicle, BoatIsBoardedCrossesWaterAndIsLeftOnLand) {
    Park(VehicleBoat, 10, 5);
    // Speed 3 differs from the boat's 4, so the test can tell that boarding changes the speed and
    // that leaving restores it.
    Player().MoveSpeed = 3;
    EXPECT_FALSE(Player().CanMove(9, 5, 10, 5)) << "water is not walked on foot";
    // Boarding is a step onto the boat's tile. X is 10 at once, while Boarding stays true until
    // the walk ends and Aboard takes over.
    Tap(Vk::Return);
    EXPECT_TRUE(Player().Boarding);
    EXPECT_EQ(Player().VehicleKind, VehicleBoat);
    EXPECT_EQ(Player().X, 10);
    Frame(20);
    EXPECT_TRUE(Player().Aboard);
    EXPECT_FALSE(Player().Boarding);
    EXPECT_EQ(Player().Facing, DirLeft);
    EXPECT_EQ(Player().MoveSpeed, 4) << "the boat's speed";
    EXPECT_EQ(System().MusicBeforeVehicle.MusicName, "Town");

    // Three tiles of eight frames each take rider and boat from 10 to 13, and the same count
    // brings them back.
    Walk(Vk::Right, 8 * 3);
    EXPECT_EQ(Player().X, 13);
    EXPECT_EQ(Vehicle(VehicleBoat).X, 13) << "the boat follows its rider";
    Walk(Vk::Left, 8 * 3);
    EXPECT_EQ(Player().X, 10);
    // The next tile to the left is column 9, which is land, so eight more frames change nothing.
    Walk(Vk::Left, 8);
    EXPECT_EQ(Player().X, 10) << "the boat does not go on land";

    // Leaving onto a tile held by an event on the player's level is refused.
    auto& guard = Map.AddEvent(5, 9, 5);
    Tap(Vk::Return);
    EXPECT_TRUE(Player().Aboard);
    // The guard stays on the tile but moves off the player's level, and now the same key press
    // succeeds.
    guard.Layer = 0;
    Tap(Vk::Return);
    EXPECT_FALSE(Player().Aboard);
    // Kind, speed and music change as soon as leaving begins. Leaving then covers the step ashore,
    // during which the boat stays behind at x 10.
    EXPECT_TRUE(Player().Leaving);
    EXPECT_EQ(Player().VehicleKind, VehicleNone);
    EXPECT_EQ(Player().X, 9);
    EXPECT_EQ(Player().MoveSpeed, 3) << "the speed on foot is back";
    EXPECT_EQ(System().CurrentMusic.MusicName, "Town");
    Frame(20);
    EXPECT_FALSE(Player().Leaving);
    EXPECT_EQ(Vehicle(VehicleBoat).X, 10);
    EXPECT_EQ(Vehicle(VehicleBoat).Facing, DirLeft);
}

TEST_F(ShipVehicle, ShipWinsWhenBothStandInFrontAndTheOwnTileMustLetThePlayerLeave) {
    Park(VehicleBoat, 10, 5);
    Park(VehicleShip, 10, 5);
    // Taking the 0x04 bit out closes the player's tile towards the right. Boarding is refused
    // although both vehicles stand in reach.
    Map.SetUpper(9, 5, 8, Open & ~0x04);
    Tap(Vk::Return);
    EXPECT_FALSE(Player().Boarding) << "the own tile cannot be left to the right";
    Map.SetUpper(9, 5, 8, Open | Star);
    Tap(Vk::Return);
    EXPECT_EQ(Player().VehicleKind, VehicleShip);
}

// The vehicle shares the player's tile and an action event stands in front. One key press could
// serve either, and the vehicle is served first.
TEST_F(ShipVehicle, FlyingVehicleBoardsBeforeAnActionEventRisesAndLandsOnlyWhereAllowed) {
    Park(VehicleAirship, 9, 5);
    Map.AddEvent(6, 10, 5).Layer = 1;
    Field.Triggers = {{6, 0}};
    Tap(Vk::Return);
    EXPECT_TRUE(Field.Started.empty());
    EXPECT_TRUE(Player().InFlyingVehicle());
    EXPECT_TRUE(Player().Flying);
    EXPECT_TRUE(Vehicle(VehicleAirship).Flying);
    EXPECT_EQ(Player().MoveSpeed, 5);
    int rising = 0;
    // Ascent counts down from 256 and reaches zero after 32 frames, so it falls by 8 a frame. The
    // limit of 100 keeps a stuck ascent from looping forever.
    while (Vehicle(VehicleAirship).Ascent > 0 && rising < 100) {
        Frame();
        ++rising;
    }
    EXPECT_EQ(rising, 32);

    // Flying passes over water and events alike; triggers and encounters stay on the ground.
    Walk(Vk::Right, 4 * 2);
    EXPECT_EQ(Player().X, 11);
    EXPECT_TRUE(Field.Started.empty());

    // Water does not allow landing: the vehicle rises again.
    Tap(Vk::Return);
    Frame(32);
    EXPECT_EQ(Vehicle(VehicleAirship).Ascent, 256) << "32 frames down, then straight back up";
    // These 32 frames let the second ascent finish, so the vehicle can be steered again.
    Frame(32);
    EXPECT_TRUE(Player().InFlyingVehicle());
    Walk(Vk::Left, 4 * 3);
    EXPECT_EQ(Player().X, 8);
    // The terrain under the vehicle changes after it has arrived, so landing right here is all
    // that differs from the refused attempt.
    Map.Terrain[Map.At(8, 5)] = Meadow;
    Tap(Vk::Return);
    // The descent needs 32 frames; 40 leave some room for the change back to walking.
    Frame(40);
    EXPECT_FALSE(Player().InVehicle());
    EXPECT_FALSE(Player().Flying);
    EXPECT_FALSE(Vehicle(VehicleAirship).Flying);
    EXPECT_EQ(Player().Facing, DirDown);
    EXPECT_EQ(Player().MoveSpeed, 4);
    EXPECT_EQ(Vehicle(VehicleAirship).X, 8);
}

TEST_F(ShipVehicle, LeavingAtOnceForTeleportsEndsTheFlight) {
    Park(VehicleAirship, 9, 5);
    Tap(Vk::Return);
    // One frame into the ascent the flight is cut off with no descent played. The flags of both
    // player and vehicle must be cleared, or one of them would go on flying.
    Player().LeaveVehicleNow();
    EXPECT_FALSE(Player().InVehicle());
    EXPECT_FALSE(Player().Flying);
    EXPECT_FALSE(Vehicle(VehicleAirship).Flying);
    EXPECT_EQ(Vehicle(VehicleAirship).Descent, 0);
    EXPECT_EQ(System().CurrentMusic.MusicName, "Town");
}

TEST_F(ShipVehicle, VehicleGraphicOverrideClearsWhenItEqualsTheDatabase) {
    auto& boat = Vehicle(VehicleBoat);
    Database().System.Vehicle1Graphic = "Boats";
    Database().System.Vehicle1Index = 0;
    boat.RefreshGraphic();
    boat.SetVehicleGraphic("", 3);
    EXPECT_EQ(boat.GraphicIndex, 0) << "an empty override name means none";
    // The override is written directly here to set up a value that differs from the database.
    // SetVehicleGraphic then has something to remove when it is given the database's own name and
    // index.
    boat.GraphicOverride = "Raft";
    boat.GraphicIndexOverride = 2;
    boat.RefreshGraphic();
    EXPECT_EQ(boat.GraphicName, "Raft");
    boat.SetVehicleGraphic("Boats", 0);
    EXPECT_TRUE(boat.GraphicOverride.empty());
    EXPECT_EQ(boat.GraphicName, "Boats");
    // The database is shared, so the name set for this test is taken out again.
    Database().System.Vehicle1Graphic.clear();
}

TEST_F(ShipVehicle, VehicleRecordKeepsItsOwnChunks) {
    auto& ship = Vehicle(VehicleShip);
    ship.Ascent = 64;
    ship.GraphicOverride = "Galley";
    TLcfWriter out;
    ship.WriteChunks(out);
    // The kind comes from the constructor, and reading the chunks must leave it alone. Ascent and
    // the override name were set to values of their own above, so finding them here shows they
    // travelled through the chunks.
    TLcfgShip back(VehicleShip);
    TLcfReader in(out.Bytes());
    back.ReadChunks(in);
    EXPECT_EQ(back.Ascent, 64);
    EXPECT_EQ(back.GraphicOverride, "Galley");
    EXPECT_EQ(back.VehicleKind, VehicleShip);
    EXPECT_EQ(back.MoveSpeed, 4);
}

} // namespace
} // namespace tavrel::test
