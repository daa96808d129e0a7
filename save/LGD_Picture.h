// The 50 pictures scripts show, as a save keeps them: name, place, zoom, tone, effect and the
// move in progress. Reset for a new game and before a save is read.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace tavrel {

inline constexpr int PictureCount = 50;

class TLcfgPictureItem : public TCatalogItem {
public:
    std::string PictureName; // "Picture" folder; empty: no picture
    double OriginX, OriginY;
    double CurrentX, CurrentY;
    std::uint8_t MovesWithMap;
    double Magnification;
    double TopTransparency;
    std::uint8_t TransparentColor;
    double Red, Green, Blue, Saturation;
    std::int32_t Effect;
    double EffectPower;
    double BottomTransparency;
    double TargetX, TargetY;
    std::int32_t TargetMagnification;
    std::int32_t TargetTopTransparency, TargetBottomTransparency;
    std::int32_t TargetRed, TargetGreen, TargetBlue, TargetSaturation;
    std::int32_t TargetEffectPower;
    std::int32_t MoveFrames;
    double Angle;
    std::int32_t WavePhase;

    TLcfgPictureItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfgPicture : public TCatalogOf<TLcfgPictureItem> {
public:
    TLcfgPicture() { Fill(); }
    // Pictures 1 to 50 that the table does not hold are made at their defaults, so every
    // picture a script names exists, whatever a file held.
    void Fill();
    void Read(TLcfReader& in) override;
};

TLcfgPicture& Pictures();

} // namespace tavrel
