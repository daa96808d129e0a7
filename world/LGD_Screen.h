// The screen of the map: tone and its gradual change, flash, shake, weather with its particles, and the
// colours every sheet drawn on the map takes from them. One for the whole game (Screen()); reset for a
// new game and before a save is read; the saved members are the chunks of its schema.
#pragma once

#include <array>
#include <cstdint>

#include "data/CatalogItem.h"
#include "gfx/LcfAnimationGraphic.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TVendelBoard;
class TLcfgCharacter;

enum TWeatherKind : int {
    WeatherNone = 0,
    WeatherRain = 1,
    WeatherSnow = 2,
    WeatherFog = 3,
    WeatherSand = 4
};
enum TFlashMode : int { FlashOnce = 0, FlashRepeating = 1, FlashStopped = 2 };

// One weather particle; what each member means depends on the weather.
struct TWeatherParticle {
    int Life = 0;
    int X = 0;
    int Y = 0;
    int Alpha = 0;
    double AccumX = 0;
    double AccumY = 0;
    double StepX = 0;
    double StepY = 0;
};

class TLcfgScreen : public TCatalogBaseItem {
public:
    // Target tone, percent (100 unchanged), and the current one on its way there.
    std::int32_t ToneRed, ToneGreen, ToneBlue, ToneSaturation;
    double CurrentRed, CurrentGreen, CurrentBlue, CurrentSaturation;
    std::int32_t ToneFrames;
    std::int32_t FlashMode;
    // Colour control units: channels 0-31, level 0-31.
    std::int32_t FlashRed, FlashGreen, FlashBlue;
    double FlashLevel;
    std::int32_t FlashFrames;
    // ShakeMode is kept for the save only; the update does not consult it.
    std::int32_t ShakeMode, ShakePower, ShakeSpeed, ShakeX, ShakeY, ShakeFrames;
    // Scroll of the weather field in 1/16 pixel, 0..5119 and 0..2559.
    std::int32_t WeatherScrollX, WeatherScrollY;
    std::int32_t AnimationId, AnimationTarget, AnimationCount;
    std::uint8_t AnimationPlaying, AnimationWholeScreen;
    std::int32_t WeatherKind, WeatherStrength;

    // Neither reset nor saved: what a repeating flash starts over with.
    double FlashRepeatLevel = 0;
    std::int32_t FlashRepeatFrames = 0;
    // Not saved; the fog counters advance per drawn frame.
    int FogCounter1 = 0, FogCounter2 = 0;
    int FogOpacity1 = 0, FogOpacity2 = 0;

    // The battle animation played on the map; its sounds go the game's sound path.
    TLcfAnimationGraphic AnimationGraphic;

    static constexpr int ParticleSlots = 255;
    static constexpr int FieldWidth = 320;
    static constexpr int FieldHeight = 160;

    TLcfgScreen();
    const TChunkSchema& Schema() const override;
    // The reset values; the particles and fog counters are drawn at random again.
    void Reset() override;

    // ---- the operations the screen commands call (durations below 0 act as 0; values kept to range)
    void SetTint(int red, int green, int blue, int saturation, int frames);
    void SetFlash(int red, int green, int blue, int level, int frames, int mode);
    void StopFlash();
    // The continuous shake of the event command passes 65535 frames.
    void SetShake(int power, int speed, int frames, int mode);
    void StopShake();
    void SetWeather(int kind, int strength);
    void ApplyWeatherPalette();

    // A battle animation on a character (10001 player, 10002-10004 the vehicles, else a map event), on
    // the screen centre or over the whole screen; a missing animation or event is the lookup's failure.
    void ShowMapAnimation(int animationId, int target, bool wholeScreen);
    // After a save was read: the playing animation's record and picture again. One the database no longer
    // has ends instead, so that the save still loads.
    void RestoreMapAnimation();
    void StopMapAnimation() { AnimationPlaying = 0; }
    // The character the animation is anchored to, looked up from AnimationTarget each time (map events
    // are made anew on loading), or nullptr when it is gone.
    TLcfgCharacter* AnimationCharacter() const;

    // Once a frame: tone, flash, shake, the map animation, then the weather particles.
    void Update();
    void DrawWeather(TVendelBoard& board);
    void DrawMapAnimation(TVendelBoard& board);

    // The map's scrolls, n in 1/16 pixel, carried over to the weather field.
    void ScrollDown(int n);
    void ScrollUp(int n);
    void ScrollRight(int n);
    void ScrollLeft(int n);

    // ---- the colours sheets on the map take from the screen
    // The current tone, rounded and kept to 0-200.
    int ToneRedNow() const;
    int ToneGreenNow() const;
    int ToneBlueNow() const;
    int ToneSaturationNow() const;
    // The flash strength now, rounded and kept to 0-31.
    int FlashStrengthNow() const;
    // Tone and flash (tiles, panorama, weather).
    void ApplyColor(TVendelSheet& sheet) const;
    // Only the flash, over a tone of the sheet's own (pictures).
    void ApplyFlashWithTone(TVendelSheet& sheet, int red, int green, int blue, int saturation) const;

    // Slots 1 to 255.
    TWeatherParticle& Particle(int slot) { return Particles_[static_cast<std::size_t>(slot)]; }
    const TWeatherParticle& Particle(int slot) const { return Particles_[static_cast<std::size_t>(slot)]; }
    // The strength as the three-entry tables take it.
    int StrengthIndex() const;
    TVendelSheet& StreakSheet() { return StreakSheet_; }
    TVendelSheet& NoiseSheet() { return NoiseSheet_; }

private:
    void UpdateParticles();
    void UpdateMapAnimation();
    void DrawCopies(TVendelBoard& board, const TVendelRect& source, TVendelSheet& sheet, int x, int y);
    void DrawFog(TVendelBoard& board);
    void DrawFogLayer(TVendelBoard& board, int opacity, int firstRow, int lastRow, int firstColumn,
                      int lastColumn, int left, int top);
    void DrawGrains(TVendelBoard& board);

    std::array<TWeatherParticle, ParticleSlots + 1> Particles_{};
    TVendelSheet StreakSheet_;
    TVendelSheet NoiseSheet_;
    // The noise's 16 by 16 texture repeated side by side, with its palette, for drawing fog a row at a time.
    static constexpr int FogStripPieces = 22;
    TVendelSheet FogStrip_;
};

TLcfgScreen& Screen();

} // namespace tavrel
