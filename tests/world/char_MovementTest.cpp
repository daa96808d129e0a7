// Steps, jumps and passage of map characters on the test map.
#include "tests/world/char_WorldFixture.h"

namespace tavrel::test {
namespace {

class CharMovement : public WorldTest {};

// A walk step or a jump starts with 256 units to cover and the speed sets how many go per frame.
// At speed 6 a walk takes off 128, so 2 frames, and a jump 64, so 4 frames. 256 does not divide by
// 11, so the last frame of the jump at speed 4 covers a shorter stretch.
TEST_F(CharMovement, StepAndJumpDurationsFollowTheSpeedTables) {
    struct TCase {
        int Speed;
        bool Jump;
        int Frames;
    };
    for (const TCase c : {TCase{1, false, 64}, TCase{4, false, 8}, TCase{6, false, 2}, TCase{4, true, 11},
                          TCase{6, true, 4}}) {
        Map.Events.clear();
        auto& e = Map.AddEvent(1, 5, 5);
        e.MoveSpeed = c.Speed;
        if (c.Jump)
            e.JumpTo(7, 5);
        else
            e.MoveStep(DirRight);
        // A refused move would make the loop below count 0 frames, so the test stops here instead.
        ASSERT_GT(e.MoveRemaining, 0);
        int frames = 0;
        while (e.MoveRemaining > 0 && frames < 1000) {
            // Map.Frame() is not used here, so the flag it would clear has to be cleared by hand
            // before each update.
            e.UpdatedThisFrame = 0;
            e.Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.Frames) << "speed " << c.Speed << (c.Jump ? " jump" : " walk");
        // X takes the target tile as soon as the move starts; MoveRemaining is only the distance
        // still to be shown.
        EXPECT_EQ(e.X, c.Jump ? 7 : 6);
        EXPECT_FALSE(e.Jumping);
    }
}

TEST_F(CharMovement, SavedChunksComeBack) {
    auto& e = Map.AddEvent(3, 4, 6);
    e.MoveSpeed = 5;
    e.Facing = DirLeft;
    e.GraphicName = "Hero";
    e.FlashLevel = 12.5;
    e.ForcedRoute.Commands = Route({1, 2, 3});
    TLcfWriter out;
    e.WriteChunks(out);
    // Reading into a new event instead of back into e keeps old values from passing as loaded
    // ones.
    TTestEvent back;
    TLcfReader in(out.Bytes());
    back.ReadChunks(in);
    EXPECT_EQ(back.X, 4);
    EXPECT_EQ(back.Y, 6);
    EXPECT_EQ(back.MoveSpeed, 5);
    EXPECT_EQ(back.Facing, DirLeft);
    EXPECT_EQ(back.GraphicName, "Hero");
    EXPECT_DOUBLE_EQ(back.FlashLevel, 12.5);
    EXPECT_EQ(back.ForcedRoute.Commands.Count(), 3);
}

// Bits 0x01, 0x02, 0x04 and 0x08 stand for down, left, right and up. A step needs the bit of its
// direction on the tile it leaves and the opposite bit on the tile it enters: going right needs
// 0x04 here and 0x02 there.
TEST_F(CharMovement, PassageFlagsDecideLeavingAndEntering) {
    struct TCase {
        const char* What;
        int Direction;
        int OwnUpper;    // flags of the walker's own upper tile
        int TargetUpper; // flags of the target's upper tile
        int TargetLower; // flags of the target's lower tile
        bool Moves;
    };
    const TCase cases[] = {
        {"open ground", DirRight, Open | Star, Open | Star, Open, true},
        {"target not enterable from the left", DirRight, Open | Star, Open & ~0x02, Open, false},
        {"target entered from below needs its down bit", DirUp, Open | Star, Open & ~0x01, Open, false},
        {"own tile not left to the right", DirRight, Open & ~0x04, Open | Star, Open, false},
        {"own tile not left downward", DirDown, Open & ~0x01, Open | Star, Open, false},
        {"an upper tile without star decides alone", DirLeft, Open | Star, Open, 0, true},
        {"a star tile leaves it to the lower tile", DirLeft, Open | Star, Open | Star, 0x0F & ~0x04, false},
        {"a star tile over a lower tile that allows it", DirLeft, Open | Star, Open | Star, 0x04, true},
    };
    for (const TCase& c : cases) {
        Map.Clear();
        auto& e = Map.AddEvent(1, 5, 5);
        // Flags belong to a tile slot, not to a single tile, so the three settings use slots 1, 2
        // and 3 to stay independent of each other.
        Map.SetUpper(5, 5, 1, c.OwnUpper);
        const int tx = 5 + DirectionDx(c.Direction);
        const int ty = 5 + DirectionDy(c.Direction);
        Map.SetUpper(tx, ty, 2, c.TargetUpper);
        Map.SetLower(tx, ty, 3, c.TargetLower);
        e.MoveStep(c.Direction);
        EXPECT_EQ(e.MoveRemaining > 0, c.Moves) << c.What;
        EXPECT_EQ(e.Facing, c.Direction) << c.What << ": a refused step still turns";
    }
}

TEST_F(CharMovement, StarOverWallEdgeAutotilePassesWhereTheUpperTileAllows) {
    auto& e = Map.AddEvent(1, 5, 5);
    // Lower tile id 4000 + shape 20: a wall-edge autotile whose shape counts as passable.
    Map.Lower[Map.At(6, 5)] = 4020;
    // Id 4020 falls in passage slot 6. The flag 0x20 has no direction bits, so only the wall-edge
    // rule can let the step through.
    Map.LowerFlags[6] = 0x20;
    e.MoveStep(DirRight);
    EXPECT_GT(e.MoveRemaining, 0);
    // 4019 shares slot 6 and its flag; only the shape, 4019 % 50 = 19, makes the difference.
    Map.Lower[Map.At(5, 6)] = 4019; // shape 19 is not
    e.MoveRemaining = 0;
    // The first step already set X to 6, so the walker is put back above the second tile.
    e.X = 5;
    e.MoveStep(DirDown);
    EXPECT_EQ(e.MoveRemaining, 0);
}

TEST_F(CharMovement, DiagonalStepTakesEitherCornerPath) {
    auto& e = Map.AddEvent(1, 5, 5);
    // The way up passes (5, 4) and the way right passes (6, 5); both end on (6, 4), and one open
    // corner is enough.
    Map.Block(5, 4); // up first is closed, right first is open
    e.MoveStep(DirUpRight);
    EXPECT_EQ(e.X, 6);
    EXPECT_EQ(e.Y, 4);
    // From (6, 4) the target (7, 3) is itself open, but (7, 4) and (6, 3) are the only two corners
    // leading to it.
    Map.Block(7, 4);
    Map.Block(6, 3);
    e.MoveRemaining = 0;
    e.MoveStep(DirUpRight);
    EXPECT_EQ(e.MoveRemaining, 0) << "both corners closed";
    EXPECT_EQ(e.MoveDirection, DirUpRight);
}

TEST_F(CharMovement, OverlapRulesBetweenLevelsAndEvents) {
    struct TCase {
        const char* What;
        int WalkerId, WalkerLayer, OtherLayer;
        bool Forbid;
        bool Blocked;
    };
    const TCase cases[] = {
        {"same level", 1, 1, 1, false, true},
        {"other level", 1, 1, 0, false, false},
        {"forbid overlap between events, any level", 1, 1, 2, true, true},
        {"forbid overlap alone never blocks the player", 0, 1, 2, true, false},
    };
    for (const TCase& c : cases) {
        Map.Clear();
        // Keeps the player off row 5 while an event walks; the player's own case moves it to (5,
        // 5) below.
        PlacePlayer(1, 1);
        auto& other = Map.AddEvent(2, 6, 5);
        other.Layer = static_cast<std::uint8_t>(c.OtherLayer);
        other.ForbidOverlap = c.Forbid;
        TLcfgCharacter* walker = nullptr;
        if (c.WalkerId == 0) {
            PlacePlayer(5, 5);
            walker = &Player();
        } else {
            walker = &Map.AddEvent(c.WalkerId, 5, 5);
        }
        walker->Layer = static_cast<std::uint8_t>(c.WalkerLayer);
        walker->MoveStep(DirRight);
        EXPECT_EQ(walker->MoveRemaining == 0, c.Blocked) << c.What;
    }
}

TEST_F(CharMovement, CharacterAboutToLeaveIsMovedFirst) {
    auto& ahead = Map.AddEvent(2, 6, 5);
    ahead.MoveSpeed = 6;
    ahead.SetMoveRoute(Route({1}), 8, false, false);
    auto& behind = Map.AddEvent(1, 5, 5);
    // The one behind comes first in no particular order; asking for its step updates the one ahead.
    behind.UpdatedThisFrame = 0;
    // A cleared flag means the one ahead has not had its turn in this frame, so the check for a
    // free tile may still run it. Its one-step route then takes it from 6 to 7 and leaves tile 6
    // empty.
    ahead.UpdatedThisFrame = 0;
    behind.MoveStep(DirRight);
    EXPECT_EQ(ahead.X, 7);
    EXPECT_GT(behind.MoveRemaining, 0);
}

TEST_F(CharMovement, LoopingMapWrapsStepsAtBothEdgesAndFarCoordinates) {
    Map.LoopH = true;
    Map.LoopV = true;
    auto& e = Map.AddEvent(1, 0, 0);
    e.MoveStep(DirLeft);
    EXPECT_EQ(e.X, 19);
    // Ends the step without running frames, so the next one starts from standing.
    e.MoveRemaining = 0;
    e.MoveStep(DirRight);
    EXPECT_EQ(e.X, 0);
    e.MoveRemaining = 0;
    e.MoveStep(DirUp);
    EXPECT_EQ(e.Y, 14);
    e.MoveRemaining = 0;
    e.MoveStep(DirDown);
    EXPECT_EQ(e.Y, 0);
    // A character on x 0 with the screen at the right edge shows just right of the seam; a far coordinate
    // (from a damaged save) is brought onto the map in one step.
    Map.DispX = 256 * 19;
    // This comes to 24: column 19 fills pixels 0 to 15, so column 0 starts at pixel 16 and has its
    // centre 8 further on.
    EXPECT_EQ(e.ScreenX(), 16 * 0 - 16 * 19 + 8 + 320);
    e.X = 2000000000 / 16;
    Map.DispX = 0;
    const int sx = e.ScreenX();
    EXPECT_GE(sx, -8);
    EXPECT_LT(sx, 16 * 20 + 8);
    e.X = 2000000000;
    // The two ends lie 4000000000 tiles apart, more than a 32-bit int can hold, so the raw
    // difference cannot be used for the flight.
    e.JumpStartX = -2000000000;
    e.Jumping = 1;
    e.MoveRemaining = 100;
    EXPECT_GE(e.ScreenX(), -8) << "a jump between far saved coordinates";
    EXPECT_LT(e.ScreenX(), 16 * 20 + 8);
    // The raw difference of +19 points right; only the wrapped one, -1, gives left.
    EXPECT_EQ(e.DirectionBit(0, 3, 19, 3), PassIndexLeft) << "stepping over the seam";
}

// A character facing up or down takes the vertical part of the diagonal, one facing left or right
// the horizontal part. Up-right seen from down gives up, from left gives right.
TEST_F(CharMovement, FacingFollowsDiagonalsByTheAxisItAlreadyShows) {
    struct TCase {
        int Move, FacingBefore, FacingAfter;
    };
    const TCase cases[] = {
        {DirUpRight, DirUp, DirUp},    {DirUpRight, DirDown, DirUp},     {DirUpRight, DirLeft, DirRight},
        {DirDownLeft, DirUp, DirDown}, {DirDownLeft, DirRight, DirLeft}, {DirDownRight, DirRight, DirRight},
        {DirUpLeft, DirDown, DirUp},   {DirUpLeft, DirRight, DirLeft},
    };
    auto& e = Map.AddEvent(1, 5, 5);
    for (const TCase& c : cases) {
        e.Facing = static_cast<std::uint8_t>(c.FacingBefore);
        e.MoveDirection = static_cast<std::uint8_t>(c.Move);
        e.UpdateFacing();
        EXPECT_EQ(e.Facing, c.FacingAfter) << c.Move << " from " << c.FacingBefore;
    }
}

TEST_F(CharMovement, FaceTowardTakesTheShortWayRoundALoopingMap) {
    Map.LoopH = true;
    auto& e = Map.AddEvent(1, 1, 5);
    // Straight across it is 17 tiles to the right, over the seam only 3 to the left.
    e.FaceToward(18, 5);
    EXPECT_EQ(e.MoveDirection, DirLeft);
    e.FaceToward(5, 5);
    EXPECT_EQ(e.MoveDirection, DirRight);
    // Both offsets are 2 here, which makes the tie.
    e.FaceToward(3, 7);
    EXPECT_EQ(e.MoveDirection, DirDown) << "a tie goes vertical";
    e.FaceToward(1, 5);
    EXPECT_EQ(e.MoveDirection, DirDown) << "own tile";
}

} // namespace
} // namespace tavrel::test
