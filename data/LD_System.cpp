/*
 * Holds the chunk layouts of the system record and of a battle-test party member, and the bounded
 * access to their lists. The start party and the menu commands each consist of a count field and a
 * vector that are stored in separate chunks and may disagree. The two count methods settle on a
 * usable number, and the element methods check their index against it before they touch the
 * vector.
 */
#include "data/LD_System.h"

#include <algorithm>

namespace tavrel {

// The five equipment slots share one array but have a chunk each: chunk 11 fills index 0 and chunk
// 15 index 4. Each entry gets a name of its own because the field name alone would not tell them
// apart.
const TChunkSchema& TLcfTestPlayerItem::Schema() const {
    using Self = TLcfTestPlayerItem;
    static const TChunkSchema schema{
        LCF_INT(1, TestActorId, 1),
        LCF_INT(2, TestLevel, 1),
        LCF_INT_AT_NAMED(11, "TestEquipment0", TestEquipment, 0, 0),
        LCF_INT_AT_NAMED(12, "TestEquipment1", TestEquipment, 1, 0),
        LCF_INT_AT_NAMED(13, "TestEquipment2", TestEquipment, 2, 0),
        LCF_INT_AT_NAMED(14, "TestEquipment3", TestEquipment, 3, 0),
        LCF_INT_AT_NAMED(15, "TestEquipment4", TestEquipment, 4, 0),
    };
    return schema;
}

// The cast to unsigned makes the mask work on the plain bit pattern: a stored 0x00020005 gives
// item 5, and -1 gives 65535.
int TLcfTestPlayerItem::TestEquipmentItem(int slot) const {
    if (slot < 0 || slot > 4) return 0;
    return static_cast<int>(static_cast<std::uint32_t>(TestEquipment[static_cast<std::size_t>(slot)]) &
                            0xFFFF);
}

const TChunkSchema& TLcfSystem::Schema() const {
    using Self = TLcfSystem;
    // Each sized list refers to the count field of the entry before it. The defaults agree with
    // each other: StartPartySize is 1 and StartParty holds the single entry 1, and
    // MenuCommandCount is 1 for the single command 0.
    static const TChunkSchema schema{
        LCF_INT(10, DataVersion, 2000),
        LCF_STRING(11, Vehicle1Graphic, true),
        LCF_STRING(12, Vehicle2Graphic, true),
        LCF_STRING(13, Vehicle3Graphic, true),
        LCF_INT(14, Vehicle1Index, 0),
        LCF_INT(15, Vehicle2Index, 0),
        LCF_INT(16, Vehicle3Index, 0),
        LCF_STRING(17, TitleGraphic, true),
        LCF_STRING(18, GameOverGraphic, true),
        LCF_STRING(19, SystemGraphic, true),
        LCF_STRING(20, System2Graphic, true),
        LCF_INT(21, StartPartySize, 1),
        LCF_SIZED(22, StartParty, StartPartySize, LcfFill(0, {1})),
        LCF_INT(26, MenuCommandCount, 1),
        // The single default command is none of the eight codes.
        LCF_SIZED(27, MenuCommands, MenuCommandCount, LcfFill(0, {0})),
        LCF_RECORD(31, TitleMusic),
        LCF_RECORD(32, BattleMusic),
        LCF_RECORD(33, VictoryMusic),
        LCF_RECORD(34, InnMusic),
        LCF_RECORD(35, Vehicle1Music),
        LCF_RECORD(36, Vehicle2Music),
        LCF_RECORD(37, Vehicle3Music),
        LCF_RECORD(38, GameOverMusic),
        LCF_RECORD(41, CursorSound),
        LCF_RECORD(42, DecisionSound),
        LCF_RECORD(43, CancelSound),
        LCF_RECORD(44, BuzzerSound),
        LCF_RECORD(45, BattleStartSound),
        LCF_RECORD(46, EscapeSound),
        LCF_RECORD(47, MonsterAttackSound),
        LCF_RECORD(48, MonsterDamageSound),
        LCF_RECORD(49, ActorDamageSound),
        LCF_RECORD(50, EvadeSound),
        LCF_RECORD(51, MonsterDeathSound),
        LCF_RECORD(52, ItemUseSound),
        LCF_FIXED(61, TeleportEraseTransition),
        LCF_FIXED(62, TeleportShowTransition),
        LCF_FIXED(63, BattleStartEraseTransition),
        LCF_FIXED(64, BattleStartShowTransition),
        LCF_FIXED(65, BattleEndEraseTransition),
        LCF_FIXED(66, BattleEndShowTransition),
        LCF_INT(71, WindowBackgroundMode, 0),
        LCF_INT(72, MessageFont, 0),
        LCF_INT(81, TestCondition, 1),
        LCF_FIXED(82, TestActor, LcfFill(1)),
        LCF_STRING(84, BattleTestBackdrop, true),
        LCF_TABLE(85, BattleTestParty),
        LCF_INT(91, SaveCount, 0),
        LCF_INT(94, BattleTestOption1, 1),
        LCF_INT(95, BattleTestOption2, 0),
        LCF_INT(96, BattleTestOption3, 0),
        LCF_INT(97, EquipByClass, 0),
        LCF_INT(98, BattleTestOption4, 0),
        LCF_INT(99, UseFrame, 0),
        LCF_STRING(100, FrameGraphic, true),
        LCF_FLAG(101, BattlerFacingEnabled, 0),
    };
    return schema;
}

// A count of 4 with two stored entries gives 2, and a negative count gives 0, so any index below
// the result is valid in StartParty. The size is cast to int because std::clamp needs all its
// arguments to have one type.
int TLcfSystem::StartPartyCount() const {
    return std::clamp(StartPartySize, 0, static_cast<int>(StartParty.size()));
}

// Bounds the menu list in the same way as StartPartyCount does the party, so loops over the
// commands should use this and not MenuCommandCount.
int TLcfSystem::MenuCommandTotal() const {
    return std::clamp(MenuCommandCount, 0, static_cast<int>(MenuCommands.size()));
}

// Checks against StartPartyCount, not the raw field, so an oversized count chunk cannot lead past
// the end of the vector.
int TLcfSystem::StartPartyMember(int index) const {
    if (index < 0 || index >= StartPartyCount()) return 0;
    return StartParty[static_cast<std::size_t>(index)];
}

// An index out of range gives 0, the same value as the default command, so callers can treat both
// as no known command.
int TLcfSystem::MenuCommand(int index) const {
    if (index < 0 || index >= MenuCommandTotal()) return 0;
    return MenuCommands[static_cast<std::size_t>(index)];
}

} // namespace tavrel
