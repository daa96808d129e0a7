// Battle event pages of troops: the conditions under which each runs, and its event script.
#pragma once

#include <cstdint>
#include <vector>

#include "data/Catalog.h"
#include "data/map/LcfBaseEventPage.h"

namespace tavrel {

// Bits of TriggerFlags.
enum TBattleTriggerFlag : std::uint16_t {
    TriggerOnSwitchA = 0x001,
    TriggerOnSwitchB = 0x002,
    TriggerOnVariable = 0x004,
    TriggerOnTurn = 0x008,
    TriggerOnFatigue = 0x010,
    TriggerOnMonsterHp = 0x020,
    TriggerOnActorHp = 0x040,
    TriggerOnMonsterTurn = 0x080,
    TriggerOnActorTurn = 0x100,
    TriggerOnCommand = 0x200,
};

class TLcfBattleEventTrigger : public TCatalogBaseItem {
public:
    std::uint16_t TriggerFlags; // TBattleTriggerFlag bits
    std::int32_t TriggerSwitchA;
    std::int32_t TriggerSwitchB;
    std::int32_t TriggerVariable;
    std::int32_t TriggerVariableValue;
    std::int32_t TriggerTurnA; // with A = 0 the turn equals B, else turn >= B and turn mod A = B mod A
    std::int32_t TriggerTurnB;
    std::int32_t TriggerFatigueMin;
    std::int32_t TriggerFatigueMax;
    std::int32_t TriggerMonster; // monster index
    std::int32_t TriggerMonsterHpMin;
    std::int32_t TriggerMonsterHpMax;
    std::int32_t TriggerActor;
    std::int32_t TriggerActorHpMin;
    std::int32_t TriggerActorHpMax;
    std::int32_t TriggerTurnMonster; // monster index
    std::int32_t TriggerTurnMonsterA;
    std::int32_t TriggerTurnMonsterB;
    std::int32_t TriggerTurnActor;
    std::int32_t TriggerTurnActorA;
    std::int32_t TriggerTurnActorB;
    std::int32_t TriggerCommandActor;
    std::int32_t TriggerCommand; // battle command id

    TLcfBattleEventTrigger() { Reset(); }
    const TChunkSchema& Schema() const override;
};

// The script chunks are 11 (length) and 12 (bytes).
class TLcfBattleEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfBattleEventTrigger PageTrigger;

    TLcfBattleEventPageItem() { Reset(); }
    explicit TLcfBattleEventPageItem(TLcfToRead tag) : TLcfBaseEventPageItem(tag) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
};

// Looked up by id without a message: an absent page is simply not there.
class TLcfBattleEventPage : public TLcfScriptTableOf<TLcfBattleEventPageItem> {};

} // namespace tavrel
