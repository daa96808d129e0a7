// Skills of the database (top-level table 12).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfMusic.h"
#include "data/LookupMessages.h"
#include "data/tables/LD_CbaData.h"

namespace tavrel {

enum TSkillType : std::uint8_t { SkillNormal = 0, SkillTeleport = 1, SkillEscape = 2, SkillSwitchOn = 3 };

class TLcfSkillItem : public TCatalogItem {
public:
    std::string SkillName;
    std::string SkillDescription;
    std::string SkillUseMessage1;
    std::string SkillUseMessage2;
    std::int32_t SkillFailureMessage;
    std::uint8_t SkillType;
    std::int32_t SkillSpPercent;
    std::int32_t SkillSpCostPercent;
    std::int32_t SkillSpCost;
    std::uint8_t SkillScope;
    std::int32_t SkillSwitch;
    std::int32_t SkillAnimation;
    TLcfSound SkillSound;
    std::uint8_t SkillUsableOnMap;
    std::uint8_t SkillUsableInBattle;
    std::int32_t SkillOption1;
    std::int32_t SkillPhysicalRate;
    std::int32_t SkillMagicalRate;
    std::int32_t SkillVariance;
    std::int32_t SkillBaseEffect;
    std::int32_t SkillSuccessRate;
    std::uint8_t SkillAffectHp;
    std::uint8_t SkillAffectSp;
    std::uint8_t SkillAffectAttack;
    std::uint8_t SkillAffectDefence;
    std::uint8_t SkillAffectSpirit;
    std::uint8_t SkillAffectAgility;
    std::uint8_t SkillAbsorb;
    std::uint8_t SkillIgnoreDefence;
    std::uint8_t SkillOption2;
    std::int32_t SkillStateCount;
    std::vector<std::uint8_t> SkillStates;
    std::int32_t SkillAttribCount;
    std::vector<std::uint8_t> SkillAttribs;
    std::uint8_t SkillAffectAttribDefence;
    std::int32_t SkillBattlerOption;
    TLcfCBAData SkillBattlerAnimations;

    TLcfSkillItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    void WriteChunks(TLcfWriter& out) override;

    // False for a state or attribute beyond the list.
    bool HasState(int state) const;
    bool HasAttrib(int attrib) const;
    // Types above 3 are subsets that count as normal skills.
    bool IsNormalSkill() const { return SkillType == SkillNormal || SkillType > SkillSwitchOn; }
    void CutLists(int stateCount, int attribCount);
};

class TLcfSkill : public TCatalogOf<TLcfSkillItem> {
public:
    TLcfSkill() : TCatalogOf(LookupMessage::Skill) {}
    void CutLists(int stateCount, int attribCount);
};

} // namespace tavrel
