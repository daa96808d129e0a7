// States of the database (top-level table 18); state 1 is the death state.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

inline constexpr std::int32_t DeathState = 1;

enum TStateRestriction : std::uint8_t {
    RestrictNone = 0,
    RestrictCannotAct = 1,
    RestrictAttackEnemies = 2,
    RestrictAttackAllies = 3,
};

class TLcfStatusItem : public TCatalogItem {
public:
    // The death condition has defaults of its own.
    static constexpr bool ResetReadsId = true;
    std::string StateName;
    std::uint8_t StatePersistence; // 1: lasts after battle; 0: battle only
    std::int32_t StateColor;       // text colour of the condition name
    std::int32_t StatePriority;    // the shown state is the one of highest priority
    std::uint8_t StateRestriction; // TStateRestriction
    std::int32_t StateChanceA;
    std::int32_t StateChanceB;
    std::int32_t StateChanceC;
    std::int32_t StateChanceD;
    std::int32_t StateChanceE;
    std::int32_t StateHoldTurns;
    std::int32_t StateRecoveryChance; // percent per turn; 0 with restriction 1 means incapacitated
    std::int32_t StateDamageRecovery; // percent chance to recover when damaged
    std::int32_t StateParamChange;    // 0: affected parameters halved; 1: doubled; other: unchanged
    std::uint8_t StateAffectsAttack;
    std::uint8_t StateAffectsDefence;
    std::uint8_t StateAffectsSpirit;
    std::uint8_t StateAffectsAgility;
    std::int32_t StateHitRate; // the lowest of all held states applies
    std::uint8_t StateAvoidAttacks;
    std::uint8_t StateReflectMagic;
    std::uint8_t StateCursed;
    std::int32_t StateBattlerPose; // pose while this is the shown state
    std::uint8_t StateRestrictSkills;
    std::int32_t StateSkillLevel; // skills whose physical rate is at least this are barred
    std::uint8_t StateRestrictMagic;
    std::int32_t StateMagicLevel;   // skills whose magical rate is at least this are barred
    std::int32_t StateHpChangeKind; // 0 damage, 1 recovery, other none
    std::int32_t StateSpChangeKind; // 0 damage, 1 recovery, other none
    std::string StateMessage1;      // kept, not shown
    std::string StateMessage2;
    std::string StateMessage3;
    std::string StateMessage4;
    std::string StateMessage5;
    std::int32_t StateHpPercent;
    std::int32_t StateHpFixed;
    std::int32_t StateMapHpSteps; // the map HP change applies every this many steps; 0: never
    std::int32_t StateMapHpAmount;
    std::int32_t StateSpPercent;
    std::int32_t StateSpFixed;
    std::int32_t StateMapSpSteps; // the map SP change applies every this many steps; 0: never
    std::int32_t StateMapSpAmount;

    TLcfStatusItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    // The death state starts from its own values (lasting, colour 5, priority 100, cannot act).
    void Reset() override;
    // For the death state the colour and priority are left out when they equal its own reset
    // values, not the table's, so that what is written reads back unchanged.
    void DescribeChunk(std::int32_t id, TCatalogVarData& data, bool reading) override;
};

class TLcfStatus : public TCatalogOf<TLcfStatusItem> {
public:
    TLcfStatus() : TCatalogOf(LookupMessage::State) {}
};

} // namespace tavrel
