// Items of the database (top-level table 13): goods, equipment, medicine, books, seeds and switches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/tables/LD_CbaData.h"

namespace tavrel {

enum TItemType : std::uint8_t {
    ItemCommon = 0,
    ItemWeapon = 1,
    ItemShield = 2,
    ItemArmour = 3,
    ItemHelmet = 4,
    ItemAccessory = 5,
    ItemMedicine = 6,
    ItemSkillBook = 7,
    ItemSeed = 8,
    ItemSpecial = 9,
    ItemSwitchOn = 10,
};

class TLcfItemItem : public TCatalogItem {
public:
    std::string ItemName;
    std::string ItemDescription;
    std::uint8_t ItemType; // TItemType
    std::int32_t ItemPrice;
    std::int32_t ItemUses; // uses before one item is consumed; 0: never consumed
    std::int32_t ItemAttack;
    std::int32_t ItemDefence;
    std::int32_t ItemSpirit;
    std::int32_t ItemAgility;
    std::uint8_t ItemTwoHanded;     // 1: a two-handed weapon
    std::int32_t ItemSpCost;        // spent by an attack with this weapon
    std::int32_t ItemHitRate;       // percent
    std::int32_t ItemCriticalBonus; // percent added to the critical chance
    std::int32_t ItemAnimation;
    std::uint8_t ItemFirstStrike;
    std::uint8_t ItemAttackTwice;
    std::uint8_t ItemAttackAll;
    std::uint8_t ItemIgnoreEvasion;
    std::uint8_t ItemPreventCritical;
    std::uint8_t ItemRaiseEvasion;
    std::uint8_t ItemHalfSpCost;
    std::uint8_t ItemNoTerrainDamage;
    std::uint8_t ItemCursed;
    std::uint8_t ItemScope; // target scope of a usable item
    std::int32_t ItemHpPercent;
    std::int32_t ItemHp;
    std::int32_t ItemSpPercent;
    std::int32_t ItemSp;
    std::uint8_t ItemFieldOnly;  // a medicine that cannot be used in battle
    std::uint8_t ItemReviveOnly; // refused on a target whose HP is above 0
    std::int32_t ItemGainMaxHp;
    std::int32_t ItemGainMaxSp;
    std::int32_t ItemGainAttack;
    std::int32_t ItemGainDefence;
    std::int32_t ItemGainSpirit;
    std::int32_t ItemGainAgility;
    std::uint8_t ItemUseKind; // type 9 in battle: non-zero announces the skill instead of the item
    std::int32_t ItemSkill;   // learned (type 7) or used (type 9, equipment with ItemUseSkill)
    std::int32_t ItemSwitch;  // turned on by a switch item
    std::uint8_t ItemSwitchOnMap;
    std::uint8_t ItemSwitchInBattle;
    std::int32_t ItemActorCount;
    std::vector<std::uint8_t> ItemActors; // non-zero per actor id - 1: who may use or equip it
    std::int32_t ItemStateCount;
    std::vector<std::uint8_t> ItemStates; // non-zero per state id - 1
    std::int32_t ItemAttribCount;
    std::vector<std::uint8_t> ItemAttribs; // non-zero per attribute id - 1
    std::int32_t ItemStateChance; // percent; for equipment the highest among the equipped items counts
    std::int32_t ItemStateMode; // 1: a non-weapon inflicts its states on its wearer; 0: protects against them
    std::int32_t ItemBattlerOption1; // read and kept, not used
    TLcfCBAData ItemBattlerAnimations;
    std::uint8_t ItemUseSkill; // uses ItemSkill and is never consumed by use
    std::int32_t ItemClassCount;
    std::vector<std::uint8_t> ItemClasses; // non-zero per class id - 1
    std::int32_t ItemBattlerOption2;       // read and kept, not used
    std::int32_t ItemBattlerOption3;       // read and kept, not used

    TLcfItemItem() { Reset(); }
    explicit TLcfItemItem(TLcfToRead) { ResetToRead(); }
    const TChunkSchema& Schema() const override;
    void WriteChunks(TLcfWriter& out) override;

    // False for a state or attribute beyond the list.
    bool HasState(int state) const;
    bool HasAttrib(int attrib) const;
    // True for an actor or class beyond the list. The class list is looked up by class id
    // (callers pass an actor's class + 1).
    bool ActorMayUse(int actor) const;
    bool ClassMayUse(int classId) const;
    // Equipment slot 0 to 4 for types 1 to 5, else -1.
    int EquipSlotOfItem() const;
    bool IsArmour() const { return ItemType >= ItemShield && ItemType <= ItemAccessory; }
    bool IsTwoHandedWeapon() const { return ItemType == ItemWeapon && ItemTwoHanded == 1; }
    // Only the state and attribute lists are cut; the actor and class lists keep their zeros.
    void CutLists(int stateCount, int attribCount);
};

class TLcfItem : public TCatalogOf<TLcfItemItem> {
public:
    TLcfItem() : TCatalogOf(LookupMessage::Item) {}
    void CutLists(int stateCount, int attribCount);
};

} // namespace tavrel
