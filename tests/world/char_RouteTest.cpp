// Forced move routes: blocked steps, repeat and skip, turn-only routes, jumps, facing locks and switches.
#include "tests/world/char_WorldFixture.h"

namespace tavrel::test {
namespace {

class CharRoute : public WorldTest {
protected:
    TTestEvent& Walker() {
        auto& e = Map.AddEvent(1, 5, 5);
        e.MoveSpeed = 6;
        return e;
    }
};

TEST_F(CharRoute, BlockedStepWaitsOnItsCommandUnlessTheRouteSkipsIt) {
    Map.Block(6, 5);
    for (bool skip : {false, true}) {
        Map.Events.clear();
        auto& e = Walker();
        e.Facing = e.MoveDirection = DirDown;
        e.SetMoveRoute(Route({1, 2}), 8, false, skip);
        Map.Frame();
        if (skip) {
            // The blocked step is passed over, its turn undone, and the next step is under way.
            EXPECT_EQ(e.RouteIndex, 2);
            EXPECT_EQ(e.Y, 6);
            EXPECT_EQ(e.Facing, DirDown);
        } else {
            for (int i = 0; i < 5; ++i)
                Map.Frame();
            EXPECT_EQ(e.RouteIndex, 0);
            EXPECT_EQ(e.X, 5);
            EXPECT_EQ(e.Facing, DirRight) << "the character faces the wall it walks into";
            EXPECT_TRUE(e.RouteForced);
        }
    }
}

TEST_F(CharRoute, TurnOnlyRouteAtTopFrequencyRunsWholeInOneFrame) {
    auto& e = Walker();
    // up, right, down, left, turn right: ends facing up.
    e.SetMoveRoute(Route({12, 13, 14, 15, 16}), 8, false, false);
    Map.Frame();
    EXPECT_EQ(e.Facing, DirUp);
    EXPECT_FALSE(e.RouteForced) << "the route ended in the same frame";
    EXPECT_EQ(e.MoveFrequency, 2) << "the frequency from before the route is back";

    // A repeating one makes exactly one pass per frame: three turns right per frame.
    e.Facing = DirUp;
    e.SetMoveRoute(Route({16, 16, 16}), 8, true, false);
    Map.Frame();
    EXPECT_EQ(e.Facing, DirLeft);
    Map.Frame();
    EXPECT_EQ(e.Facing, DirDown);
    EXPECT_TRUE(e.RouteForced);
    EXPECT_TRUE(e.RouteDone);
}

TEST_F(CharRoute, RepeatingStepRouteWalksBackAndForth) {
    auto& e = Walker();
    e.SetMoveRoute(Route({1, 3}), 8, true, false);
    std::vector<int> xs;
    for (int i = 0; i < 8; ++i) {
        Map.Frame();
        if (e.MoveRemaining == 0) xs.push_back(e.X);
    }
    EXPECT_EQ(xs, (std::vector<int>{6, 5, 6, 5}));
}

TEST_F(CharRoute, JumpCollectsStepsUntilEndJump) {
    auto& e = Walker();
    e.SetMoveRoute(Route({24, 1, 1, 2, 25}), 8, false, false);
    Map.Frame();
    EXPECT_TRUE(e.Jumping);
    EXPECT_EQ(e.X, 7);
    EXPECT_EQ(e.Y, 6);
    EXPECT_EQ(e.JumpStartX, 5);
    EXPECT_EQ(e.JumpHeight(), 16 - 64 * 64 / 1024) << "one frame at jump speed 6 flew 64 of 256";
    FramesToStop();
    EXPECT_EQ(e.JumpHeight(), 0);
}

TEST_F(CharRoute, BeginJumpWithoutEndNeverJumps) {
    auto& e = Walker();
    e.SetMoveRoute(Route({24, 1, 1}), 8, true, false);
    for (int i = 0; i < 10; ++i)
        Map.Frame();
    EXPECT_FALSE(e.Jumping);
    EXPECT_EQ(e.X, 5);
    EXPECT_EQ(e.MoveDirection, DirRight) << "direction changes of the collected commands stay";
}

TEST_F(CharRoute, RefusedJumpOnlyTurnsTowardTheTarget) {
    auto& blocker = Map.AddEvent(2, 5, 3);
    blocker.Layer = 1;
    auto& e = Walker();
    e.Facing = DirDown;
    // Up twice onto the occupied tile; without skip the whole jump is tried again later.
    e.SetMoveRoute(Route({24, 0, 0, 25}), 8, false, false);
    Map.Frame();
    EXPECT_FALSE(e.Jumping);
    EXPECT_EQ(e.Y, 5);
    EXPECT_EQ(e.Facing, DirUp);
    EXPECT_EQ(e.RouteIndex, 0);
    // An impassable landing tile is refused in the same way.
    Map.Events.erase(Map.Events.begin());
    Map.Block(5, 3);
    Map.Frame();
    EXPECT_FALSE(e.Jumping);
    Map.SetUpper(5, 3, 0, Open | Star);
    Map.Frame();
    EXPECT_TRUE(e.Jumping);
    EXPECT_EQ(e.Y, 3);
}

TEST_F(CharRoute, UnlockFacingKeepsFixedAnimationKindsLocked) {
    for (int kind : {0, 1, 2, 3, 4, 5}) {
        Map.Events.clear();
        auto& e = Walker();
        e.AnimType = static_cast<std::uint8_t>(kind);
        e.FacingLocked = 1;
        e.SetMoveRoute(Route({27}), 8, false, false);
        Map.Frame();
        EXPECT_EQ(e.FacingLocked, kind >= 2 && kind <= 4 ? 1 : 0) << "kind " << kind;
    }
}

TEST_F(CharRoute, SwitchCommandRefreshesPagesInTheSameFrame) {
    auto& e = Walker();
    System().SetSwitch(3, false);
    TLcfMoveCommandList commands;
    commands.Append(MoveCommand(MoveSwitchOn, 3));
    commands.Append(MoveCommand(13));
    e.SetMoveRoute(commands, 8, false, false);
    Map.Frame();
    EXPECT_TRUE(System().GetSwitch(3));
    EXPECT_EQ(Field.Refreshes, 1);
    EXPECT_EQ(e.Facing, DirRight) << "the route went on after the switch";
}

TEST_F(CharRoute, WaitAndFrequencyDecideWhenTheNextCommandRuns) {
    auto& e = Walker();
    // At frequency 7 a turn waits 4 / 2 = 2 frames; the wait command waits 2 + 20.
    e.SetMoveRoute(Route({13, 23, 14}), 7, false, false);
    std::vector<int> turnedAt;
    int lastFacing = e.Facing;
    for (int frame = 1; frame <= 40; ++frame) {
        Map.Frame();
        if (e.Facing != lastFacing) turnedAt.push_back(frame);
        lastFacing = e.Facing;
    }
    ASSERT_EQ(turnedAt.size(), 2u);
    EXPECT_EQ(turnedAt[0], 1);
    EXPECT_EQ(turnedAt[1] - turnedAt[0], 2 + 22);
}

TEST_F(CharRoute, SpeedAndFrequencyStayInTheirRangesAndBadSavedValuesAreRead) {
    auto& e = Walker();
    e.MoveSpeed = 6;
    e.SetMoveRoute(Route({28, 28, 30, 30, 30}), 7, false, false);
    Map.Frame();
    EXPECT_EQ(e.MoveSpeed, 6);
    // Values out of the tables (from a damaged save) are kept but moved by the nearest table entry.
    e.MoveSpeed = 40;
    e.MoveFrequency = -3;
    e.MoveStep(DirDown);
    e.UpdatedThisFrame = 0;
    e.Update();
    EXPECT_EQ(e.MoveRemaining, 256 - 128);
    EXPECT_EQ(e.MoveSpeed, 40);
    EXPECT_EQ(FrequencyWait(e.MoveFrequency), 256);
}

} // namespace
} // namespace tavrel::test
