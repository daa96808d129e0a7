// Carrying out a queued action frame by frame: the message line, a monster's flash, an actor's step forward,
// its attack pose with each hit at the pose's impact frame, a skill's cast pose that pays the SP, the
// animations on the targets and the effects after them. The rules themselves are TBattleActions'; this file
// only decides when each of its steps runs.
#include <algorithm>

#include "battle/BattleAction.h"
#include "battle/BattlerPoses.h"
#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "party/LGD_Player.h"

namespace tavrel {

namespace {

constexpr int TermEscapeFailed = 4;
constexpr int TermUses = 28;

const std::string& Term(int id) {
    return Database().Vocabulary.Term(id);
}

// A battle animation never holds the battle longer than this, whatever its data says.
constexpr int MaxAnimationWait = 600;
// A monster's flash before it acts.
constexpr int MonsterFlashFrames = 10;
// The step forward before an attack: 8 frames of 2 pixels.
constexpr int StepFrames = 8;
constexpr int StepPixels = 2;

} // namespace

int TLcfBattleScene::MemberIndex(const TLcfgUnitItem& unit) const {
    if (!unit.IsActor()) return -1;
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
        if (Battle.Member(i) == &unit) return i;
    return -1;
}

int TLcfBattleScene::PoseTicks(int member) const {
    const TLcfgPlayerItem* actor = Battle.Member(member);
    const TLcfAnimation2Item* set = actor != nullptr ? BattlerSetOf(*actor) : nullptr;
    return PoseFrameTicks(set != nullptr ? set->BattlerSetSpeed : TLcfAnimation2Item().BattlerSetSpeed);
}

bool TLcfBattleScene::BattlerMidAction() const {
    return std::any_of(Actors_.begin(), Actors_.end(), [](const TActorLook& look) { return look.MidAction; });
}

void TLcfBattleScene::WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        StepFrame();
}

void TLcfBattleScene::WaitPose(int member, int frames) {
    // A pose another cue replaced ends the wait; the count keeps a bound whatever happens.
    for (int i = 0; i <= frames && member >= 0 && member < static_cast<int>(Actors_.size()) &&
                    Actors_[static_cast<std::size_t>(member)].PoseClock < frames;
         ++i)
        StepFrame();
}

void TLcfBattleScene::PlayAndWait(int animationId, std::vector<TLcfgUnitItem*> targets) {
    PlayAnimation(animationId, std::move(targets));
    for (int frame = 0; frame < MaxAnimationWait && AnimationPlaying(); ++frame)
        StepFrame();
}

void TLcfBattleScene::StepActor(int member, bool forward) {
    if (member < 0 || member >= static_cast<int>(Actors_.size())) return;
    TLcfgPlayerItem* actor = Battle.Member(member);
    if (actor == nullptr) return;
    TakePose(*actor, forward ? PoseStepForward : PoseStepBack);
    // The facing value says on which side the foes stand, whether or not the picture is mirrored to show it:
    // a party on the left in a back attack steps right even when its pictures keep facing left.
    const int towardsFoe = Actors_[static_cast<std::size_t>(member)].Facing == 1 ? 1 : -1;
    for (int i = 0; i < StepFrames; ++i) {
        Actors_[static_cast<std::size_t>(member)].OffsetX +=
            (forward ? towardsFoe : -towardsFoe) * StepPixels;
        StepFrame();
    }
    if (!forward) {
        Actors_[static_cast<std::size_t>(member)].OffsetX = 0;
        TakePose(*actor, PoseStanding);
    }
}

void TLcfBattleScene::RunAction(TLcfgUnitItem& unit) {
    TBattleActions actions(Battle);
    switch (actions.CheckAction(unit)) {
    case TActionCheck::Finished:
        return;
    case TActionCheck::Dropped:
        unit.Action.Reset();
        return;
    case TActionCheck::Run:
        break;
    }
    actions.ChooseIfDue(unit);
    const int member = MemberIndex(unit);
    struct TMidAction {
        std::vector<TActorLook>& Looks;
        int Member;
        TMidAction(std::vector<TActorLook>& looks, int m) : Looks(looks), Member(m) { Mark(true); }
        ~TMidAction() { Mark(false); }
        void Mark(bool on) {
            if (Member >= 0 && Member < static_cast<int>(Looks.size()))
                Looks[static_cast<std::size_t>(Member)].MidAction = on;
        }
    } midAction(Actors_, member);

    if (!unit.IsActor()) FlashUnit(unit, 31, 31, 31, 10, MonsterFlashFrames);
    actions.StateTurns(unit);
    if (unit.Action.Kind == ActNothing || !unit.CanAct()) {
        // A monster that does nothing after all shows no sign of acting.
        if (!unit.IsActor()) FlashUnit(unit, 0, 0, 0, 0, 0);
        return;
    }
    if (!unit.IsActor()) WaitFrames(MonsterFlashFrames);

    const TLcfgUnitActItem& action = unit.Action;
    const bool escaping = unit.IsActor() && action.Kind == ActBasic && action.SubKind == BasicEscape;
    std::string line;
    if (action.Kind == ActSkill) {
        if (const TLcfSkillItem* skill = Database().Skills.FindById(action.SkillId)) line = skill->SkillName;
    } else if (action.Kind == ActItem) {
        if (const TLcfItemItem* item = Database().Items.FindById(action.ItemId))
            line = unit.GetName() + Term(TermUses) + item->ItemName;
    } else if (action.Kind == ActBasic && !unit.IsActor()) {
        const std::string_view message = BasicActionMessage(action.SubKind);
        if (!message.empty()) line = unit.GetName() + std::string(message);
    }
    if (!line.empty()) {
        MessageLine.ShowLine(line);
        BattleWait(20, 30);
    }
    PerformSteps(unit);
    actions.FinishAction(unit);
    MessageLine.Hide();
    if (Battle.Escaped) {
        InputState = InputEscaping;
        CloseChoiceWindows();
        return;
    }
    if (escaping) ShowLine(Term(TermEscapeFailed), 10, 30);
    BattleWait(20, 30);
}

void TLcfBattleScene::PerformSteps(TLcfgUnitItem& unit) {
    TBattleActions actions(Battle);
    switch (unit.Action.Kind) {
    case ActBasic:
        switch (unit.Action.SubKind) {
        case BasicAttack:
        case BasicDoubleAttack:
            if (unit.IsActor())
                ActorAttack(static_cast<TLcfgPlayerItem&>(unit));
            else
                MonsterAttack(unit);
            break;
        case BasicSelfDestruct:
            actions.SelfDestruct(unit);
            break;
        case BasicEscape:
            actions.Escape(unit);
            break;
        default:
            actions.SimpleBasic(unit);
            break;
        }
        break;
    case ActSkill:
        UseSkillSteps(unit, unit.Action.SkillId, false);
        break;
    case ActTransform:
        actions.Transform(unit);
        break;
    case ActItem:
        UseItemSteps(unit);
        break;
    default:
        break;
    }
}

void TLcfBattleScene::MonsterAttack(TLcfgUnitItem& unit) {
    TBattleActions(Battle).AttackAll(unit);
}

void TLcfBattleScene::ActorAttack(TLcfgPlayerItem& actor) {
    TBattleActions actions(Battle);
    const int member = MemberIndex(actor);
    int animation = 0;
    if (const TLcfItemItem* weapon = actor.HandWeapon())
        animation = weapon->ItemAnimation;
    else if (const TLcfPlayerItem* data = actor.Data())
        animation = data->ActorUnarmedAnimation;
    const int ticks = member >= 0 ? PoseTicks(member) : PoseFrameTicks(20);
    const int pose = actor.AttackHand == 1 ? static_cast<int>(PoseAttackLeft) : static_cast<int>(PoseAttack);
    // One swing of the attack pose: the weapon's animation on the target from the swing's start, the hit as
    // the pose's last frame begins, then the rest of the pose and of the animation.
    auto swing = [&](TLcfgUnitItem& target) {
        TakePose(actor, pose);
        PlayAnimation(animation, {&target});
        WaitPose(member, ActionPoseImpact(ticks) - 1);
        actions.NormalAttack(actor, target);
        WaitPose(member, ActionPoseLength(ticks));
        for (int frame = 0; frame < MaxAnimationWait && AnimationPlaying(); ++frame)
            StepFrame();
    };
    StepActor(member, true);
    for (TLcfgUnitItem* target : actions.ActionTargets(actor)) {
        for (int combo = actions.ComboHits(actor); combo > 0; --combo) {
            if (!target->IsAlive()) break;
            swing(*target);
            if (actions.AttacksAgain(actor, *target)) swing(*target);
        }
    }
    StepActor(member, false);
}

void TLcfBattleScene::UseSkillSteps(TLcfgUnitItem& unit, int skillId, bool fromItem) {
    TBattleActions actions(Battle);
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    if (skill == nullptr) return;
    const int member = MemberIndex(unit);
    if (member >= 0 && !fromItem) {
        // An actor pays as its cast pose reaches the cast.
        const auto& actor = static_cast<const TLcfgPlayerItem&>(unit);
        const int ticks = PoseTicks(member);
        Actors_[static_cast<std::size_t>(member)].CastPose = CastPoseOf(*skill, BattlerSetIdOf(actor));
        TakePose(unit, PoseCast);
        WaitPose(member, ActionPoseImpact(ticks) - 1);
        actions.PaySkillCost(unit, *skill);
        WaitPose(member, ActionPoseLength(ticks));
    } else if (!fromItem) {
        actions.PaySkillCost(unit, *skill);
    }
    if (skill->SkillType == SkillSwitchOn) {
        actions.UseSwitchSkill(*skill);
        return;
    }
    if (!skill->IsNormalSkill()) return;
    const TSkillTargets targets = actions.SkillTargets(unit, *skill);
    // A reflected skill shows where it was aimed first, then again where it comes back to.
    if (targets.Reflected) PlayAndWait(skill->SkillAnimation, targets.Aimed);
    PlayAndWait(skill->SkillAnimation, targets.Units);
    for (TLcfgUnitItem* target : targets.Units)
        actions.Effects.ApplySkill(unit, *target, *skill);
}

void TLcfBattleScene::UseItemSteps(TLcfgUnitItem& unit) {
    TBattleActions actions(Battle);
    const TLcfItemItem* item = Database().Items.FindById(unit.Action.ItemId);
    if (item == nullptr) return;
    actions.UseItem(unit);
    const int member = MemberIndex(unit);
    if (member >= 0) WaitPose(member, ActionPoseLength(PoseTicks(member)));
    if (const TLcfSkillItem* skill = actions.ItemSkill(*item)) {
        unit.Action.SkillId = skill->Id;
        UseSkillSteps(unit, skill->Id, true);
        return;
    }
    if (item->ItemType == ItemMedicine) PlayAndWait(item->ItemAnimation, actions.ActionTargets(unit, true));
    actions.ApplyItem(unit, *item);
}

} // namespace tavrel
