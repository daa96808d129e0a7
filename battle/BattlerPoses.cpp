/*
 * Turns an actor and a battle pose into something to draw. BattlerSetIdOf finds the animation set,
 * SetPoseFor maps the scene's pose to one of the set's poses, and ResolveBattlerPose joins both
 * and checks that the record can be shown. Timing is worked out separately from a clock and a tick
 * length, and nothing here keeps state between calls.
 */
#include "battle/BattlerPoses.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "data/LD_Database.h"
#include "party/LGD_Player.h"

namespace tavrel {

namespace {

const TLcfAnimation2Item* SetById(int id) {
    return id > 0 ? Database().BattlerAnimations.FindById(id) : nullptr;
}

bool InSet(int pose) {
    return pose >= 0 && pose < SetPoseCount;
}

// The shown state's own pose, -1 when it has none the set can show.
int StatePose(const TLcfgPlayerItem& actor) {
    const int shown = actor.ShownState();
    if (shown <= 0) return -1;
    const TLcfStatusItem* state = Database().States.FindById(shown);
    return state != nullptr && InSet(state->StateBattlerPose) ? state->StateBattlerPose : -1;
}

} // namespace

int PoseFrameTicks(int setSpeed) {
    // A speed of 0 or less counts as 1, whose 120 is cut to 30; speed 100 gives 1, which is raised
    // to 2.
    return std::clamp(120 / std::max(1, setSpeed), 2, 30);
}

bool PlaysOnce(int scenePose) {
    return scenePose == PoseAttack || scenePose == PoseAttackLeft || scenePose == PoseCast ||
           scenePose == PoseItem;
}

int PoseFrameAt(int scenePose, int clock, int ticks) {
    // With 6 ticks, clock 13 is step 2; at clock 20 a pose that plays once is held on frame 2,
    // while a cycling one is at step 3 and back on frame 1.
    const int step = std::max(0, clock) / std::max(1, ticks);
    if (PlaysOnce(scenePose)) return std::min(step, BattlerFramesPerRow - 1);
    static constexpr int Cycle[] = {0, 1, 2, 1};
    return Cycle[step % 4];
}

int ActionPoseLength(int ticks) {
    return BattlerFramesPerRow * std::max(1, ticks);
}

int ActionPoseImpact(int ticks) {
    // At 6 ticks the impact falls on frame 12 of the 18 that ActionPoseLength gives.
    return ActionPoseImpactFrame * std::max(1, ticks);
}

int BattlerSetIdOf(const TLcfgPlayerItem& actor) {
    // An override is returned without looking it up, so one that names no set leads to the map
    // sprite and not to the actor's or class's set.
    if (actor.BattlerAnimationOverride > 0) return actor.BattlerAnimationOverride;
    const TLcfPlayerItem* data = actor.Data();
    if (data != nullptr && SetById(data->ActorBattlerAnimation) != nullptr)
        return data->ActorBattlerAnimation;
    const int classId = actor.ClassId();
    if (const TLcfJobItem* job = classId > 0 ? Database().Classes.FindById(classId) : nullptr)
        return job->ClassBattlerAnimation;
    // Reached only when the actor's own id names no set and there is no class record; the id
    // returned may therefore still name nothing, and BattlerSetOf then gives nullptr.
    return data != nullptr ? data->ActorBattlerAnimation : 0;
}

const TLcfAnimation2Item* BattlerSetOf(const TLcfgPlayerItem& actor) {
    return SetById(BattlerSetIdOf(actor));
}

int SetPoseFor(const TLcfgPlayerItem& actor, int scenePose, int castPose) {
    // Tested before the requested pose, so a fallen actor cannot be shown attacking or cheering.
    if (actor.Hp <= 0 || actor.HasState(DeathState)) return SetPoseDead;
    switch (scenePose) {
    case PoseItem:
        return SetPoseItem;
    case PoseDeadBattler:
        return SetPoseDead;
    case PoseDamaged:
        return SetPoseHit;
    case PoseStateHit: {
        const int state = StatePose(actor);
        return state >= 0 ? state : SetPoseHit;
    }
    case PoseDefend:
        return SetPoseDefend;
    case PoseRowChange:
    case PoseStepForward:
        return SetPoseWalkLeft;
    case PoseEscape:
    case PoseStepBack:
        return SetPoseWalkRight;
    case PoseAttack:
        return SetPoseRightHand;
    case PoseAttackLeft:
        return SetPoseLeftHand;
    case PoseCast:
        return InSet(castPose) ? castPose : SetPoseSkill;
    case PoseVictory:
        return SetPoseVictory;
    default: {
        // Standing, nothing, and any number the set does not know.
        const int state = StatePose(actor);
        return state >= 0 ? state : SetPoseStanding;
    }
    }
}

int CastPoseOf(const TLcfSkillItem& skill, int setId) {
    const TLcfCBADataItem* entry = setId > 0 ? skill.SkillBattlerAnimations.FindById(setId) : nullptr;
    return entry != nullptr && InSet(entry->CbaPose) ? entry->CbaPose : SetPoseSkill;
}

bool TBattlerPoseChoice::FromPicture() const {
    return Pose != nullptr && Pose->PoseKind == 0;
}

TBattlerPoseChoice ResolveBattlerPose(const TLcfgPlayerItem& actor, int scenePose, int castPose) {
    TBattlerPoseChoice choice;
    const TLcfAnimation2Item* set = BattlerSetOf(actor);
    if (set == nullptr) return choice;
    const int index = SetPoseFor(actor, scenePose, castPose);
    // Poses count from 0 but their records from 1: standing, pose 0, is record 1.
    const TLcfBattleMyCharacterItem* pose = set->BattlerPoses.FindById(index + 1);
    if (pose == nullptr) return choice;
    // Every failed check returns the choice untouched, with Set still null, which MapSprite reads
    // as the fallback; Set and Pose are filled only together.
    if (pose->PoseKind == 0 && (pose->PoseGraphic.empty() || pose->PoseIndex < 0)) return choice;
    if (pose->PoseKind != 0 && Database().Animations.FindById(pose->PoseAnimation) == nullptr) return choice;
    choice.Set = set;
    choice.Pose = pose;
    choice.SetPose = index;
    return choice;
}

const TLcfCBAWeaponItem* WeaponPoseFor(const TLcfItemItem* weapon, int setId) {
    const TLcfAnimation2Item* set = SetById(setId);
    if (weapon == nullptr || set == nullptr || weapon->ItemType != ItemWeapon) return nullptr;
    const TLcfCBADataItem* entry = weapon->ItemBattlerAnimations.FindById(setId);
    if (entry == nullptr || !InSet(entry->CbaWeaponAnimation)) return nullptr;
    // CbaWeaponAnimation also counts from 0, hence the 1 added for the record id.
    const TLcfCBAWeaponItem* animation = set->BattlerWeapons.FindById(entry->CbaWeaponAnimation + 1);
    if (animation == nullptr || animation->WeaponPoseGraphic.empty() || animation->WeaponPoseIndex < 0)
        return nullptr;
    return animation;
}

const TLcfCBAWeaponItem* WeaponPoseOf(const TLcfgPlayerItem& actor) {
    return WeaponPoseFor(actor.HandWeapon(), BattlerSetIdOf(actor));
}

} // namespace tavrel
