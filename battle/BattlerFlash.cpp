/*
 * Start stores a clamped colour and strength, Update fades the strength in a straight line, and
 * ApplyTo writes the rounded result to a sheet.
 */
#include "battle/BattlerFlash.h"

#include <algorithm>
#include <cmath>

#include "gfx/VendelSheet.h"

namespace tavrel {

namespace {
constexpr int MaxChannel = 31;
constexpr int MaxStrength = 31;
} // namespace

void TBattlerFlash::Start(int red, int green, int blue, int strength, int frames) {
    Red = std::clamp(red, 0, MaxChannel);
    Green = std::clamp(green, 0, MaxChannel);
    Blue = std::clamp(blue, 0, MaxChannel);
    Level = std::clamp(strength, 0, MaxStrength);
    Frames = std::max(0, frames);
}

void TBattlerFlash::Update() {
    Frames = Frames > 0 ? Frames - 1 : 0;
    // Frames has already dropped, so strength 30 over 3 frames goes 20, 10, 0, and 0 frames ends
    // at the first step.
    Level -= Level / (Frames + 1.0);
}

int TBattlerFlash::StrengthNow() const {
    return std::clamp(static_cast<int>(std::nearbyint(Level)), 0, MaxStrength);
}

void TBattlerFlash::ApplyTo(TVendelSheet& sheet) const {
    const int strength = StrengthNow();
    if (strength > 0)
        sheet.OwnColor().SetFlash(Red, Green, Blue, strength);
    else
        sheet.OwnColor().SetFlash(0, 0, 0, 0);
}

} // namespace tavrel
