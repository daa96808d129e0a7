// Steps, jumps and passage of map characters on the test map.
#include "tests/world/char_WorldFixture.h"

namespace tavrel::test {
namespace {

class CharMovement : public WorldTest {};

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
        ASSERT_GT(e.MoveRemaining, 0);
        int frames = 0;
        while (e.MoveRemaining > 0 && frames < 1000) {
            e.UpdatedThisFrame = 0;
            e.Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.Frames) << "speed " << c.Speed << (c.Jump ? " jump" : " walk");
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

} // namespace
} // namespace tavrel::test
