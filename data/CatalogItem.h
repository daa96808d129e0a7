// Records of the LCF encoding: the base of every record and of every numbered table record,
// with the one generic chunk reader and writer (ChunkSchema.h says how a record describes itself).
#pragma once

#include <cstdint>

#include "data/CatalogVarData.h"
#include "data/ChunkSchema.h"
#include "data/LcfStream.h"

namespace tavrel {

class TCatalogBaseItem {
public:
    virtual ~TCatalogBaseItem() = default;

    // The record's chunk list; the only thing a record class must supply.
    virtual const TChunkSchema& Schema() const = 0;
    // Fills data for one chunk id (kind None when the id is not described), for the writer and
    // the tool; the reader goes by the chunk list itself. reading is false from both.
    virtual void DescribeChunk(std::int32_t id, TCatalogVarData& data, bool reading);
    // Every member back to its default. An override calls the base first.
    virtual void Reset();
    // Becomes a copy of source (through the encoding, so it copies exactly what a save keeps).
    virtual void Assign(const TCatalogBaseItem& source);
    // Reset, then chunks up to the closing 0, then the fill records of the tables no chunk
    // replaced.
    virtual void ReadChunks(TLcfReader& in);
    // The described chunks in ascending id order, then the closing 0. Not const: records whose
    // stored form is derived (event scripts) refresh it first.
    virtual void WriteChunks(TLcfWriter& out);

    // Top-level form of the database: chunks until the end of the stream, no closing 0, no
    // reset first. Id 0 there is an ordinary unknown chunk.
    void ReadChunksToEnd(TLcfReader& in);
    void WriteChunksNoEnd(TLcfWriter& out);
    // Reads one chunk whose id has been read already: size, then payload as described.
    void ReadOneChunk(std::int32_t id, TLcfReader& in);

    // For a record its table has just constructed (its constructor resets it) and reads next:
    // that read skips its own reset, which would only repeat the constructor's.
    void SkipResetOnNextRead() { SkipReset = true; }

protected:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = default;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = default;

    // The reset of a record read next: Reset without the tables' fill records, which the read
    // makes for the tables it does not replace; the read itself then skips its reset.
    void ResetToRead();

private:
    // readSlots marks, by ReadSlot, the entries read since this record's reset (null: no reset
    // came before, so no nested record is known to hold its reset state).
    void ReadChunk(const TChunkSchema& schema, std::int32_t id, TLcfReader& in, std::uint64_t* readSlots);
    void ResetWithoutFills();
    void MakeFills(const TChunkSchema& schema, std::uint64_t readSlots);

    bool SkipReset = false;
    // While set, Reset leaves the tables with fills empty.
    bool DeferFills = false;
    // Set by a reset that left fills to the read that follows.
    bool FillsPending = false;
};

// A numbered record of a table. Id is the 1-based record number.
class TCatalogItem : public TCatalogBaseItem {
public:
    std::int32_t Id = 0;
    virtual void SetId(std::int32_t id) { Id = id; }
};

// Writes a nested object's bytes behind a size, as a record or table chunk's payload.
void WriteSizedPayload(TLcfWriter& out, std::size_t start);

} // namespace tavrel
