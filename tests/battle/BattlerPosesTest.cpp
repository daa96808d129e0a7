// Which battler picture an actor shows: the set of the actor, an override or the class, the set's pose for
// each pose of the battle with the shown state's own pose and the dead pose, the fall back to the map sprite
// when a set, pose or picture names nothing, the weapon's row, a skill's cast pose, and the frame timing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattlerPoses.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Checks how an actor in battle gets its picture, from the set in use down to the pose, the weapon
// row and the frame at a given tick. The fixture builds a party of one and two battler sets; the
// tests then change database rows or the hero and ask the pose functions again. SetPoseFor turns a
// pose of the battle into a pose of the set, and ResolveBattlerPose looks that one up and answers
// with it or with the map sprite. The lookups see the database as it is at the call, so a changed
// row needs no new party.
class BattlerPoses : public ::testing::Test, public TBattleWorld {
protected:
    BattlerPoses() {
        Database().States.FindOrCreate(DeathState);
        PartyOf(1);
        // Set 1: every pose a row of "Hero"; set 2 plays animation 1 for its skill pose.
        Database().BattlerAnimations.Resize(2);
        // The sets differ in picture name, so a choice can be told apart by set. Each row index is
        // the pose's id less one: pose 4 shows row 3.
        for (int id : {1, 2}) {
            TLcfAnimation2Item& set = *Database().BattlerAnimations.FindById(id);
            for (TLcfBattleMyCharacterItem& pose : set.BattlerPoses) {
                pose.PoseGraphic = id == 1 ? "Hero" : "Mage";
                pose.PoseIndex = pose.Id - 1;
            }
        }
        Database().Animations.FindOrCreate(1);
        // Ids count from 1 while the SetPose constants count from 0, so id 4 is the entry a cast
        // reaches. Kind 1 makes it play an animation, which has to exist for the pose to resolve.
        TLcfBattleMyCharacterItem& cast = *Database().BattlerAnimations.FindById(2)->BattlerPoses.FindById(4);
        cast.PoseKind = 1;
        cast.PoseAnimation = 1;
        Database().Actors.FindById(1)->ActorBattlerAnimation = 1;
    }
    TLcfgPlayerItem& Hero() { return Member(0); }
};

// Runs a table of battle poses against set 1. The same row is checked twice, first as the bare
// pose number from SetPoseFor, then as the entry ResolveBattlerPose finds for it.
TEST_F(BattlerPoses, EachPoseOfTheBattleFindsItsPoseInTheSet) {
    TLcfStatusItem& sleep = State(2, 60, "Sleep");
    sleep.StateBattlerPose = SetPoseBadState;
    TLcfStatusItem& plain = State(3, 70, "Plain");
    plain.StateBattlerPose = -1; // names no pose of a set
    struct TCase {
        const char* What;
        int Pose;
        // At most one state is held in a case. State 2 has a pose of its own, state 3 has -1 and
        // so leaves the standing pose in place.
        int State; // held while asked, 0: none
        // 0 is a real value here, the dead actor, so "leave it" has to be -1.
        int Hp;    // -1: as it is
        int Expected;
    };
    const TCase cases[] = {
        {"standing", PoseStanding, 0, -1, SetPoseStanding},
        {"nothing", PoseNothing, 0, -1, SetPoseStanding},
        {"attack", PoseAttack, 0, -1, SetPoseRightHand},
        {"left hand", PoseAttackLeft, 0, -1, SetPoseLeftHand},
        {"item", PoseItem, 0, -1, SetPoseItem},
        {"hit", PoseDamaged, 0, -1, SetPoseHit},
        {"state hit without a state pose", PoseStateHit, 0, -1, SetPoseHit},
        {"state hit", PoseStateHit, 2, -1, SetPoseBadState},
        {"defend", PoseDefend, 0, -1, SetPoseDefend},
        {"row change", PoseRowChange, 0, -1, SetPoseWalkLeft},
        {"step forward", PoseStepForward, 0, -1, SetPoseWalkLeft},
        {"step back", PoseStepBack, 0, -1, SetPoseWalkRight},
        {"escape", PoseEscape, 0, -1, SetPoseWalkRight},
        {"victory", PoseVictory, 0, -1, SetPoseVictory},
        {"cast", PoseCast, 0, -1, SetPoseSkill},
        {"standing in a state", PoseStanding, 2, -1, SetPoseBadState},
        {"a state whose pose names nothing", PoseStanding, 3, -1, SetPoseStanding},
        {"a number no pose knows", 99, 0, -1, SetPoseStanding},
        {"dead, whatever was asked", PoseAttack, 0, 0, SetPoseDead},
        {"dead", PoseDeadBattler, 0, -1, SetPoseDead},
    };
    for (const TCase& c : cases) {
        TLcfgPlayerItem& hero = Hero();
        // The hero is shared by all cases, so the states and HP of the case before are undone
        // first; otherwise a dead or sleeping hero would decide the next answer.
        for (int state : {2, 3})
            hero.RemoveState(state);
        hero.Hp = hero.MaxHp();
        if (c.State > 0) hero.AddState(c.State);
        // HP 0 alone is enough for the dead pose; the death state is not added here.
        if (c.Hp >= 0) hero.Hp = c.Hp;
        EXPECT_EQ(SetPoseFor(hero, c.Pose), c.Expected) << c.What;
        const TBattlerPoseChoice choice = ResolveBattlerPose(hero, c.Pose);
        ASSERT_FALSE(choice.MapSprite()) << c.What;
        // The set's entries are numbered from 1 and the constants from 0, hence the + 1. The
        // ASSERT before it makes sure a set pose was found before Pose is read.
        EXPECT_EQ(choice.Pose->Id, c.Expected + 1) << c.What;
        EXPECT_TRUE(choice.FromPicture()) << c.What;
    }
}

// Each case breaks one link between the actor and the picture. An override that names no set does
// not fall back to the actor's own valid set: actor set 1 with override 99 gives the map sprite.
TEST_F(BattlerPoses, SetsAndPosesThatNameNothingFallBackToTheMapSprite) {
    struct TCase {
        const char* What;
        int ActorSet, Override;
        std::function<void()> Change;
        bool Sprite;
    };
    TLcfAnimation2Item& set = *Database().BattlerAnimations.FindById(1);
    // The standing pose is asked for below, so the changes go to entry 1. They look it up when
    // they run, because the loop may have rebuilt the entries since the table was made.
    const TCase cases[] = {
        {"the actor's set", 1, 0, [] {}, false},
        {"an override", 99, 2, [] {}, false},
        {"an actor's set that names no set", 99, 0, [] {}, true},
        {"set 0", 0, 0, [] {}, true},
        {"an override that names no set", 1, 99, [] {}, true},
        {"a pose the set lacks", 1, 0, [&] { set.BattlerPoses.Resize(0); }, true},
        {"a picture pose without a picture", 1, 0, [&] { set.BattlerPoses.FindById(1)->PoseGraphic.clear(); },
         true},
        {"a row below 0", 1, 0, [&] { set.BattlerPoses.FindById(1)->PoseIndex = -5; }, true},
        {"an animation pose of no animation", 1, 0,
         [&] {
             set.BattlerPoses.FindById(1)->PoseKind = 1;
             set.BattlerPoses.FindById(1)->PoseAnimation = 77;
         },
         true},
    };
    for (const TCase& c : cases) {
        // Brings back the entries a case removed with Resize(0), then resets the fields the cases
        // alter, so that their order does not matter.
        set.BattlerPoses.Resize(SetPoseCount);
        for (TLcfBattleMyCharacterItem& pose : set.BattlerPoses) {
            pose.PoseGraphic = "Hero";
            pose.PoseIndex = 0;
            pose.PoseKind = 0;
        }
        c.Change();
        Database().Actors.FindById(1)->ActorBattlerAnimation = c.ActorSet;
        Hero().BattlerAnimationOverride = c.Override;
        EXPECT_EQ(ResolveBattlerPose(Hero(), PoseStanding).MapSprite(), c.Sprite) << c.What;
    }
}

TEST_F(BattlerPoses, TheClassSetServesWhenTheActorsNamesNone) {
    TLcfJobItem& job = Database().Classes.FindOrCreate(1);
    job.ClassBattlerAnimation = 2;
    Database().Actors.FindById(1)->ActorClass = 1;
    // Only sets 1 and 2 exist, so 50 names none and the class's set 2 is taken. Once the actor
    // names set 1 again, that wins over the class.
    Database().Actors.FindById(1)->ActorBattlerAnimation = 50;
    EXPECT_EQ(BattlerSetIdOf(Hero()), 2);
    Database().Actors.FindById(1)->ActorBattlerAnimation = 1;
    EXPECT_EQ(BattlerSetIdOf(Hero()), 1);
}

TEST_F(BattlerPoses, AnimationPosesSkillCastPosesAndWeaponRows) {
    // The hero's own set is 1, so the override is what brings set 2 with its animation pose into
    // play.
    Hero().BattlerAnimationOverride = 2;
    const TBattlerPoseChoice cast = ResolveBattlerPose(Hero(), PoseCast);
    ASSERT_FALSE(cast.MapSprite());
    EXPECT_FALSE(cast.FromPicture());
    EXPECT_EQ(cast.Pose->PoseAnimation, 1);

    TLcfSkillItem& skill = BattleSkill(1);
    EXPECT_EQ(CastPoseOf(skill, 2), SetPoseSkill) << "no entry for the set";
    skill.SkillBattlerAnimations.Resize(2);
    // A skill's entries go by set id: entry 2 speaks for set 2. A missing entry or a pose number
    // outside the set gives the ordinary skill pose.
    skill.SkillBattlerAnimations.FindById(2)->CbaPose = SetPoseVictory;
    EXPECT_EQ(CastPoseOf(skill, 2), SetPoseVictory);
    skill.SkillBattlerAnimations.FindById(2)->CbaPose = 40;
    EXPECT_EQ(CastPoseOf(skill, 2), SetPoseSkill) << "a pose outside the set";
    // The third argument replaces the skill pose for a cast, which is how a skill's own pose
    // reaches the set.
    EXPECT_EQ(SetPoseFor(Hero(), PoseCast, SetPoseVictory), SetPoseVictory);

    // The sword names weapon row 3 of set 2; without a picture there it draws nothing.
    TLcfItemItem& sword = Item(5, ItemWeapon, "Sword");
    SetMembers(sword.ItemActorCount, sword.ItemActors, {1});
    sword.ItemBattlerAnimations.Resize(2);
    // The weapon animation counts from 0 and the set's rows from 1, so 2 means row 3.
    sword.ItemBattlerAnimations.FindById(2)->CbaWeaponAnimation = 2;
    Party.GainItem(5, 1);
    Hero().SetEquipmentDirect(SlotWeapon, 5);
    // Without this check the null below could just mean that no sword is held, rather than a row
    // without a picture.
    ASSERT_EQ(Hero().EquipmentAt(SlotWeapon), 5);
    EXPECT_EQ(WeaponPoseOf(Hero()), nullptr);
    TLcfCBAWeaponItem& row = *Database().BattlerAnimations.FindById(2)->BattlerWeapons.FindById(3);
    row.WeaponPoseGraphic = "Blades";
    row.WeaponPoseIndex = 4;
    ASSERT_NE(WeaponPoseOf(Hero()), nullptr);
    EXPECT_EQ(WeaponPoseOf(Hero())->WeaponPoseIndex, 4);
    sword.ItemBattlerAnimations.FindById(2)->CbaWeaponAnimation = 32;
    EXPECT_EQ(WeaponPoseOf(Hero()), nullptr) << "a weapon animation outside the set";
}

TEST(BattlerPoseTiming, ActionPosesPlayOnceAndOthersCycle) {
    // The argument is a speed and the result the ticks each frame stays: faster means fewer, but
    // even 1000 leaves 2.
    EXPECT_EQ(PoseFrameTicks(20), 6);
    EXPECT_EQ(PoseFrameTicks(0), 30) << "speed 0 is the slowest, never a division by zero";
    EXPECT_EQ(PoseFrameTicks(1000), 2);
    const int ticks = 6;
    std::vector<int> attack, standing;
    // Samples the clock at 0, 6, 12, 18 and 24, the start of each frame. An attack stops on frame
    // 2, while standing swings back through 1 to 0.
    for (int clock = 0; clock < 30; clock += ticks) {
        attack.push_back(PoseFrameAt(PoseAttack, clock, ticks));
        standing.push_back(PoseFrameAt(PoseStanding, clock, ticks));
    }
    EXPECT_EQ(attack, (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(standing, (std::vector<int>{0, 1, 2, 1, 0}));
    // Three frames of 6 ticks last 18, and the impact at 12 falls on the start of the third frame.
    EXPECT_EQ(ActionPoseLength(ticks), 18);
    EXPECT_EQ(ActionPoseImpact(ticks), 12);
}

} // namespace
} // namespace tavrel::test
