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
    std::string StateName;
    std::uint8_t StatePersistence;
    std::int32_t StateColor;
    std::int32_t StatePriority;
    std::uint8_t StateRestriction;
    std::int32_t StateChanceA;
    std::int32_t StateChanceB;
    std::int32_t StateChanceC;
    std::int32_t StateChanceD;
    std::int32_t StateChanceE;
    std::int32_t StateHoldTurns;
    std::int32_t StateRecoveryChance;
    std::int32_t StateDamageRecovery;
    std::int32_t StateParamChange;
    std::uint8_t StateAffectsAttack;
    std::uint8_t StateAffectsDefence;
    std::uint8_t StateAffectsSpirit;
    std::uint8_t StateAffectsAgility;
    std::int32_t StateHitRate;
    std::uint8_t StateAvoidAttacks;
    std::uint8_t StateReflectMagic;
    std::uint8_t StateCursed;
    std::int32_t StateBattlerPose;
    std::uint8_t StateRestrictSkills;
    std::int32_t StateSkillLevel;
    std::uint8_t StateRestrictMagic;
    std::int32_t StateMagicLevel;
    std::int32_t StateHpChangeKind;
    std::int32_t StateSpChangeKind;
    std::string StateMessage1;
    std::string StateMessage2;
    std::string StateMessage3;
    std::string StateMessage4;
    std::string StateMessage5;
    std::int32_t StateHpPercent;
    std::int32_t StateHpFixed;
    std::int32_t StateMapHpSteps;
    std::int32_t StateMapHpAmount;
    std::int32_t StateSpPercent;
    std::int32_t StateSpFixed;
    std::int32_t StateMapSpSteps;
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
