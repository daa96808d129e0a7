// A battler of either side: current HP and SP, the states it suffers, battle modifiers and the prepared
// action, with the answers menus and battles ask of it. Actors and monsters derive from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogItem.h"
#include "gfx/VendelSheet.h"
#include "party/LGD_UnitAct.h"

namespace tavrel {

class TLcfSkillItem;
class TLcfStatusItem;
class TLcfgPartyInfo;

// Parameter numbers of ChangeBattleMod and ChangeParam.
enum TUnitParam : int { ParamMaxHp, ParamMaxSp, ParamAttack, ParamDefence, ParamSpirit, ParamAgility };

constexpr int MaxUnitHp = 9999;
constexpr int MaxUnitSp = 999;
constexpr int MaxUnitParam = 999;
constexpr int MaxEffectiveParam = 9999;
constexpr int MaxGauge = 300000;
constexpr int ShownStateCount = 5;

// Battler poses the unit takes itself (the battle scene shows them).
constexpr int PoseDead = 7;
constexpr int PoseHit = 9;

// Popup timers: numbers are drawn while the timer is 1 to 127; texts start at 223.
constexpr int PopupTimerLong = 131;
constexpr int PopupTimerShort = 127;
constexpr int PopupTimerText = 223;

class TLcfgUnitItem : public TCatalogItem {
public:
    std::uint8_t Present = 1;
    TLcfgUnitActItem Action;
    std::int32_t Hp = 0;
    std::int32_t Sp = 0;
    std::int32_t AttackMod = 0, DefenceMod = 0, SpiritMod = 0, AgilityMod = 0;
    // Per attribute id - 1: the shift of the resistance rank plus 1 (1: no shift).
    std::vector<std::uint16_t> AttributeShifts;
    // Per state id - 1: 0 not held, otherwise the turns it has been held.
    std::vector<std::uint16_t> States;
    std::uint8_t Charged = 0;
    std::int32_t Gauge = 0;
    std::int32_t NextRow = 0;
    std::int32_t Row = 0; // 0 front, 1 back
    std::int32_t PopupTimer = 0;
    std::int32_t PopupValue = 0;  // the number the popup shows
    std::int32_t PopupColour = 0; // its text colour
    TVendelSheet PopupSheet;
    std::int32_t TurnsTaken = 0;
    // -1: the database's class; otherwise the current class id (0 none).
    std::int32_t ClassOverride = -1;
    std::array<std::int32_t, ShownStateCount> ShownStates{};

    TLcfgUnitItem();
    TLcfgUnitItem(const TLcfgUnitItem&) = delete;
    TLcfgUnitItem& operator=(const TLcfgUnitItem&) = delete;

    // A unit saves nothing of its own: its reset is Clear.
    const TChunkSchema& Schema() const override;
    void Reset() override { Clear(); }
    // States, modifiers, gauge and action cleared; the class back to the database's.
    virtual void Clear();

    // ---- what each side answers
    virtual std::string GetName() const = 0;
    virtual int MaxHp() const = 0;
    virtual int MaxSp() const = 0;
    virtual int BaseAttack() const = 0;
    virtual int BaseDefence() const = 0;
    virtual int BaseSpirit() const = 0;
    virtual int BaseAgility() const = 0;
    // Agility counting only the weapon of the attacking hand.
    virtual int HandAgility() const = 0;
    virtual int AttributeRank(int attrib) const = 0;
    virtual int StateRank(int state) const = 0;
    virtual bool AttackHasAttribute(int) const { return false; }
    virtual int AttackStateChance(int) const { return 0; }
    virtual int StateProtection(int) const { return 0; }
    // Percent.
    virtual int CriticalChance() const = 0;
    virtual int HitRate() const = 0;
    virtual bool HasStrongGuard() const { return false; }
    virtual bool HasFirstStrike() const { return false; }
    virtual bool WeaponAttacksTwice() const { return false; }
    virtual bool AttacksAll() const { return false; }
    virtual bool IgnoresEvasion() const { return false; }
    virtual bool PreventsCriticals() const { return false; }
    virtual bool RaisesEvasion() const { return false; }
    virtual bool HalfSpCost() const { return false; }
    virtual bool NoTerrainDamage() const { return false; }
    virtual int AttackSpCost() const { return 0; }
    virtual bool IsSameSide(const TLcfgUnitItem& other) const = 0;
    virtual bool IsActor() const = 0;
    virtual bool IsAutomatic() const = 0;
    virtual bool CanUseItem(int) { return false; }
    virtual bool CanUseSkill(int skillId);
    // The automatic choice (auto battle, confusion) of the battle scene.
    virtual void ChooseAction() = 0;

    // ---- effective parameters: base, battle modifier and states
    int EffectiveAttack() const;
    int EffectiveDefence() const;
    int EffectiveSpirit() const;
    int EffectiveAgility() const;
    // Applies the state rule of attack and defence to a value already clamped.
    int AttackAfterStates(int value) const;
    int AgilityAfterStates(int value) const;

    // ---- HP and SP; each returns the change made
    int Heal(int amount);
    int Damage(int amount, bool canKill);
    int DamageQuiet(int amount, bool canKill);
    int DamageNonLethal(int amount);
    int GainSp(int amount);
    int LoseSp(int amount);
    // Param 2 attack to 5 agility; the modifier stays within -(base div 2) .. base.
    int ChangeBattleMod(int param, int amount);

    // ---- states
    int StateTurns(int state) const;
    bool HasState(int state) const { return StateTurns(state) > 0; }
    // Ids that name no state of the database are ignored.
    void AddState(int state);
    virtual void RemoveState(int state);
    virtual void RecoverAll();
    void ClearAfterBattle();
    // 0 when no state is held.
    int ShownState() const;
    void UpdateShownStates();
    std::string ConditionText() const;
    int ConditionColour() const;
    int HpColour() const;
    int SpColour() const;
    bool IsAlive() const { return Present != 0 && Hp > 0; }
    bool CanAct() const;
    bool AttacksRandomEnemies() const;
    bool AttacksRandomAllies() const;
    bool ActsNormally() const { return CanAct() && !AttacksRandomEnemies() && !AttacksRandomAllies(); }
    bool IsIncapacitated() const;
    int MinHitRate() const;
    bool AvoidsAttacks() const;
    bool ReflectsMagic() const;
    bool HasCursedState() const;

    // ---- skills
    // SP a use of the skill costs this unit, with the half-cost rule.
    int SkillSpCost(const TLcfSkillItem& skill) const;
    // Whether the skill would change anything on this unit as its target.
    bool SkillHasEffectOn(const TLcfSkillItem& skill) const;

    // ---- attribute ranks during battle
    void ShiftAttributeRankDown(int attrib);
    void ShiftAttributeRankUp(int attrib);
    int EffectiveAttributeRank(int attrib) const;

    // Whether a battle is running (the battle scene is active).
    static bool InBattle();

protected:
    // The party whose inventory and world the unit works with.
    virtual TLcfgPartyInfo& Party() const;
    // The battle scene shows poses; outside battles they mean nothing.
    virtual void TakePose(int) {}
    // The pose that follows the states after one was removed.
    virtual void RecomputePose() {}
    // Whether the skill's weapon attributes fit (actors: their weapons must carry them).
    virtual bool SkillFitsWeapons(const TLcfSkillItem&) const { return true; }
    void SetStateCounter(int state, int value);
    void ShowPopup(int value, int colour, int timer);
    void ClearBattleMods();

private:
    int AttributeShift(int attrib) const;
    // The held state of lowest id that affects the parameter, or nullptr.
    const TLcfStatusItem* FirstStateAffecting(bool spirit) const;
    int HalveOrDouble(int value, bool attack) const;
};

} // namespace tavrel
