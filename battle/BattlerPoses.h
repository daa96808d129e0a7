// Which picture an actor's battler shows: its battler animation set, the set's pose for a pose of the battle
// (attack, hit, dead, a state's own pose ...), the weapon animation drawn with an attack, and the timing of
// a pose's frames. A set or pose that names nothing falls back to the actor's map sprite.
#pragma once

#include <string>

namespace tavrel {

class TLcfAnimation2Item;
class TLcfBattleMyCharacterItem;
class TLcfCBAWeaponItem;
class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;

// Poses of the set's 32, by position (0-based); the first twelve are the named ones of a new set.
enum TSetPose : int {
    SetPoseStanding = 0,
    SetPoseRightHand = 1,
    SetPoseLeftHand = 2,
    SetPoseSkill = 3,
    SetPoseDead = 4,
    SetPoseHit = 5,
    SetPoseBadState = 6,
    SetPoseDefend = 7,
    SetPoseWalkLeft = 8,
    SetPoseWalkRight = 9,
    SetPoseVictory = 10,
    SetPoseItem = 11,
};
constexpr int SetPoseCount = 32;

// Poses only the scene takes, beside the rules' 6..17 (TBattlerPose).
enum TScenePose : int {
    PoseCast = 20,        // a skill's cast pose
    PoseStepForward = 21, // walking towards the foe before an attack
    PoseStepBack = 22,    // and back
    PoseVictory = 23,
    PoseAttackLeft = 24, // the attack of the left hand
};

// A picture row of a BattleCharSet or BattleWeapon picture holds three frames of 48 by 48 side by side;
// row r starts at y = 48 r.
constexpr int BattlerFrameSize = 48;
constexpr int BattlerFramesPerRow = 3;
// An attack, cast or item pose plays its three frames once; the hit (or the cast) comes as its last frame
// begins.
constexpr int ActionPoseImpactFrame = 2;
// Hit, row change and "nothing" show this long before the battler goes back to standing.
constexpr int BriefPoseFrames = 20;

// Display frames one frame of a pose lasts: 120 / speed, kept to 2..30 (speed 20: 6 frames, a held pose
// cycling 0, 1, 2, 1 every 24 frames).
int PoseFrameTicks(int setSpeed);
// The picture frame (0..2) a pose shows after `clock` display frames: an action pose runs 0, 1, 2 once and
// stays on 2; any other pose cycles 0, 1, 2, 1.
int PoseFrameAt(int scenePose, int clock, int ticks);
// Whether the pose plays once (attack, cast, item) rather than cycling.
bool PlaysOnce(int scenePose);
// Display frames of a pose that plays once, and the frame of its impact.
int ActionPoseLength(int ticks);
int ActionPoseImpact(int ticks);

// The actor's battler animation set: the override of a class change or event, else the actor's own, else
// its class's; nullptr when the id names no set.
const TLcfAnimation2Item* BattlerSetOf(const TLcfgPlayerItem& actor);
int BattlerSetIdOf(const TLcfgPlayerItem& actor);

// The set's pose (0-based) for a pose of the battle. A fallen actor shows the dead pose whatever it was
// asked; standing (and "nothing") shows the shown state's own pose when it has one; castPose is the pose of
// the skill being cast.
int SetPoseFor(const TLcfgPlayerItem& actor, int scenePose, int castPose = SetPoseSkill);

// The cast pose of a skill for the set: the skill's battler-animation entry for that set names it
// (CbaPose, a 0-based pose); without an entry, or with a pose outside the set, the skill pose.
int CastPoseOf(const TLcfSkillItem& skill, int setId);

// What a battler shows for a pose.
struct TBattlerPoseChoice {
    const TLcfAnimation2Item* Set = nullptr;         // nullptr: the map sprite
    const TLcfBattleMyCharacterItem* Pose = nullptr; // the set's pose record
    int SetPose = -1;
    // PoseKind 0: frames of the picture Pose->PoseGraphic, row Pose->PoseIndex; else the battle animation
    // Pose->PoseAnimation plays at the actor.
    bool FromPicture() const;
    bool MapSprite() const { return Set == nullptr; }
};
// The set and pose; the map sprite when the set id names no set, the set has no such pose, or a picture
// pose names no picture.
TBattlerPoseChoice ResolveBattlerPose(const TLcfgPlayerItem& actor, int scenePose,
                                      int castPose = SetPoseSkill);

// The weapon animation drawn with the actor's attack: its weapon's battler-animation entry for the set
// names one of the set's 32 (CbaWeaponAnimation, 0-based). nullptr without a weapon, entry or picture.
const TLcfCBAWeaponItem* WeaponPoseOf(const TLcfgPlayerItem& actor);
// The same for a weapon in a set (nullptr for no weapon or no set).
const TLcfCBAWeaponItem* WeaponPoseFor(const TLcfItemItem* weapon, int setId);

} // namespace tavrel
