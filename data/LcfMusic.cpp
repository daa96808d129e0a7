/*
 * Defines the chunk layout, assignment and comparison of music and sound settings. Both types use
 * the same ids for name, volume, tempo and balance, and both default to the silent name.
 */
#include "data/LcfMusic.h"

namespace tavrel {

const TChunkSchema& TLcfMusic::Schema() const {
    using Self = TLcfMusic;
    static const TChunkSchema schema{
        LCF_STRING(1, MusicName, false, MusicOff),
        LCF_INT(2, MusicFadeIn, 0),
        LCF_INT(3, MusicVolume, 100),
        LCF_INT(4, MusicTempo, 100),
        LCF_INT(5, MusicBalance, 50),
    };
    return schema;
}

// The pointer form of dynamic_cast gives null for another type instead of throwing. A music source
// is copied directly as a whole, and other sources are left to the base class.
void TLcfMusic::Assign(const TCatalogBaseItem& source) {
    if (auto* music = dynamic_cast<const TLcfMusic*>(&source))
        *this = *music;
    else
        TCatalogBaseItem::Assign(source);
}

// Compares every stored field, the name by exact bytes, so two silent settings with different
// volumes are not equal.
bool TLcfMusic::operator==(const TLcfMusic& o) const {
    return MusicName == o.MusicName && MusicFadeIn == o.MusicFadeIn && MusicVolume == o.MusicVolume &&
           MusicTempo == o.MusicTempo && MusicBalance == o.MusicBalance;
}

// Id 2, the fade-in of music, has no entry here; the later ids are not moved up to close the gap.
const TChunkSchema& TLcfSound::Schema() const {
    using Self = TLcfSound;
    static const TChunkSchema schema{
        LCF_STRING(1, SoundName, false, MusicOff),
        LCF_INT(3, SoundVolume, 100),
        LCF_INT(4, SoundTempo, 100),
        LCF_INT(5, SoundBalance, 50),
    };
    return schema;
}

// A music source is not a TLcfSound and so takes the base class path.
void TLcfSound::Assign(const TCatalogBaseItem& source) {
    if (auto* sound = dynamic_cast<const TLcfSound*>(&source))
        *this = *sound;
    else
        TCatalogBaseItem::Assign(source);
}

bool TLcfSound::operator==(const TLcfSound& o) const {
    return SoundName == o.SoundName && SoundVolume == o.SoundVolume && SoundTempo == o.SoundTempo &&
           SoundBalance == o.SoundBalance;
}

} // namespace tavrel
