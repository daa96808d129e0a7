/*
 * Holds the battle and status rules of a single unit: effective parameters, HP and SP changes,
 * held states, skill checks and attribute ranks. States is the centre of it, a vector of counters
 * indexed by state id minus one, where 0 means not held; most answers come from walking it and
 * looking up each held state's record. Damage that empties HP goes through AddState with the death
 * state, and AddState in turn uses RemoveState to drop outranked states. Both keep HP, action and
 * pose in step with the states and finish by refreshing ShownStates. Battle modifiers and
 * attribute shifts are kept apart from the base values, so clearing them restores the unit.
 */
#include "party/LGD_Unit.h"

#include <algorithm>
#include <cstdint>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"

namespace tavrel {

namespace {

constexpr int PopupWidth = 64;
constexpr int PopupHeight = 16;
// Restriction levels start above every rate a skill can be stopped by.
constexpr int NoRestrictionLevel = 11;
constexpr int NormalConditionTerm = 126;
constexpr int MaxRank = 4;

// Null for an id without a record. Callers check for it, because a counter can outlive its record
// in the database.
const TLcfStatusItem* StateRecord(int state) {
    return Database().States.FindById(state);
}

// Takes 64 bits so that callers can add or subtract two ints without overflow before clamping. low
// must not exceed high, which is why some callers pass max(1, MaxHp()).
int Clamp64(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

bool AimsAtAllies(const TLcfSkillItem& skill) {
    return skill.SkillScope >= 2 && skill.SkillScope <= 4;
}

bool AimsAtEnemies(const TLcfSkillItem& skill) {
    return skill.SkillScope <= 1;
}

} // namespace

TLcfgUnitItem::TLcfgUnitItem() : PopupSheet(PopupWidth, PopupHeight) {
    PopupSheet.SetTransparent(true);
}

const TChunkSchema& TLcfgUnitItem::Schema() const {
    // Empty, so no field here is described by a chunk; Clear sets them one by one.
    static const TChunkSchema schema{};
    return schema;
}

// Leaves the unit with 0 HP and SP but without the death state, so both need filling afterwards,
// as RecoverAll does.
void TLcfgUnitItem::Clear() {
    TCatalogItem::Reset();
    Present = 1;
    Action.Reset();
    Hp = Sp = 0;
    ClearBattleMods();
    States.clear();
    Charged = 0;
    Gauge = 0;
    NextRow = Row = 0;
    PopupTimer = PopupValue = PopupColour = 0;
    TurnsTaken = 0;
    ClassOverride = -1;
    ShownStates = {};
}

void TLcfgUnitItem::ClearBattleMods() {
    AttackMod = DefenceMod = SpiritMod = AgilityMod = 0;
    // Empty means no shift for any attribute, since AttributeShift reads a missing entry as 0.
    AttributeShifts.clear();
}

bool TLcfgUnitItem::InBattle() {
    return System().ActiveScene == SceneBattle;
}

TLcfgPartyInfo& TLcfgUnitItem::Party() const {
    return PartyInfo();
}

// ---- effective parameters

int TLcfgUnitItem::HalveOrDouble(int value, bool attack) const {
    // Effects do not stack, and opposite ones cancel out: with an attack of 15, one or three
    // halving states give 7, a doubling one gives 30, and both kinds together leave 15. Halving
    // never goes below 1.
    bool halves = false, doubles = false;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1);
        if (state == nullptr || (attack ? state->StateAffectsAttack : state->StateAffectsDefence) == 0)
            continue;
        if (state->StateParamChange == 0) halves = true;
        if (state->StateParamChange == 1) doubles = true;
    }
    if (halves && !doubles) return std::max(1, value / 2);
    if (doubles && !halves) return value * 2;
    return value;
}

// Unlike attack and defence, spirit and agility follow one state only, the one with the lowest id.
// It ends the search even if its StateParamChange neither halves nor doubles.
const TLcfStatusItem* TLcfgUnitItem::FirstStateAffecting(bool spirit) const {
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1);
        if (state != nullptr && (spirit ? state->StateAffectsSpirit : state->StateAffectsAgility) != 0)
            return state;
    }
    return nullptr;
}

namespace {

// A null state means that nothing held touches the parameter, so the value passes through.
int ApplyFirstState(const TLcfStatusItem* state, int value) {
    if (state == nullptr) return value;
    if (state->StateParamChange == 0) return std::max(1, value / 2);
    if (state->StateParamChange == 1) return value * 2;
    return value;
}

} // namespace

// For a value the caller has worked out itself: no battle modifier is added and no limit applied.
int TLcfgUnitItem::AttackAfterStates(int value) const {
    return HalveOrDouble(value, true);
}

int TLcfgUnitItem::AgilityAfterStates(int value) const {
    return ApplyFirstState(FirstStateAffecting(false), value);
}

int TLcfgUnitItem::EffectiveAttack() const {
    // The limit applies before the states do, so a doubling state can lift the result up to twice
    // MaxEffectiveParam.
    return HalveOrDouble(Clamp64(std::int64_t{BaseAttack()} + AttackMod, 1, MaxEffectiveParam), true);
}

int TLcfgUnitItem::EffectiveDefence() const {
    return HalveOrDouble(Clamp64(std::int64_t{BaseDefence()} + DefenceMod, 1, MaxEffectiveParam), false);
}

int TLcfgUnitItem::EffectiveSpirit() const {
    return ApplyFirstState(FirstStateAffecting(true),
                           Clamp64(std::int64_t{BaseSpirit()} + SpiritMod, 1, MaxEffectiveParam));
}

int TLcfgUnitItem::EffectiveAgility() const {
    return AgilityAfterStates(Clamp64(std::int64_t{BaseAgility()} + AgilityMod, 1, MaxEffectiveParam));
}

int TLcfgUnitItem::ChangeBattleMod(int param, int amount) {
    std::int32_t* mod = nullptr;
    int base = 0;
    switch (param) {
    case ParamAttack:
        mod = &AttackMod;
        base = BaseAttack();
        break;
    case ParamDefence:
        mod = &DefenceMod;
        base = BaseDefence();
        break;
    case ParamSpirit:
        mod = &SpiritMod;
        base = BaseSpirit();
        break;
    case ParamAgility:
        mod = &AgilityMod;
        base = BaseAgility();
        break;
    default:
        return 0;
    }
    // The modifier as a whole is held between minus half the base and the full base, not each
    // single change. With a base of 51 the range is -25 to 51, so adding 20 to a modifier of 40
    // stores 51 and returns 11.
    const int old = *mod;
    *mod = Clamp64(std::int64_t{old} + amount, -(base / 2), base);
    return *mod - old;
}

// ---- HP and SP

void TLcfgUnitItem::ShowPopup(int value, int colour, int timer) {
    PopupValue = value;
    PopupColour = colour;
    PopupTimer = timer;
}

int TLcfgUnitItem::Heal(int amount) {
    // A unit at 0 HP cannot be healed this way; the death state has to be removed first, which
    // puts HP back to at least 1.
    if (Hp <= 0) return 0;
    const int old = Hp;
    Hp = Clamp64(std::int64_t{Hp} + amount, 1, std::max(1, MaxHp()));
    // Shows the amount asked for and returns the amount gained: healing 30 at 90 of 100 HP pops up
    // 30 and returns 10.
    ShowPopup(amount, 9, PopupTimerLong);
    return Hp - old;
}

int TLcfgUnitItem::Damage(int amount, bool canKill) {
    if (Hp <= 0) return 0;
    const int old = Hp;
    Hp = Clamp64(std::int64_t{Hp} - amount, 0, MaxHp());
    int timer = PopupTimerLong;
    if (Hp <= 0) {
        // A killing blow goes through AddState so that pose, action and modifiers follow.
        // Otherwise the unit is held at 1 HP: 30 damage to 10 HP returns 9, though the popup still
        // shows 30.
        if (canKill)
            AddState(DeathState);
        else
            Hp = 1;
        timer = PopupTimerShort;
    }
    ShowPopup(amount, 0, timer);
    return old - Hp;
}

int TLcfgUnitItem::DamageQuiet(int amount, bool canKill) {
    if (Hp <= 0) return 0;
    const int old = Hp;
    Hp = Clamp64(std::int64_t{Hp} - amount, 0, MaxHp());
    if (Hp <= 0) {
        if (canKill)
            AddState(DeathState);
        else
            Hp = 1;
    }
    const int lost = old - Hp;
    // Differs from Damage in its popup: none when nothing was lost, and the real loss when the
    // blow may not kill. With 10 HP and 30 damage it shows 30 if killing is allowed, else 9.
    if (lost > 0) ShowPopup(canKill ? amount : lost, 0, PopupTimerShort);
    return lost;
}

int TLcfgUnitItem::DamageNonLethal(int amount) {
    if (Hp <= 0) return 0;
    const int old = Hp;
    // The lower bound of 1 keeps the death state out of play, so no state handling is needed here.
    Hp = Clamp64(std::int64_t{Hp} - amount, 1, std::max(1, MaxHp()));
    const int lost = old - Hp;
    if (lost > 0) ShowPopup(lost, 0, PopupTimerLong);
    return lost;
}

int TLcfgUnitItem::GainSp(int amount) {
    const int old = Sp;
    Sp = Clamp64(std::int64_t{Sp} + amount, 0, MaxSp());
    return Sp - old;
}

int TLcfgUnitItem::LoseSp(int amount) {
    const int old = Sp;
    // Returns the loss as a positive number: losing 15 from 10 SP leaves 0 and returns 10.
    Sp = Clamp64(std::int64_t{Sp} - amount, 0, MaxSp());
    return old - Sp;
}

// ---- states

int TLcfgUnitItem::StateTurns(int state) const {
    // The vector grows on demand, so an id past its end is simply a state not held.
    if (state < 1 || static_cast<std::size_t>(state) > States.size()) return 0;
    return States[static_cast<std::size_t>(state - 1)];
}

void TLcfgUnitItem::SetStateCounter(int state, int value) {
    if (state < 1) return;
    const auto index = static_cast<std::size_t>(state - 1);
    if (index >= States.size()) {
        // Clearing a state that was never stored needs no room. Otherwise the vector grows to the
        // database's count at once, or further if the id lies beyond it.
        if (value == 0) return;
        States.resize(std::max<std::size_t>(index + 1, static_cast<std::size_t>(Database().States.Count())));
    }
    States[index] = static_cast<std::uint16_t>(value);
}

void TLcfgUnitItem::AddState(int state) {
    if (StateRecord(state) == nullptr) return;
    // Adding a state already held sets its counter back to 1.
    SetStateCounter(state, 1);
    if (state == DeathState) Hp = 0;

    // The new state is already counted here, so it can push others out or be pushed out itself.
    int highest = 0;
    bool any = false;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        if (const TLcfStatusItem* held = StateRecord(static_cast<int>(i) + 1)) {
            highest = any ? std::max(highest, held->StatePriority) : held->StatePriority;
            any = true;
        }
    }
    // States 10 or more below the highest priority are dropped. With a 60 held, a 50 goes and a 51
    // stays, even if the 50 is the state just added.
    const std::int64_t limit = std::int64_t{highest} - 10;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* held = StateRecord(static_cast<int>(i) + 1);
        if (held != nullptr && held->StatePriority <= limit) RemoveState(static_cast<int>(i) + 1);
    }

    if (InBattle()) {
        TakePose(PoseHit);
        // A state that forces random attacks makes the earlier choice stale; automatic units
        // choose again at once.
        if ((AttacksRandomEnemies() || AttacksRandomAllies()) && Action.Kind != ActChosenWhenDue) {
            Charged = 0;
            if (IsAutomatic()) ChooseAction();
        }
        // Comes after the new choice, so that an action picked just above is also cancelled if the
        // unit cannot act or lacks the means for the skill.
        if (!CanAct() || (Action.Kind == ActSkill && !CanUseSkill(Action.SkillId))) {
            Charged = 0;
            Action.Kind = ActNothing;
        }
    }
    // Tests HP and not the state id, because the death state may have been dropped in the loop
    // above, which sets HP back to 1. It comes last so that the dead pose is taken after the hit
    // pose.
    if (Hp <= 0) {
        TakePose(PoseDead);
        ClearBattleMods();
        Charged = 0;
        Gauge = 0;
    }
    UpdateShownStates();
}

void TLcfgUnitItem::RemoveState(int state) {
    // Without this check, removing a death state that is not held would go on to change HP, action
    // and pose.
    if (StateTurns(state) == 0) return;
    // Has to be read before the counter is cleared. Only when the last forced-attack state goes is
    // the action dropped; if another remains, the action stands.
    const bool randomBefore = AttacksRandomEnemies() || AttacksRandomAllies();
    SetStateCounter(state, 0);
    if (state == DeathState) Hp = std::max(Hp, 1);
    if (InBattle()) {
        if (randomBefore && !AttacksRandomEnemies() && !AttacksRandomAllies()) Action.Kind = ActNothing;
        RecomputePose();
    }
    UpdateShownStates();
}

void TLcfgUnitItem::RecoverAll() {
    // Clears the counters directly instead of through RemoveState, so action and pose stay as they
    // are. States go first, before the maximums are read.
    std::fill(States.begin(), States.end(), std::uint16_t{0});
    Hp = MaxHp();
    Sp = MaxSp();
    UpdateShownStates();
}

void TLcfgUnitItem::ClearAfterBattle() {
    Action.Reset();
    ClearBattleMods();
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1);
        // Keeps only states that persist and have no chance of wearing off by themselves.
        // RemoveState zeroes counters without resizing the vector, so removing inside the loop
        // does not upset it.
        if (state == nullptr || state->StatePersistence == 0 || state->StateRecoveryChance > 0)
            RemoveState(static_cast<int>(i) + 1);
    }
}

namespace {

// Whether state a is shown before state b: higher priority first, then the higher id.
bool ShownBefore(const TLcfStatusItem& a, const TLcfStatusItem& b) {
    if (a.StatePriority != b.StatePriority) return a.StatePriority > b.StatePriority;
    return a.Id > b.Id;
}

} // namespace

// Finds the leader in one pass, without sorting; it is the state UpdateShownStates puts first.
// Returns 0 when no held state has a record.
int TLcfgUnitItem::ShownState() const {
    const TLcfStatusItem* shown = nullptr;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1);
        if (state != nullptr && (shown == nullptr || ShownBefore(*state, *shown))) shown = state;
    }
    return shown == nullptr ? 0 : shown->Id;
}

void TLcfgUnitItem::UpdateShownStates() {
    std::vector<const TLcfStatusItem*> held;
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i] != 0)
            if (const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1)) held.push_back(state);
    // The id breaks ties in priority, so the order does not depend on how the sort treats equal
    // elements.
    std::sort(held.begin(), held.end(), [](auto* a, auto* b) { return ShownBefore(*a, *b); });
    // Unused places stay 0, and states beyond the array's length are left out.
    ShownStates = {};
    for (std::size_t i = 0; i < held.size() && i < ShownStates.size(); ++i)
        ShownStates[i] = held[i]->Id;
}

std::string TLcfgUnitItem::ConditionText() const {
    if (const TLcfStatusItem* state = StateRecord(ShownState())) return state->StateName;
    return Database().Vocabulary.Term(NormalConditionTerm);
}

int TLcfgUnitItem::ConditionColour() const {
    const TLcfStatusItem* state = StateRecord(ShownState());
    return state == nullptr ? 0 : state->StateColor;
}

int TLcfgUnitItem::HpColour() const {
    if (Hp <= 0) return 5;
    // The quarter is rounded down: with 100 maximum HP the colour changes at 25, while with a
    // maximum of 3 the quarter is 0 and a living unit never gets it.
    return Hp <= MaxHp() / 4 ? 4 : 0;
}

int TLcfgUnitItem::SpColour() const {
    const int maxSp = MaxSp();
    // A unit whose maximum is 0 has no SP to run short of, so it keeps colour 0.
    return maxSp > 0 && Sp <= maxSp / 4 ? 4 : 0;
}

namespace {

// Stops at the first held state that passes the test; counters without a record are passed over.
template <class TTest> bool AnyHeld(const std::vector<std::uint16_t>& states, TTest test) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] == 0) continue;
        const TLcfStatusItem* state = Database().States.FindById(static_cast<int>(i) + 1);
        if (state != nullptr && test(*state)) return true;
    }
    return false;
}

} // namespace

bool TLcfgUnitItem::CanAct() const {
    return !AnyHeld(States, [](const TLcfStatusItem& s) { return s.StateRestriction == RestrictCannotAct; });
}

bool TLcfgUnitItem::AttacksRandomEnemies() const {
    return AnyHeld(States,
                   [](const TLcfStatusItem& s) { return s.StateRestriction == RestrictAttackEnemies; });
}

bool TLcfgUnitItem::AttacksRandomAllies() const {
    return AnyHeld(States,
                   [](const TLcfStatusItem& s) { return s.StateRestriction == RestrictAttackAllies; });
}

// Narrower than not being able to act: a state that can wear off by itself does not count, so a
// unit may fail CanAct and still not be incapacitated.
bool TLcfgUnitItem::IsIncapacitated() const {
    return AnyHeld(States, [](const TLcfStatusItem& s) {
        return s.StateRestriction == RestrictCannotAct && s.StateRecoveryChance == 0;
    });
}

int TLcfgUnitItem::MinHitRate() const {
    int rate = 100;
    bool any = false;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        if (const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1)) {
            // The first state replaces the starting 100 instead of being compared with it, so a
            // lone state with a rate above 100 gives that rate.
            rate = any ? std::min(rate, state->StateHitRate) : state->StateHitRate;
            any = true;
        }
    }
    return rate;
}

bool TLcfgUnitItem::AvoidsAttacks() const {
    return AnyHeld(States, [](const TLcfStatusItem& s) { return s.StateAvoidAttacks != 0; });
}

bool TLcfgUnitItem::ReflectsMagic() const {
    return AnyHeld(States, [](const TLcfStatusItem& s) { return s.StateReflectMagic != 0; });
}

bool TLcfgUnitItem::HasCursedState() const {
    return AnyHeld(States, [](const TLcfStatusItem& s) { return s.StateCursed != 0; });
}

// ---- skills

int TLcfgUnitItem::SkillSpCost(const TLcfSkillItem& skill) const {
    std::int64_t cost = skill.SkillSpCost;
    if (skill.SkillSpPercent != 0) cost = std::int64_t{MaxSp()} * skill.SkillSpCostPercent / 100;
    // Halving rounds a fixed cost up and a percentage cost down. A fixed 5 becomes 3; 10 percent
    // of 55 SP is 5 and becomes 2.
    if (HalfSpCost()) cost = skill.SkillSpPercent != 0 ? cost / 2 : (cost + 1) / 2;
    return Clamp64(cost, INT32_MIN, INT32_MAX);
}

bool TLcfgUnitItem::CanUseSkill(int skillId) {
    if (skillId < 1) return false;
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    if (skill == nullptr) return false;
    if (Sp < SkillSpCost(*skill)) return false;

    // The strictest state wins, separately for the physical and the magical rate. With levels 5
    // and 3 held the limit is 3: a rate of 3 is blocked and a rate of 2 passes.
    int skillLevel = NoRestrictionLevel, magicLevel = NoRestrictionLevel;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = StateRecord(static_cast<int>(i) + 1);
        if (state == nullptr) continue;
        if (state->StateRestrictSkills != 0) skillLevel = std::min(skillLevel, state->StateSkillLevel);
        if (state->StateRestrictMagic != 0) magicLevel = std::min(magicLevel, state->StateMagicLevel);
    }
    if (skill->SkillPhysicalRate >= skillLevel || skill->SkillMagicalRate >= magicLevel) return false;
    if (!SkillFitsWeapons(*skill)) return false;

    const int scene = System().ActiveScene;
    if (scene == SceneMenu) {
        const IPartyWorld* world = Party().World();
        // False without a world, and tested before each use of world below, so the pointer is not
        // followed when null.
        const bool onFoot = world != nullptr && !world->PartyInVehicle();
        switch (skill->SkillType) {
        case SkillTeleport:
            return System().TeleportAllowed != 0 && onFoot && world->KnownTeleportTargets() > 1;
        case SkillEscape:
            return System().EscapeAllowed != 0 && onFoot && world->HasEscapeTarget();
        case SkillSwitchOn:
            return skill->SkillUsableOnMap != 0;
        default:
            break;
        }
        // From the menu only skills for the unit's own side pass, and they must affect HP, SP or a
        // state that persists outside battle.
        if (!AimsAtAllies(*skill)) return false;
        if (skill->SkillAffectHp != 0 || skill->SkillAffectSp != 0) return true;
        for (std::size_t i = 0; i < skill->SkillStates.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            const TLcfStatusItem* state = StateRecord(s);
            if (skill->HasState(s) && state != nullptr && state->StatePersistence != 0) return true;
        }
        return false;
    }
    if (scene == SceneBattle)
        return skill->IsNormalSkill() ||
               (skill->SkillType == SkillSwitchOn && skill->SkillUsableInBattle != 0);
    // Scenes other than menu and battle allow no skills.
    return false;
}

bool TLcfgUnitItem::SkillHasEffectOn(const TLcfSkillItem& skill) const {
    if (skill.SkillType == SkillSwitchOn) return true;
    if (!skill.IsNormalSkill()) return false;
    if (AimsAtEnemies(skill)) return IsAlive();
    // Must come before the parameter checks: on a fallen unit a skill counts only if it deals with
    // the death state, however much HP it restores.
    if (Hp <= 0) return skill.HasState(DeathState);
    if (skill.SkillAffectHp != 0 || skill.SkillAffectSp != 0 || skill.SkillAffectAttack != 0 ||
        skill.SkillAffectDefence != 0 || skill.SkillAffectSpirit != 0 || skill.SkillAffectAgility != 0)
        return true;
    // A state skill counts only when the unit holds one of its states.
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i] != 0 && skill.HasState(static_cast<int>(i) + 1)) return true;
    if (skill.SkillAffectAttribDefence != 0)
        for (std::size_t i = 0; i < skill.SkillAttribs.size(); ++i)
            if (skill.HasAttrib(static_cast<int>(i) + 1)) return true;
    return false;
}

// ---- attribute ranks

int TLcfgUnitItem::AttributeShift(int attrib) const {
    if (attrib < 1 || static_cast<std::size_t>(attrib) > AttributeShifts.size()) return 0;
    // Entries are stored one higher than their meaning, as the type is unsigned: 0 is a shift of
    // -1, 1 is none and 2 is +1.
    return static_cast<int>(AttributeShifts[static_cast<std::size_t>(attrib - 1)]) - 1;
}

void TLcfgUnitItem::ShiftAttributeRankDown(int attrib) {
    if (Database().Attributes.FindById(attrib) == nullptr) return;
    const int shift = AttributeShift(attrib);
    if (AttributeRank(attrib) <= 0 || shift < 0) return;
    const auto index = static_cast<std::size_t>(attrib - 1);
    // New entries are filled with 1, the stored form of no shift; zeros would lower every other
    // attribute by a rank.
    if (index >= AttributeShifts.size())
        AttributeShifts.resize(
            std::max<std::size_t>(index + 1, static_cast<std::size_t>(Database().Attributes.Count())), 1);
    // Takes one step down and adds the storage offset: no shift is stored as 0, and a raised rank
    // returns to 1. The check for a negative shift keeps the result from going below 0.
    AttributeShifts[index] = static_cast<std::uint16_t>(shift - 1 + 1);
}

void TLcfgUnitItem::ShiftAttributeRankUp(int attrib) {
    if (Database().Attributes.FindById(attrib) == nullptr) return;
    const int shift = AttributeShift(attrib);
    // Refuses when AttributeRank is already 4 or the rank has been raised once, so a shift stays
    // within one step either way.
    if (AttributeRank(attrib) > MaxRank - 1 || shift > 0) return;
    const auto index = static_cast<std::size_t>(attrib - 1);
    if (index >= AttributeShifts.size())
        AttributeShifts.resize(
            std::max<std::size_t>(index + 1, static_cast<std::size_t>(Database().Attributes.Count())), 1);
    AttributeShifts[index] = static_cast<std::uint16_t>(shift + 1 + 1);
}

int TLcfgUnitItem::EffectiveAttributeRank(int attrib) const {
    // With a rank of 2 and a shift of +1 the result is 3. The clamp covers ranks at either end,
    // where a shift could otherwise leave 0 to 4.
    return std::clamp(AttributeRank(attrib) + AttributeShift(attrib), 0, MaxRank);
}

} // namespace tavrel
