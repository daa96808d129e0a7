/*
 * Maps an item to its chunks and answers questions about who may use it, what it affects and where
 * it is worn. The byte lists are read through ListEntry with a fallback for ids beyond the list,
 * and that fallback differs: 0 for states and attributes, 1 for actors and classes. Writing first
 * trims the state and attribute lists, then hands over to the base class.
 */
#include "data/tables/LD_Item.h"

#include <limits>

#include "data/tables/IdByteList.h"

namespace tavrel {

const TChunkSchema& TLcfItemItem::Schema() const {
    using Self = TLcfItemItem;
    // Each byte list is paired with a count field whose chunk comes just before it, such as 61 and
    // 62. A change to a list must keep its count in step.
    static const TChunkSchema schema{
        LCF_STRING(1, ItemName, true),
        LCF_STRING(2, ItemDescription, true),
        LCF_FIXED(3, ItemType, LcfFill(0)),
        LCF_INT(5, ItemPrice, 0),
        LCF_INT(6, ItemUses, 1),
        LCF_INT(11, ItemAttack, 0),
        LCF_INT(12, ItemDefence, 0),
        LCF_INT(13, ItemSpirit, 0),
        LCF_INT(14, ItemAgility, 0),
        LCF_FIXED(15, ItemTwoHanded, LcfFill(0)),
        LCF_INT(16, ItemSpCost, 0),
        LCF_INT(17, ItemHitRate, 90),
        LCF_INT(18, ItemCriticalBonus, 0),
        LCF_INT(20, ItemAnimation, 1),
        LCF_FLAG(21, ItemFirstStrike, 0),
        LCF_FLAG(22, ItemAttackTwice, 0),
        LCF_FLAG(23, ItemAttackAll, 0),
        LCF_FLAG(24, ItemIgnoreEvasion, 0),
        LCF_FLAG(25, ItemPreventCritical, 0),
        LCF_FLAG(26, ItemRaiseEvasion, 0),
        LCF_FLAG(27, ItemHalfSpCost, 0),
        LCF_FLAG(28, ItemNoTerrainDamage, 0),
        LCF_FLAG(29, ItemCursed, 0),
        LCF_FIXED(31, ItemScope, LcfFill(0)),
        LCF_INT(32, ItemHpPercent, 0),
        LCF_INT(33, ItemHp, 0),
        LCF_INT(34, ItemSpPercent, 0),
        LCF_INT(35, ItemSp, 0),
        LCF_FLAG(37, ItemFieldOnly, 0),
        LCF_FLAG(38, ItemReviveOnly, 0),
        LCF_INT(41, ItemGainMaxHp, 0),
        LCF_INT(42, ItemGainMaxSp, 0),
        LCF_INT(43, ItemGainAttack, 0),
        LCF_INT(44, ItemGainDefence, 0),
        LCF_INT(45, ItemGainSpirit, 0),
        LCF_INT(46, ItemGainAgility, 0),
        LCF_FIXED(51, ItemUseKind, LcfFill(0)),
        LCF_INT(53, ItemSkill, 1),
        LCF_INT(55, ItemSwitch, 1),
        LCF_FLAG(57, ItemSwitchOnMap, 1),
        LCF_FLAG(58, ItemSwitchInBattle, 0),
        LCF_INT(61, ItemActorCount, 0),
        LCF_SIZED(62, ItemActors, ItemActorCount),
        LCF_INT(63, ItemStateCount, 0),
        LCF_SIZED(64, ItemStates, ItemStateCount),
        LCF_INT(65, ItemAttribCount, 0),
        LCF_SIZED(66, ItemAttribs, ItemAttribCount),
        LCF_INT(67, ItemStateChance, 0),
        LCF_INT(68, ItemStateMode, 0),
        LCF_INT(69, ItemBattlerOption1, -1),
        LCF_TABLE(70, ItemBattlerAnimations, lcf::Records<1>),
        LCF_FLAG(71, ItemUseSkill, 0),
        LCF_INT(72, ItemClassCount, 0),
        LCF_SIZED(73, ItemClasses, ItemClassCount),
        LCF_INT(75, ItemBattlerOption2, 0),
        LCF_INT(76, ItemBattlerOption3, 0),
    };
    return schema;
}

// Writing changes the item: the lists are trimmed in place, before the base call, so that counts
// and bytes go out in agreement. The int maximum as limit means no entry is cut for its id.
void TLcfItemItem::WriteChunks(TLcfWriter& out) {
    CutLists(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    TCatalogItem::WriteChunks(out);
}

bool TLcfItemItem::HasState(int state) const {
    return ListEntry(ItemStateCount, ItemStates, state, 0) != 0;
}

bool TLcfItemItem::HasAttrib(int attrib) const {
    return ListEntry(ItemAttribCount, ItemAttribs, attrib, 0) != 0;
}

// The fallback of 1 is why this list must keep its zeros. With the list {1, 0} actor 2 is refused;
// shortened to {1}, it would let actor 2 through.
bool TLcfItemItem::ActorMayUse(int actor) const {
    return ListEntry(ItemActorCount, ItemActors, actor, 1) != 0;
}

bool TLcfItemItem::ClassMayUse(int classId) const {
    return ListEntry(ItemClassCount, ItemClasses, classId, 1) != 0;
}

// A shield (2) gives slot 1 and an accessory (5) slot 4; a medicine (6) gives -1, which callers
// must check before using the result as an index.
int TLcfItemItem::EquipSlotOfItem() const {
    if (ItemType >= ItemWeapon && ItemType <= ItemAccessory) return ItemType - ItemWeapon;
    return -1;
}

// The 0 given to TrimList matches the fallback in HasState and HasAttrib, so an entry dropped for
// being 0 still reads as 0.
void TLcfItemItem::CutLists(int stateCount, int attribCount) {
    TrimList(ItemStateCount, ItemStates, stateCount, 0);
    TrimList(ItemAttribCount, ItemAttribs, attribCount, 0);
}

void TLcfItem::CutLists(int stateCount, int attribCount) {
    for (auto& item : *this)
        item.CutLists(stateCount, attribCount);
}

} // namespace tavrel
