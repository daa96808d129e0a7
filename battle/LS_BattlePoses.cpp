// The actors' battlers on screen: the poses the rules and the action steps ask for, the resting pose they
// fall back to, the pictures of each actor's battler animation set and weapons, the battle animation of a
// pose of another kind, and the drawing of one actor (its map sprite when its set shows nothing).
#include <algorithm>

#include "battle/BattlerPoses.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "party/LGD_Player.h"
#include "world/LGD_Screen.h"

namespace tavrel {

namespace {

constexpr int DirectionRight = 1;
constexpr int DirectionLeft = 3;
constexpr int TranslucentOpacity = 165;
// Display frames per frame of a pose's battle animation.
constexpr int PoseAnimationTicks = 2;
// How far an escaping actor walks off, in pixels.
constexpr int EscapeWalk = 40;

bool BriefPose(int pose) {
    return pose == PoseDamaged || pose == PoseStateHit || pose == PoseRowChange || pose == PoseNothing;
}

// The resting poses follow the actor's state every step; the others stay until they run out or are
// replaced.
bool RestingKind(int pose) {
    return pose == PoseStanding || pose == PoseDefend || pose == PoseDeadBattler;
}

} // namespace

void TLcfBattleScene::SetBattlerFinder(TPictureFinder finder) {
    BattlerFinder_ = finder;
    Battlers_ = TLcfBattlerGraphic(std::move(finder));
    PoseAnimations_.clear();
}

void TLcfBattleScene::LoadBattlerPictures(int member) {
    if (static_cast<int>(PoseAnimations_.size()) < static_cast<int>(Actors_.size()))
        PoseAnimations_.resize(Actors_.size());
    for (auto& animation : PoseAnimations_)
        if (!animation) animation = std::make_unique<TLcfAnimationGraphic>(BattlerFinder_);
    const TLcfgPlayerItem* actor = Battle.Member(member);
    if (actor == nullptr) return;
    const int setId = BattlerSetIdOf(*actor);
    const TLcfAnimation2Item* set = BattlerSetOf(*actor);
    if (set == nullptr) return;
    // Loaded when the battle starts, so a missing picture fails there, as a monster's does.
    for (const TLcfBattleMyCharacterItem& pose : set->BattlerPoses)
        if (pose.PoseKind == 0) Battlers_.GetPicture("BattleCharSet", pose.PoseGraphic);
    for (int slot : {SlotWeapon, SlotShield})
        if (const TLcfCBAWeaponItem* weapon =
                WeaponPoseFor(Database().Items.FindById(actor->EquipmentAt(slot)), setId))
            Battlers_.GetPicture("BattleWeapon", weapon->WeaponPoseGraphic);
}

void TLcfBattleScene::TakePose(TLcfgUnitItem& unit, int pose) {
    const int member = MemberIndex(unit);
    if (member < 0) return;
    TActorLook& look = Actors_[static_cast<std::size_t>(member)];
    look.Pose = pose;
    look.PoseClock = 0;
    look.PoseLeft = PlaysOnce(pose)   ? ActionPoseLength(PoseTicks(member))
                    : BriefPose(pose) ? BriefPoseFrames
                                      : 0;
}

int TLcfBattleScene::RestingPose(int member) const {
    const TLcfgPlayerItem* actor = Battle.Member(member);
    if (actor == nullptr || member < 0 || member >= static_cast<int>(Actors_.size())) return PoseStanding;
    const TActorLook& look = Actors_[static_cast<std::size_t>(member)];
    if (actor->Hp <= 0) return PoseDeadBattler;
    if (look.Victorious) return PoseVictory;
    if (look.Pose == PoseEscape) return PoseEscape;
    if (actor->Action.Kind == ActBasic && actor->Action.SubKind == BasicDefend) return PoseDefend;
    return PoseStanding;
}

void TLcfBattleScene::AdvancePoses() {
    const bool facings = Database().System.BattlerFacingEnabled != 0;
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i) {
        TActorLook& look = Actors_[static_cast<std::size_t>(i)];
        look.Flash.Update();
        TLcfgPlayerItem* actor = Battle.Member(i);
        if (actor == nullptr) continue;
        if (actor->PopupTimer > 0) --actor->PopupTimer;
        ++look.PoseClock;
        // An escaping actor walks off, away from the foe (its side whether or not the picture shows it).
        if (look.Pose == PoseEscape) {
            const int away = look.Facing == 1 ? -1 : 1;
            look.OffsetX = std::clamp(look.OffsetX + away, -EscapeWalk, EscapeWalk);
        }
        int next = look.Pose;
        if (look.PoseLeft > 0 && --look.PoseLeft == 0) next = RestingPose(i);
        if (look.PoseLeft == 0 && (RestingKind(next) || actor->Hp <= 0)) next = RestingPose(i);
        if (next != look.Pose) {
            look.Pose = next;
            look.PoseClock = 0;
        }
        // A pose of another kind plays its battle animation, looping, at the actor.
        const TBattlerPoseChoice choice = ResolveBattlerPose(*actor, look.Pose, look.CastPose);
        const int animationId =
            choice.Pose != nullptr && !choice.FromPicture() ? choice.Pose->PoseAnimation : 0;
        if (animationId != look.PoseAnimationId && static_cast<std::size_t>(i) < PoseAnimations_.size() &&
            PoseAnimations_[static_cast<std::size_t>(i)]) {
            look.PoseAnimationId = animationId;
            PoseAnimations_[static_cast<std::size_t>(i)]->SetAnimation(
                animationId > 0 ? Database().Animations.FindById(animationId) : nullptr,
                facings && look.Facing == 1, true);
        }
    }
}

TLcfBattleScene::TActorPoseView TLcfBattleScene::ActorPose(int member) const {
    TActorPoseView view;
    const TLcfgPlayerItem* actor = Battle.Member(member);
    if (actor == nullptr || member < 0 || member >= static_cast<int>(Actors_.size())) return view;
    const TActorLook& look = Actors_[static_cast<std::size_t>(member)];
    const TBattlerPoseChoice choice = ResolveBattlerPose(*actor, look.Pose, look.CastPose);
    view.Pose = look.Pose;
    view.SetPose = choice.SetPose;
    view.Frame = PoseFrameAt(look.Pose, look.PoseClock, PoseTicks(member));
    view.OffsetX = look.OffsetX;
    view.X = look.X;
    view.Weapon = (look.Pose == PoseAttack || look.Pose == PoseAttackLeft) && WeaponPoseOf(*actor) != nullptr;
    return view;
}

void TLcfBattleScene::DrawActor(TVendelBoard& board, int member, bool facings) {
    const TActorLook& look = Actors_[static_cast<std::size_t>(member)];
    const TLcfgPlayerItem* actor = Battle.Member(member);
    if (!actor || !actor->Present) return;
    const int x = look.X + look.OffsetX, foot = look.Y + 24;
    const bool mirrored = facings && look.Facing == 1;
    const int opacity = actor->CharSpriteTranslucent() ? TranslucentOpacity : 255;
    // Battlers take the screen's flash over a neutral tone, and their own flash.
    auto colour = [&](TVendelSheet& sheet) {
        Screen().ApplyFlashWithTone(sheet, 100, 100, 100, 100);
        look.Flash.ApplyTo(sheet);
    };
    const int ticks = PoseTicks(member);
    const TBattlerPoseChoice choice = ResolveBattlerPose(*actor, look.Pose, look.CastPose);
    bool drawn = false;
    auto drawPose = [&](const TLcfBattleMyCharacterItem& pose, int scenePose) {
        const int picture = Battlers_.FindPicture("BattleCharSet", pose.PoseGraphic);
        const int frame = PoseFrameAt(scenePose, look.PoseClock, ticks);
        if (!Battlers_.HasFrame(picture, pose.PoseIndex, frame)) return false;
        colour(*Battlers_.SheetAt(picture, mirrored));
        Battlers_.DrawFrame(board, picture, pose.PoseIndex, frame, x, foot, mirrored, opacity);
        return true;
    };
    if (choice.FromPicture()) {
        drawn = drawPose(*choice.Pose, look.Pose);
    } else if (choice.Pose != nullptr) {
        // Under a pose's animation the battler stands as in its standing pose, when that is a picture.
        const TLcfBattleMyCharacterItem* standing = choice.Set->BattlerPoses.FindById(SetPoseStanding + 1);
        if (standing != nullptr && standing->PoseKind == 0) drawn = drawPose(*standing, PoseStanding);
    }
    if (!drawn && look.Sprite >= 0) {
        Sprites_.CharGrey = look.Pose == PoseDeadBattler || actor->Hp <= 0;
        Sprites_.CharTransparency = actor->CharSpriteTranslucent() ? 3 : 0;
        const int direction = mirrored ? DirectionRight : DirectionLeft;
        colour(Sprites_.SheetAt(look.Sprite));
        const int pattern = 1;
        Sprites_.DrawCharacter(board, x, 0, pattern, direction, actor->CharSpriteIndex(), look.Sprite,
                               look.Y + 16);
        Sprites_.CharGrey = false;
        Sprites_.CharTransparency = 0;
    }
    if (look.Pose == PoseAttack || look.Pose == PoseAttackLeft)
        if (const TLcfCBAWeaponItem* weapon = WeaponPoseOf(*actor)) {
            const int picture = Battlers_.FindPicture("BattleWeapon", weapon->WeaponPoseGraphic);
            if (TVendelSheet* sheet = Battlers_.SheetAt(picture, mirrored)) colour(*sheet);
            Battlers_.DrawFrame(board, picture, weapon->WeaponPoseIndex,
                                PoseFrameAt(look.Pose, look.PoseClock, ticks), x, foot, mirrored, opacity);
        }
    if (look.PoseAnimationId > 0 && static_cast<std::size_t>(member) < PoseAnimations_.size())
        if (TLcfAnimationGraphic* animation = PoseAnimations_[static_cast<std::size_t>(member)].get();
            animation != nullptr && animation->FrameCount() > 0)
            animation->DrawFrame(board, x, look.Y,
                                 (look.PoseClock / PoseAnimationTicks) % animation->FrameCount());
}

} // namespace tavrel
