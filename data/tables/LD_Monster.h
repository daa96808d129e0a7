// Monsters of the database (top-level table 14) with their weighted action lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

enum TMonsterActionKind : std::uint8_t { ActionKindBasic = 0, ActionKindSkill = 1, ActionKindTransform = 2 };

enum TMonsterBasicAction : std::uint8_t {
    BasicAttack = 0,
    BasicDoubleAttack = 1,
    BasicDefend = 2,
    BasicObserve = 3,
    BasicCharge = 4,
    BasicSelfDestruct = 5,
    BasicEscape = 6,
    BasicNothing = 7,
};

// The record id is the position in the list.
class TLcfMonsterActItem : public TCatalogItem {
public:
    std::uint8_t ActionKind;  // TMonsterActionKind
    std::uint8_t ActionBasic; // TMonsterBasicAction
    std::int32_t ActionSkill;
    std::int32_t ActionTransform; // monster id to transform into
    std::uint8_t ActionCondition; // 0 always, 1 switch, 2 turn, 3 monsters alive, 4 own HP %, 5 own SP %, 6
                                  // party level, 7 fatigue
    std::int32_t ActionConditionA;
    std::int32_t ActionConditionB;
    std::int32_t ActionConditionSwitch;
    std::uint8_t ActionSwitchOn;
    std::int32_t ActionSwitchOnId;
    std::uint8_t ActionSwitchOff;
    std::int32_t ActionSwitchOffId;
    std::int32_t ActionRating; // weight of the choice

    TLcfMonsterActItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfMonsterAct : public TCatalogOf<TLcfMonsterActItem> {};

// A monster's rank for a state it has no entry for is B, unlike an actor's (C).
inline constexpr std::uint8_t MonsterDefaultStateRank = 1;
inline constexpr std::uint8_t MonsterDefaultAttribRank = 2;

class TLcfMonsterItem : public TCatalogItem {
public:
    std::string MonsterName;
    std::string MonsterGraphic;
    std::int32_t MonsterHue; // hue shift of the picture
    std::int32_t MonsterMaxHp;
    std::int32_t MonsterMaxSp;
    std::int32_t MonsterAttack;
    std::int32_t MonsterDefence;
    std::int32_t MonsterSpirit;
    std::int32_t MonsterAgility;
    std::uint8_t MonsterTransparent;
    std::int32_t MonsterExp;
    std::int32_t MonsterGold;
    std::int32_t MonsterDropItem;   // 0: none
    std::int32_t MonsterDropChance; // percent
    std::uint8_t MonsterCriticalEnabled;
    std::int32_t MonsterCriticalRate; // a critical hit is 1 in this many
    std::uint8_t MonsterMissMore;     // hit rate 70 instead of 90
    std::uint8_t MonsterFloats;       // the picture bobs up and down
    std::int32_t MonsterStateRankCount;
    std::vector<std::uint8_t> MonsterStateRanks; // rank 0 (A) to 4 (E) per state id - 1
    std::int32_t MonsterAttribRankCount;
    std::vector<std::uint8_t> MonsterAttribRanks; // rank per attribute id - 1
    TLcfMonsterAct MonsterActions;

    TLcfMonsterItem() { Reset(); }
    explicit TLcfMonsterItem(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
    void WriteChunks(TLcfWriter& out) override;

    int MonsterStateRank(int state) const;
    int MonsterAttribRank(int attrib) const;
    void CutLists(int stateCount, int attribCount);
};

class TLcfMonster : public TCatalogOf<TLcfMonsterItem> {
public:
    TLcfMonster() : TCatalogOf(LookupMessage::Monster) {}
    void CutLists(int stateCount, int attribCount);
};

} // namespace tavrel
