/*
 * Ties each picture field to its chunk id and default, and keeps ids 1 to PictureCount present in
 * the table. The constructor and Read both end in Fill, so the rest of the program can look up a
 * picture without first asking whether the file held it.
 */
#include "save/LGD_Picture.h"

namespace tavrel {

const TChunkSchema& TLcfgPictureItem::Schema() const {
    using Self = TLcfgPictureItem;
    // The ids are the file format: a field keeps its number, and the gaps between numbers stay.
    static const TChunkSchema schema{
        LCF_STRING(1, PictureName, true),
        LCF_REAL(2, OriginX, 0.0),
        LCF_REAL(3, OriginY, 0.0),
        LCF_REAL(4, CurrentX, 0.0),
        LCF_REAL(5, CurrentY, 0.0),
        LCF_FLAG(6, MovesWithMap, 0),
        LCF_REAL(7, Magnification, 100.0),
        LCF_REAL(8, TopTransparency, 0.0),
        LCF_FLAG(9, TransparentColor, 0),
        LCF_REAL(11, Red, 100.0),
        LCF_REAL(12, Green, 100.0),
        LCF_REAL(13, Blue, 100.0),
        LCF_REAL(14, Saturation, 100.0),
        LCF_INT(15, Effect, 0),
        LCF_REAL(16, EffectPower, 0.0),
        LCF_REAL(18, BottomTransparency, 0.0),
        LCF_REAL(31, TargetX, 0.0),
        LCF_REAL(32, TargetY, 0.0),
        LCF_INT(33, TargetMagnification, 100),
        LCF_INT(34, TargetTopTransparency, 0),
        LCF_INT(35, TargetBottomTransparency, 0),
        LCF_INT(41, TargetRed, 100),
        LCF_INT(42, TargetGreen, 100),
        LCF_INT(43, TargetBlue, 100),
        LCF_INT(44, TargetSaturation, 100),
        LCF_INT(46, TargetEffectPower, 0),
        LCF_INT(51, MoveFrames, 0),
        LCF_REAL(52, Angle, 0.0),
        LCF_INT(53, WavePhase, 0),
    };
    return schema;
}

void TLcfgPicture::Fill() {
    for (int id = 1; id <= PictureCount; ++id)
        FindOrCreate(id);
}

void TLcfgPicture::Read(TLcfReader& in) {
    // The file's records come first and Fill only adds to them: a file with pictures 3 and 7 gains
    // the other 48.
    TCatalogOf::Read(in);
    Fill();
}

TLcfgPicture& Pictures() {
    static TLcfgPicture pictures;
    return pictures;
}

} // namespace tavrel
