// The runtime actors: what persists of each actor between battles (level and experience, equipment, learned
// skills, class, name and looks, parameter modifiers) with the rules that change it, one record per actor of
// the database. Created for a new game, replaced when a save is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "party/LGD_Unit.h"
#include "party/PartyLinks.h"

namespace tavrel {

class TLcfItemItem;
class TLcfJobItem;
class TLcfPlayerItem;
class TLcfPlayerLearning;
class TLcfgPlayer;
class TLcfMessagePool;

// A name or title of this single byte means "the database's".
inline constexpr const char* UseDatabaseText = "\x01";

constexpr int EquipSlots = 5;
enum TEquipSlot : int { SlotWeapon, SlotShield, SlotArmour, SlotHelmet, SlotAccessory };

constexpr int MinLevel = 1;
constexpr int MaxLevelLimit = 99;
constexpr int MaxExp = 9999999;
// ExpForLevel of a level no experience can reach.
constexpr int UnreachableExp = 10000000;
constexpr int MaxHpMod = 9999;
constexpr int MaxBattleItemCount = 99;
constexpr int BattleCommandSlots = 7;
// CharFlags of a translucent map sprite.
constexpr int CharTranslucent = 3;

// How a class change treats skills and parameters (ChangeClass).
enum TClassSkillMode : int { ClassSkillsRestore, ClassSkillsNew, ClassSkillsBoth };
enum TClassParamMode : int { ClassParamsKeep, ClassParamsHalve, ClassParamsLevelOne, ClassParamsClear };

class TLcfgPlayerItem : public TLcfgUnitItem {
public:
    // ---- saved
    std::string Name = UseDatabaseText;
    std::string Title = UseDatabaseText;
    std::string CharSprite; // empty: the database's
    std::int32_t CharIndex = 0;
    std::int32_t CharFlags = 0;
    std::string FaceSprite; // empty: the database's
    std::int32_t FaceIndex = 0;
    std::int32_t Level = 1;
    std::int32_t Exp = 0;
    std::int32_t HpMod = 0, SpMod = 0;
    std::int32_t AttackBonus = 0, DefenceBonus = 0, SpiritBonus = 0, AgilityBonus = 0;
    std::int32_t SkillCount = 0;
    std::vector<std::uint16_t> Skills; // ascending, no duplicates
    std::array<std::uint16_t, EquipSlots> Equipment{};
    std::array<std::int32_t, BattleCommandSlots> Commands{};
    std::int32_t StateCount = 0;
    std::uint8_t CustomCommands = 0;
    std::uint8_t TwoWeapons = 0, LockEquipment = 0, AutoBattle = 0, StrongGuard = 0;
    std::int32_t BattlerAnimationOverride = 0; // 0: the database's

    // ---- not saved
    std::vector<std::int32_t> BattleItems;
    std::vector<std::int32_t> BattleItemCounts;
    std::int32_t LastBattleCommand = 0;
    std::int32_t ComboCommand = 0;
    std::int32_t ComboCount = 1;
    // The hand an attack is made with: 0 slot 0, 1 slot 1 (set by the battle for two-weapon actors).
    std::int32_t AttackHand = 0;

    TLcfgPlayerItem();
    const TChunkSchema& Schema() const override;
    // The actor back to its database state (a new game, the add-actor command with reset). While a save is
    // read it only clears the record, which the save then fills.
    void Reset() override;
    void Clear() override;
    // Counts agree with their blocks after reading.
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;

    // The actor's database record, nullptr when the database has none.
    const TLcfPlayerItem* Data() const;
    // The class whose settings apply (ClassOverride > 0), else nullptr.
    const TLcfJobItem* ClassData() const;
    // The class the actor belongs to: the database's or the override (0 none).
    int ClassId() const;

    // ---- unit answers
    std::string GetName() const override;
    int MaxHp() const override;
    int MaxSp() const override;
    int BaseAttack() const override;
    int BaseDefence() const override;
    int BaseSpirit() const override;
    int BaseAgility() const override;
    int HandAgility() const override;
    // Attack of a normal attack: of slots 0 and 1 only the attacking hand's weapon counts.
    int HandAttack() const;
    // The weapon of the attacking hand, nullptr when that hand holds none.
    const TLcfItemItem* HandWeapon() const;
    int AttributeRank(int attrib) const override;
    int StateRank(int state) const override;
    bool AttackHasAttribute(int attrib) const override;
    int AttackStateChance(int state) const override;
    int StateProtection(int state) const override;
    int CriticalChance() const override;
    int HitRate() const override;
    bool HasStrongGuard() const override { return StrongGuard != 0; }
    bool HasFirstStrike() const override;
    bool WeaponAttacksTwice() const override;
    bool AttacksAll() const override;
    bool IgnoresEvasion() const override;
    bool PreventsCriticals() const override;
    bool RaisesEvasion() const override;
    bool HalfSpCost() const override;
    bool NoTerrainDamage() const override;
    int AttackSpCost() const override;
    bool IsSameSide(const TLcfgUnitItem& other) const override { return other.IsActor(); }
    bool IsActor() const override { return true; }
    bool IsAutomatic() const override { return false; }
    bool CanUseItem(int itemId) override;
    // The battle's automatic choice (Services().ChooseActorAction); without a battle, nothing.
    void ChooseAction() override;
    void RemoveState(int state) override;
    void RecoverAll() override;
    // Back on the map after a battle: the battle-only states the worn gear bound during the battle, which
    // no removal could touch while the battle ran, go.
    void RemoveBattleOnlyGearStates();

    // ---- names and looks
    std::string GetTitle() const;
    std::string CharSpriteName() const;
    int CharSpriteIndex() const;
    bool CharSpriteTranslucent() const;
    std::string FaceName() const;
    int FaceCellIndex() const;
    void SetName(std::string_view text);
    void SetTitle(std::string_view text);
    void SetCharSprite(std::string_view name, int index, bool translucent);
    void SetFace(std::string_view name, int index);

    // ---- experience and levels
    int ExpForLevel(int level) const;
    int MaxLevel() const;
    void GainExp(int amount, bool showMessages);
    void LoseExp(int amount);
    void LevelUp(int count, bool showMessages);
    void LevelDown(int count);

    // ---- skills; ids that name no skill are ignored
    void LearnSkill(int skillId);
    void ForgetSkill(int skillId);
    bool KnowsSkill(int skillId) const;

    // ---- parameters: 0 MaxHP, 1 MaxSP, 2 attack .. 5 agility
    void ChangeParam(int param, int amount);

    // ---- equipment; a slot outside 0 to 4 is a programming error
    bool CanEquip(int slot, int itemId) const;
    // Whether the actor may wear the item at all (its actor list, or class list when equipping by class).
    bool MayWear(const TLcfItemItem& item) const;
    void Equip(int slot, int itemId);
    void Unequip(int slot) { Equip(slot, 0); }
    void SetEquipmentDirect(int slot, int itemId);
    int EquipmentAt(int slot) const;
    int EquipCandidateCount(int slot) const;
    int EquipCandidateAt(int slot, int index) const;
    bool IsEquipped(int itemId) const;
    void BuildBattleItems();

    // ---- class and battle commands
    void ChangeClass(int newClass, bool levelToOne, bool showMessages, int paramMode, int skillMode);
    // -1 for an index outside 0 to 5.
    int BattleCommand(int index) const;
    void ChangeBattleCommand(int command, bool add);

    // Once per party step on the map: the states' walking effects. True when one of them hurt the actor,
    // so the screen flashes.
    bool ApplyWalkingStates(int stepCount);

    // The actor as the party record sees it.
    IPartyMember& AsPartyMember() { return View_; }

protected:
    TLcfgPartyInfo& Party() const override;
    bool SkillFitsWeapons(const TLcfSkillItem& skill) const override;

private:
    friend class TLcfgPlayer;
    class TLcfMessagePool;

    class TMemberView final : public IPartyMember {
    public:
        explicit TMemberView(TLcfgPlayerItem& actor) : Actor(actor) {}
        int ActorId() const override { return Actor.Id; }
        std::string Name() const override { return Actor.GetName(); }
        std::string FaceName() const override { return Actor.FaceName(); }
        int FaceIndex() const override { return Actor.FaceCellIndex(); }
        int Level() const override { return Actor.Level; }
        int Hp() const override { return Actor.Hp; }
        int MaxHp() const override { return Actor.MaxHp(); }
        int Sp() const override { return Actor.Sp; }
        int MaxSp() const override { return Actor.MaxSp(); }
        int EffectiveAgility() const override { return Actor.EffectiveAgility(); }
        bool CanAct() const override { return Actor.CanAct(); }
        int EquipmentAt(int slot) const override { return Actor.EquipmentAt(slot); }
        bool MayUseItem(int itemId) const override;
        TLcfgPlayerItem& Actor;
    };

    int Curve(int curve) const;
    int EquipmentSum(int TLcfItemItem::*field, int skipHand) const;
    const TLcfItemItem* ItemIn(int slot) const;
    const TLcfPlayerLearning* Learning() const;
    void LearnFromList(int fromLevel, int toLevel, bool levelOneToo, bool showMessages, bool& shown);
    void PushMessage(std::string_view line) const;
    void LowerToMaxima();
    // The slot's piece back to the inventory and the new one out of it, with their bound states.
    void SwapSlot(int slot, int itemId);
    void ApplyTwoHandedRule(int slotSet, bool direct);
    void AddBoundStates(const TLcfItemItem& item);
    void RemoveBoundStates(const TLcfItemItem& item);
    bool StateBoundByGear(int state) const;
    void CheckSlot(int slot) const;

    // The experience each level needs and the highest reachable level, for one set of curve inputs.
    struct TExpTable {
        std::int64_t Base = 0, Inflation = 0, Correction = 0;
        int FinalLevel = 0;
        bool Valid = false;
        std::array<std::int32_t, MaxLevelLimit + 1> Needed{};
        int MaxLevel = 1;
    };
    const TExpTable& Experience() const;

    TLcfgPlayer* Owner_ = nullptr;
    bool Reading_ = false;
    bool ApplyingClassChange_ = false;
    mutable TExpTable ExpTable_;
    TMemberView View_{*this};
};

// The table of all runtime actors, numbered as in the database. It is also the roster through which the
// party looks its members up.
class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem>, public IActorRoster {
public:
    TLcfgPlayer() : TCatalogOf(LookupMessage::Actor) {}

    std::unique_ptr<TCatalogItem> CreateItem(std::int32_t id) const override;
    std::unique_ptr<TCatalogItem> CreateItemToRead(std::int32_t id) const override;

    // The party whose inventory equipment comes from and goes to, and the pool level-up reports go to; the
    // process-wide ones when unset.
    void SetParty(TLcfgPartyInfo* party) { Party_ = party; }
    TLcfgPartyInfo& Party() const;
    void SetMessages(TLcfMessagePool* messages) { Messages_ = messages; }
    TLcfMessagePool& Messages() const;

    // One actor at its database state per actor of the database.
    void NewGame();
    // After a save is read: one record for every actor of the database, ids 1 to the number of actors; actors
    // the save did not hold start at their database state, records beyond go.
    void Complete();
    // A missing actor raises "Odwołanie do zdarzenia: Bohater - nie istnieje.".
    TLcfgPlayerItem& ActorById(std::int32_t id) const { return GetById(id); }
    TLcfgPlayerItem& ActorAt(int index) const { return GetAt(index); }
    // The roster's view.
    IPartyMember& MemberById(int actorId) override { return GetById(actorId).AsPartyMember(); }

private:
    TLcfgPartyInfo* Party_ = nullptr;
    TLcfMessagePool* Messages_ = nullptr;
};

// The process-wide actor table.
TLcfgPlayer& Actors();

} // namespace tavrel
