#include "data/map/LcfBaseEventPage.h"

namespace tavrel {

void TLcfBaseEventPageItem::Reset() {
    // The script's closing line comes from its entry's fill.
    TCatalogItem::Reset();
    ScriptLength = 0;
}

void TLcfBaseEventPageItem::ReadChunks(TLcfReader& in) {
    TCatalogItem::ReadChunks(in);
    if (IndexedByTable) return;
    Script.Reindex();
    ScriptLength = static_cast<std::int32_t>(Script.Bytes().size());
}

void TLcfBaseEventPageItem::WriteChunks(TLcfWriter& out) {
    ScriptLength = static_cast<std::int32_t>(Script.Bytes().size());
    TCatalogItem::WriteChunks(out);
}

} // namespace tavrel
