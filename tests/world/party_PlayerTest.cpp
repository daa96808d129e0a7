// The player character: walking under input, the camera, triggers, the menu key, encounters, terrain.
#include "tests/world/char_WorldFixture.h"

#include <cstdlib>
#include <filesystem>
#include <span>

#include "party/LGD_PartyInfo.h"
#include "platform/FileIo.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/StartupFlags.h"
#include "platform/TimerService.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"

namespace tavrel::test {
namespace {

// Drives the player over a 40 by 30 tile map and checks position, camera, step counts and what
// reaches the field. A test sets virtual keys and then runs frames, in which the input sampler
// sees the keys before the map updates. Results are read back from the player, the map and Field,
// which records started events, battles, damage and flashes. Positions count tiles, while display
// and pan values count 256 to a tile. Startup flags, the map tree and the active scene are shared
// state, so the tests or TearDown put them back.
class PartyPlayer : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Map.Resize(40, 30);
        PlacePlayer(12, 7);
        // The display is the player's tile position minus the pan, so the camera starts in
        // agreement with the default pan. The pan test relies on this starting point.
        Map.SetDisplayX(256 * 12 - DefaultPanX);
        Map.SetDisplayY(256 * 7 - DefaultPanY);
    }
    void TearDown() override {
        MapTree().Clear();
        SetActiveScene(SceneMap);
        WorldTest::TearDown();
    }
    // One frame of the loop: time passes (the input sampler runs), input is taken, the field updates.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            AdvanceVirtualTime(1000.0 / 60);
            Input().Update();
            Map.Frame();
        }
    }
    // Only sets the key state. The field notices it at the next Input().Update(), so a Frame must
    // follow.
    void Hold(int vk, bool down = true) { KeyState().SetKey(vk, down); }
    void Tap(int vk) {
        Hold(vk);
        Frame();
        Hold(vk, false);
        // The release is sampled, so the next press is a new edge.
        AdvanceVirtualTime(1000.0 / 60);
        // The map does not update here, so a tap costs exactly one map frame. The menu test counts
        // on this to catch the request before it is acted on.
        Input().Update();
    }
};

// The chance depends on the accumulated weight relative to the map's step setting. Steps 4 and 5
// lie on either side of a threshold at one fifth of 25, where 1/400 becomes 1/200. From step 45 it
// stays at 16/25, however long the walk.
TEST_F(PartyPlayer, EncounterChanceGrowsWithTheStepsSinceTheLastBattle) {
    struct TCase {
        int Step;
        double Chance;
    };
    // 25 steps between battles on ordinary ground (weight 100 per step).
    for (const TCase c : {TCase{1, 1.0 / 400}, TCase{4, 1.0 / 400}, TCase{5, 1.0 / 200}, TCase{9, 1.0 / 200},
                          TCase{10, 1.0 / 100}, TCase{15, 1.0 / 50}, TCase{25, 2.0 / 25}, TCase{35, 4.0 / 25},
                          TCase{40, 8.0 / 25}, TCase{45, 16.0 / 25}, TCase{500, 16.0 / 25}})
        EXPECT_DOUBLE_EQ(EncounterChance(100LL * c.Step, 25, 100), c.Chance) << "step " << c.Step;
}

TEST_F(PartyPlayer, HeldDirectionWalksCountsStepsAndCarriesTheCamera) {
    // The count is compared with its value at the start, so the test does not depend on an earlier
    // total.
    const int steps = PartyInfo().StepCount();
    const int startDisplay = Map.DisplayX();
    Hold(Vk::Right);
    Frame(8);
    EXPECT_EQ(Player().X, 13);
    EXPECT_EQ(Player().MoveRemaining, 0) << "speed 4 walks a tile in 8 frames";
    EXPECT_EQ(Map.DisplayX(), startDisplay + 256) << "the camera keeps the player's tile where it was";
    Frame(8);
    // The key goes up exactly as the second step ends. The two further frames would reveal a third
    // step if one still began.
    Hold(Vk::Right, false);
    Frame(2);
    EXPECT_EQ(Player().X, 14);
    EXPECT_EQ(PartyInfo().StepCount(), steps + 2);
    // At the map's left edge the camera cannot follow and the display stays put.
    PlacePlayer(2, 7);
    Map.SetDisplayX(0);
    Hold(Vk::Left);
    Frame(8);
    Hold(Vk::Left, false);
    EXPECT_EQ(Player().X, 1);
    EXPECT_EQ(Map.DisplayX(), 0);
}

TEST_F(PartyPlayer, WallsStopThePlayerAndPassThroughNeedsTestPlayAndCtrl) {
    Map.Block(13, 7);
    Hold(Vk::Right);
    Frame(3);
    EXPECT_EQ(Player().X, 12);
    EXPECT_EQ(Player().Facing, DirRight);
    Hold(Vk::Control);
    Frame(1);
    EXPECT_EQ(Player().X, 12) << "Ctrl does nothing outside test play";
    // Right and Ctrl are both still down, so the flag is the only difference from the frame
    // before. One frame is enough, because X changes when a step begins, not when it ends.
    StartupFlags().TestPlayMode = true;
    Frame(1);
    StartupFlags().TestPlayMode = false;
    EXPECT_EQ(Player().X, 13);
    EXPECT_FALSE(Player().Through) << "pass-through lasts for the step's decision only";
}

TEST_F(PartyPlayer, WalkingIntoAnEventStartsItsTouchTrigger) {
    auto& e = Map.AddEvent(4, 13, 7);
    Field.Triggers = {{4, 1}};
    Hold(Vk::Right);
    Frame();
    Hold(Vk::Right, false);
    ASSERT_EQ(Field.Started.size(), 1u);
    EXPECT_EQ(Field.Started[0].Id, 4);
    EXPECT_FALSE(Field.Started[0].ByKey);
    EXPECT_EQ(e.X, 13);
}

TEST_F(PartyPlayer, ActionKeyReachesAcrossUpToThreeCounterTiles) {
    // With three counters the event stands at x = 9 and is reached; with four it stands at x = 10
    // and is not. Each round rebuilds the map and empties Started, so an earlier start cannot
    // count for a later case.
    for (int counters : {1, 3, 4}) {
        Map.Clear();
        Map.Resize(40, 30);
        Field.Started.clear();
        PlacePlayer(5, 5);
        Player().Facing = Player().MoveDirection = DirRight;
        for (int i = 1; i <= counters; ++i)
            Map.SetUpper(5 + i, 5, 5, Counter);
        Map.AddEvent(9, 5 + counters + 1, 5);
        Field.Triggers = {{9, 0}};
        Tap(Vk::Return);
        EXPECT_EQ(Field.Started.size(), counters <= 3 ? 1u : 0u) << counters << " counter tiles";
        if (!Field.Started.empty()) {
            EXPECT_TRUE(Field.Started[0].ByKey);
        }
    }
}

TEST_F(PartyPlayer, CancelOpensTheMenuAtTheNextDecisionUnlessAnEventRuns) {
    Field.Running = true;
    Tap(Vk::Escape);
    // This extra frame gives a wrongly kept request the chance to open the menu.
    Frame();
    EXPECT_EQ(ActiveScene(), SceneMap);
    EXPECT_FALSE(Player().MenuRequested);
    Field.Running = false;
    // The tap's own map frame only records the request. The scene changes in the next one, which
    // is why the two are checked separately.
    Tap(Vk::Escape);
    EXPECT_TRUE(Player().MenuRequested);
    Frame();
    EXPECT_EQ(ActiveScene(), SceneMenu);
    EXPECT_FALSE(Player().MenuRequested);
    SetActiveScene(SceneMap);
    System().MenuAllowed = 0;
    Tap(Vk::Escape);
    EXPECT_FALSE(Player().MenuRequested);
    System().MenuAllowed = 1;
}

TEST_F(PartyPlayer, CertainEncounterStartsABattleWithATroopOfTheMap) {
    auto& entry = MapTree().FindOrCreate(1);
    entry.EntryKind = EntryMap;
    entry.Encounters.FindOrCreate(1).EncounterTroop = 7;
    Database().Terrains.GetById(1).TerrainBackdrop = "Field";
    Map.Steps = 1;
    Hold(Vk::Down);
    // The encounter is decided in the first frame of the step, which also resets the counter. The
    // battle waits until the step is finished, so the key is released and eight more frames run
    // without a second step.
    Frame();
    Hold(Vk::Down, false);
    EXPECT_TRUE(Player().EncounterPending) << "weight 100 on a one-step map is certain";
    EXPECT_EQ(Player().EncounterCounter, 0);
    Frame(8);
    ASSERT_EQ(Field.Battles.size(), 1u);
    EXPECT_EQ(Field.Battles[0].TroopId, 7);
    EXPECT_EQ(Field.Battles[0].Backdrop, "Field");
    EXPECT_EQ(Field.Battles[0].TerrainId, 1);
    EXPECT_FALSE(Player().EncounterPending);
}

TEST_F(PartyPlayer, NoEncountersWithZeroStepsOrWhilePassingThrough) {
    Map.Steps = 0;
    Hold(Vk::Down);
    Frame(8);
    EXPECT_EQ(Player().EncounterCounter, 0);
    // One step would now make an encounter certain, as in the test above, so only passing through
    // can keep the counter at 0.
    Map.Steps = 1;
    StartupFlags().TestPlayMode = true;
    Hold(Vk::Control);
    Frame(8);
    StartupFlags().TestPlayMode = false;
    EXPECT_EQ(Player().EncounterCounter, 0);
    EXPECT_FALSE(Player().EncounterPending);
}

TEST_F(PartyPlayer, DamagingTerrainHurtsTheMembersAndFlashesTheScreen) {
    auto& swamp = Database().Terrains.FindOrCreate(2);
    swamp.Reset();
    swamp.TerrainDamage = 50;
    swamp.FootstepSound.SoundName = "(OFF)";
    // This is the tile directly below the start. Damage and flash are expected after one frame, so
    // they come as the step begins, not when it is completed.
    Map.Terrain[Map.At(12, 8)] = 2;
    Hold(Vk::Down);
    Frame();
    Hold(Vk::Down, false);
    EXPECT_EQ(Field.DamageAmount, 50);
    EXPECT_EQ(Field.Flashes, std::vector<int>{20});
}

TEST_F(PartyPlayer, CameraPanMovesAtItsSpeedAndStopsAtTheMapEdge) {
    // Three tiles are 768 units, and 768 / 32 gives the 24 frames expected below. Panning left
    // raises PanX while the display value falls.
    Player().SetPan(3, 3, 4); // left by three tiles at 32 a frame
    EXPECT_EQ(Player().PanFramesLeft(), 24);
    int frames = 0;
    // The limit of 100 makes a pan that never arrives fail the test instead of hanging it.
    while (Player().PanX != Player().PanTargetX && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(Map.DisplayX(), 256 * 12 - DefaultPanX - 3 * 256);
    // Near the left edge the display cannot go further left: the pan stops there.
    Map.SetDisplayX(256);
    Player().SetPanX(DefaultPanX);
    // Three tiles are asked for but the display has only 256 units left, so PanX must end one tile
    // above the default, in step with what was really scrolled.
    Player().SetPan(3, 3, 6);
    Frame(20);
    EXPECT_EQ(Map.DisplayX(), 0);
    EXPECT_EQ(Player().PanX, DefaultPanX + 256);
    // A damaged pan speed never divides by zero.
    Player().PanSpeed = 0;
    EXPECT_GT(Player().PanFramesLeft(), 0);
}

// Pan position, target and speed far apart, as a save or a damaged player record may hold them (a save
// of the demo game, and the player record a fuzzer found): the pan still moves at most its speed a frame,
// the display stays on the map and nothing overflows.
TEST_F(PartyPlayer, SavedPanValuesOfAnySizeMoveAtMostTheirSpeedAFrame) {
    const std::filesystem::path fixtures(TAVREL_SOURCE_DIR "/tests/fixtures");
    TLcfgParty saved;
    {
        const auto bytes = ReadWholeFile((fixtures / "data" / "save-pan-overflow.lsd").string());
        TLcfReader in(bytes);
        CheckLcfHeader(in, SaveFileHeader);
        TSaveFileImage image;
        image.ReadChunksToEnd(in);
        saved.Assign(image.PlayerState);
    }
    TLcfgParty fuzzed;
    {
        const auto bytes = ReadWholeFile(
            (fixtures / "fuzz" / "fuzz_world_chars" / "fuzz_world_chars-pan-overflow").string());
        // This input has no file header to check; its chunks are read from the fourth byte on.
        TLcfReader in(std::span<const std::uint8_t>(bytes).subspan(3));
        fuzzed.ReadChunks(in);
    }
    for (const TLcfgParty* from : {&saved, &fuzzed}) {
        SCOPED_TRACE(from == &saved ? "save" : "fuzz input");
        // Away from the map's edges, so the display can scroll either way.
        Map.SetDisplayX(1280);
        Map.SetDisplayY(1280);
        // The fields are written directly, not through SetPan, so the loaded values reach the
        // update unchanged.
        Player().PanX = from->PanX;
        Player().PanY = from->PanY;
        Player().PanTargetX = from->PanTargetX;
        Player().PanTargetY = from->PanTargetY;
        Player().PanSpeed = from->PanSpeed;
        if (from == &saved) {
            // Makes sure the save still holds a distance too large for a 32-bit subtraction;
            // otherwise the loop below could pass without testing that case. The cast widens the
            // value before subtracting, so the check itself cannot overflow.
            ASSERT_GT(std::llabs(static_cast<long long>(Player().PanTargetY) - Player().PanY), 1LL << 31);
        }
        const long long speed = std::llabs(static_cast<long long>(Player().PanSpeed));
        for (int frame = 0; frame < 30; ++frame) {
            // Kept as 64-bit values so that the differences below are exact even when the pan lies
            // near the limits of int.
            const long long x = Player().PanX, y = Player().PanY;
            Frame();
            EXPECT_LE(std::llabs(Player().PanX - x), speed) << "frame " << frame;
            EXPECT_LE(std::llabs(Player().PanY - y), speed) << "frame " << frame;
            EXPECT_GE(Map.DisplayX(), 0);
            // The screen covers 5120 by 3840 units, or 20 by 15 tiles. On this map the display may
            // therefore reach 10240 - 5120 = 5120 across and 7680 - 3840 = 3840 down.
            EXPECT_LE(Map.DisplayX(), 256 * 40 - 5120);
            EXPECT_GE(Map.DisplayY(), 0);
            EXPECT_LE(Map.DisplayY(), 256 * 30 - 3840);
        }
    }
}

} // namespace
} // namespace tavrel::test
