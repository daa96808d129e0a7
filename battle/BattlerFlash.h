// A battler's own flash: a colour laid over its picture through the sheet's own colour control (never its
// pixels), fading out evenly over its frames as the screen's flash does.
#pragma once

namespace tavrel {

class TVendelSheet;

struct TBattlerFlash {
    // Colour control units: channels 0-31, strength 0-31; values from data are kept to them.
    int Red = 0, Green = 0, Blue = 0;
    double Level = 0;
    int Frames = 0;

    // A new flash replaces the running one; 0 frames shows it until the next step.
    void Start(int red, int green, int blue, int strength, int frames);
    void Clear() { *this = TBattlerFlash{}; }
    // Once a battle step: one frame less, and the level falls by its share of what is left.
    void Update();
    // The strength now, rounded.
    int StrengthNow() const;
    // Sets the sheet's own colour control to the flash now (none when it has faded).
    void ApplyTo(TVendelSheet& sheet) const;
};

} // namespace tavrel
