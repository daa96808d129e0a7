// Music and sound settings: the nested records that name a file and how to play it.
#pragma once

#include <cstdint>
#include <string>

#include "data/CatalogItem.h"

namespace tavrel {

// The name "(OFF)" means silence.
inline constexpr const char* MusicOff = "(OFF)";

class TLcfMusic : public TCatalogBaseItem {
public:
    std::string MusicName;
    std::int32_t MusicFadeIn;  // milliseconds
    std::int32_t MusicVolume;  // percent
    std::int32_t MusicTempo;   // percent
    std::int32_t MusicBalance; // 0 left to 100 right

    TLcfMusic() { Reset(); }
    TLcfMusic(const TLcfMusic&) = default;
    TLcfMusic& operator=(const TLcfMusic&) = default;
    const TChunkSchema& Schema() const override;
    void Assign(const TCatalogBaseItem& source) override;
    bool operator==(const TLcfMusic& other) const;
};

class TLcfSound : public TCatalogBaseItem {
public:
    std::string SoundName;
    std::int32_t SoundVolume;
    std::int32_t SoundTempo;
    std::int32_t SoundBalance;

    TLcfSound() { Reset(); }
    TLcfSound(const TLcfSound&) = default;
    TLcfSound& operator=(const TLcfSound&) = default;
    const TChunkSchema& Schema() const override;
    void Assign(const TCatalogBaseItem& source) override;
    bool operator==(const TLcfSound& other) const;
};

inline bool SameMusic(const TLcfMusic& a, const TLcfMusic& b) {
    return a == b;
}
inline bool SameSound(const TLcfSound& a, const TLcfSound& b) {
    return a == b;
}

} // namespace tavrel
