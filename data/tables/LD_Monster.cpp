/*
 * Maps monsters and their action entries to chunks, and handles the monsters' state and attribute
 * ranks. Lookup and trimming share one default per list, so an entry dropped as default gives the
 * same rank when asked for later. Writing trims first and then lets the base class write the
 * chunks.
 */
#include "data/tables/LD_Monster.h"

#include <limits>

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfMonsterActItem::Schema() const {
    using Self = TLcfMonsterActItem;
    // The skill, transform and switch ids default to 1, so an action using them starts on the
    // first entry and not on 0. The two switch flags start off, whatever their ids hold.
    static const TChunkSchema schema{
        LCF_FIXED(1, ActionKind, LcfFill(0)),
        LCF_FIXED(2, ActionBasic, LcfFill(0)),
        LCF_INT(3, ActionSkill, 1),
        LCF_INT(4, ActionTransform, 1),
        LCF_FIXED(5, ActionCondition, LcfFill(0)),
        LCF_INT(6, ActionConditionA, 0),
        LCF_INT(7, ActionConditionB, 0),
        LCF_INT(8, ActionConditionSwitch, 1),
        LCF_FLAG(9, ActionSwitchOn, 0),
        LCF_INT(10, ActionSwitchOnId, 1),
        LCF_FLAG(11, ActionSwitchOff, 0),
        LCF_INT(12, ActionSwitchOffId, 1),
        LCF_INT(13, ActionRating, 50),
    };
    return schema;
}

const TChunkSchema& TLcfMonsterItem::Schema() const {
    using Self = TLcfMonsterItem;
    // MonsterCriticalRate has a default of 30 even though MonsterCriticalEnabled starts at 0, so
    // the rate alone does not show whether criticals are on. The action table starts with one
    // record.
    static const TChunkSchema schema{
        LCF_STRING(1, MonsterName, true),
        LCF_STRING(2, MonsterGraphic, true),
        LCF_INT(3, MonsterHue, 0),
        LCF_INT(4, MonsterMaxHp, 10),
        LCF_INT(5, MonsterMaxSp, 10),
        LCF_INT(6, MonsterAttack, 10),
        LCF_INT(7, MonsterDefence, 10),
        LCF_INT(8, MonsterSpirit, 10),
        LCF_INT(9, MonsterAgility, 10),
        LCF_FLAG(10, MonsterTransparent, 0),
        LCF_INT(11, MonsterExp, 0),
        LCF_INT(12, MonsterGold, 0),
        LCF_INT(13, MonsterDropItem, 0),
        LCF_INT(14, MonsterDropChance, 100),
        LCF_FLAG(21, MonsterCriticalEnabled, 0),
        LCF_INT(22, MonsterCriticalRate, 30),
        LCF_FLAG(26, MonsterMissMore, 0),
        LCF_FLAG(28, MonsterFloats, 0),
        LCF_INT(31, MonsterStateRankCount, 0),
        LCF_SIZED(32, MonsterStateRanks, MonsterStateRankCount),
        LCF_INT(33, MonsterAttribRankCount, 0),
        LCF_SIZED(34, MonsterAttribRanks, MonsterAttribRankCount),
        LCF_TABLE(42, MonsterActions, lcf::Records<1>),
    };
    return schema;
}

// The int maximum sets no practical limit on ids here. The trim has to come before the base call,
// or the untrimmed counts and lists would be written.
void TLcfMonsterItem::WriteChunks(TLcfWriter& out) {
    CutLists(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    TCatalogItem::WriteChunks(out);
}

int TLcfMonsterItem::MonsterStateRank(int state) const {
    return ListEntry(MonsterStateRankCount, MonsterStateRanks, state, MonsterDefaultStateRank);
}

int TLcfMonsterItem::MonsterAttribRank(int attrib) const {
    return ListEntry(MonsterAttribRankCount, MonsterAttribRanks, attrib, MonsterDefaultAttribRank);
}

// States and attributes have separate default constants; each must match the one in its lookup
// method, or trimming would change the ranks of dropped entries.
void TLcfMonsterItem::CutLists(int stateCount, int attribCount) {
    TrimList(MonsterStateRankCount, MonsterStateRanks, stateCount, MonsterDefaultStateRank);
    TrimList(MonsterAttribRankCount, MonsterAttribRanks, attribCount, MonsterDefaultAttribRank);
}

void TLcfMonster::CutLists(int stateCount, int attribCount) {
    for (auto& monster : *this)
        monster.CutLists(stateCount, attribCount);
}

} // namespace tavrel
