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
}

void TCatalogBaseItem::Reset() {
    for (const auto& entry : Schema().Entries())
        ResetChunkMember(entry, *this);
}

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
    ReadOneChunk(id, in, nullptr);
}

void TCatalogBaseItem::ReadOneChunk(std::int32_t id, TLcfReader& in, std::uint64_t* readRecords) {
    std::uint32_t size = ReadBerSize(in);
    TCatalogVarData d;
    DescribeChunk(id, d, true);
    std::size_t outer = in.PushLimit(size);
    std::size_t end = in.End();
    switch (d.Kind) {
    case TChunkKind::None:
        break;
    case TChunkKind::Int:
        *d.IntMember = ReadBerInt(in);
        break;
    case TChunkKind::Flag:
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
        // Until its chunk is first read, a nested record holds what this record's reset gave
        // it, which is its own reset state; a repeated chunk is read over a fresh reset.
        if (readRecords && id < 64) {
            std::uint64_t bit = std::uint64_t{1} << id;
            if ((*readRecords & bit) == 0) d.RecordMember->SkipResetOnNextRead();
            *readRecords |= bit;
        }
        d.RecordMember->ReadChunks(in);
        break;
    case TChunkKind::Table:
        d.TableMember->Read(in);
        break;
    }
    // Whatever the payload consumed, the next chunk starts at the end of this one.
    in.Seek(end);
    in.PopLimit(outer);
}

void TCatalogBaseItem::ReadChunks(TLcfReader& in) {
    if (SkipReset)
        SkipReset = false;
    else
        Reset();
    std::uint64_t readRecords = 0;
    for (;;) {
        std::int32_t id = ReadBerInt(in);
        if (id == 0) break;
        ReadOneChunk(id, in, &readRecords);
    }
}

void TCatalogBaseItem::ReadChunksToEnd(TLcfReader& in) {
    while (!in.AtEnd())
        ReadOneChunk(ReadBerInt(in), in);
}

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
        if (*d.IntMember == d.IntDefault) return;
        WriteBerInt(out, id);
        WriteBerInt(out, *d.IntMember, true);
        return;
    case TChunkKind::Flag:
        if (*d.FlagMember == d.FlagDefault) return;
        WriteBerInt(out, id);
        out.WriteByte(1);
        out.WriteByte(*d.FlagMember);
        return;
    case TChunkKind::Real: {
        if (*d.RealMember == d.RealDefault) return;
        WriteBerInt(out, id);
        out.WriteByte(8);
        std::uint8_t raw[8];
        std::memcpy(raw, d.RealMember, 8);
        out.WriteBytes(raw);
        return;
    }
    case TChunkKind::String:
        if (d.OmitWhenEmpty && d.StringMember->empty()) return;
        WriteBerInt(out, id);
        WriteLcfString(out, *d.StringMember);
        return;
    case TChunkKind::FixedBlock:
    case TChunkKind::SizedBlock: {
        std::size_t bytes = d.Block->Bytes(d.BlockMember);
        if (d.CountMember) {
            std::size_t elements = bytes / d.Block->ElementWidth;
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
        DescribeChunk(entry.Id, d, false);
        WriteOneChunk(entry.Id, d, out);
    }
}

void TCatalogBaseItem::WriteChunks(TLcfWriter& out) {
    WriteChunksNoEnd(out);
    WriteBerInt(out, 0);
}

} // namespace tavrel
