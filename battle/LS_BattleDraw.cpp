// Drawing the battle scene: the backdrop or its two scrolling layers, the battlers by their foot line, the
// battle animation, the floating numbers, the weather and the windows; and the per-step presentation
// timers behind them.
#include <algorithm>

#include "battle/BattleEffects.h"
#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_Player.h"
#include "ui/LcfMessageWindow.h"
#include "ui/WindowEnvironment.h"
#include "world/LGD_Screen.h"

namespace tavrel {

namespace {

// A monster fading out sorts behind everything standing.
constexpr int FadingKeyOffset = 1000;

// Only the backdrop takes the screen's tone; battlers take its flash over a neutral tone.
void ApplyScreenFlash(TVendelSheet& sheet) {
    Screen().ApplyFlashWithTone(sheet, 100, 100, 100, 100);
}

} // namespace

// Moves the presentation on by one step. The drawing methods below read these timers without
// changing them, so a repeated draw does not speed anything up.
void TLcfBattleScene::AdvanceEffects() {
    Screen().Update();
    TLcfgMonster& monsters = Monsters();
    for (int i = 0; i < monsters.Count(); ++i) {
        TLcfgMonsterItem& monster = monsters.MonsterAt(i);
        ++monster.IdleCounter;
        monster.Flash.Update();
        // Each timer stops at zero, which means that its effect is over.
        if (monster.BlinkTimer > 0) --monster.BlinkTimer;
        if (monster.FadeTimer > 0) --monster.FadeTimer;
        if (monster.PopupTimer > 0) --monster.PopupTimer;
    }
    // The actors' flashes and number timers are counted down here, as the monsters' were above.
    AdvancePoses();
    // AnimationFrame is -1 while no animation plays. With 5 frames, 0 to 4 are shown; the step to
    // 5 sets -1 again and drops the targets. Sounds start here on entering a frame, so those of
    // frame 0 have to be started by whoever begins the animation.
    if (AnimationFrame >= 0 && ++AnimationTick >= AnimationFrameTicks) {
        AnimationTick = 0;
        if (++AnimationFrame >= Animation.FrameCount()) {
            AnimationFrame = -1;
            AnimationTargets.clear();
        } else {
            Animation.PlayFrameSounds(AnimationFrame);
        }
    }
    // The frame's flash timings: the screen's flash over the whole battle and the targets' own, as the map
    // shows an animation's.
    if (AnimationFrame >= 0) {
        if (const TAnimationFlash flash = Animation.ScreenFlashAt(AnimationFrame); flash.Strength > 0)
            Screen().SetFlash(flash.Red, flash.Green, flash.Blue, flash.Strength, 0, FlashOnce);
        if (const TAnimationFlash flash = Animation.TargetFlashAt(AnimationFrame); flash.Strength > 0)
            for (TLcfgUnitItem* unit : AnimationTargets)
                FlashUnit(*unit, flash.Red, flash.Green, flash.Blue, flash.Strength, 0);
    }
    if (Layered) {
        Layer1.Update();
        Layer2.Update();
    }
}

// Draws either the two layers, the first under the second, or the single backdrop. The tone goes
// onto the sheet just before it is drawn.
void TLcfBattleScene::DrawBackdrop(TVendelBoard& board) {
    if (Layered) {
        for (TLcfgPanorama* layer : {&Layer1, &Layer2}) {
            if (!layer->Draws()) continue;
            Screen().ApplyColor(layer->PanoramaSheet);
            // The layer is laid down in pieces of 16 by 16 pixels: a board of 320 by 240 takes 20
            // across and 15 down.
            for (int y = 0; y < board.Height(); y += 16)
                for (int x = 0; x < board.Width(); x += 16)
                    layer->DrawPiece(board, x, y, 0, 0);
        }
        return;
    }
    // Without a picture the board stays as Draw cleared it.
    if (Backdrop_.Width() <= 0) return;
    Screen().ApplyColor(Backdrop_);
    board.DrawSheet(0, 0, Backdrop_.BoundsRect(), Backdrop_);
}

// Monsters and actors go into one list, so that SortDrawOrder can order them across both sides
// rather than one side after the other.
void TLcfBattleScene::DrawBattlers(TVendelBoard& board) {
    TLcfgMonster& monsters = Monsters();
    std::vector<TOrder> order;
    for (int i = 0; i < monsters.Count(); ++i) {
        const TLcfgMonsterItem& monster = monsters.MonsterAt(i);
        // A defeated monster stays in the list until its fade has run out.
        if (!monster.IsAlive() && monster.FadeTimer <= 0) continue;
        // Y is the middle of the picture, so half the height leads to the foot line. Y 100 with a
        // height of 48 gives 124, or 1124 while fading.
        const int key =
            monster.Y + monster.PictureHeight() / 2 + (monster.FadeTimer > 0 ? FadingKeyOffset : 0);
        order.push_back({i, key, false});
    }
    // An actor's foot line lies 24 pixels below its Y, the same foot that DrawActor uses.
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
        order.push_back({i, Actors_[static_cast<std::size_t>(i)].Y + 24, true});
    SortDrawOrder(order);
    const bool facings = Database().System.BattlerFacingEnabled != 0;
    for (const TOrder& entry : order) {
        if (!entry.Actor) {
            TLcfgMonsterItem& monster = monsters.MonsterAt(entry.Index);
            // Blinking switches every two steps: timer values 7 and 6 hide the monster, 5 and 4
            // show it, 3 and 2 hide it, and 1 shows it for the last time.
            if (monster.BlinkTimer > 0 && (monster.BlinkTimer / 2) % 2 == 1) continue;
            TVendelSheet& sheet = facings && monster.Facing == 1 ? monster.MirrorSheet : monster.Sheet;
            if (sheet.Width() <= 0) continue;
            sheet.SetTransparent(true);
            // The fade is linear: with half of the frames left the opacity is 127. The lower bound
            // of 1 keeps the division valid if the fade length is zero.
            sheet.SetOpacity(monster.IsAlive() ? 255
                                               : 255 * monster.FadeTimer / std::max(1, MonsterFadeFrames));
            ApplyScreenFlash(sheet);
            monster.Flash.ApplyTo(sheet);
            board.DrawSheet(monster.X - sheet.Width() / 2, monster.Y - sheet.Height() / 2, sheet.BoundsRect(),
                            sheet);
            continue;
        }
        DrawActor(board, entry.Index, facings);
    }
    // These settings stay on the shared sprites until changed, so they go back to neutral for
    // whatever is drawn next.
    Sprites_.CharGrey = false;
    Sprites_.CharTransparency = 0;
}

// Draws the current frame once for the whole screen or once at each target.
void TLcfBattleScene::DrawAnimation(TVendelBoard& board) {
    if (AnimationFrame < 0) return;
    const TLcfAnimationItem* record = Animation.Animation();
    if (!record) return;
    const TLcfgScreen& screen = Screen();
    const TAnimationFlash screenFlash{screen.FlashRed, screen.FlashGreen, screen.FlashBlue,
                                      screen.FlashStrengthNow()};
    // Scope 1, or an animation without targets, plays at 160, 120, the middle of a 320 by 240
    // screen.
    if (record->AnimationScope == 1 || AnimationTargets.empty()) {
        Animation.DrawFrameOnScreen(board, 160, 120, AnimationFrame, screenFlash);
        return;
    }
    for (TLcfgUnitItem* unit : AnimationTargets) {
        // The middle also serves an actor that is not found in the party.
        int x = 160, y = 120;
        if (unit->IsActor()) {
            for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
                if (Battle.Member(i) == unit)
                    x = Actors_[static_cast<std::size_t>(i)].X + Actors_[static_cast<std::size_t>(i)].OffsetX,
                    y = Actors_[static_cast<std::size_t>(i)].Y;
        } else {
            // The cast relies on every target that is not an actor being a monster item.
            const auto* monster = static_cast<const TLcfgMonsterItem*>(unit);
            x = monster->X, y = monster->Y;
        }
        Animation.DrawFrameOnScreen(board, x, y, AnimationFrame, screenFlash);
    }
}

// Draws the numbers over monsters and actors alike, each from its unit's own timer.
void TLcfBattleScene::DrawPopups(TVendelBoard& board) {
    TLcfSystemGraphic& graphic = WindowEnvironment().SystemGraphic();
    auto draw = [&](const TLcfgUnitItem& unit, int x, int y) {
        if (unit.PopupTimer < 1 || unit.PopupTimer > 127) return;
        // The number climbs one pixel per step and then holds: timer 127 gives 0, 120 gives 7, and
        // 115 or less gives 12.
        const int rise = std::min(12, (127 - unit.PopupTimer));
        // The sign is dropped, so damage and healing of 25 read the same. At 8 pixels a digit that
        // is 16 wide, and the number starts 8 to the left of the unit.
        const int value = std::abs(unit.PopupValue);
        const int width = 8 * static_cast<int>(std::to_string(value).size());
        graphic.DrawDigits(board, x - width / 2, y - rise, value);
    };
    TLcfgMonster& monsters = Monsters();
    for (int i = 0; i < monsters.Count(); ++i) {
        const TLcfgMonsterItem& monster = monsters.MonsterAt(i);
        draw(monster, monster.X, monster.Y - 8);
    }
    for (int i = 0; i < Battle.PartySize() && i < static_cast<int>(Actors_.size()); ++i)
        if (const TLcfgPlayerItem* actor = Battle.Member(i))
            draw(*actor, Actors_[static_cast<std::size_t>(i)].X, Actors_[static_cast<std::size_t>(i)].Y - 24);
}

// The order of the calls is the stacking order: a later window covers an earlier one, and the
// message window comes last.
void TLcfBattleScene::DrawWindows(TVendelBoard& board) {
    if (StatusWindow.IsSetUp()) StatusWindow.Draw(board);
    if (PartyCommandWindow.IsSetUp()) PartyCommandWindow.Draw(board);
    // Layout 2's skill and item lists cover the actor commands but for their bottom rows; the commands wait
    // unseen under them until the choice goes back to them.
    const bool listOverCommands = Layout == 2 && (SkillWindow.IsSetUp() || ItemWindow.IsSetUp());
    if (ActorCommandWindow.IsSetUp() && !listOverCommands) ActorCommandWindow.Draw(board);
    if (MonsterWindow.IsSetUp()) MonsterWindow.Draw(board);
    // In layouts 1 and 2 the monster list lies off the screen: an arrow over the chosen monster marks it.
    if (Layout != 0 && MonsterWindow.Active && MonsterWindow.IsReady() &&
        (MonsterWindow.FrameCounter / 8) % 2 == 0)
        if (const int chosen = MonsterWindow.SelectedMonster(); chosen >= 0 && chosen < Monsters().Count()) {
            // The frame counter shows the arrow for 8 frames and hides it for 8. It sits 8 pixels
            // above the picture's top: Y 100 with a height of 48 gives 68.
            const TLcfgMonsterItem& monster = Monsters().MonsterAt(chosen);
            WindowEnvironment().SystemGraphic().DrawDownArrow(board, monster.X - 8,
                                                              monster.Y - monster.PictureHeight() / 2 - 8);
        }
    if (AllyWindow.IsSetUp()) AllyWindow.Draw(board);
    if (SkillWindow.IsSetUp()) SkillWindow.Draw(board);
    if (ItemWindow.IsSetUp()) ItemWindow.Draw(board);
    if (MessageLine.IsSetUp()) MessageLine.Draw(board);
    TLcfMessageWindow& message = MessageWindow();
    if (message.IsSetUp()) message.Draw(board);
}

// Paints from back to front. The weather falls over battlers and numbers but under the windows,
// which stay readable.
void TLcfBattleScene::Draw() {
    TVendelBoard& board = Display().Board();
    board.Clear();
    DrawBackdrop(board);
    DrawBattlers(board);
    DrawAnimation(board);
    DrawPopups(board);
    Screen().DrawWeather(board);
    DrawWindows(board);
}

} // namespace tavrel
