/*
 * Resets, reads, writes and copies a record as a run of chunks (id, size, payload), driven by the
 * list Schema() returns. A read starts from the reset state and passes each chunk to the entry's
 * own read step or to a generic one that works from a description; nested records and tables
 * recurse through the same calls. Writing walks the same list and may leave out values equal to
 * their defaults, which works because the next read resets first. SkipReset, DeferFills and
 * FillsPending carry over between a reset and the read after it, so defaults are neither built
 * twice nor lost.
 */
#include "data/CatalogItem.h"

#include <cstring>

#include "data/Catalog.h"

namespace tavrel {

void TCatalogVarData::DescribeBlock(TChunkKind kind, TCatalogBaseItem& member) {
    Kind = kind;
    RecordMember = &member;
    Size = 0;
    IntDefault = 2147483647;
}

void TCatalogVarData::DescribeBlock(TChunkKind kind, TCatalog& member) {
    Kind = kind;
    TableMember = &member;
    Size = 0;
    IntDefault = 2147483647;
}

void TCatalogBaseItem::DescribeChunk(std::int32_t id, TCatalogVarData& data, bool) {
    const TChunkEntry* entry = Schema().Find(id);
    if (!entry) return;
    entry->Describe(*entry, *this, data);
    data.Name = entry->Name.c_str();
    data.KeepDefault = entry->AlwaysWritten;
}

void TCatalogBaseItem::Reset() {
    const TChunkSchema& schema = Schema();
    // Every record built or read passes here, so the direct reset is called without a detour.
    for (const auto& entry : schema.Entries()) {
        if (entry.ResetMember)
            entry.ResetMember(entry, *this);
        else
            ResetChunkMember(entry, *this);
    }
    // Fills run in a second pass, once every member has been reset, so no later member reset can
    // undo one.
    if (!schema.HasFills() || DeferFills) return;
    for (const auto& entry : schema.Entries())
        if (entry.FillDefault) entry.FillDefault(entry, *this);
}

// Reset is virtual and takes no argument, so a member flag tells the base part to hold back the
// fills, even when an override calls it.
void TCatalogBaseItem::ResetWithoutFills() {
    DeferFills = true;
    try {
        Reset();
    } catch (...) {
        // Left set, the flag would make every later Reset leave these tables without their default
        // records.
        DeferFills = false;
        throw;
    }
    DeferFills = false;
    FillsPending = Schema().HasFills();
}

void TCatalogBaseItem::ResetToRead() {
    ResetWithoutFills();
    SkipReset = true;
}

// Each entry with a fill needs a ReadSlot from 0 to 63, as the shift is not checked here. With
// readSlots 0b100, the entry in slot 2 was read and keeps its records, while the others get their
// defaults.
void TCatalogBaseItem::MakeFills(const TChunkSchema& schema, std::uint64_t readSlots) {
    FillsPending = false;
    for (const auto& entry : schema.Entries())
        if (entry.FillDefault && (readSlots & (std::uint64_t{1} << entry.ReadSlot)) == 0)
            entry.FillDefault(entry, *this);
}

// Self-assignment must return early, since the Reset would wipe the source before it is written
// out. Chunk ids that this record's list does not know are skipped.
void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
    if (&source == this) return;
    Reset();
    TLcfWriter scratch;
    // Writing refreshes derived stored forms only; what the source holds does not change.
    const_cast<TCatalogBaseItem&>(source).WriteChunks(scratch);
    TLcfReader in(scratch.Bytes());
    ReadChunks(in);
}

void TCatalogBaseItem::ReadOneChunk(std::int32_t id, TLcfReader& in) {
    ReadChunk(Schema(), id, in, nullptr);
}

namespace {

// The reader's step for entries without a read step of their own (entries of lcf::Custom).
void ReadDescribed(const TChunkEntry& entry, TCatalogBaseItem& self, TLcfReader& in, std::uint32_t size,
                   bool fresh) {
    TCatalogVarData d;
    entry.Describe(entry, self, d);
    switch (d.Kind) {
    case TChunkKind::None:
        break;
    case TChunkKind::Int:
        *d.IntMember = ReadBerInt(in);
        break;
    case TChunkKind::Flag:
        // With any other size the member keeps its value, and ReadChunk moves past the payload.
        // Real and FixedBlock treat a wrong size the same way.
        if (size == 1) *d.FlagMember = in.ReadByte();
        break;
    case TChunkKind::Real:
        if (size == 8) std::memcpy(d.RealMember, in.ReadSpan(8).data(), 8);
        break;
    case TChunkKind::String: {
        auto bytes = in.ReadSpan(size);
        d.StringMember->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        break;
    }
    case TChunkKind::FixedBlock:
        if (size == d.Size && size > 0)
            std::memcpy(d.Block->Data(d.BlockMember), in.ReadSpan(size).data(), size);
        break;
    case TChunkKind::SizedBlock: {
        // A trailing part of an element has nowhere to go and is dropped.
        std::size_t elements = size / d.Block->ElementWidth;
        d.Block->ResizeElements(d.BlockMember, elements);
        std::size_t bytes = elements * d.Block->ElementWidth;
        if (bytes > 0) std::memcpy(d.Block->Data(d.BlockMember), in.ReadSpan(bytes).data(), bytes);
        break;
    }
    case TChunkKind::Record:
        // On the first chunk for this entry the nested record still holds the state the outer
        // reset gave it. A repeated id is not fresh, so the nested record resets itself and the
        // last occurrence wins.
        if (fresh) d.RecordMember->SkipResetOnNextRead();
        d.RecordMember->ReadChunks(in);
        break;
    case TChunkKind::Table:
        d.TableMember->Read(in);
        break;
    }
}

} // namespace

void TCatalogBaseItem::ReadChunk(const TChunkSchema& schema, std::int32_t id, TLcfReader& in,
                                 std::uint64_t* readSlots) {
    std::uint32_t size = ReadBerSize(in);
    std::size_t outer = in.PushLimit(size);
    // Taken after PushLimit, so that it is the end of this chunk and not of the enclosing one.
    std::size_t end = in.End();
    if (const TChunkEntry* entry = schema.Find(id)) {
        bool fresh = false;
        if (readSlots && entry->ReadSlot >= 0) {
            std::uint64_t bit = std::uint64_t{1} << entry->ReadSlot;
            fresh = (*readSlots & bit) == 0;
            *readSlots |= bit;
        }
        if (entry->ReadMember)
            entry->ReadMember(*entry, *this, in, size, fresh);
        else
            ReadDescribed(*entry, *this, in, size, fresh);
    }
    // Whatever the payload consumed, the next chunk starts at the end of this one.
    in.Seek(end);
    in.PopLimit(outer);
}

void TCatalogBaseItem::ReadChunks(TLcfReader& in) {
    // The skip serves one read only. FillsPending still tells which reset came before: after
    // ResetToRead the fills are owed, after a constructor's full Reset they are already in place.
    if (SkipReset)
        SkipReset = false;
    else
        ResetWithoutFills();
    const TChunkSchema& schema = Schema();
    std::uint64_t readSlots = 0;
    try {
        for (;;) {
            std::int32_t id = ReadBerInt(in);
            if (id == 0) break;
            ReadChunk(schema, id, in, &readSlots);
        }
    } catch (...) {
        // A read that fails leaves the tables it did not reach as a reset leaves them.
        if (FillsPending) MakeFills(schema, readSlots);
        throw;
    }
    if (FillsPending) MakeFills(schema, readSlots);
}

// Passing no slots makes each nested record reset itself before it is read. No fills are made here
// either.
void TCatalogBaseItem::ReadChunksToEnd(TLcfReader& in) {
    const TChunkSchema& schema = Schema();
    while (!in.AtEnd())
        ReadChunk(schema, ReadBerInt(in), in, nullptr);
}

// The size is known only once the payload is written, so it is inserted in front afterwards. With
// start 10 and 210 bytes in the buffer, it encodes 200 at offset 10 and shifts the payload up.
// Inner payloads get their prefix first, so an outer size counts them.
void WriteSizedPayload(TLcfWriter& out, std::size_t start) {
    auto& bytes = out.Bytes();
    std::size_t size = bytes.size() - start;
    std::vector<std::uint8_t> prefix;
    AppendBerInt(prefix, static_cast<std::int32_t>(size));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(start), prefix.begin(), prefix.end());
}

namespace {

void WriteOneChunk(std::int32_t id, const TCatalogVarData& d, TLcfWriter& out) {
    switch (d.Kind) {
    case TChunkKind::None:
        return;
    case TChunkKind::Int:
        if (*d.IntMember == d.IntDefault && !d.KeepDefault) return;
        WriteBerInt(out, id);
        WriteBerInt(out, *d.IntMember, true);
        return;
    case TChunkKind::Flag:
        if (*d.FlagMember == d.FlagDefault && !d.KeepDefault) return;
        WriteBerInt(out, id);
        // This is the payload size, which the reader checks before it takes the value; the 8
        // written for Real serves the same purpose.
        out.WriteByte(1);
        out.WriteByte(*d.FlagMember);
        return;
    case TChunkKind::Real: {
        if (*d.RealMember == d.RealDefault && !d.KeepDefault) return;
        WriteBerInt(out, id);
        out.WriteByte(8);
        std::uint8_t raw[8];
        std::memcpy(raw, d.RealMember, 8);
        out.WriteBytes(raw);
        return;
    }
    case TChunkKind::String:
        // Only emptiness is tested, so a non-empty string is written even when it equals its
        // default.
        if (d.OmitWhenEmpty && d.StringMember->empty() && !d.KeepDefault) return;
        WriteBerInt(out, id);
        WriteLcfString(out, *d.StringMember);
        return;
    case TChunkKind::FixedBlock:
    case TChunkKind::SizedBlock: {
        std::size_t bytes = d.Block->Bytes(d.BlockMember);
        if (d.CountMember) {
            std::size_t elements = bytes / d.Block->ElementWidth;
            // The count member limits what is written but never reaches past the block: with 3
            // elements held, a count of 2 writes 2, 5 writes 3 and -1 writes none. The chunk
            // itself is written even when empty.
            std::size_t count = *d.CountMember < 0 ? 0 : static_cast<std::size_t>(*d.CountMember);
            bytes = std::min(count, elements) * d.Block->ElementWidth;
        }
        WriteBerInt(out, id);
        WriteBerInt(out, static_cast<std::int32_t>(bytes));
        out.WriteBytes({d.Block->Data(d.BlockMember), bytes});
        return;
    }
    case TChunkKind::Record:
    case TChunkKind::Table: {
        WriteBerInt(out, id);
        // Marked after the id, so the size lands between the id and the payload.
        std::size_t start = out.Size();
        if (d.Kind == TChunkKind::Record)
            d.RecordMember->WriteChunks(out);
        else
            d.TableMember->Write(out);
        WriteSizedPayload(out, start);
        return;
    }
    }
}

} // namespace

void TCatalogBaseItem::WriteChunksNoEnd(TLcfWriter& out) {
    for (const auto& entry : Schema().Entries()) {
        TCatalogVarData d;
        // Goes through the virtual DescribeChunk, so an override can change what is written; kind
        // None writes nothing.
        DescribeChunk(entry.Id, d, false);
        WriteOneChunk(entry.Id, d, out);
    }
}

void TCatalogBaseItem::WriteChunks(TLcfWriter& out) {
    WriteChunksNoEnd(out);
    WriteBerInt(out, 0);
}

} // namespace tavrel
