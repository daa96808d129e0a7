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
    std::uint8_t ActionKind;
    std::uint8_t ActionBasic;
    std::int32_t ActionSkill;
    std::int32_t ActionTransform;
    std::uint8_t ActionCondition;
    std::int32_t ActionConditionA;
    std::int32_t ActionConditionB;
    std::int32_t ActionConditionSwitch;
    std::uint8_t ActionSwitchOn;
    std::int32_t ActionSwitchOnId;
    std::uint8_t ActionSwitchOff;
    std::int32_t ActionSwitchOffId;
    std::int32_t ActionRating;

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
    std::int32_t MonsterHue;
    std::int32_t MonsterMaxHp;
    std::int32_t MonsterMaxSp;
    std::int32_t MonsterAttack;
    std::int32_t MonsterDefence;
    std::int32_t MonsterSpirit;
    std::int32_t MonsterAgility;
    std::uint8_t MonsterTransparent;
    std::int32_t MonsterExp;
    std::int32_t MonsterGold;
    std::int32_t MonsterDropItem;
    std::int32_t MonsterDropChance;
    std::uint8_t MonsterCriticalEnabled;
    std::int32_t MonsterCriticalRate;
    std::uint8_t MonsterMissMore;
    std::uint8_t MonsterFloats;
    std::int32_t MonsterStateRankCount;
    std::vector<std::uint8_t> MonsterStateRanks;
    std::int32_t MonsterAttribRankCount;
    std::vector<std::uint8_t> MonsterAttribRanks;
    TLcfMonsterAct MonsterActions;

    TLcfMonsterItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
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
