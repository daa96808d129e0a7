/*
 * Keeps the tone, flash, shake and weather scroll of the map screen and turns tone and flash into
 * the colour settings of the sheets drawn there. The setters store targets and frame counts;
 * Update, called once a frame, moves the current values along, and ApplyColor and
 * ApplyFlashWithTone hand the rounded result to a sheet. Callers share the one object that
 * Screen() returns. Values read from a save bypass the setters, so Update and the colour methods
 * apply limits of their own.
 */
#include "world/LGD_Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/VendelAngle.h"
#include "party/LGD_System.h"
#include "platform/FloorDivision.h"
#include "platform/Random.h"
#include "world/RoundWithin.h"

namespace tavrel {

namespace {

constexpr int MaxTone = 200;
constexpr int MaxFlashChannel = 31;
constexpr int MaxFlashLevel = 31;
// The shake command's power and speed run 1 to 9; larger values from a file would only overflow.
constexpr int MaxShakeSetting = 9;

int AtLeastZero(int frames) {
    return std::max(frames, 0);
}

} // namespace

// The saved members have no initialisers, so Reset runs before anything can read them. The fog
// strip is painted last because it is copied from the finished noise.
TLcfgScreen::TLcfgScreen() {
    TLcfgScreen::Reset();
    // System() is looked up when a sound plays, not here, so building the screen does not depend
    // on it.
    AnimationGraphic.SoundPlayer = [](const TLcfSound& sound) { System().PlaySound(sound); };
    // The streak leans from upper right to lower left; the flake is 2 by 2 below it.
    StreakSheet_.SetSize(6, 26);
    StreakSheet_.SetTransparent(true);
    StreakSheet_.SetPaletteEntry(1, 255, 255, 255);
    // Each column takes four rows: row 0 lands on x 5 and row 23 on 5 - 23 / 4 = 0, so the slant
    // spans all six columns.
    for (int row = 0; row < 24; ++row)
        StreakSheet_.SetPixel(5 - row / 4, row, 1);
    for (int row = 24; row < 26; ++row)
        for (int column = 0; column < 2; ++column)
            StreakSheet_.SetPixel(column, row, 1);
    StreakSheet_.UpdateColors();
    NoiseSheet_.SetSize(16, 18);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            NoiseSheet_.SetPixel(column, row, static_cast<std::uint8_t>(EffectsRandom().R(3) + 1));
    // Below the 16 by 16 noise sit four upright pairs of pixels, one for each of the palette
    // entries 4 to 7.
    for (int column = 0; column < 4; ++column)
        for (int row = 16; row < 18; ++row)
            NoiseSheet_.SetPixel(column, row, static_cast<std::uint8_t>(4 + column));
    NoiseSheet_.UpdateColors();
    // 22 pieces of 16 pixels make 352, which is 32 more than FieldWidth, so one copy still covers
    // a full row when it starts up to 32 pixels into the strip.
    FogStrip_.SetSize(16 * FogStripPieces, 16);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16 * FogStripPieces; ++column)
            FogStrip_.SetPixel(column, row, NoiseSheet_.Pixel(column % 16, row));
    FogStrip_.UpdateColors();
}

const TChunkSchema& TLcfgScreen::Schema() const {
    using Self = TLcfgScreen;
    // The ids are the save format, so a member must keep its number. The current tone is stored
    // beside its target and the frames left, which lets a change saved halfway go on from where it
    // was.
    static const TChunkSchema schema{
        LCF_INT(1, ToneRed, 100),
        LCF_INT(2, ToneGreen, 100),
        LCF_INT(3, ToneBlue, 100),
        LCF_INT(4, ToneSaturation, 100),
        LCF_REAL(11, CurrentRed, 100.0),
        LCF_REAL(12, CurrentGreen, 100.0),
        LCF_REAL(13, CurrentBlue, 100.0),
        LCF_REAL(14, CurrentSaturation, 100.0),
        LCF_INT(15, ToneFrames, 0),
        LCF_INT(20, FlashMode, 0),
        LCF_INT(21, FlashRed, 0),
        LCF_INT(22, FlashGreen, 0),
        LCF_INT(23, FlashBlue, 0),
        LCF_REAL(24, FlashLevel, 0.0),
        LCF_INT(25, FlashFrames, 0),
        LCF_INT(30, ShakeMode, 0),
        LCF_INT(31, ShakePower, 0),
        LCF_INT(32, ShakeSpeed, 0),
        LCF_INT(33, ShakeX, 0),
        LCF_INT(34, ShakeY, 0),
        LCF_INT(35, ShakeFrames, 0),
        LCF_INT(41, WeatherScrollX, 0),
        LCF_INT(42, WeatherScrollY, 0),
        LCF_INT(43, AnimationId, 0),
        LCF_INT(44, AnimationTarget, 0),
        LCF_INT(45, AnimationCount, 0),
        LCF_FLAG(46, AnimationPlaying, 0),
        LCF_FLAG(47, AnimationWholeScreen, 0),
        LCF_INT(48, WeatherKind, 0),
        LCF_INT(49, WeatherStrength, 0),
    };
    return schema;
}

void TLcfgScreen::Reset() {
    TCatalogBaseItem::Reset();
    TRandom& random = EffectsRandom();
    // Slots count from 1; the array has one element more than ParticleSlots, and element 0 is left
    // alone. Random lives and places keep the particles from moving in step.
    for (int slot = 1; slot <= ParticleSlots; ++slot) {
        TWeatherParticle& particle = Particle(slot);
        particle = TWeatherParticle{};
        particle.Life = random.R(40);
        particle.X = random.R(FieldWidth);
        particle.Y = random.R(FieldHeight);
    }
    FogCounter1 = random.R(320);
    FogCounter2 = random.R(320);
    FogOpacity1 = FogOpacity2 = 0;
    AnimationGraphic.ClearAnimation();
}

// With frames to run, the current tone stays where it is, even in the middle of an earlier change,
// and Update goes on from there. With 0 frames it jumps at once, so a sheet coloured before the
// next Update already gets the new tone.
void TLcfgScreen::SetTint(int red, int green, int blue, int saturation, int frames) {
    ToneRed = std::clamp(red, 0, MaxTone);
    ToneGreen = std::clamp(green, 0, MaxTone);
    ToneBlue = std::clamp(blue, 0, MaxTone);
    ToneSaturation = std::clamp(saturation, 0, MaxTone);
    ToneFrames = AtLeastZero(frames);
    if (ToneFrames == 0) {
        CurrentRed = ToneRed;
        CurrentGreen = ToneGreen;
        CurrentBlue = ToneBlue;
        CurrentSaturation = ToneSaturation;
    }
}

void TLcfgScreen::SetFlash(int red, int green, int blue, int level, int frames, int mode) {
    FlashRed = std::clamp(red, 0, MaxFlashChannel);
    FlashGreen = std::clamp(green, 0, MaxFlashChannel);
    FlashBlue = std::clamp(blue, 0, MaxFlashChannel);
    FlashLevel = FlashRepeatLevel = std::clamp(level, 0, MaxFlashLevel);
    FlashFrames = FlashRepeatFrames = AtLeastZero(frames);
    FlashMode = mode;
}

// The level is not touched here: with 0 frames left the next Update divides by 1 and brings it to
// 0, and the changed mode keeps it from starting over.
void TLcfgScreen::StopFlash() {
    FlashMode = FlashStopped;
    FlashFrames = 0;
}

void TLcfgScreen::SetShake(int power, int speed, int frames, int mode) {
    ShakePower = std::clamp(power, 0, MaxShakeSetting);
    ShakeSpeed = std::clamp(speed, 0, MaxShakeSetting);
    ShakeFrames = AtLeastZero(frames);
    ShakeMode = mode;
}

// The offset goes back to 0 in the next Update, not in this call.
void TLcfgScreen::StopShake() {
    ShakeFrames = 0;
}

void TLcfgScreen::Update() {
    // Durations from a file may be negative: they count as run out.
    ToneFrames = ToneFrames > 0 ? ToneFrames - 1 : 0;
    FlashFrames = FlashFrames > 0 ? FlashFrames - 1 : 0;
    ShakeFrames = ShakeFrames > 0 ? ShakeFrames - 1 : 0;

    // The counter has already gone down, so adding 1 counts the present frame and makes the steps
    // equal. From 100 to 200 in 4 frames the divisors are 4, 3, 2 and 1, and the tone passes 125,
    // 150, 175 and 200. With no frames left the divisor is 1 and the tone rests on its target.
    const double toneSteps = ToneFrames + 1.0;
    CurrentRed += (ToneRed - CurrentRed) / toneSteps;
    CurrentGreen += (ToneGreen - CurrentGreen) / toneSteps;
    CurrentBlue += (ToneBlue - CurrentBlue) / toneSteps;
    CurrentSaturation += (ToneSaturation - CurrentSaturation) / toneSteps;

    // The same division fades towards 0: level 30 over 3 frames goes to 20, 10 and 0.
    FlashLevel -= FlashLevel / (FlashFrames + 1.0);
    // A repeating flash is refilled in the same update that emptied it, so the 0 does not outlast
    // this call. With 0 repeat frames it is refilled each time and holds its full level.
    if (FlashFrames <= 0 && FlashMode == FlashRepeating) {
        FlashLevel = FlashRepeatLevel;
        FlashFrames = FlashRepeatFrames;
    }

    if (ShakeFrames > 0) {
        const int power = std::clamp(ShakePower, 0, MaxShakeSetting);
        const int speed = std::clamp(ShakeSpeed, 0, MaxShakeSetting);
        // The frames left drive the angle, so the swing needs no phase of its own. The product is
        // taken in 64 bits because a count from a save may be near the 32-bit limit and is
        // multiplied by up to 44.
        const int angle = static_cast<int>((static_cast<std::int64_t>(ShakeFrames) * (speed + 2) * 4) % 256);
        const int target = static_cast<int>(std::trunc(SinOfAngle(angle) * (2 * power + 1)));
        const int step = power * speed / 4 + 1;
        // Moves towards the target by at most one step. Power 5 and speed 5 give a step of 25 / 4
        // + 1 = 7, so from 0 towards a target of 10 the offset is 7 first and then 10.
        ShakeX = std::max(ShakeX - step, std::min(ShakeX + step, target));
        ShakeY = 0;
    } else {
        ShakeX = ShakeY = 0;
    }

    UpdateMapAnimation();
    UpdateParticles();
}

// A saved weather offset and a scroll may be anything: the sum is taken in 64 bits before it wraps.
void TLcfgScreen::ScrollDown(int n) {
    // The floor remainder keeps the offset from going negative: 10 - 16 = -6 becomes 2554. The
    // field repeats after 160 pixels of 16 units, which is 2560; sideways it is 320 * 16 = 5120.
    WeatherScrollY = static_cast<int>(FloorMod64(static_cast<std::int64_t>(WeatherScrollY) - n, 2560));
}
void TLcfgScreen::ScrollUp(int n) {
    WeatherScrollY = static_cast<int>(FloorMod64(static_cast<std::int64_t>(WeatherScrollY) + n, 2560));
}
void TLcfgScreen::ScrollRight(int n) {
    WeatherScrollX = static_cast<int>(FloorMod64(static_cast<std::int64_t>(WeatherScrollX) - n, 5120));
}
void TLcfgScreen::ScrollLeft(int n) {
    WeatherScrollX = static_cast<int>(FloorMod64(static_cast<std::int64_t>(WeatherScrollX) + n, 5120));
}

int TLcfgScreen::ToneRedNow() const {
    return RoundWithin(CurrentRed, 0, MaxTone);
}
int TLcfgScreen::ToneGreenNow() const {
    return RoundWithin(CurrentGreen, 0, MaxTone);
}
int TLcfgScreen::ToneBlueNow() const {
    return RoundWithin(CurrentBlue, 0, MaxTone);
}
int TLcfgScreen::ToneSaturationNow() const {
    return RoundWithin(CurrentSaturation, 0, MaxTone);
}
int TLcfgScreen::FlashStrengthNow() const {
    return RoundWithin(FlashLevel, 0, MaxFlashLevel);
}

void TLcfgScreen::ApplyColor(TVendelSheet& sheet) const {
    sheet.ScreenColor().SetColor(ToneRedNow(), ToneGreenNow(), ToneBlueNow(), ToneSaturationNow(),
                                 std::clamp(FlashRed, 0, MaxFlashChannel),
                                 std::clamp(FlashGreen, 0, MaxFlashChannel),
                                 std::clamp(FlashBlue, 0, MaxFlashChannel), FlashStrengthNow());
}

// The caller's tone is passed on as it is; only the flash values are limited here.
void TLcfgScreen::ApplyFlashWithTone(TVendelSheet& sheet, int red, int green, int blue,
                                     int saturation) const {
    sheet.ScreenColor().SetColor(red, green, blue, saturation, std::clamp(FlashRed, 0, MaxFlashChannel),
                                 std::clamp(FlashGreen, 0, MaxFlashChannel),
                                 std::clamp(FlashBlue, 0, MaxFlashChannel), FlashStrengthNow());
}

TLcfgScreen& Screen() {
    static TLcfgScreen screen;
    return screen;
}

} // namespace tavrel
