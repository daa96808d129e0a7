/*
 * Maps a skill to its numbered chunks and answers which states and attributes it touches. Both
 * sets are byte lists, each with a count field of its own, and HasState, HasAttrib and CutLists
 * treat them alike, with 0 as the value of an absent entry. The lists are trimmed before a skill
 * is written, and the table-wide CutLists applies the same two limits to each skill in turn.
 */
#include "data/tables/LD_Skill.h"

#include <limits>

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfSkillItem::Schema() const {
    using Self = TLcfSkillItem;
    static const TChunkSchema schema{
        LCF_STRING(1, SkillName, true),
        LCF_STRING(2, SkillDescription, true),
        LCF_STRING(3, SkillUseMessage1, true),
        LCF_STRING(4, SkillUseMessage2, true),
        LCF_INT(7, SkillFailureMessage, 0),
        LCF_FIXED(8, SkillType, LcfFill(0)),
        LCF_INT(9, SkillSpPercent, 0),
        LCF_INT(10, SkillSpCostPercent, 0),
        LCF_INT(11, SkillSpCost, 0),
        LCF_FIXED(12, SkillScope, LcfFill(0)),
        LCF_INT(13, SkillSwitch, 1),
        LCF_INT(14, SkillAnimation, 1),
        LCF_RECORD(16, SkillSound),
        LCF_FLAG(18, SkillUsableOnMap, 1),
        LCF_FLAG(19, SkillUsableInBattle, 0),
        LCF_INT(20, SkillOption1, 0),
        LCF_INT(21, SkillPhysicalRate, 0),
        LCF_INT(22, SkillMagicalRate, 3),
        LCF_INT(23, SkillVariance, 4),
        LCF_INT(24, SkillBaseEffect, 0),
        LCF_INT(25, SkillSuccessRate, 100),
        LCF_FLAG(31, SkillAffectHp, 0),
        LCF_FLAG(32, SkillAffectSp, 0),
        LCF_FLAG(33, SkillAffectAttack, 0),
        LCF_FLAG(34, SkillAffectDefence, 0),
        LCF_FLAG(35, SkillAffectSpirit, 0),
        LCF_FLAG(36, SkillAffectAgility, 0),
        LCF_FLAG(37, SkillAbsorb, 0),
        LCF_FLAG(38, SkillIgnoreDefence, 0),
        LCF_FLAG(39, SkillOption2, 0),
        LCF_INT(41, SkillStateCount, 0),
        LCF_SIZED(42, SkillStates, SkillStateCount),
        LCF_INT(43, SkillAttribCount, 0),
        LCF_SIZED(44, SkillAttribs, SkillAttribCount),
        LCF_FLAG(45, SkillAffectAttribDefence, 0),
        LCF_INT(49, SkillBattlerOption, -1),
        LCF_TABLE(50, SkillBattlerAnimations, lcf::Records<1>),
    };
    return schema;
}

void TLcfSkillItem::WriteChunks(TLcfWriter& out) {
    // The largest int stands for no limit, since the database's numbers of states and attributes
    // are not known here; a caller that knows them passes them to CutLists.
    CutLists(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    TCatalogItem::WriteChunks(out);
}

bool TLcfSkillItem::HasState(int state) const {
    // With the list 0, 1, 0, 0 state 2 gives true, while state 1 and state 9, which is past the
    // end, give false.
    return ListEntry(SkillStateCount, SkillStates, state, 0) != 0;
}

bool TLcfSkillItem::HasAttrib(int attrib) const {
    return ListEntry(SkillAttribCount, SkillAttribs, attrib, 0) != 0;
}

void TLcfSkillItem::CutLists(int stateCount, int attribCount) {
    TrimList(SkillStateCount, SkillStates, stateCount, 0);
    TrimList(SkillAttribCount, SkillAttribs, attribCount, 0);
}

void TLcfSkill::CutLists(int stateCount, int attribCount) {
    for (auto& skill : *this)
        skill.CutLists(stateCount, attribCount);
}

} // namespace tavrel
