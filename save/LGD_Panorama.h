// The map's background picture. It keeps nothing of its own in a save: reading its chunk
// rebuilds it from the map state, and a file without the chunk leaves it without a picture.
#pragma once

#include <functional>

#include "data/CatalogItem.h"

namespace tavrel {

class TLcfgPanorama : public TCatalogBaseItem {
public:
    TLcfgPanorama() { Reset(); }
    const TChunkSchema& Schema() const override;
    void ReadChunks(TLcfReader& in) override;
    // Set by the field once it draws panoramas; run after the chunk is read.
    std::function<void()> Rebuild;
    // How many times the chunk was read since the last reset (tests, the field).
    int RebuildCount = 0;
    void Reset() override;
};

TLcfgPanorama& Panorama();

} // namespace tavrel
