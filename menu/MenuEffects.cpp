// What the menu carries out: items on a target, skills of a member or of an item, their SP, teleport,
// escape and switch skills.
#include <algorithm>
#include <cstdint>

#include "battle/BattleDamage.h"
#include "data/LD_Database.h"
#include "gfx/VendelDraw.h"
#include "menu/LS_Menu.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "ui/MenuTexts.h"
#include "ui/WindowEnvironment.h"
#include "world/FieldServices.h"
#include "world/LGD_Teleport.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

// Recoveries are worked out in 64 bits, so a huge percentage ends up at the limit of int here
// instead of wrapping to the other sign.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A recovery that works out at or below 0 (negative amounts or percentages in the data) would lower HP or
// SP; it does nothing here instead.
void HealBy(TLcfgUnitItem& unit, std::int64_t amount) {
    if (amount > 0) unit.Heal(ClampToInt(amount));
}

// Returns what GainSp reports, or 0 when there is nothing to give; MedicineOn and SkillOn take a
// result above 0 as a sign that the use had an effect.
int GainSpBy(TLcfgUnitItem& unit, std::int64_t amount) {
    return amount > 0 ? unit.GainSp(ClampToInt(amount)) : 0;
}

// The last step of leaving by escape or teleport, after CloseMenu and the target's Execute. It
// brings the events up to date before the fade in, and does nothing if the map scene is not a
// field scene.
void ShowMapAfterLeaving() {
    auto* field = dynamic_cast<TLcfFieldScene*>(SceneObject(SceneMap));
    if (field == nullptr) return;
    field->UpdateAllEvents();
    field->FadeIn(2);
}

} // namespace

bool MemberMayUseItem(const TLcfgPlayerItem& member, const TLcfItemItem& item) {
    return member.MayWear(item);
}

// Special items and items with a linked skill go to ApplySkill, which spends the item itself. The
// other kinds only record success here, and the sound, the spent use and the refreshed item
// details follow only on success, so a use without effect costs nothing.
void TLcfMenuScene::UseItemOnTarget() {
    IWindowEnvironment& sounds = WindowEnvironment();
    const TLcfItemItem* item = Database().Items.FindById(UsedItem);
    // The count is looked up on each call, because an earlier use may have taken the last one.
    if (item == nullptr || PartyInfo().ItemCount(UsedItem) == 0) {
        sounds.PlayBuzzerSound();
        return;
    }
    if (item->ItemType == ItemSpecial || item->ItemUseSkill != 0) {
        ApplySkill();
        return;
    }
    bool success = false;
    TLcfgPlayerItem* target = TargetCursorMember();
    switch (item->ItemType) {
    case ItemMedicine:
        if (item->ItemScope == 1) {
            // The call stands to the left of the ||, so each member is treated even after one has
            // already benefited.
            for (int i = 0; i < PartyInfo().PartySize(); ++i)
                if (TLcfgPlayerItem* member = MenuMember(i)) success = MedicineOn(*member, *item) || success;
        } else if (target != nullptr) {
            success = MedicineOn(*target, *item);
        }
        break;
    case ItemSkillBook:
        // A book of a skill the database lacks teaches nothing and is kept.
        if (target != nullptr && MemberMayUseItem(*target, *item) && target->Hp > 0 &&
            Database().Skills.FindById(item->ItemSkill) != nullptr && !target->KnowsSkill(item->ItemSkill)) {
            target->LearnSkill(item->ItemSkill);
            success = true;
        }
        break;
    case ItemSeed:
        if (target != nullptr && MemberMayUseItem(*target, *item) && target->Hp > 0) {
            // A seed counts as used even when its gains are all 0, unlike medicine, which must
            // change something.
            target->ChangeParam(ParamMaxHp, item->ItemGainMaxHp);
            target->ChangeParam(ParamMaxSp, item->ItemGainMaxSp);
            target->ChangeParam(ParamAttack, item->ItemGainAttack);
            target->ChangeParam(ParamDefence, item->ItemGainDefence);
            target->ChangeParam(ParamSpirit, item->ItemGainSpirit);
            target->ChangeParam(ParamAgility, item->ItemGainAgility);
            success = true;
        }
        break;
    default:
        break;
    }
    if (!success) {
        sounds.PlayBuzzerSound();
        return;
    }
    PlaySound(System().ItemUseSound());
    PartyInfo().UseItem(*item);
    ShowItemInfo();
}

// Returns true only if HP or SP rose or a state was lifted, so the caller keeps the item when it
// had no effect.
bool TLcfMenuScene::MedicineOn(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!MemberMayUseItem(member, item)) return false;
    if (item.ItemReviveOnly != 0 && member.Hp != 0) return false;
    // Noted before any recovery, because lifting a state below can change Hp. For a fallen member
    // and a heal of 60, the call after the loop adds 59 to the 1 HP left by the revival, giving
    // 60.
    const bool fallen = member.Hp == 0;
    bool success = false;
    // The percentage is of maximum HP and the fixed amount comes on top: 25 percent of 200 plus 10
    // heals 60.
    const std::int64_t heal = std::int64_t{member.MaxHp()} * item.ItemHpPercent / 100 + item.ItemHp;
    if (item.ItemHpPercent > 0 || item.ItemHp > 0) {
        const int before = member.Hp;
        HealBy(member, heal);
        success = member.Hp > before || success;
    }
    if (item.ItemSpPercent > 0 || item.ItemSp > 0) {
        const std::int64_t gain = std::int64_t{member.MaxSp()} * item.ItemSpPercent / 100 + item.ItemSp;
        success = GainSpBy(member, gain) > 0 || success;
    }
    const int states = Database().States.Count();
    for (int state = 1; state <= states; ++state) {
        if (!item.HasState(state) || !member.HasState(state)) continue;
        member.RemoveState(state);
        success = true;
    }
    // Lifting the death state leaves 1 HP; the rest of the recovery follows.
    if (fallen && member.Hp > 0) HealBy(member, heal - 1);
    return success;
}

// A nonzero UsedItem means the skill comes from an item, which pays with one use; otherwise the
// member under the party cursor pays in SP.
void TLcfMenuScene::PaySkillCost() {
    if (UsedItem != 0) {
        if (const TLcfItemItem* item = Database().Items.FindById(UsedItem)) PartyInfo().UseItem(*item);
        return;
    }
    const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill);
    TLcfgPlayerItem* member = PartyCursorMember();
    if (skill != nullptr && member != nullptr) member->LoseSp(SkillCostFor(*member, *skill));
}

// Call it before CloseMenu, which resets this scene: the payment reads UsedItem, UsedSkill and the
// party cursor.
void TLcfMenuScene::PayForSkill() {
    if (const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill)) PlaySound(skill->SkillSound);
    PaySkillCost();
}

void TLcfMenuScene::RunSpecialSkill() {
    const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill);
    if (skill == nullptr) {
        WindowEnvironment().PlayBuzzerSound();
        return;
    }
    switch (skill->SkillType) {
    case SkillTeleport:
        // Nothing is paid yet; LeaveByTarget charges once a valid destination is chosen, so
        // backing out is free.
        OpenScreen(ScreenTeleport);
        break;
    case SkillEscape:
        PayForSkill();
        CloseMenu(4);
        TeleportTable().EscapeTarget().Execute();
        ShowMapAfterLeaving();
        break;
    case SkillSwitchOn:
        PayForSkill();
        // The switch must be set before the refresh, so that event pages are picked by its new
        // value.
        System().SetSwitch(skill->SkillSwitch, true);
        FieldServices().RefreshEventPages();
        CloseMenu(20);
        break;
    default:
        OpenScreen(ScreenSkillTarget);
        break;
    }
}

void TLcfMenuScene::LeaveByTarget(int targetIndex) {
    TLcfgTeleport& table = TeleportTable();
    // Destinations count from 1; index 0 is refused like one past the end, and nothing is paid.
    if (targetIndex < 1 || targetIndex >= table.Count()) {
        WindowEnvironment().PlayBuzzerSound();
        return;
    }
    PayForSkill();
    CloseMenu(4);
    table.TargetAt(targetIndex).Execute();
    ShowMapAfterLeaving();
}

// Finds who casts the skill, applies it to the members its scope names, then plays a sound and
// charges the item or the caster. Without a caster or an effect it only buzzes.
void TLcfMenuScene::ApplySkill() {
    IWindowEnvironment& sounds = WindowEnvironment();
    const TLcfSkillItem* skill = Database().Skills.FindById(UsedSkill);
    TLcfgPlayerItem* user = nullptr;
    if (UsedItem != 0) {
        const TLcfItemItem* item = Database().Items.FindById(UsedItem);
        for (int i = 0; item != nullptr && i < PartyInfo().PartySize(); ++i) {
            TLcfgPlayerItem* member = MenuMember(i);
            if (member == nullptr || !MemberMayUseItem(*member, *item) || !member->CanAct()) continue;
            // The highest level casts an item's skill, and the strict comparison leaves a tie with
            // the earlier member: of levels 12, 15 and 15 the second is chosen.
            if (user == nullptr || member->Level > user->Level) user = member;
        }
    } else {
        user = PartyCursorMember();
        if (user != nullptr && !user->CanUseSkill(UsedSkill)) user = nullptr;
    }
    if (user == nullptr || skill == nullptr) {
        sounds.PlayBuzzerSound();
        return;
    }
    bool happened = false;
    // Scope 2 is the caster, 3 the member under the target cursor and 4 the whole party; other
    // scopes have no effect and end in the buzzer.
    switch (skill->SkillScope) {
    case 2:
        happened = SkillOn(*user, *user, *skill);
        break;
    case 3:
        if (TLcfgPlayerItem* target = TargetCursorMember()) happened = SkillOn(*user, *target, *skill);
        break;
    case 4:
        for (int i = 0; i < PartyInfo().PartySize(); ++i)
            if (TLcfgPlayerItem* member = MenuMember(i))
                happened = SkillOn(*user, *member, *skill) || happened;
        break;
    default:
        break;
    }
    if (!happened) {
        sounds.PlayBuzzerSound();
        return;
    }
    if (const TLcfAnimationItem* animation = Database().Animations.FindById(skill->SkillAnimation)) {
        // Only the first timing sound not named "(OFF)" is played; the animation itself is not
        // shown.
        for (int i = 0; i < animation->AnimationTimings.Count(); ++i) {
            const TLcfSound& sound = animation->AnimationTimings.GetAt(i).TimingSound;
            if (sound.SoundName != "(OFF)") {
                PlaySound(sound);
                break;
            }
        }
    }
    if (UsedItem != 0) {
        if (const TLcfItemItem* item = Database().Items.FindById(UsedItem)) PartyInfo().UseItem(*item);
        ShowItemInfo();
    } else {
        user->LoseSp(SkillCostFor(*user, *skill));
        ShowSkillInfo();
    }
}

// One power figure serves both HP and SP. The result is true only if something on the target
// changed.
bool TLcfMenuScene::SkillOn(TLcfgPlayerItem& user, TLcfgPlayerItem& target, const TLcfSkillItem& skill) {
    const int power = SkillPower(user, skill, target);
    const bool fallen = target.Hp == 0;
    bool happened = false;
    if (skill.SkillAffectHp != 0) {
        const int before = target.Hp;
        HealBy(target, power);
        happened = target.Hp > before || happened;
    }
    if (skill.SkillAffectSp != 0) happened = GainSpBy(target, power) > 0 || happened;
    for (std::size_t i = 0; i < skill.SkillStates.size(); ++i) {
        if (skill.SkillStates[i] == 0) continue;
        // The list counts from 0 and state ids from 1, so entry 0 stands for state 1.
        const int state = static_cast<int>(i) + 1;
        // Option 0 lifts the marked states and 1 inflicts them; a state already as wanted does not
        // count as an effect.
        if (skill.SkillOption1 == 0 && target.HasState(state)) {
            target.RemoveState(state);
            if (fallen && target.Hp > 0) {
                // An HP skill restores power less the 1 HP already there: 49 for a power of 50.
                // Without the HP flag, power is a percentage: 30 of 200 maximum HP gives 59 more.
                if (skill.SkillAffectHp != 0)
                    HealBy(target, std::int64_t{power} - 1);
                else
                    HealBy(target, std::int64_t{power} * target.MaxHp() / 100 - 1);
            }
            happened = true;
        } else if (skill.SkillOption1 == 1 && !target.HasState(state)) {
            target.AddState(state);
            happened = true;
        }
    }
    return happened;
}

} // namespace tavrel
