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
    std::string SkillUseMessage1; // kept; the battle shows the skill name instead
    std::string SkillUseMessage2; // kept, not shown
    std::int32_t
        SkillFailureMessage;     // which failure message; 3 with a scope below 2 selects the evasion rule
    std::uint8_t SkillType;      // TSkillType; above 3 a subset that counts as normal
    std::int32_t SkillSpPercent; // non-zero: the cost is SkillSpCostPercent of maximum SP
    std::int32_t SkillSpCostPercent;
    std::int32_t SkillSpCost;
    std::uint8_t SkillScope;  // 2, 3 and 4 aim at allies
    std::int32_t SkillSwitch; // turned on by a switch skill
    std::int32_t SkillAnimation;
    TLcfSound SkillSound;             // played by switch skills
    std::uint8_t SkillUsableOnMap;    // switch skill usable from the menu
    std::uint8_t SkillUsableInBattle; // switch skill usable in battle
    std::int32_t SkillOption1;        // non-zero reverses the state effect (enemies cured, allies inflicted)
    std::int32_t SkillPhysicalRate;   // also compared with the skill-restriction level of states
    std::int32_t SkillMagicalRate;    // also compared with the magic-restriction level of states
    std::int32_t SkillVariance;
    std::int32_t SkillBaseEffect;
    std::int32_t SkillSuccessRate; // percent
    std::uint8_t SkillAffectHp;
    std::uint8_t SkillAffectSp;
    std::uint8_t SkillAffectAttack;
    std::uint8_t SkillAffectDefence;
    std::uint8_t SkillAffectSpirit;
    std::uint8_t SkillAffectAgility;
    std::uint8_t SkillAbsorb;
    std::uint8_t SkillIgnoreDefence;
    std::uint8_t SkillOption2; // read and kept, not used
    std::int32_t SkillStateCount;
    std::vector<std::uint8_t> SkillStates; // non-zero per state id - 1: states changed
    std::int32_t SkillAttribCount;
    std::vector<std::uint8_t> SkillAttribs; // non-zero per attribute id - 1
    std::uint8_t SkillAffectAttribDefence;  // changes the target's attribute resistance instead of dealing
                                            // attribute damage
    std::int32_t SkillBattlerOption;        // read and kept, not used
    TLcfCBAData SkillBattlerAnimations;

    TLcfSkillItem() { Reset(); }
    explicit TLcfSkillItem(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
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
