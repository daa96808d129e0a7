// Battler animation sets of the database (top-level table 32): the poses and weapon animations
// of actors' battlers.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

class TLcfBattleMyCharacterItem : public TCatalogItem {
public:
    std::string PoseName;
    std::string PoseGraphic;
    std::int32_t PoseIndex; // row in the picture; rows are 48 pixels high
    std::int32_t PoseKind;  // 0: frames from the picture; other: the battle animation PoseAnimation
    std::int32_t PoseAnimation;

    TLcfBattleMyCharacterItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfBattleMyCharacter : public TCatalogOf<TLcfBattleMyCharacterItem> {
public:
    TLcfBattleMyCharacter() : TCatalogOf(LookupMessage::BattlerPose) {}
};

class TLcfCBAWeaponItem : public TCatalogItem {
public:
    std::string WeaponPoseName;
    std::string WeaponPoseGraphic;
    std::int32_t WeaponPoseIndex;

    TLcfCBAWeaponItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfCBAWeapon : public TCatalogOf<TLcfCBAWeaponItem> {
public:
    TLcfCBAWeapon() : TCatalogOf(LookupMessage::BattlerWeapon) {}
};

inline constexpr int BattlerSetEntries = 32;

class TLcfAnimation2Item : public TCatalogItem {
public:
    std::string BattlerSetName;
    std::int32_t BattlerSetSpeed; // animation speed
    TLcfBattleMyCharacter BattlerPoses;
    TLcfCBAWeapon BattlerWeapons;

    // A reset set has 32 poses, the first twelve named, and 32 weapon animations.
    TLcfAnimation2Item() { Reset(); }
    explicit TLcfAnimation2Item(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
};

class TLcfAnimation2 : public TCatalogOf<TLcfAnimation2Item> {
public:
    TLcfAnimation2() : TCatalogOf(LookupMessage::BattleAnimation) {}
};

} // namespace tavrel
