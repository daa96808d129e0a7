/*
 * Binds the screen state to its chunk ids and defaults, and holds the one live instance that
 * callers share. A neutral screen has 100 in each tone channel, current and target alike, and 0
 * everywhere else.
 */
#include "save/LGD_Screen.h"

namespace tavrel {

const TChunkSchema& TLcfgScreen::Schema() const {
    using Self = TLcfgScreen;
    // Tone targets are whole numbers while the current tone and the flash level are reals, so a
    // save taken partway through a change keeps the fractions.
    static const TChunkSchema schema{
        LCF_INT(1, TargetRed, 100),
        LCF_INT(2, TargetGreen, 100),
        LCF_INT(3, TargetBlue, 100),
        LCF_INT(4, TargetSaturation, 100),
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

// Built on first use and returned by reference, so what a caller changes is the live state itself.
TLcfgScreen& Screen() {
    static TLcfgScreen screen;
    return screen;
}

} // namespace tavrel
