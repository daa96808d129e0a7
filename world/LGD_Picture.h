// The 50 pictures scripts show over the map: name, place, zoom, tone, transparency of each half, rotation
// or wave, the move in progress, and how they are updated and drawn. One table for the whole game
// (Pictures()); reset for a new game, cleared and made again when a save is read.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TVendelBoard;

inline constexpr int PictureCount = 50;

enum TPictureEffect : int { PictureNoEffect = 0, PictureRotation = 1, PictureWave = 2 };

class TLcfgPictureItem : public TCatalogItem {
public:
    std::string PictureName; // "Picture" folder; empty: no picture
    // Position at the start of the last move, the current centre (pixels).
    double OriginX, OriginY;
    double CurrentX, CurrentY;
    std::uint8_t MovesWithMap;
    double Magnification; // percent
    // Percent; without TransparentColor the top one is the whole picture's.
    double TopTransparency;
    std::uint8_t TransparentColor;
    double Red, Green, Blue, Saturation;
    std::int32_t Effect;
    // Rotation speed (angle units a frame) or wave strength.
    double EffectPower;
    double BottomTransparency;
    double TargetX, TargetY;
    std::int32_t TargetMagnification;
    std::int32_t TargetTopTransparency, TargetBottomTransparency;
    std::int32_t TargetRed, TargetGreen, TargetBlue, TargetSaturation;
    std::int32_t TargetEffectPower;
    std::int32_t MoveFrames;
    // Angle units; grows without bound while the picture turns.
    double Angle;
    std::int32_t WavePhase;

    // The loaded picture: with TransparentColor the top sheet keeps the upper half, the bottom sheet the
    // lower one, so that each half takes its own transparency. Not saved.
    TVendelSheet TopSheet;
    TVendelSheet BottomSheet;
    // The whole picture once more: with the transparent colour and both halves equally transparent it is
    // drawn alone, the pixels of the two halves at half the work.
    TVendelSheet WholeSheet;

    TLcfgPictureItem();
    const TChunkSchema& Schema() const override;

    // ---- the operations the picture commands call
    void ShowPicture(const std::string& name, double x, double y, bool movesWithMap, int magnification,
                     int topTransparency, int bottomTransparency, bool transparentColor, int red, int green,
                     int blue, int saturation, int effect, int effectSpeed);
    // Frames below 0 act as 0.
    void MovePicture(double x, double y, int magnification, int topTransparency, int bottomTransparency,
                     int red, int green, int blue, int saturation, int effect, int effectSpeed, int frames);
    // The name goes and the sheets are emptied; every other member keeps its value.
    void ErasePicture();
    // The picture file (failures raised) into both sheets, split in halves with the transparent colour.
    void LoadPicture();

    void Update();
    void Draw(TVendelBoard& board);
};

class TLcfgPicture : public TCatalogOf<TLcfgPictureItem> {
public:
    TLcfgPicture() { CreateAll(); }
    // Pictures 1 to 50 that the table does not hold are made at their defaults, so every picture a
    // script names exists, whatever a file held.
    void CreateAll();
    void Fill() { CreateAll(); }
    // Cleared and made again, then the records; on a failure the table is left empty and the failure
    // goes on.
    void Read(TLcfReader& in) override;

    // Picture n; a number outside 1..50 is an internal error ("Assertion failure", LGD_Picture).
    TLcfgPictureItem& Item(int n);
    // Pictures 1 to 50 in turn, so picture 50 is drawn on top.
    void UpdateAll();
    void DrawAll(TVendelBoard& board);
    void EraseAll();
    // Every shown picture's file again (after a save was read).
    void LoadAll();

    // The map's scrolls, n in 1/16 pixel, moving the pictures that move with the map.
    void ScrollDown(int n);
    void ScrollUp(int n);
    void ScrollLeft(int n);
    void ScrollRight(int n);

private:
    // Where each picture that moves with the map is, goes and started its move, d pixels along one axis.
    void ShiftWithMap(bool vertical, double d);
};

TLcfgPicture& Pictures();

} // namespace tavrel
