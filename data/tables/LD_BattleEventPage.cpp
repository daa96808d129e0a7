/*
 * Gives the chunk layout of a battle event page and of the trigger record nested in it. The page
 * schema reaches the trigger through LCF_RECORD, so the trigger's chunk numbers are separate from
 * the page's own.
 */
#include "data/tables/LD_BattleEventPage.h"

namespace tavrel {

const TChunkSchema& TLcfBattleEventTrigger::Schema() const {
    using Self = TLcfBattleEventTrigger;
    // Switch, variable and actor ids default to 1, while the monster indexes default to 0. The HP
    // and fatigue ranges start as the full 0 to 100.
    static const TChunkSchema schema{
        LCF_FIXED(1, TriggerFlags),          LCF_INT(2, TriggerSwitchA, 1),
        LCF_INT(3, TriggerSwitchB, 1),       LCF_INT(4, TriggerVariable, 1),
        LCF_INT(5, TriggerVariableValue, 0), LCF_INT(6, TriggerTurnA, 0),
        LCF_INT(7, TriggerTurnB, 0),         LCF_INT(8, TriggerFatigueMin, 0),
        LCF_INT(9, TriggerFatigueMax, 100),  LCF_INT(10, TriggerMonster, 0),
        LCF_INT(11, TriggerMonsterHpMin, 0), LCF_INT(12, TriggerMonsterHpMax, 100),
        LCF_INT(13, TriggerActor, 1),        LCF_INT(14, TriggerActorHpMin, 0),
        LCF_INT(15, TriggerActorHpMax, 100), LCF_INT(16, TriggerTurnMonster, 0),
        LCF_INT(17, TriggerTurnMonsterA, 0), LCF_INT(18, TriggerTurnMonsterB, 0),
        LCF_INT(19, TriggerTurnActor, 1),    LCF_INT(20, TriggerTurnActorA, 0),
        LCF_INT(21, TriggerTurnActorB, 0),   LCF_INT(22, TriggerCommandActor, 1),
        LCF_INT(23, TriggerCommand, 1),
    };
    return schema;
}

const TChunkSchema& TLcfBattleEventPageItem::Schema() const {
    using Self = TLcfBattleEventPageItem;
    // ScriptLength and Script are inherited members; chunk 12 takes its length from ScriptLength,
    // so chunk 11 stands before it.
    static const TChunkSchema schema{
        LCF_RECORD(2, PageTrigger),
        LCF_INT(11, ScriptLength, 0),
        LCF_SCRIPT(12, Script, ScriptLength),
    };
    return schema;
}

} // namespace tavrel
