/*
 * Maps a state to its numbered chunks and gives the death state, the record whose Id is 1,
 * defaults that differ from the table's. Reset applies them to the fields, and DescribeChunk puts
 * the same colour and priority into the chunk description. Both look at Id, so it has to be set
 * before they run.
 */
#include "data/tables/LD_Status.h"

namespace tavrel {

namespace {

// Shared by Reset and DescribeChunk: if the two used different numbers, a left-out colour or
// priority would read back changed.
constexpr std::int32_t DeathColor = 5;
constexpr std::int32_t DeathPriority = 100;

} // namespace

const TChunkSchema& TLcfStatusItem::Schema() const {
    using Self = TLcfStatusItem;
    static const TChunkSchema schema{
        LCF_STRING(1, StateName, true),
        LCF_FIXED(2, StatePersistence, LcfFill(0)),
        LCF_INT(3, StateColor, 6),
        LCF_INT(4, StatePriority, 50),
        LCF_FIXED(5, StateRestriction, LcfFill(0)),
        LCF_INT(11, StateChanceA, 100),
        LCF_INT(12, StateChanceB, 80),
        LCF_INT(13, StateChanceC, 60),
        LCF_INT(14, StateChanceD, 30),
        LCF_INT(15, StateChanceE, 0),
        LCF_INT(21, StateHoldTurns, 0),
        LCF_INT(22, StateRecoveryChance, 0),
        LCF_INT(23, StateDamageRecovery, 0),
        LCF_INT(30, StateParamChange, 0),
        LCF_FLAG(31, StateAffectsAttack, 0),
        LCF_FLAG(32, StateAffectsDefence, 0),
        LCF_FLAG(33, StateAffectsSpirit, 0),
        LCF_FLAG(34, StateAffectsAgility, 0),
        LCF_INT(35, StateHitRate, 100),
        LCF_FLAG(36, StateAvoidAttacks, 0),
        LCF_FLAG(37, StateReflectMagic, 0),
        LCF_FLAG(38, StateCursed, 0),
        LCF_INT(39, StateBattlerPose, 6),
        LCF_FLAG(41, StateRestrictSkills, 0),
        LCF_INT(42, StateSkillLevel, 0),
        LCF_FLAG(43, StateRestrictMagic, 0),
        LCF_INT(44, StateMagicLevel, 0),
        LCF_INT(45, StateHpChangeKind, 0),
        LCF_INT(46, StateSpChangeKind, 0),
        LCF_STRING(51, StateMessage1, true),
        LCF_STRING(52, StateMessage2, true),
        LCF_STRING(53, StateMessage3, true),
        LCF_STRING(54, StateMessage4, true),
        LCF_STRING(55, StateMessage5, true),
        LCF_INT(61, StateHpPercent, 0),
        LCF_INT(62, StateHpFixed, 0),
        LCF_INT(63, StateMapHpSteps, 0),
        LCF_INT(64, StateMapHpAmount, 0),
        LCF_INT(65, StateSpPercent, 0),
        LCF_INT(66, StateSpFixed, 0),
        LCF_INT(67, StateMapSpSteps, 0),
        LCF_INT(68, StateMapSpAmount, 0),
    };
    return schema;
}

void TLcfStatusItem::Reset() {
    // The base reset goes first, as it would otherwise put the table's values over the four set
    // below.
    TCatalogItem::Reset();
    if (Id != DeathState) return;
    StatePersistence = 1;
    StateColor = DeathColor;
    StatePriority = DeathPriority;
    StateRestriction = RestrictCannotAct;
}

void TLcfStatusItem::DescribeChunk(std::int32_t id, TCatalogVarData& data, bool reading) {
    TCatalogItem::DescribeChunk(id, data, reading);
    if (Id != DeathState) return;
    // A death state of colour 5 matches this default, while colour 6, the table's own default,
    // does not and so has to be written. The ids 3 and 4 must stay those of StateColor and
    // StatePriority in Schema.
    if (id == 3) data.IntDefault = DeathColor;
    if (id == 4) data.IntDefault = DeathPriority;
}

} // namespace tavrel
