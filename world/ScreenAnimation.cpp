// The battle animation the screen plays on the map: two game frames to an animation frame, its flashes on
// the screen and on the character, its sounds, and where it is drawn.
#include <cstdint>
#include <string>

#include "data/LD_Database.h"
#include "data/LookupMessages.h"
#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

constexpr int PlayerTarget = 10001;
constexpr int FirstVehicleTarget = 10002;
constexpr int LastVehicleTarget = 10004;
constexpr int ScreenCentreScope = 1;

} // namespace

TLcfgCharacter* TLcfgScreen::AnimationCharacter() const {
    if (AnimationTarget == PlayerTarget) return &PlayerCharacter();
    if (AnimationTarget >= FirstVehicleTarget && AnimationTarget <= LastVehicleTarget)
        return &Vehicle(AnimationTarget - FirstVehicleTarget + 1);
    return GameMap().Events.FindById(AnimationTarget);
}

void TLcfgScreen::ShowMapAnimation(int animationId, int target, bool wholeScreen) {
    AnimationId = animationId;
    AnimationTarget = target;
    AnimationCount = 0;
    AnimationGraphic.SetAnimation(&Database().Animations.GetById(animationId), false, false);
    if (!AnimationCharacter()) throw ETavrelError(std::string(LookupMessage::Event));
    AnimationPlaying = 1;
    AnimationWholeScreen = wholeScreen ? 1 : 0;
}

void TLcfgScreen::RestoreMapAnimation() {
    if (!AnimationPlaying || AnimationId <= 0) return;
    const TLcfAnimationItem* animation = Database().Animations.FindById(AnimationId);
    if (!animation) {
        AnimationPlaying = 0;
        return;
    }
    AnimationGraphic.SetAnimation(animation, false, false);
}

void TLcfgScreen::UpdateMapAnimation() {
    if (!AnimationPlaying) return;
    // A count from a file below 0 starts the animation over rather than waiting out the negative frames.
    if (AnimationCount < 0) AnimationCount = 0;
    if (AnimationCount < INT32_MAX) ++AnimationCount;
    const int frames = AnimationGraphic.FrameCount();
    if (AnimationCount >= 2 * frames) {
        AnimationPlaying = 0;
        return;
    }
    // Frame k covers counts 2k and 2k + 1; its sounds play once, on the odd count.
    const int frame = AnimationCount / 2;
    const TAnimationFlash screen = AnimationGraphic.ScreenFlashAt(frame);
    // This replaces a repeating flash too.
    SetFlash(screen.Red, screen.Green, screen.Blue, screen.Strength, 0, FlashOnce);
    if (TLcfgCharacter* character = AnimationCharacter()) {
        const TAnimationFlash flash = AnimationGraphic.TargetFlashAt(frame);
        character->SetFlash(flash.Red, flash.Green, flash.Blue, flash.Strength, 0);
    }
    if (AnimationCount % 2 == 1) AnimationGraphic.PlayFrameSounds(frame);
}

void TLcfgScreen::DrawMapAnimation(TVendelBoard& board) {
    if (!AnimationPlaying) return;
    const int frame = AnimationCount / 2;
    if (AnimationWholeScreen) {
        for (int j = -1; j <= 2; ++j)
            for (int k = -1; k <= 1; ++k)
                AnimationGraphic.DrawFrame(board, WeatherScrollX / 16 + FieldWidth * k + ShakeX,
                                           WeatherScrollY / 16 + FieldHeight * j + ShakeY, frame);
        return;
    }
    const TLcfAnimationItem* animation = AnimationGraphic.Animation();
    if (animation && animation->AnimationScope == ScreenCentreScope) {
        AnimationGraphic.DrawFrame(board, 160 + ShakeX, 120 + ShakeY, frame);
        return;
    }
    const TLcfgCharacter* character = AnimationCharacter();
    if (!character) return;
    const int position = animation ? animation->AnimationPosition : 0;
    const int lift = position == 0 ? 24 : (position == 1 ? 12 : 0);
    AnimationGraphic.DrawFrame(board, character->ScreenX() + ShakeX, character->ScreenY() + ShakeY - lift,
                               frame);
}

} // namespace tavrel
