// The action a battler has prepared for its next turn; the battle scene fills and runs it.
#pragma once

#include <cstdint>

#include "data/tables/LD_Monster.h"

namespace tavrel {

enum TUnitActKind : std::uint8_t {
    ActBasic = 0,
    ActSkill = 1,
    ActTransform = 2,
    ActItem = 3,
    ActNothing = 4,
    ActChosenWhenDue = 5,
};

// Basic actions (SubKind) are the monsters' basic actions, and one more of the actors' own.
constexpr std::uint8_t BasicChangeRow = 8;

enum TUnitActTarget : std::uint8_t {
    TargetNone = 0,
    TargetOneMember = 1,
    TargetParty = 2,
    TargetOneMonster = 3,
    TargetMonsters = 4,
};

class TLcfgUnitActItem {
public:
    std::uint8_t Kind = ActNothing; // TUnitActKind
    std::uint8_t SubKind = 0;       // TMonsterBasicAction or BasicChangeRow
    std::int32_t SkillId = 0;
    std::int32_t TransformInto = 0;
    std::int32_t SwitchOn = 0; // set on and off after the action
    std::int32_t SwitchOff = 0;
    std::int32_t ItemId = 0;
    std::uint8_t TargetKind = TargetNone; // TUnitActTarget
    std::int32_t TargetIndex = 0;         // in the party or the monster group

    // Nothing prepared: kind 4, everything else 0.
    void Reset() { *this = TLcfgUnitActItem{}; }
};

} // namespace tavrel
