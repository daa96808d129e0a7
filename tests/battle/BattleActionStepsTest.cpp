// A queued action carried out frame by frame in the battle scene, on a small game of the test's own
// pictures: an actor's attack steps forward, lands each hit as its attack pose's last frame begins (a combo
// of two, two hits in two swings) and steps back; a skill's SP goes at the cast, its effect after its
// animation; the actor is drawn from its battler set's picture while its poses change; the step goes
// towards the foes in every formation, whether or not pictures are mirrored to face them.
#include <gtest/gtest.h>

#include "battle/BattlerPoses.h"
#include "battle/LGD_Monster.h"
#include "tests/battle/BattleStage.h"
#include "tests/party/ActorFixture.h"

namespace tavrel::test {
namespace {

constexpr int SleepState = 2;
constexpr int Fireball = 1;

// Fixture for a battle of one actor against one sleeping monster. The constructor writes the
// database first and then opens the battle on it, so a test has to fill in the hero's action, call
// RunHeroAction and judge the recorded frames.
class BattleActionSteps : public TBattleStage {
protected:
    BattleActionSteps() : TBattleStage("battle-steps", 3) {
        auto plain = [](int index) { return [index](int, int) { return static_cast<std::uint8_t>(index); }; };
        Game.AddPicture("Backdrop", "Night", 320, 240, plain(1));
        Game.AddPicture("Monster", "Blob", 40, 40, plain(2));
        Game.AddPicture("CharSet", "Hero", 288, 256, plain(3));
        // Three 48 by 48 frames a row, twelve rows.
        Game.AddPicture("BattleCharSet", "HeroBattler", 144, 576, plain(4));
        TLcfPlayerItem& hero = Database().Actors.FindOrCreate(1);
        hero.ActorName = "Hero";
        hero.ActorCharSet = "Hero";
        hero.ActorUnarmedAnimation = 0;
        hero.ActorBattlerAnimation = 1;
        // Flat curves keep the numbers independent of the hero's level: 30 SP at most, of which
        // one Fireball takes 5.
        SetCurve(hero.ActorCurves, CurveMaxHp, [](int) { return 100; });
        SetCurve(hero.ActorCurves, CurveMaxSp, [](int) { return 30; });
        for (int c : {CurveAttack, CurveDefence, CurveSpirit, CurveAgility})
            SetCurve(hero.ActorCurves, c, [](int) { return 40; });
        Database().BattlerAnimations.Resize(1);
        for (TLcfBattleMyCharacterItem& pose : Database().BattlerAnimations.FindById(1)->BattlerPoses) {
            pose.PoseGraphic = "HeroBattler";
            // The sheet is 576 pixels high, twelve rows of 48, so the last row index is 11: pose 1
            // takes row 0, pose 12 takes row 11, and a higher id would stay on row 11.
            pose.PoseIndex = std::min(pose.Id - 1, 11);
        }
        BlobTroop(5000).MonsterDefence = 1;
        AddDeathState();
        // A sleeping target is always hit.
        TLcfStatusItem& sleep = Database().States.FindOrCreate(SleepState);
        sleep.StateRestriction = RestrictCannotAct;
        TLcfBattleCMDItem& attack = Database().BattleSettings.BattleCommands.FindOrCreate(1);
        attack.CommandKind = CommandAttack;
        // An animation of six frames without a picture: it only takes time.
        TLcfAnimationItem& flames = Database().Animations.FindOrCreate(1);
        flames.AnimationFrames.Resize(6);
        TLcfSkillItem& fireball = Database().Skills.FindOrCreate(Fireball);
        fireball.SkillName = "Fireball";
        fireball.SkillSpCost = 5;
        fireball.SkillScope = 0;
        fireball.SkillBaseEffect = 50;
        // No variance and a full success rate keep chance out of the skill test.
        fireball.SkillVariance = 0;
        fireball.SkillSuccessRate = 100;
        fireball.SkillAffectHp = 1;
        fireball.SkillAnimation = 1;
        // Its entry for the hero's set names the skill pose (a new entry names the right hand).
        fireball.SkillBattlerAnimations.FindOrCreate(1).CbaPose = SetPoseSkill;

        SetActiveScene(SceneBattle);
        PartyOf(1);
        Scene.Reset();
        // The request is filled after Reset and before PrepareBattle, which sets up the battle
        // from it; the formation test repeats this order for its own battles.
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.PrepareBattle();
        // Keeps the blob from acting on its own, so that the recorded frames belong to the hero's
        // action.
        Scene.Battle.MonstersMayAct = false;
        Scene.InputState = TLcfBattleScene::InputRunning;
        // Has to follow PrepareBattle: the state belongs to the monster of the running battle, not
        // to its database entry.
        Blob().AddState(SleepState);
    }
    TLcfgPlayerItem& Hero() { return Actors().ActorById(1); }
    TLcfgMonsterItem& Blob() { return Monsters().MonsterAt(0); }

    // What each frame of the action showed.
    struct TFrame {
        TLcfBattleScene::TActorPoseView Pose;
        int BlobHp = 0, HeroSp = 0;
        bool Animation = false;
    };
    // Queues the hero and runs the queue, taking one snapshot for each frame the display shows
    // meanwhile. The caller sets Hero().Action beforehand; what holds after the action is read
    // from Hero(), Blob() and Scene directly.
    std::vector<TFrame> RunHeroAction() {
        std::vector<TFrame> frames;
        Display().OnFrame = [&](std::int64_t) {
            frames.push_back({Scene.ActorPose(0), Blob().Hp, Hero().Sp, Scene.AnimationPlaying()});
        };
        Scene.ActionQueue.push_back(&Hero());
        Scene.RunQueue();
        // The hook holds a reference to the local vector, so it must be gone before the function
        // returns.
        Display().OnFrame = nullptr;
        return frames;
    }
    static bool Attacking(const TFrame& f) { return f.Pose.Pose == PoseAttack; }
};

TEST_F(BattleActionSteps, AnAttackLandsAsItsPoseReachesItsLastFrame) {
    Hero().Action.Kind = ActBasic;
    Hero().Action.SubKind = BasicAttack;
    Hero().Action.TargetKind = TargetOneMonster;
    Hero().Action.TargetIndex = 0;
    const int hp = Blob().Hp;
    const std::vector<TFrame> frames = RunHeroAction();
    ASSERT_FALSE(frames.empty());

    bool stepped = false, attacked = false;
    int changes = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const TFrame& f = frames[i];
        // Steps count until the first attack frame, so nothing after the blow can satisfy this.
        // The foe stands to the left here, hence the negative offset.
        if (!attacked) stepped = stepped || (f.Pose.Pose == PoseStepForward && f.Pose.OffsetX < 0);
        if (Attacking(f)) {
            attacked = true;
            EXPECT_EQ(f.Pose.SetPose, SetPoseRightHand) << "drawn from the set's attack pose";
            // Before the pose's last frame the blow has not landed; from it on it has.
            if (f.Pose.Frame < ActionPoseImpactFrame) {
                EXPECT_EQ(f.BlobHp, hp) << "frame " << i;
            } else {
                EXPECT_LT(f.BlobHp, hp) << "frame " << i;
            }
        }
        // One landed blow is one change between neighbouring frames; a second change would mean a
        // second hit.
        if (i > 0 && f.BlobHp != frames[i - 1].BlobHp) ++changes;
    }
    EXPECT_TRUE(stepped) << "the actor steps towards the foe first";
    EXPECT_TRUE(attacked);
    EXPECT_EQ(changes, 1);
    EXPECT_LT(Blob().Hp, hp);
    EXPECT_EQ(frames.back().Pose.OffsetX, 0) << "and is back at its place";
    EXPECT_EQ(Scene.ActorPose(0).Pose, PoseStanding);
    EXPECT_TRUE(Scene.ActionQueue.empty());
}

TEST_F(BattleActionSteps, TheStepGoesTowardsTheFoesInEveryFormationWhateverThePicturesFacing) {
    Database().Actors.FindById(1)->ActorBattleX = 260;
    Database().Actors.FindById(1)->ActorBattleY = 110;
    for (const int formation :
         {FormationNormal, FormationFirstStrike, FormationBackAttack, FormationSurround, FormationPincer}) {
        // Indexed by the facing flag; -1 is left, 1 is right, and 0 means not measured yet.
        int direction[2] = {0, 0};
        for (const int facing : {0, 1}) {
            SCOPED_TRACE("formation " + std::to_string(formation) + ", facing flag " +
                         std::to_string(facing));
            // Set before the battle is prepared anew. The loops make ten battles, five formations
            // by two flags, and each needs the sleep state and the hero's action again.
            Database().System.BattlerFacingEnabled = facing;
            Scene.Reset();
            Scene.Request.Start.TroopId = 1;
            Scene.Request.Start.BackdropName = "Night";
            Scene.Request.Start.Formation = formation;
            Scene.PrepareBattle();
            Scene.Battle.MonstersMayAct = false;
            Scene.InputState = TLcfBattleScene::InputRunning;
            Blob().AddState(SleepState);
            Hero().Action.Kind = ActBasic;
            Hero().Action.SubKind = BasicAttack;
            Hero().Action.TargetKind = TargetOneMonster;
            Hero().Action.TargetIndex = 0;
            const std::vector<TFrame> frames = RunHeroAction();
            // furthest keeps its sign while the comparison uses sizes: offsets 0, -4, -8, -4 leave
            // -8, together with the hero's X of that same frame.
            int furthest = 0, heroX = 0;
            for (const TFrame& f : frames)
                if (std::abs(f.Pose.OffsetX) > std::abs(furthest))
                    furthest = f.Pose.OffsetX, heroX = f.Pose.X;
            // Stops here on a zero, which the next line would otherwise count as a step to the
            // left.
            ASSERT_NE(furthest, 0) << "the hero steps";
            direction[facing] = furthest > 0 ? 1 : -1;
            // With foes on one side, that side; around the party, as the flag set shows it.
            if (formation <= FormationBackAttack) {
                EXPECT_EQ(direction[facing], Blob().X > heroX ? 1 : -1)
                    << "hero at " << heroX << ", blob at " << Blob().X;
            }
        }
        EXPECT_EQ(direction[0], direction[1]) << "formation " << formation;
    }
}

TEST_F(BattleActionSteps, AComboOfTwoSwingsTwiceWithAHitInEach) {
    Hero().Action.Kind = ActBasic;
    Hero().Action.SubKind = BasicAttack;
    Hero().Action.TargetKind = TargetOneMonster;
    // The combo applies when the last command used is the combo's command; 1 is the attack command
    // made in the constructor, and the count of 2 turns one action into two swings.
    Hero().LastBattleCommand = 1;
    Hero().ComboCommand = 1;
    Hero().ComboCount = 2;
    const int hp = Blob().Hp;
    const std::vector<TFrame> frames = RunHeroAction();
    int swings = 0, hits = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // A swing begins where frame 0 of the attack pose follows another pose. Further display
        // frames that still show frame 0 follow an attack frame and add nothing.
        if (Attacking(frames[i]) && frames[i].Pose.Frame == 0 && !Attacking(frames[i - 1])) ++swings;
        if (Attacking(frames[i]) && frames[i].Pose.Frame == 0 && Attacking(frames[i - 1]) &&
            frames[i - 1].Pose.Frame == 2)
            ++swings; // a swing right after the last
        if (frames[i].BlobHp != frames[i - 1].BlobHp) {
            ++hits;
            EXPECT_TRUE(Attacking(frames[i]) && frames[i].Pose.Frame == ActionPoseImpactFrame)
                << "frame " << i;
        }
    }
    EXPECT_EQ(swings, 2);
    EXPECT_EQ(hits, 2);
    EXPECT_LT(Blob().Hp, hp);
}

TEST_F(BattleActionSteps, ASkillsCostIsPaidAtTheCastAndItsEffectComesAfterItsAnimation) {
    Hero().LearnSkill(Fireball);
    Hero().Action.Kind = ActSkill;
    Hero().Action.SkillId = Fireball;
    Hero().Action.TargetKind = TargetOneMonster;
    const int sp = Hero().Sp, hp = Blob().Hp;
    ASSERT_GE(sp, 5);
    const std::vector<TFrame> frames = RunHeroAction();
    bool cast = false, animated = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const TFrame& f = frames[i];
        if (f.Pose.Pose == PoseCast) {
            cast = true;
            EXPECT_EQ(f.Pose.SetPose, SetPoseSkill);
            // From 30 SP: 30 is expected on the cast pose's earlier frames, 25 from its impact
            // frame on.
            EXPECT_EQ(f.HeroSp, f.Pose.Frame < ActionPoseImpactFrame ? sp : sp - 5) << "frame " << i;
        }
        if (!cast) {
            EXPECT_EQ(f.HeroSp, sp) << "nothing is paid before the cast; frame " << i;
        }
        if (f.Animation) {
            animated = true;
            EXPECT_EQ(f.HeroSp, sp - 5);
        }
        // Covers the frames before the animation and during it; after it the HP may have dropped,
        // which the last check of the test confirms.
        if (f.Animation || !animated) {
            EXPECT_EQ(f.BlobHp, hp) << "the effect waits for the animation; frame " << i;
        }
    }
    EXPECT_TRUE(cast);
    EXPECT_TRUE(animated);
    EXPECT_EQ(Hero().Sp, sp - 5);
    EXPECT_LT(Blob().Hp, hp);
}

TEST_F(BattleActionSteps, TheQueueWaitsWhileABattleAnimationPlays) {
    Hero().Action.Kind = ActBasic;
    Hero().Action.SubKind = BasicAttack;
    Hero().Action.TargetKind = TargetOneMonster;
    // Started by hand, outside of any action, so the wait tested here is not the one within a
    // skill.
    Scene.PlayAnimation(1, {&Blob()});
    ASSERT_TRUE(Scene.AnimationPlaying());
    const int hp = Blob().Hp;
    Scene.ActionQueue.push_back(&Hero());
    Scene.RunQueue();
    // The call leaves the hero in the queue instead of dropping the action, so the turn is not
    // lost.
    EXPECT_EQ(Scene.ActionQueue.size(), 1u);
    EXPECT_EQ(Blob().Hp, hp);
}

} // namespace
} // namespace tavrel::test
