// The demo game played headless from the title's new game: the party walks out of town onto the meadows,
// down past the farm to the southern shore, boards the ship moored there, sails east along the coast, is
// refused a step onto the sand while aboard, leaves the ship onto the shore and walks away from it. At each
// phase the dumped state gives the positions, the vehicle and its music, and the screenshot shows the hero
// or the ship where they put it.
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int FieldMap = 3, FieldWidth = 40, FieldHeight = 30;
constexpr int Up = 0, Right = 1, Down = 2, Left = 3;
constexpr int ShipKind = 2;

TRoute ShipRoute() {
    TRoute route;
    route.Tap("Up", 2);       // to the town's upper road row
    route.Hold("Right", 180); // out of town: the meadows begin at (1, 14)
    route.Rest("on the meadows", 30);
    // Down the meadows' west side: the farm's fence and a grave stand in the way further east and south.
    route.Tap("Down", 2, 20);
    route.Tap("Right", 1, 20);
    route.Tap("Down", 6, 20);
    route.Tap("Left", 1, 20);
    route.Tap("Down", 3, 20);
    route.Tap("Right", 4, 20);
    route.Rest("beside the ship", 20);
    route.Tap("Down", 1, 20); // the water refuses a step: the party faces the ship
    route.Rest("facing the ship", 10);
    route.Tap("Decision", 1, 3);
    route.Rest("aboard", 40);
    route.Tap("Right", 8, 12); // along the coast to the water's east end
    route.Rest("sailed", 20);
    route.Tap("Up", 1, 12); // the sand is no place for a ship: it only turns
    route.Rest("refused", 10);
    route.Tap("Decision", 1, 3);
    route.Rest("ashore", 40);
    route.Tap("Left", 1, 20);
    route.Rest("walked off", 20);
    return route;
}

struct TPhase {
    const char* Mark;
    int X, Y;         // the party's tile
    int Facing;       // the party's facing
    bool Aboard;      // in the ship
    int ShipX, ShipY; // the ship's tile
};

class WorldShip : public TVehicleReplayTest {
protected:
    WorldShip() : TVehicleReplayTest(ShipRoute(), "world-ship") {}
};

TEST_F(WorldShip, ThePartySailsAlongTheCoastAndStepsAshore) {
    const TPhase phases[] = {
        {"on the meadows", 1, 14, Right, false, 5, 26}, {"beside the ship", 5, 25, Right, false, 5, 26},
        {"facing the ship", 5, 25, Down, false, 5, 26}, {"aboard", 5, 26, Left, true, 5, 26},
        {"sailed", 13, 26, Right, true, 13, 26},        {"refused", 13, 26, Up, true, 13, 26},
        {"ashore", 13, 25, Up, false, 13, 26},          {"walked off", 12, 25, Left, false, 13, 26},
    };
    for (const TPhase& phase : phases) {
        SCOPED_TRACE(phase.Mark);
        const int frame = Route.At(phase.Mark);
        const std::string state = Replay.Run(frame, {frame - 1});
        const TDumpObject player(state, "PlayerState"), ship(state, "Vehicle2State"), map(state, "MapState");
        ASSERT_TRUE(player.Found()) << state.substr(0, 400);
        ASSERT_EQ(player.Int("MapId"), FieldMap) << Replay.Log();
        EXPECT_EQ(player.Int("X"), phase.X);
        EXPECT_EQ(player.Int("Y"), phase.Y);
        EXPECT_EQ(player.Int("Facing"), phase.Facing);
        EXPECT_EQ(player.Int("Aboard"), phase.Aboard ? 1 : 0);
        EXPECT_EQ(player.Int("VehicleKind"), phase.Aboard ? ShipKind : 0);
        EXPECT_EQ(player.Int("MoveRemaining"), 0) << "every phase ends between steps";
        EXPECT_EQ(ship.Int("MapId"), FieldMap);
        EXPECT_EQ(ship.Int("X"), phase.ShipX);
        EXPECT_EQ(ship.Int("Y"), phase.ShipY);
        // The ship's music from the database while aboard, the meadows' own once ashore.
        EXPECT_EQ(DumpMusic(state, "CurrentMusic"), phase.Aboard ? "Town" : "Field");
        if (phase.Aboard) {
            EXPECT_EQ(DumpMusic(state, "MusicBeforeVehicle"), "Field");
        }

        const int displayX = FollowDisplayX(256 * phase.X, FieldWidth),
                  displayY = FollowDisplayY(256 * phase.Y, FieldHeight);
        EXPECT_EQ(map.Int("DisplayX_"), displayX);
        EXPECT_EQ(map.Int("DisplayY_"), displayY);
        Replay.Keep(frame - 1, phase.Mark);
        const TRgbImage shot = Replay.ShotImage(frame - 1);
        ASSERT_EQ(shot.Width, 320);
        auto footX = [&](int tileX) { return 16 * tileX - displayX / 16 + 8; };
        auto footY = [&](int tileY) { return 16 * tileY - displayY / 16 + 16; };
        // Aboard, the ship turns with the party (boarding turns both left); left behind, it faces left.
        if (phase.Aboard || phase.ShipX != 5) {
            const TSpriteCell shipCell{&Vehicles, 1, 1, phase.Aboard ? phase.Facing : Left};
            EXPECT_GT(AnyPatternMatch(shot, shipCell, footX(phase.ShipX), footY(phase.ShipY)), 0.9)
                << "the ship";
        }
        if (!phase.Aboard) {
            const TSpriteCell hero{&Heroes, 0, 1, phase.Facing};
            EXPECT_GT(AnyPatternMatch(shot, hero, footX(phase.X), footY(phase.Y)), 0.9) << "the hero";
        }
    }
    EXPECT_NE(Replay.Log().find(" transfer 3 1 14"), std::string::npos)
        << "the town's east edge leads onto the meadows' road";
    std::cout << "screenshots in " << TAVREL_BINARY_DIR << "/e2e-world-ship\n";
}

} // namespace
