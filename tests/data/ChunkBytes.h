// Records and tables to and from their bytes, and a chunk list split by id, for the tests of how the
// records read and write.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfStream.h"

namespace tavrel::test {

using TBytes = std::vector<std::uint8_t>;

inline TBytes Write(TCatalogBaseItem& record) {
    TLcfWriter out;
    record.WriteChunks(out);
    return out.Bytes();
}

inline TBytes Write(TCatalog& table) {
    TLcfWriter out;
    table.Write(out);
    return out.Bytes();
}

inline void Read(TCatalogBaseItem& record, const TBytes& bytes) {
    TLcfReader in(bytes);
    record.ReadChunks(in);
}

inline void Read(TCatalog& table, const TBytes& bytes) {
    TLcfReader in(bytes);
    table.Read(in);
}

// The chunks of one chunk list by id, with their payloads; the reader stands after the list's end.
inline std::map<std::int32_t, TBytes> Chunks(TLcfReader& in) {
    std::map<std::int32_t, TBytes> chunks;
    for (std::int32_t id = ReadBerInt(in); id != 0; id = ReadBerInt(in)) {
        auto payload = in.ReadSpan(ReadBerSize(in));
        chunks[id].assign(payload.begin(), payload.end());
    }
    return chunks;
}

inline std::map<std::int32_t, TBytes> Chunks(const TBytes& bytes) {
    TLcfReader in(bytes);
    return Chunks(in);
}

} // namespace tavrel::test
