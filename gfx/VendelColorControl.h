// Tone and flash settings of one sheet; changing them rebuilds the sheet's colour table, never its pixels.
#pragma once

namespace tavrel {

class TVendelSheet;

class TVendelColorControl {
public:
    // Tone percentages: 100 leaves a channel unchanged. Flash channels 0-31, strength 0-32 (0 = no flash).
    int Red() const { return Red_; }
    int Green() const { return Green_; }
    int Blue() const { return Blue_; }
    int Saturation() const { return Saturation_; }
    int FlashRed() const { return FlashRed_; }
    int FlashGreen() const { return FlashGreen_; }
    int FlashBlue() const { return FlashBlue_; }
    int FlashStrength() const { return FlashStrength_; }

    // Values usually come from game data: flash is kept to its ranges, and the tone the table uses (the sum
    // of both controls less 100) to 0-200. Each setter does nothing when nothing changes; otherwise, with
    // update set, the owner's colour table is rebuilt.
    void SetTone(int red, int green, int blue, int saturation, bool update = true);
    void SetFlash(int red, int green, int blue, int strength, bool update = true);
    void SetColor(int red, int green, int blue, int saturation, int flashRed, int flashGreen, int flashBlue,
                  int strength, bool update = true);
    void ResetColor(bool update = true);

private:
    friend class TVendelSheet;
    explicit TVendelColorControl(TVendelSheet* owner) : Owner_(owner) {}
    bool StoreTone(int red, int green, int blue, int saturation);
    bool StoreFlash(int red, int green, int blue, int strength);
    void Changed(bool update);

    TVendelSheet* Owner_;
    int Red_ = 100;
    int Green_ = 100;
    int Blue_ = 100;
    int Saturation_ = 100;
    int FlashRed_ = 0;
    int FlashGreen_ = 0;
    int FlashBlue_ = 0;
    int FlashStrength_ = 0;
};

} // namespace tavrel
