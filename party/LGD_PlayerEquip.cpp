// An actor's equipment: what may be worn where, the inventory exchange, bound states, the two-handed rule,
// the candidates of the equipment screen, the battle item list, and what the pieces worn add to the actor.
#include <algorithm>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/Errors.h"

namespace tavrel {

namespace {

// Decides what an actor may wear, exchanges gear with the party's inventory and answers what the
// worn pieces give in battle. Equip checks the change, SwapSlot moves the items and their bound
// states, and ApplyTwoHandedRule then clears the other hand if needed; SetEquipmentDirect writes
// the slot without the inventory or the states. The Equipment array is the shared record:
// RemoveState consults it to hold on to states that gear binds, so it must be up to date before
// states are removed. The battle answers read the same slots, some from the attacking hand alone
// and others from all pieces.
constexpr int Last16BitId = 0xFFFF;
constexpr int UnarmedHitRate = 90;
constexpr int MaxRank = 4;

// For a two-weapon actor the shield slot accepts weapons in addition to shields, which is wider
// than the choice CandidateFits offers for that slot.
bool FitsSlot(const TLcfItemItem& item, int slot, bool twoWeapons) {
    switch (slot) {
    case SlotWeapon:
        return item.ItemType == ItemWeapon;
    case SlotShield:
        return item.ItemType == ItemShield || (twoWeapons && item.ItemType == ItemWeapon);
    case SlotArmour:
        return item.ItemType == ItemArmour;
    case SlotHelmet:
        return item.ItemType == ItemHelmet;
    case SlotAccessory:
        return item.ItemType == ItemAccessory;
    default:
        return false;
    }
}

bool IsWeapon(const TLcfItemItem& item) {
    return item.ItemType == ItemWeapon;
}

// A non-weapon that puts its states on its wearer.
bool BindsStates(const TLcfItemItem& item) {
    return !IsWeapon(item) && item.ItemStateMode == 1;
}

} // namespace

// Stands before code that uses the slot as an array index. Queries such as EquipmentAt and
// EquipCandidateAt answer 0 for a bad slot instead.
void TLcfgPlayerItem::CheckSlot(int slot) const {
    if (slot < 0 || slot >= EquipSlots) AssertionFailure("LGD_Player", __LINE__);
}

int TLcfgPlayerItem::EquipmentAt(int slot) const {
    if (slot < 0 || slot >= EquipSlots) return 0;
    return Equipment[static_cast<std::size_t>(slot)];
}

// With equipping by class, class 3 looks at entry 4 of the item's class list and an actor without
// a class at entry 1. ClassId covers the database's class as well as an override.
bool TLcfgPlayerItem::MayWear(const TLcfItemItem& item) const {
    // The class list is indexed one past the class id, as games have always been built against.
    if (Database().System.EquipByClass != 0) return item.ClassMayUse(ClassId() + 1);
    return item.ActorMayUse(Id);
}

// Item 0 stands for an empty slot and is accepted for any valid slot. Neither the party's stock
// nor LockEquipment is looked at here, so a caller that cares about them has to ask for itself.
bool TLcfgPlayerItem::CanEquip(int slot, int itemId) const {
    CheckSlot(slot);
    if (itemId == 0) return true;
    if (itemId < 0 || itemId > Database().Items.Count()) return false;
    const TLcfItemItem* item = Database().Items.FindById(itemId);
    return item != nullptr && MayWear(*item) && FitsSlot(*item, slot, TwoWeapons != 0);
}

void TLcfgPlayerItem::Equip(int slot, int itemId) {
    // Putting on the piece already worn ends here, which spares a round trip through the inventory
    // and the removal and return of its states.
    if (!CanEquip(slot, itemId) || Equipment[static_cast<std::size_t>(slot)] == itemId) return;
    if (slot == SlotWeapon || slot == SlotShield) {
        const TLcfItemItem* other = ItemIn(slot == SlotWeapon ? SlotShield : SlotWeapon);
        // Filling this hand would make ApplyTwoHandedRule take off the two-handed weapon in the
        // other one. A curse forbids that, so the change is refused before any item moves.
        if (other != nullptr && other->IsTwoHandedWeapon() && other->ItemCursed != 0) return;
    }
    SwapSlot(slot, itemId);
    ApplyTwoHandedRule(slot, false);
}

void TLcfgPlayerItem::SwapSlot(int slot, int itemId) {
    auto& held = Equipment[static_cast<std::size_t>(slot)];
    const int oldId = held;
    // Looked up while the slot still holds the old id; the next line overwrites it.
    const TLcfItemItem* oldItem = ItemIn(slot);
    held = static_cast<std::uint16_t>(itemId);
    TLcfgPartyInfo& party = Party();
    if (oldId != 0) party.GainItem(oldId, 1);
    if (itemId != 0) party.LoseItem(itemId, 1);
    // The slot must already hold the new id here: RemoveState keeps a state that worn gear binds,
    // and would find the outgoing piece still in place. If another worn piece binds the same
    // lasting state, it rightly stays.
    if (oldItem != nullptr) RemoveBoundStates(*oldItem);
    if (const TLcfItemItem* newItem = ItemIn(slot)) AddBoundStates(*newItem);
}

void TLcfgPlayerItem::SetEquipmentDirect(int slot, int itemId) {
    CheckSlot(slot);
    // Ids are stored in 16 bits, so a larger one would be cut down to a different item; the slot
    // is left as it was.
    if (itemId < 0 || itemId > Last16BitId) return;
    Equipment[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(itemId);
    ApplyTwoHandedRule(slot, true);
}

// The slot just set wins and the other hand gives way, whichever of the two pieces is two-handed.
// A shield put on beside a two-handed sword sends the sword off, and the sword put on beside the
// shield sends the shield off.
void TLcfgPlayerItem::ApplyTwoHandedRule(int slotSet, bool direct) {
    if (slotSet != SlotWeapon && slotSet != SlotShield) return;
    const TLcfItemItem* first = ItemIn(SlotWeapon);
    const TLcfItemItem* second = ItemIn(SlotShield);
    if (first == nullptr || second == nullptr) return;
    if (!first->IsTwoHandedWeapon() && !second->IsTwoHandedWeapon()) return;
    const int other = slotSet == SlotWeapon ? SlotShield : SlotWeapon;
    // A direct change clears the hand without returning the piece to the inventory, in keeping
    // with SetEquipmentDirect, which took nothing out of it.
    if (direct)
        Equipment[static_cast<std::size_t>(other)] = 0;
    else
        SwapSlot(other, 0);
}

void TLcfgPlayerItem::AddBoundStates(const TLcfItemItem& item) {
    if (!BindsStates(item)) return;
    const bool inBattle = InBattle();
    for (std::size_t i = 0; i < item.ItemStates.size(); ++i) {
        const int stateId = static_cast<int>(i) + 1;
        if (!item.HasState(stateId)) continue;
        const TLcfStatusItem* state = Database().States.FindById(stateId);
        // A state with persistence 0 belongs to battle and is bound only while one runs; the
        // others are put on at any time.
        if (state != nullptr && (state->StatePersistence != 0 || inBattle)) AddState(stateId);
    }
}

// Asks for each state the piece lists and leaves the decision to RemoveState, which refuses those
// another worn piece still binds.
void TLcfgPlayerItem::RemoveBoundStates(const TLcfItemItem& item) {
    if (!BindsStates(item)) return;
    for (std::size_t i = 0; i < item.ItemStates.size(); ++i)
        if (item.HasState(static_cast<int>(i) + 1)) RemoveState(static_cast<int>(i) + 1);
}

bool TLcfgPlayerItem::StateBoundByGear(int state) const {
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item != nullptr && BindsStates(*item) && item->HasState(state)) return true;
    }
    return false;
}

void TLcfgPlayerItem::RemoveState(int state) {
    if (StateBoundByGear(state)) {
        const TLcfStatusItem* record = Database().States.FindById(state);
        // Bound states hold during battle whatever their kind, and on the map when they are
        // lasting. A battle-only state can therefore be removed once the battle is over.
        if (InBattle() || (record != nullptr && record->StatePersistence != 0)) return;
    }
    TLcfgUnitItem::RemoveState(state);
}

void TLcfgPlayerItem::RemoveBattleOnlyGearStates() {
    for (std::size_t i = 0; i < States.size(); ++i) {
        const int state = static_cast<int>(i) + 1;
        if (States[i] == 0 || !StateBoundByGear(state)) continue;
        const TLcfStatusItem* record = Database().States.FindById(state);
        // Calls the base class directly to get past the refusal in RemoveState. Lasting gear
        // states and states no worn piece binds are left alone.
        if (record != nullptr && record->StatePersistence == 0) TLcfgUnitItem::RemoveState(state);
    }
}

// The bound states are put back after the base recovery, so that healing does not free the wearer
// from what the gear imposes.
void TLcfgPlayerItem::RecoverAll() {
    TLcfgUnitItem::RecoverAll();
    for (int slot = 0; slot < EquipSlots; ++slot)
        if (const TLcfItemItem* item = ItemIn(slot)) AddBoundStates(*item);
}

bool TLcfgPlayerItem::IsEquipped(int itemId) const {
    // Empty slots hold 0, so without the first test item 0 would count as equipped whenever a slot
    // is free.
    return itemId > 0 && std::find(Equipment.begin(), Equipment.end(), itemId) != Equipment.end();
}

namespace {

// Types 1 to 5 fit slots 0 to 4; a two-weapon actor's second hand takes weapons only.
bool CandidateFits(const TLcfItemItem& item, int slot, bool twoWeapons) {
    if (slot == SlotShield && twoWeapons) return item.ItemType == ItemWeapon;
    return item.ItemType == slot + ItemWeapon;
}

} // namespace

int TLcfgPlayerItem::EquipCandidateCount(int slot) const {
    if (slot < 0 || slot >= EquipSlots) return 1;
    const TLcfgPartyInfo& party = Party();
    int count = 0;
    for (int index = 0; index < party.ItemKindCount(); ++index) {
        const TLcfItemItem* item = Database().Items.FindById(party.ItemIdAt(index));
        if (item != nullptr && MayWear(*item) && CandidateFits(*item, slot, TwoWeapons != 0)) ++count;
    }
    // The extra entry is the choice of wearing nothing. With three fitting items the count is 4:
    // EquipCandidateAt gives their ids for 0 to 2 and 0 for index 3.
    return count + 1;
}

// Walks the inventory in the same order and with the same tests as EquipCandidateCount; the two
// must change together or the list and its length drift apart.
int TLcfgPlayerItem::EquipCandidateAt(int slot, int index) const {
    if (slot < 0 || slot >= EquipSlots || index < 0) return 0;
    const TLcfgPartyInfo& party = Party();
    int found = 0;
    for (int at = 0; at < party.ItemKindCount(); ++at) {
        const TLcfItemItem* item = Database().Items.FindById(party.ItemIdAt(at));
        if (item == nullptr || !MayWear(*item) || !CandidateFits(*item, slot, TwoWeapons != 0)) continue;
        if (found == index) return item->Id;
        ++found;
    }
    return 0;
}

// Keeps two parallel lists, ids in ascending order and their counts, so each insertion has to hit
// the same index in both. Worn pieces that use a skill are merged in after the inventory.
void TLcfgPlayerItem::BuildBattleItems() {
    BattleItems.clear();
    BattleItemCounts.clear();
    const auto add = [this](int itemId, int count) {
        const auto at = std::lower_bound(BattleItems.begin(), BattleItems.end(), itemId);
        // Taken as a number before anything is inserted, because inserting into the id list
        // invalidates the iterator.
        const auto index = at - BattleItems.begin();
        if (at != BattleItems.end() && *at == itemId) {
            auto& held = BattleItemCounts[static_cast<std::size_t>(index)];
            // A worn piece joins the stock of the same item: 4 in the inventory and 1 worn make 5,
            // while 99 and 1 stay at 99.
            held = std::min(MaxBattleItemCount, held + count);
            return;
        }
        BattleItems.insert(at, itemId);
        BattleItemCounts.insert(BattleItemCounts.begin() + index, std::min(MaxBattleItemCount, count));
    };
    const TLcfgPartyInfo& party = Party();
    for (int index = 0; index < party.ItemKindCount(); ++index)
        add(party.ItemIdAt(index), party.ItemCountAt(index));
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item != nullptr && item->ItemUseSkill != 0) add(item->Id, 1);
    }
}

bool TLcfgPlayerItem::CanUseItem(int itemId) {
    if (itemId < 1) return false;
    const TLcfItemItem* item = Database().Items.FindById(itemId);
    if (item == nullptr) return false;
    // Medicine skips the wear list; for other types the actor must be allowed to wear the item
    // before the party's own rule is asked.
    if (item->ItemType != ItemMedicine && !MayWear(*item)) return false;
    return Party().CanUseItem(itemId);
}

// Answers from the wear list alone and, unlike CanUseItem, does not ask the party.
bool TLcfgPlayerItem::TMemberView::MayUseItem(int itemId) const {
    const TLcfItemItem* item = Database().Items.FindById(itemId);
    return item != nullptr && Actor.MayWear(*item);
}

// ---- what the pieces worn add

const TLcfItemItem* TLcfgPlayerItem::HandWeapon() const {
    // Any AttackHand other than 1 means the first slot. A shield in the chosen hand gives nullptr,
    // which the callers treat as unarmed.
    const TLcfItemItem* item = ItemIn(AttackHand == 1 ? SlotShield : SlotWeapon);
    return item != nullptr && IsWeapon(*item) ? item : nullptr;
}

namespace {

// The weapons flag picks which group is tested, weapons or all other pieces; empty slots and ids
// without a record are passed over.
template <class TTest> bool AnyWorn(const TLcfgPlayerItem& actor, bool weapons, TTest test) {
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const TLcfItemItem* item = Database().Items.FindById(actor.EquipmentAt(slot));
        if (item != nullptr && IsWeapon(*item) == weapons && test(*item)) return true;
    }
    return false;
}

} // namespace

// A weapon in either hand is enough, as in AttacksAll, whereas WeaponAttacksTwice and
// IgnoresEvasion look at the attacking hand alone.
bool TLcfgPlayerItem::HasFirstStrike() const {
    return AnyWorn(*this, true, [](const TLcfItemItem& i) { return i.ItemFirstStrike != 0; });
}

bool TLcfgPlayerItem::WeaponAttacksTwice() const {
    const TLcfItemItem* weapon = HandWeapon();
    return weapon != nullptr && weapon->ItemAttackTwice != 0;
}

bool TLcfgPlayerItem::AttacksAll() const {
    return AnyWorn(*this, true, [](const TLcfItemItem& i) { return i.ItemAttackAll != 0; });
}

bool TLcfgPlayerItem::IgnoresEvasion() const {
    const TLcfItemItem* weapon = HandWeapon();
    return weapon != nullptr && weapon->ItemIgnoreEvasion != 0;
}

bool TLcfgPlayerItem::PreventsCriticals() const {
    return AnyWorn(*this, false, [](const TLcfItemItem& i) { return i.ItemPreventCritical != 0; });
}

bool TLcfgPlayerItem::RaisesEvasion() const {
    return AnyWorn(*this, false, [](const TLcfItemItem& i) { return i.ItemRaiseEvasion != 0; });
}

bool TLcfgPlayerItem::HalfSpCost() const {
    return AnyWorn(*this, false, [](const TLcfItemItem& i) { return i.ItemHalfSpCost != 0; });
}

bool TLcfgPlayerItem::NoTerrainDamage() const {
    return AnyWorn(*this, false, [](const TLcfItemItem& i) { return i.ItemNoTerrainDamage != 0; });
}

int TLcfgPlayerItem::AttackSpCost() const {
    const TLcfItemItem* weapon = HandWeapon();
    return weapon == nullptr ? 0 : weapon->ItemSpCost;
}

int TLcfgPlayerItem::HitRate() const {
    const TLcfItemItem* weapon = HandWeapon();
    // A weapon rate of -1 means it sets none of its own, so it hits like bare hands at 90.
    if (weapon == nullptr || weapon->ItemHitRate == -1) return UnarmedHitRate;
    return weapon->ItemHitRate;
}

int TLcfgPlayerItem::CriticalChance() const {
    int chance = 0;
    const TLcfPlayerItem* data = Data();
    // A rate of 0 (or below) from data means the actor deals no critical hits of its own.
    if (data != nullptr && data->ActorCriticalEnabled != 0 && data->ActorCriticalRate > 0)
        chance = 100 / data->ActorCriticalRate;
    // The weapon's bonus counts even when the actor has no criticals of its own. A rate of 30
    // gives 100 / 30 = 3 in whole numbers, and a bonus of 5 makes it 8.
    if (const TLcfItemItem* weapon = HandWeapon()) chance += weapon->ItemCriticalBonus;
    return chance;
}

// Both hands count, whatever AttackHand says, and SkillFitsWeapons relies on the same answer.
bool TLcfgPlayerItem::AttackHasAttribute(int attrib) const {
    for (int slot : {SlotWeapon, SlotShield}) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item != nullptr && IsWeapon(*item) && item->HasAttrib(attrib)) return true;
    }
    return false;
}

// The better weapon decides and chances do not add up: 30 and 50 give 50.
int TLcfgPlayerItem::AttackStateChance(int state) const {
    int chance = 0;
    for (int slot : {SlotWeapon, SlotShield}) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item != nullptr && IsWeapon(*item) && item->HasState(state))
            chance = std::max(chance, item->ItemStateChance);
    }
    return chance;
}

int TLcfgPlayerItem::StateProtection(int state) const {
    int chance = 0;
    for (int slot = 0; slot < EquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        // ItemStateMode tells the two uses of a piece's state list apart: with 0 it protects from
        // the states, with 1 it binds them to the wearer.
        if (item != nullptr && !IsWeapon(*item) && item->ItemStateMode == 0 && item->HasState(state))
            chance = std::max(chance, item->ItemStateChance);
    }
    return chance;
}

int TLcfgPlayerItem::AttributeRank(int attrib) const {
    int rank = DefaultRank;
    if (const TLcfJobItem* job = ClassData())
        rank = job->AttribRank(attrib);
    else if (const TLcfPlayerItem* data = Data())
        rank = data->AttribRank(attrib);
    // Gear raises the rank by one step however many pieces carry the attribute, and a rank already
    // at 4 stays there.
    if (AnyWorn(*this, false, [attrib](const TLcfItemItem& i) { return i.HasAttrib(attrib); })) ++rank;
    return std::clamp(rank, 0, MaxRank);
}

int TLcfgPlayerItem::StateRank(int state) const {
    if (const TLcfJobItem* job = ClassData()) return job->StateRank(state);
    if (const TLcfPlayerItem* data = Data()) return data->StateRank(state);
    return DefaultRank;
}

// Each weapon-kind attribute of the skill must be found on a held weapon, though two weapons may
// cover different ones. Skills that change attribute defence are exempt, and a skill without such
// attributes fits bare hands.
bool TLcfgPlayerItem::SkillFitsWeapons(const TLcfSkillItem& skill) const {
    if (skill.SkillAffectAttribDefence != 0) return true;
    for (std::size_t i = 0; i < skill.SkillAttribs.size(); ++i) {
        const int attribId = static_cast<int>(i) + 1;
        if (!skill.HasAttrib(attribId)) continue;
        const TLcfAttribItem* attrib = Database().Attributes.FindById(attribId);
        // Weapon-kind attributes are kind 0.
        if (attrib != nullptr && attrib->AttribKind == 0 && !AttackHasAttribute(attribId)) return false;
    }
    return true;
}

} // namespace tavrel
