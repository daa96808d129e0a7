// Battle records for the battle fuzz targets: monsters, troops, skills, items, states, attributes and actors
// whose fields are whatever the bytes make them (any value the readers accept), in the process-wide database.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <optional>
#include <string>
#include <string_view>

#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LcfMessagePool.h"

namespace tavrel::battlefuzz {

// Turns one fuzz input into battle data by drawing bytes in a fixed order from a TBytes cursor.
// FillDatabase resets the shared database and overwrites its tables, then SetupSides links a
// TBattleSides and draws party choices from whatever bytes are left when it is given the same
// reader. The order of draws is the input format: adding, removing or moving one read changes what
// the following bytes mean for saved inputs. Running out of bytes is no error, as reads then go on
// with zero bytes.
constexpr int MonsterCount = 4;
constexpr int TroopCount = 2;
// These counts size the tables and also bound list lengths and references drawn from the bytes, so
// changing one also changes how an existing input is read.
constexpr int SkillCount = 5;
constexpr int StateCount = 4;
constexpr int ItemCount = 4;
constexpr int AttribCount = 2;
constexpr int ActorCount = 4;

// A forward-only cursor over the input. It holds a view and no copy, so the underlying bytes must
// outlive it; pass it by reference, because a copy would advance on its own.
class TBytes {
public:
    explicit TBytes(std::span<const std::uint8_t> bytes) : Bytes_(bytes) {}
    // Past the end this yields 0 without moving, so callers need no length check and any input,
    // even an empty one, fills every record.
    std::uint8_t Byte() { return At_ < Bytes_.size() ? Bytes_[At_++] : 0; }
    bool AtEnd() const { return At_ >= Bytes_.size(); }
    // Small values most of the time, any int now and then.
    std::int32_t Int() {
        const std::uint8_t kind = Byte();
        // Kinds 20 to 199 give 0 to 255 and kinds below 20 give -128 to 127. An exhausted input
        // reads kind 0 and then byte 0, so Int() settles at -128 and not at 0.
        if (kind < 200) return static_cast<std::int32_t>(Byte()) - (kind < 20 ? 128 : 0);
        // The four bytes are gathered highest first in an unsigned value, where shifting cannot
        // overflow a signed type.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        std::int32_t result;
        // Copies the bit pattern, so the full negative range is reachable: FF FF FF FE becomes -2.
        std::memcpy(&result, &value, sizeof result);
        return result;
    }
    std::uint8_t Flag() { return Byte() & 1; }
    // The length runs from 0 to count + 1, so a list can be shorter than the table it refers to or
    // one entry longer. With count 4, a first byte of 11 gives 11 % 6 = 5 entries, each 0 to 5.
    std::vector<std::uint8_t> List(int count) {
        std::vector<std::uint8_t> list(static_cast<std::size_t>(Byte() % (count + 2)));
        for (auto& entry : list)
            entry = Byte() % 6;
        return list;
    }

private:
    std::span<const std::uint8_t> Bytes_;
    std::size_t At_ = 0;
};

// Gives an actor flat curves that depend on its id and take no input bytes. Curves lie one after
// another with level 1 first, hence the level - 1. Actor 1 gets 70 in the first two curves and 15
// in the others; actor 4 gets 130 and 30.
inline void SetCurves(TParamCurves& curves, int id) {
    for (int c = 0; c < CurveCount; ++c)
        for (int level = 1; level <= CurveLevels; ++level)
            curves[static_cast<std::size_t>(c * CurveLevels + level - 1)] =
                static_cast<std::uint16_t>(c < 2 ? 50 + 20 * id : 10 + 5 * id);
}

inline void FillDatabase(TBytes& in) {
    TDEZEVEROVED& db = Database();
    // The database outlives a single input, so it is reset before anything is filled in.
    db.ResetDatabase();
    db.Attributes.Resize(AttribCount);
    for (TLcfAttribItem& attrib : db.Attributes) {
        attrib.AttribKind = in.Flag();
        attrib.AttribRateA = in.Int();
        attrib.AttribRateC = in.Int();
    }
    db.States.Resize(StateCount);
    for (TLcfStatusItem& state : db.States) {
        // The death state takes nothing from the input and consumes no bytes, so the states after
        // it read on from the same position.
        if (state.Id == DeathState) continue;
        state.StatePriority = in.Int();
        state.StateRestriction = in.Byte() % 5;
        state.StateChanceB = in.Int();
        state.StateChanceC = in.Int();
        state.StateHoldTurns = in.Int();
        state.StateRecoveryChance = in.Int();
        state.StateDamageRecovery = in.Int();
        state.StateParamChange = in.Byte() % 3;
        state.StateAffectsAttack = in.Flag();
        state.StateAffectsAgility = in.Flag();
        state.StateHitRate = in.Int();
        state.StateAvoidAttacks = in.Flag();
        state.StateReflectMagic = in.Flag();
        state.StateHpChangeKind = in.Byte() % 3;
        state.StateHpPercent = in.Int();
        state.StateHpFixed = in.Int();
        state.StateSpChangeKind = in.Byte() % 3;
        state.StateSpFixed = in.Int();
    }
    db.Skills.Resize(SkillCount);
    for (TLcfSkillItem& skill : db.Skills) {
        skill.SkillType = in.Byte() % 6;
        skill.SkillScope = in.Byte() % 6;
        skill.SkillSpCost = in.Int();
        skill.SkillSpPercent = in.Flag();
        skill.SkillSpCostPercent = in.Int();
        skill.SkillBaseEffect = in.Int();
        skill.SkillPhysicalRate = in.Int();
        skill.SkillMagicalRate = in.Int();
        skill.SkillVariance = in.Int();
        skill.SkillSuccessRate = in.Int();
        skill.SkillFailureMessage = in.Byte() % 4;
        skill.SkillAffectHp = in.Flag();
        skill.SkillAffectSp = in.Flag();
        skill.SkillAffectAttack = in.Flag();
        skill.SkillAffectAgility = in.Flag();
        skill.SkillAbsorb = in.Flag();
        skill.SkillIgnoreDefence = in.Flag();
        skill.SkillOption1 = in.Flag();
        skill.SkillAffectAttribDefence = in.Flag();
        skill.SkillSwitch = in.Int();
        skill.SkillUsableInBattle = in.Flag();
        skill.SkillStates = in.List(StateCount);
        // The count is taken from the list just drawn, so the two agree whatever the bytes say;
        // items do the same below.
        skill.SkillStateCount = static_cast<std::int32_t>(skill.SkillStates.size());
        skill.SkillAttribs = in.List(AttribCount);
        skill.SkillAttribCount = static_cast<std::int32_t>(skill.SkillAttribs.size());
    }
    db.Items.Resize(ItemCount);
    for (TLcfItemItem& item : db.Items) {
        item.ItemType = in.Byte() % 12;
        item.ItemAttack = in.Int();
        item.ItemHitRate = in.Int();
        item.ItemCriticalBonus = in.Int();
        item.ItemSkill = in.Int();
        item.ItemUseKind = in.Flag();
        item.ItemScope = in.Flag();
        item.ItemHp = in.Int();
        item.ItemHpPercent = in.Int();
        item.ItemSp = in.Int();
        item.ItemReviveOnly = in.Flag();
        item.ItemSwitch = in.Int();
        item.ItemStateChance = in.Int();
        item.ItemStateMode = in.Flag();
        item.ItemStates = in.List(StateCount);
        item.ItemStateCount = static_cast<std::int32_t>(item.ItemStates.size());
        item.ItemAttribs = in.List(AttribCount);
        item.ItemAttribCount = static_cast<std::int32_t>(item.ItemAttribs.size());
    }
    db.Monsters.Resize(MonsterCount);
    for (TLcfMonsterItem& monster : db.Monsters) {
        monster.MonsterMaxHp = in.Int();
        monster.MonsterMaxSp = in.Int();
        monster.MonsterAttack = in.Int();
        monster.MonsterDefence = in.Int();
        monster.MonsterSpirit = in.Int();
        monster.MonsterAgility = in.Int();
        monster.MonsterCriticalEnabled = in.Flag();
        monster.MonsterCriticalRate = in.Int();
        monster.MonsterMissMore = in.Flag();
        monster.MonsterStateRanks = in.List(StateCount);
        monster.MonsterAttribRanks = in.List(AttribCount);
        // A monster has one to four actions, never none.
        monster.MonsterActions.Resize(1 + in.Byte() % 4);
        for (TLcfMonsterActItem& action : monster.MonsterActions) {
            action.ActionKind = in.Byte() % 4;
            action.ActionBasic = in.Byte() % 9;
            // Drawn from the full Int() range, so an action can name a skill that has no record;
            // the transform target below is just as free.
            action.ActionSkill = in.Int();
            action.ActionTransform = in.Int();
            action.ActionCondition = in.Byte() % 9;
            action.ActionConditionA = in.Int();
            action.ActionConditionB = in.Int();
            action.ActionConditionSwitch = in.Int();
            action.ActionSwitchOn = in.Flag();
            action.ActionSwitchOnId = in.Int();
            action.ActionRating = in.Int();
        }
    }
    db.Troops.Resize(TroopCount);
    for (TLcfMonGroupItem& troop : db.Troops) {
        troop.TroopAutoAlign = in.Flag();
        troop.TroopRandomAppearance = in.Flag();
        // Zero to ten members, so a troop may be empty.
        troop.TroopMembers.Resize(in.Byte() % 11);
        for (TLcfMonGroupMonsterItem& member : troop.TroopMembers) {
            // The range 0 to 5 is wider than the four monster records, so a member can refer to a
            // monster that does not exist.
            member.MemberMonster = in.Byte() % (MonsterCount + 2);
            member.MemberX = in.Int();
            member.MemberY = in.Int();
            // Hidden for multiples of 5, about one byte in five. Zero counts too, so members read
            // after the input has run out are hidden.
            member.MemberHidden = in.Byte() % 5 == 0;
        }
    }
    db.Actors.Resize(ActorCount);
    for (TLcfPlayerItem& actor : db.Actors) {
        SetCurves(actor.ActorCurves, actor.Id);
        actor.ActorCriticalRate = in.Int();
        actor.ActorCriticalEnabled = in.Flag();
        actor.ActorAutoBattle = 1;
    }
    db.BattleSettings.AutoPlacement = in.Flag();
    // The actors' battlers: sets, poses, weapon rows and cast poses the bytes choose, some naming nothing;
    // two short animations for poses that play one.
    db.Animations.Resize(2);
    for (TLcfAnimationItem& animation : db.Animations)
        animation.AnimationFrames.Resize(in.Byte() % 4);
    db.BattlerAnimations.Resize(2);
    for (TLcfAnimation2Item& set : db.BattlerAnimations) {
        set.BattlerSetSpeed = in.Int();
        // Reaches one pose beyond BattlerSetEntries, and can also leave the set with fewer poses
        // or none.
        set.BattlerPoses.Resize(in.Byte() % (BattlerSetEntries + 2));
        for (TLcfBattleMyCharacterItem& pose : set.BattlerPoses) {
            pose.PoseGraphic = in.Flag() ? "b" : "";
            pose.PoseIndex = in.Int();
            pose.PoseKind = in.Byte() % 3;
            // The remainder keeps the sign of the drawn value, so this spans -3 to 3: a draw of -5
            // gives -1. Only two animations exist.
            pose.PoseAnimation = in.Int() % 4;
        }
        set.BattlerWeapons.Resize(in.Byte() % 4);
        for (TLcfCBAWeaponItem& weapon : set.BattlerWeapons) {
            weapon.WeaponPoseGraphic = in.Flag() ? "w" : "";
            weapon.WeaponPoseIndex = in.Int();
        }
    }
    // A second pass over the actors, and then over items and skills, draws these bytes after the
    // battler sets; merging it into the earlier loops would change the input order.
    for (TLcfPlayerItem& actor : db.Actors)
        actor.ActorBattlerAnimation = in.Byte() % 4;
    for (TLcfItemItem& item : db.Items) {
        item.ItemBattlerAnimations.Resize(in.Byte() % 3);
        for (TLcfCBADataItem& entry : item.ItemBattlerAnimations)
            entry.CbaWeaponAnimation = in.Int();
    }
    for (TLcfSkillItem& skill : db.Skills) {
        skill.SkillBattlerAnimations.Resize(in.Byte() % 3);
        for (TLcfCBADataItem& entry : skill.SkillBattlerAnimations)
            entry.CbaPose = in.Int();
    }
}

// The actors, the party and the monster table of a fuzzed battle, linked to each other.
struct TBattleSides {
    // SetupSides hands these members each other's addresses, so the struct should stay where it is
    // from then on and not be copied or moved.
    TLcfgPlayer Actors;
    TLcfgPartyInfo Party;
    TLcfMessagePool Pool;
    TLcfgMonster Troop;
};

// Every actor knows every skill and takes its row from the bytes, the bytes say how many join the party,
// and the party holds up to two of each item; monster pictures are found as blank names.
inline void SetupSides(TBytes& in, TBattleSides& sides) {
    // The links are made before the new game starts and before members join, so those steps
    // already find the roster, party and message pool connected.
    sides.Actors.SetParty(&sides.Party);
    sides.Actors.SetMessages(&sides.Pool);
    sides.Party.SetActorRoster(&sides.Actors);
    sides.Troop.SetParty(&sides.Party, &sides.Actors);
    // The finder ignores both arguments and returns a filled optional, so every lookup succeeds
    // without touching any files.
    sides.Troop.SetFinder([](std::string_view, std::string_view) { return std::optional<std::string>(""); });
    sides.Party.StartNewGame({}, ActorCount);
    sides.Actors.Clear();
    for (int id = 1; id <= ActorCount; ++id) {
        TLcfgPlayerItem& actor = sides.Actors.FindOrCreate(id);
        // Reset comes before the skills and the row are set, so that it cannot undo them.
        actor.Reset();
        for (int skill = 1; skill <= SkillCount; ++skill)
            actor.LearnSkill(skill);
        actor.Row = in.Flag();
        // Each actor draws its own byte, so the party can have gaps. Actor 1 always joins, since
        // the bound is at least 1; actor 3 needs a remainder of 2 or 3, and actor 4 needs 3. With
        // no bytes left only actor 1 is added.
        if (id <= 1 + in.Byte() % ActorCount) sides.Party.AddMember(id);
    }
    // GainItem is called even when the amount drawn is 0, as it is for each item once the input
    // has run out.
    for (int item = 1; item <= ItemCount; ++item)
        sides.Party.GainItem(item, in.Byte() % 3);
}

} // namespace tavrel::battlefuzz
