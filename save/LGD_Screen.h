// The screen's tone, flash, shake, weather and screen-wide animation as a save keeps them.
// Reset for a new game and before a save is read; its behaviour lives with the field.
#pragma once

#include <cstdint>

#include "data/CatalogItem.h"

namespace tavrel {

class TLcfgScreen : public TCatalogBaseItem {
public:
    std::int32_t TargetRed, TargetGreen, TargetBlue, TargetSaturation;
    double CurrentRed, CurrentGreen, CurrentBlue, CurrentSaturation;
    std::int32_t ToneFrames;
    std::int32_t FlashMode;
    std::int32_t FlashRed, FlashGreen, FlashBlue;
    double FlashLevel;
    std::int32_t FlashFrames;
    std::int32_t ShakeMode, ShakePower, ShakeSpeed, ShakeX, ShakeY, ShakeFrames;
    std::int32_t WeatherScrollX, WeatherScrollY;
    std::int32_t AnimationId, AnimationTarget, AnimationCount;
    std::uint8_t AnimationPlaying, AnimationWholeScreen;
    std::int32_t WeatherKind, WeatherStrength;

    TLcfgScreen() { Reset(); }
    const TChunkSchema& Schema() const override;
};

TLcfgScreen& Screen();

} // namespace tavrel
