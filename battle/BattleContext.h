// What the battle rules share with the battle scene: the start parameters, the battle's own figures the
// rules read and change, and the cues the rules give the scene to show (sounds, flashes, poses, texts).
#pragma once

#include <string>

namespace tavrel {

class TLcfSound;
class TLcfgMonster;
class TLcfgPartyInfo;
class TLcfgPlayer;
class TLcfgPlayerItem;
class TLcfgUnitItem;

// Formations of a battle.
enum TBattleFormation : int {
    FormationNormal = 0,
    FormationFirstStrike = 1,
    FormationBackAttack = 2,
    FormationSurround = 3,
    FormationPincer = 4,
};

// Results written to the slot of the event that started the battle.
enum TBattleResult : int { ResultVictory = 0, ResultEscape = 1, ResultDefeat = 2, ResultAborted = 3 };

// Filled by whoever starts a battle (event command, random encounter, battle test) before scene 2 runs.
struct TBattleStart {
    int TroopId = 0;
    std::string BackdropName;
    // 1 or 2: the placement grid of a backdrop given by name; 0 otherwise.
    int BackdropLayout = 0;
    int Formation = FormationNormal;
    int TerrainId = 0; // 0: none
    bool CanEscape = true;
    bool DefeatHandled = false;
    bool FirstStrike = false;
    bool FromEvent = false;
};

// Battler poses the rules ask for (the scene draws them).
enum TBattlerPose : int {
    PoseItem = 6,
    PoseDeadBattler = 7,
    PoseDamaged = 8,
    PoseStateHit = 9,
    PoseDefend = 10,
    PoseRowChange = 11,
    PoseAttack = 12,
    PoseStanding = 15,
    PoseEscape = 16,
    PoseNothing = 17,
};

// Cues of the rules for the scene. Each has a harmless default: sounds go to the system state, the rest
// show nothing, so the rules run the same in tests, in the menu and in battle.
class IBattleShow {
public:
    virtual ~IBattleShow() = default;
    virtual void PlaySound(const TLcfSound& sound);
    // A coloured flash over one battler (colours 0..31, strength 0..31).
    virtual void FlashUnit(TLcfgUnitItem&, int /*red*/, int /*green*/, int /*blue*/, int /*strength*/,
                           int /*frames*/) {}
    virtual void FlashScreen(int /*red*/, int /*green*/, int /*blue*/, int /*strength*/, int /*frames*/) {}
    // A damaged monster blinks.
    virtual void BlinkUnit(TLcfgUnitItem&, int /*frames*/) {}
    // A monster collapses (death) or fades out (escape, self-destruct).
    virtual void FadeOutUnit(TLcfgUnitItem&, int /*frames*/) {}
    virtual void TakePose(TLcfgUnitItem&, int /*pose*/) {}
    // The vocabulary's miss text floats over the battler.
    virtual void ShowMissText(TLcfgUnitItem&) {}
};

// The show that shows nothing but plays the sounds.
IBattleShow& QuietBattleShow();

// The battle the rules work on. A default context is "no battle": no monsters, the process-wide party and
// actors, normal formation; item and skill effects from the menu run on it.
struct TBattleContext {
    TLcfgMonster* Monsters = nullptr; // nullptr: no troop (outside a battle)
    TLcfgPartyInfo* Party = nullptr;  // nullptr: the process-wide party
    TLcfgPlayer* Actors = nullptr;    // nullptr: the process-wide actor table
    IBattleShow* Show = nullptr;      // nullptr: QuietBattleShow()

    // The formation after the troop set-up adjusted it.
    int Formation = FormationNormal;
    bool FirstStrike = false;
    int EscapeChance = 0;
    bool MonstersMayAct = true;
    // Set when an escape action succeeded; the scene then runs its escape (state 4).
    bool Escaped = false;

    TLcfgPartyInfo& PartyRecord() const;
    TLcfgPlayer& ActorTable() const;
    IBattleShow& Cues() const;
    int PartySize() const;
    // The actor at a party position, nullptr outside the party.
    TLcfgPlayerItem* Member(int index) const;
    int MonsterCount() const;
    // nullptr outside the troop.
    TLcfgUnitItem* MonsterUnit(int index) const;
};

} // namespace tavrel
