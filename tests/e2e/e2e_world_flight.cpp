// The demo game played headless from the title's new game: the party walks out of town along the road to
// the meadows, boards the flying vehicle, rises, flies across the pond, tries to land on the water (the
// vehicle only dips and rises again), lands on the grass beyond and walks away from it. At each phase the
// dumped state gives the positions and the scroll, and the screenshot shows the hero or the vehicle where
// they put it, lifted as high as the flight's altitude says, with its shadow on the ground.
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "tests/e2e/e2e_world_replay.h"

namespace {

using namespace tavrel::test;

constexpr int FieldMap = 3, FieldWidth = 40, FieldHeight = 30;
constexpr int Right = 1, Down = 2, Left = 3; // facing rows of a character sheet (up is 0)

TRoute FlightRoute() {
    TRoute route;
    route.Tap("Up", 2); // to the town's upper road row
    // Out of town and along the meadows' road, until the reeds at (25, 14) stop the party; half way the
    // party is caught in the middle of a step.
    route.Hold("Right", 254);
    route.Rest("on the road", 0);
    route.Hold("Right", 160); // a stop at the reeds: no step lost to a passer-by shifts what follows
    route.Rest("reeds", 10);
    route.Tap("Down");
    route.Tap("Right");
    route.Tap("Down", 2); // beside the flying vehicle; the bush above it blocks the way from the road
    route.Tap("Right");   // onto its tile
    route.Rest("on board tile", 20);
    route.Tap("Decision", 1, 3);
    route.Rest("rising", 12);
    route.Rest("risen", 30);
    route.Tap("Up", 5);
    route.Tap("Left", 3); // over the pond, which the party cannot walk
    route.Rest("over water", 20);
    route.Tap("Decision", 1, 3); // water is no landing place
    route.Rest("dipping", 12);
    route.Rest("risen again", 60);
    route.Tap("Left", 4); // across the rest of the pond to the grass
    route.Rest("over grass", 20);
    route.Tap("Decision", 1, 3);
    route.Rest("landed", 50);
    route.Tap("Down");
    route.Rest("walked off", 20);
    return route;
}

// One phase of the flight and what the state and the screenshot must show at its end.
struct TPhase {
    const char* Mark;
    int X, Y;       // the party's tile
    int Vehicle;    // the party's vehicle kind: 0 on foot, 3 in the flying vehicle
    int AirX, AirY; // the flying vehicle's tile
    int Facing;     // the hero's facing, when the hero is on screen
    bool Moving;    // caught in the middle of a step
    enum { OnFoot, Rising, Cruising, Dipping, Landed } Flight;
};

// How many pixels of the 16 by 16 tile at (left, top) are darker than every pixel of the tile at
// (refLeft, refTop).
int PixelsDarkerThan(const TRgbImage& shot, int left, int top, int refLeft, int refTop) {
    auto level = [&](int x, int y) {
        const std::uint8_t* rgb = &shot.Rgb[static_cast<std::size_t>((y * shot.Width + x) * 3)];
        return rgb[0] + rgb[1] + rgb[2];
    };
    int darkest = 3 * 255;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            darkest = std::min(darkest, level(refLeft + x, refTop + y));
    int count = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            count += level(left + x, top + y) < darkest ? 1 : 0;
    return count;
}

class WorldFlight : public TVehicleReplayTest {
protected:
    WorldFlight() : TVehicleReplayTest(FlightRoute(), "world-flight") {}
};

TEST_F(WorldFlight, ThePartyFliesOverThePondLandsOnlyOnGrassAndWalksAway) {
    const TPhase phases[] = {
        {"on the road", 11, 14, 0, 26, 17, Right, true, TPhase::OnFoot},
        {"reeds", 24, 14, 0, 26, 17, Right, false, TPhase::OnFoot},
        {"on board tile", 26, 17, 0, 26, 17, Right, false, TPhase::OnFoot},
        {"rising", 26, 17, 3, 26, 17, Left, false, TPhase::Rising},
        {"over water", 23, 12, 3, 23, 12, Left, false, TPhase::Cruising},
        {"dipping", 23, 12, 3, 23, 12, Left, false, TPhase::Dipping},
        {"risen again", 23, 12, 3, 23, 12, Left, false, TPhase::Cruising},
        {"over grass", 19, 12, 3, 19, 12, Left, false, TPhase::Cruising},
        {"landed", 19, 12, 0, 19, 12, Down, false, TPhase::Landed},
        {"walked off", 19, 13, 0, 19, 12, Down, false, TPhase::Landed},
    };
    for (const TPhase& phase : phases) {
        SCOPED_TRACE(phase.Mark);
        const int frame = Route.At(phase.Mark);
        const std::string state = Replay.Run(frame, {frame - 1});
        const TDumpObject player(state, "PlayerState"), airship(state, "Vehicle3State"),
            map(state, "MapState");
        ASSERT_TRUE(player.Found()) << state.substr(0, 400);
        ASSERT_EQ(player.Int("MapId"), FieldMap) << Replay.Log();
        EXPECT_EQ(player.Int("X"), phase.X);
        EXPECT_EQ(player.Int("Y"), phase.Y);
        EXPECT_EQ(player.Int("VehicleKind"), phase.Vehicle);
        EXPECT_EQ(player.Int("Aboard"), phase.Vehicle ? 1 : 0);
        EXPECT_EQ(player.Int("Flying"), phase.Vehicle ? 1 : 0);
        EXPECT_EQ(player.Int("MoveSpeed"), phase.Vehicle ? 5 : 4) << "the vehicle's speed only while aboard";
        EXPECT_EQ(airship.Int("MapId"), FieldMap);
        EXPECT_EQ(airship.Int("X"), phase.AirX);
        EXPECT_EQ(airship.Int("Y"), phase.AirY);
        EXPECT_EQ(airship.Int("Flying"), phase.Vehicle ? 1 : 0);
        const int ascent = airship.Int("Ascent"), descent = airship.Int("Descent");
        switch (phase.Flight) {
        case TPhase::Rising:
            EXPECT_TRUE(ascent > 0 && ascent < 256) << ascent;
            EXPECT_EQ(descent, 0);
            break;
        case TPhase::Dipping:
            EXPECT_TRUE(descent > 0 && descent < 256) << descent;
            EXPECT_EQ(ascent, 0);
            break;
        default:
            EXPECT_EQ(ascent, 0);
            EXPECT_EQ(descent, 0);
        }
        // The flying vehicle's music while aboard; the meadows' music again once landed.
        EXPECT_EQ(DumpMusic(state, "CurrentMusic"), phase.Vehicle ? "Skies" : "Field");
        if (phase.Vehicle) {
            EXPECT_EQ(DumpMusic(state, "MusicBeforeVehicle"), "Field");
        }
        if (phase.Flight == TPhase::Landed) {
            EXPECT_EQ(airship.Int("Facing"), Left) << "a landed vehicle faces left";
        }

        // The camera follows the party on the 40 by 30 tile meadows, during a step too: there the party is
        // still short of its new tile by what is left of the step.
        const int remaining = player.Int("MoveRemaining");
        EXPECT_EQ(remaining > 0, phase.Moving) << remaining;
        const int partyX = 256 * phase.X - (phase.Moving ? remaining : 0), partyY = 256 * phase.Y;
        const int displayX = FollowDisplayX(partyX, FieldWidth),
                  displayY = FollowDisplayY(partyY, FieldHeight);
        EXPECT_EQ(map.Int("DisplayX_"), displayX);
        EXPECT_EQ(map.Int("DisplayY_"), displayY);
        Replay.Keep(frame - 1, phase.Mark);
        const TRgbImage shot = Replay.ShotImage(frame - 1);
        ASSERT_EQ(shot.Width, 320);
        auto footX = [&](int tileX) { return 16 * tileX - displayX / 16 + 8; };
        auto footY = [&](int tileY) { return 16 * tileY - displayY / 16 + 16; };
        if (phase.Vehicle == 0) {
            // Wherever the map has scrolled to, the hero keeps to his place on the screen.
            const TSpriteCell hero{&Heroes, 0, 1, phase.Facing};
            const int heroX = partyX / 16 - displayX / 16 + 8, heroY = partyY / 16 - displayY / 16 + 16;
            EXPECT_GT(AnyPatternMatch(shot, hero, heroX, heroY), 0.9) << "the hero";
        }
        const TSpriteCell balloon{&Vehicles, 2, 1, Left};
        if (phase.Flight == TPhase::Landed && (phase.X != phase.AirX || phase.Y != phase.AirY)) {
            EXPECT_GT(SpriteMatch(shot, balloon, footX(phase.AirX), footY(phase.AirY)), 0.9)
                << "the landed vehicle stands on the ground, showing its middle pattern";
        }
        if (phase.Vehicle == 0) continue;
        // Aloft, the sprite is lifted by a sixteenth of the altitude: 256 minus the ascent left while rising
        // and cruising, the descent left while landing; 16 pixels at full height.
        const int altitude = descent > 0 ? descent : 256 - ascent;
        const int lift = altitude / 16;
        const double lifted = AnyPatternMatch(shot, balloon, footX(phase.AirX), footY(phase.AirY) - lift);
        EXPECT_GT(lifted, 0.9) << "the vehicle " << lift << " pixels up";
        for (int wrong : {0, 16, 8}) {
            if (std::abs(wrong - lift) < 4) continue;
            EXPECT_LT(AnyPatternMatch(shot, balloon, footX(phase.AirX), footY(phase.AirY) - wrong),
                      lifted - 0.2)
                << "not " << wrong << " pixels up";
        }
        if (phase.Flight == TPhase::Cruising && phase.AirX == 23 && phase.AirY == 12) {
            // The shadow darkens the water under the vehicle: darker than anything the same water tile
            // shows two tiles to the left (the pond's ripples differ from tile to tile).
            EXPECT_GT(PixelsDarkerThan(shot, footX(23) - 8, footY(12) - 16, footX(21) - 8, footY(12) - 16),
                      40)
                << "the shadow under the flying vehicle";
        }
    }
    EXPECT_NE(Replay.Log().find(" transfer 3 1 14"), std::string::npos)
        << "the town's east edge leads onto the meadows' road";
    std::cout << "screenshots in " << TAVREL_BINARY_DIR << "/e2e-world-flight\n";
}

} // namespace
