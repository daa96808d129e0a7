/*
 * Keeps an empty chunk schema, counts each read of the chunk since the last reset, and runs the
 * Rebuild callback, if set, after the read.
 */
#include "save/LGD_Panorama.h"

namespace tavrel {

const TChunkSchema& TLcfgPanorama::Schema() const {
    static const TChunkSchema schema{};
    return schema;
}

void TLcfgPanorama::Reset() {
    TCatalogBaseItem::Reset();
    RebuildCount = 0;
}

void TLcfgPanorama::ReadChunks(TLcfReader& in) {
    TCatalogBaseItem::ReadChunks(in);
    ++RebuildCount;
    if (Rebuild) Rebuild();
}

TLcfgPanorama& Panorama() {
    static TLcfgPanorama panorama;
    return panorama;
}

} // namespace tavrel
