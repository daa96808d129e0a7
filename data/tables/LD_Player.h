// Actors of the database (top-level table 11) and the skill-learning lists of actors and classes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/tables/ParamCurves.h"

namespace tavrel {

// One skill learned at a level; the record id is the position in the list.
class TLcfPlayerLearningItem : public TCatalogItem {
public:
    std::int32_t LearnLevel;
    std::int32_t LearnSkill;

    TLcfPlayerLearningItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

// Classes keep the same learning records.
using TLcfJobLearningItem = TLcfPlayerLearningItem;

class TLcfPlayerLearning : public TCatalogOf<TLcfPlayerLearningItem> {};
using TLcfJobLearning = TLcfPlayerLearning;

// Resistance rank of a state or attribute when the list has no entry for it: rank C.
inline constexpr std::uint8_t DefaultRank = 2;

class TLcfPlayerItem : public TCatalogItem {
public:
    std::string ActorName;
    std::string ActorTitle;
    std::string ActorCharSet;
    std::int32_t ActorCharIndex;       // cell in the character graphic
    std::uint8_t ActorCharTransparent; // drawn semi-transparent
    std::int32_t ActorInitialLevel;
    std::int32_t ActorFinalLevel; // highest level
    std::uint8_t ActorCriticalEnabled;
    std::int32_t ActorCriticalRate; // a critical hit is 1 in this many
    std::string ActorFaceSet;
    std::int32_t ActorFaceIndex;
    std::uint8_t ActorTwoWeapons;    // slot 1 takes a weapon instead of a shield
    std::uint8_t ActorLockEquipment; // equipment cannot be changed in the menu
    std::uint8_t ActorAutoBattle;    // chooses its own battle actions
    std::uint8_t ActorStrongGuard;   // guarding reduces damage more strongly
    TParamCurves ActorCurves;
    std::int32_t ActorExpBase;
    std::int32_t ActorExpInflation;
    std::int32_t ActorExpCorrection;
    // Item ids for the slots weapon, shield, armour, helmet, accessory.
    std::array<std::uint16_t, 5> ActorInitialEquipment;
    std::int32_t ActorUnarmedAnimation; // battle animation of an attack without a weapon
    std::int32_t ActorClass;            // 0: none, the actor's own settings apply
    std::int32_t ActorOption1;          // read and kept, not used
    std::int32_t ActorBattleX;          // battler position when automatic placement is off
    std::int32_t ActorBattleY;
    std::int32_t ActorBattlerAnimation; // battler animation set
    TLcfPlayerLearning ActorLearning;
    std::int32_t ActorOption2; // read and kept, not used
    std::uint8_t ActorOption3; // read and kept, not used
    std::string ActorOption4;  // read and kept, not used
    std::int32_t ActorStateRankCount;
    std::vector<std::uint8_t> ActorStateRanks; // rank 0 (A) to 4 (E) per state id - 1
    std::int32_t ActorAttribRankCount;
    std::vector<std::uint8_t> ActorAttribRanks;
    TBattleCommandIds ActorBattleCommands;

    TLcfPlayerItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    void WriteChunks(TLcfWriter& out) override;

    int CurveValue(int curve, int level) const { return tavrel::CurveValue(ActorCurves, curve, level); }
    // 0 for a slot outside 0 to 4.
    int InitialEquipment(int slot) const;
    std::int32_t BattleCommandAt(int index) const {
        return tavrel::BattleCommandAt(ActorBattleCommands, index);
    }
    int StateRank(int state) const;
    int AttribRank(int attrib) const;
    // Cuts the rank lists to the database's numbers of states and attributes (before writing).
    void CutLists(int stateCount, int attribCount);
};

class TLcfPlayer : public TCatalogOf<TLcfPlayerItem> {
public:
    TLcfPlayer() : TCatalogOf(LookupMessage::Actor) {}
    void CutLists(int stateCount, int attribCount);
};

} // namespace tavrel
