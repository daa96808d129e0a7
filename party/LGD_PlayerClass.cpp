// An actor's class changes, its battle command list and the walking effects of its states.
#include <algorithm>

#include "data/LD_Database.h"
#include "party/LGD_Player.h"

namespace tavrel {

namespace {

// Gives an actor another class, edits its battle command list and applies the map effects of its
// states. ChangeClass records the old level, skills and parameters, switches the settings, drops
// gear and skills when the class differs, climbs again from level 1 and last sets the modifiers
// against the recorded values. The command list is shared: ChangeClass fills it and sets
// CustomCommands, after which BattleCommand reads it in place of the database and
// ChangeBattleCommand edits it. ApplyWalkingStates stands apart and works from the states held and
// the step count.
int Clamp64(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<int>(std::clamp(value, low, high));
}

// Levels a class change goes down before it climbs again: from any level to 1.
constexpr int AllLevels = MaxLevelLimit - 1;

} // namespace

void TLcfgPlayerItem::ChangeClass(int newClass, bool levelToOne, bool showMessages, int paramMode,
                                  int skillMode) {
    // Class 0 is accepted and takes the override off; an id the database lacks returns before
    // anything has changed.
    if (newClass < 0 || (newClass > 0 && Database().Classes.FindById(newClass) == nullptr)) return;
    const TLcfPlayerItem* data = Data();

    // What is needed later is copied here, before the class, gear and level change, because the
    // steps below overwrite it.
    const int oldLevel = std::clamp(Level, MinLevel, MaxLevelLimit);
    const std::vector<std::uint16_t> oldSkills = Skills;
    const int oldHp = Hp, oldSp = Sp;
    const std::array<int, 6> oldParams{MaxHp(),       MaxSp(),      BaseAttack(),
                                       BaseDefence(), BaseSpirit(), BaseAgility()};

    const bool changed = newClass != ClassOverride;
    ClassOverride = newClass;
    // ClassData follows ClassOverride, so the assignment above has to come first. Without an
    // override the settings return to those of the actor's database record, or to zeros when it
    // has none.
    if (const TLcfJobItem* job = ClassData()) {
        TwoWeapons = job->ClassTwoWeapons;
        LockEquipment = job->ClassLockEquipment;
        AutoBattle = job->ClassAutoBattle;
        StrongGuard = job->ClassStrongGuard;
        BattlerAnimationOverride = job->ClassBattlerAnimation;
        Commands = job->ClassBattleCommands;
    } else {
        TwoWeapons = data != nullptr ? data->ActorTwoWeapons : 0;
        LockEquipment = data != nullptr ? data->ActorLockEquipment : 0;
        AutoBattle = data != nullptr ? data->ActorAutoBattle : 0;
        StrongGuard = data != nullptr ? data->ActorStrongGuard : 0;
        BattlerAnimationOverride = 0;
        if (data != nullptr)
            Commands = data->ActorBattleCommands;
        else
            Commands.fill(-1);
    }
    // Without this flag BattleCommand would go on answering from the database record and the list
    // just copied would have no effect.
    CustomCommands = 1;

    if (changed) {
        // The class decides what may be worn; everything goes back to the inventory, cursed or not.
        for (int slot = 0; slot < EquipSlots; ++slot)
            if (Equipment[static_cast<std::size_t>(slot)] != 0) SwapSlot(slot, 0);
        Skills.clear();
        SkillCount = 0;
    }

    LevelDown(AllLevels);
    // Choosing the class already held turns this off: the climb then runs without messages and the
    // level 1 skills are not taught again here.
    const bool learnNew = skillMode > 0 && changed;
    ApplyingClassChange_ = true;
    try {
        if (!levelToOne) {
            // The actor stands at level 1 by now, so a former level 12 climbs 11 levels.
            LevelUp(oldLevel - 1, showMessages && learnNew);
        } else if (learnNew) {
            bool shown = false;
            LearnFromList(MinLevel, MinLevel, true, showMessages, shown);
            if (shown) PushMessage("");
        }
    } catch (...) {
        // Cleared on the failing path too, or the actor would stay marked as changing class after
        // the exception.
        ApplyingClassChange_ = false;
        throw;
    }
    ApplyingClassChange_ = false;

    // With old skills 3 and 7 and a new class that teaches 4, ClassSkillsRestore ends with 3 and
    // 7, ClassSkillsNew with 4, and ClassSkillsBoth with 3, 4 and 7.
    if (skillMode == ClassSkillsRestore) {
        Skills = oldSkills;
        SkillCount = static_cast<std::int32_t>(Skills.size());
    } else if (skillMode == ClassSkillsBoth) {
        for (const int skill : oldSkills)
            LearnSkill(skill);
    }

    // Each modifier is set so that the parameter comes to its target: what the curve and the pieces worn
    // give without it, subtracted from the target.
    const std::array<std::int32_t*, 6> mods{&HpMod,        &SpMod,       &AttackBonus,
                                            &DefenceBonus, &SpiritBonus, &AgilityBonus};
    const std::array<std::int32_t TLcfItemItem::*, 6> fields{nullptr,
                                                             nullptr,
                                                             &TLcfItemItem::ItemAttack,
                                                             &TLcfItemItem::ItemDefence,
                                                             &TLcfItemItem::ItemSpirit,
                                                             &TLcfItemItem::ItemAgility};
    for (int param = 0; param < 6; ++param) {
        const auto p = static_cast<std::size_t>(param);
        std::int32_t& mod = *mods[p];
        const int limit = param == ParamMaxHp ? MaxHpMod : MaxUnitParam;
        const std::int64_t without =
            std::int64_t{Curve(param)} + (fields[p] ? EquipmentSum(fields[p], -1) : 0);
        std::int64_t target = 0;
        switch (paramMode) {
        case ClassParamsKeep:
            target = oldParams[p];
            break;
        case ClassParamsHalve:
            target = oldParams[p] / 2;
            break;
        // Worn gear is in both the target and the value subtracted, so it cancels out. With 20 at
        // level 1, 70 now and gear worth 10, the target is 30, the value without modifier 80 and
        // the modifier -50.
        case ClassParamsLevelOne: {
            const TLcfJobItem* job = ClassData();
            const int levelOne = job != nullptr ? job->CurveValue(param, MinLevel)
                                                : (data != nullptr ? data->CurveValue(param, MinLevel) : 0);
            target = levelOne + (fields[p] ? EquipmentSum(fields[p], -1) : 0);
            break;
        }
        case ClassParamsClear:
            mod = 0;
            continue;
        // An unknown mode leaves the modifier as it was.
        default:
            continue;
        }
        mod = Clamp64(target - without, -limit, limit);
    }

    // A dead actor stays dead: its death state is still held.
    Hp = HasState(DeathState) ? 0 : std::clamp(oldHp, 1, std::max(1, MaxHp()));
    // Follows the modifiers because MaxSp must already be the new one: 80 SP against a new maximum
    // of 50 becomes 50.
    Sp = std::clamp(oldSp, 0, MaxSp());
}

int TLcfgPlayerItem::BattleCommand(int index) const {
    if (index < 0 || index >= UsedBattleCommands) return -1;
    if (CustomCommands != 0) return Commands[static_cast<std::size_t>(index)];
    const TLcfPlayerItem* data = Data();
    return data == nullptr ? -1 : data->BattleCommandAt(index);
}

void TLcfgPlayerItem::ChangeBattleCommand(int command, bool add) {
    if (command < 0 || command > Database().BattleSettings.BattleCommands.Count()) return;
    // 0 marks the end of the list, so it cannot be added as a command; removing 0 empties the list
    // instead.
    if (add && command == 0) return;
    // The first edit starts from a copy of the database's list, since setting CustomCommands makes
    // BattleCommand stop looking there.
    if (CustomCommands == 0) {
        if (const TLcfPlayerItem* data = Data())
            Commands = data->ActorBattleCommands;
        else
            Commands.fill(-1);
        CustomCommands = 1;
    }
    if (add) {
        if (std::find(Commands.begin(), Commands.end(), command) != Commands.end()) return;
        // Both the end mark 0 and an unused -1 count as free. Adding 5 to 1, 2, 0, -1 puts it over
        // the 0 and moves the mark on, giving 1, 2, 5, 0.
        const auto free =
            std::find_if(Commands.begin(), Commands.end(), [](std::int32_t c) { return c < 1; });
        if (free == Commands.end()) return;
        *free = command;
        // The place after the last command marks the list's end; a command already there stays.
        const auto next = free + 1;
        if (next != Commands.end() && *next < 1) *next = 0;
        return;
    }
    if (command == 0) {
        Commands.fill(-1);
        Commands[0] = 0;
        return;
    }
    const auto found = std::find(Commands.begin(), Commands.end(), command);
    if (found == Commands.end()) return;
    // Closes the gap so the end mark moves up with the commands: taking 2 out of 1, 2, 5, 0 leaves
    // 1, 5, 0, and the last place becomes unused.
    std::move(found + 1, Commands.end(), found);
    Commands.back() = -1;
}

bool TLcfgPlayerItem::ApplyWalkingStates(int stepCount) {
    bool hurt = false;
    for (std::size_t i = 0; i < States.size(); ++i) {
        if (States[i] == 0) continue;
        const TLcfStatusItem* state = Database().States.FindById(static_cast<int>(i) + 1);
        if (state == nullptr) continue;
        // The test for a positive interval also keeps the remainder from dividing by zero. An
        // interval of 3 acts at step counts 3, 6, 9 and so on.
        if (state->StateMapHpSteps > 0 && stepCount % state->StateMapHpSteps == 0) {
            if (state->StateHpChangeKind == 1) {
                Heal(state->StateMapHpAmount);
            } else if (state->StateHpChangeKind == 0 && Hp > 0) {
                Damage(state->StateMapHpAmount, false);
                hurt = true;
            }
        }
        if (state->StateMapSpSteps > 0 && stepCount % state->StateMapSpSteps == 0) {
            if (state->StateSpChangeKind == 1) {
                GainSp(state->StateMapSpAmount);
            } else if (state->StateSpChangeKind == 0) {
                LoseSp(state->StateMapSpAmount);
                hurt = true;
            }
        }
    }
    return hurt;
}

} // namespace tavrel
