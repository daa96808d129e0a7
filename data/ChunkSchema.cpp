/*
 * Builds the sorted chunk list of a record class with its index by id, and puts single members
 * back to their defaults. The constructor does all the ordering, checking and numbering once, so
 * later lookups by id are a plain array access. A reset goes straight through an entry's
 * ResetMember, or else has Describe bind the member and switches on the kind found.
 */
#include "data/ChunkSchema.h"

#include <algorithm>
#include <cstring>

#include "data/Catalog.h"
#include "data/CatalogItem.h"

namespace tavrel {

TChunkSchema::TChunkSchema(std::vector<TChunkEntry> entries) : List(std::move(entries)) {
    std::stable_sort(List.begin(), List.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    std::int32_t maxId = List.empty() ? 0 : List.back().Id;
    if (!List.empty() && (List.front().Id < 1 || maxId > 999)) AssertionFailure("ChunkSchema", __LINE__);
    // Ids 1, 2 and 5 give {-1, 0, 1, -1, -1, 2}: position in List by id, -1 where no entry has it.
    ById.assign(static_cast<std::size_t>(maxId) + 1, -1);
    for (std::size_t i = 0; i < List.size(); ++i) {
        auto& slot = ById[static_cast<std::size_t>(List[i].Id)];
        if (slot >= 0) AssertionFailure("ChunkSchema", __LINE__);
        slot = static_cast<std::int16_t>(i);
    }
    int slots = 0;
    for (auto& entry : List) {
        if (entry.Kind != TChunkKind::Record && entry.Kind != TChunkKind::Table && !entry.FillDefault)
            continue;
        // The reader tracks slots in a mask of MaxReadSlots bits, so a higher number would have no
        // bit.
        if (slots == MaxReadSlots) AssertionFailure("ChunkSchema", __LINE__);
        entry.ReadSlot = static_cast<std::int8_t>(slots++);
        if (entry.FillDefault) Fills = true;
    }
}

const TChunkEntry* TChunkSchema::FindByName(std::string_view name) const {
    for (const auto& e : List)
        if (e.Name == name) return &e;
    return nullptr;
}

namespace {

void StoreElement(std::uint8_t* at, std::size_t width, std::int64_t value) {
    // Shifting the unsigned form writes the low byte first: -2 at width 2 becomes FE FF.
    auto v = static_cast<std::uint64_t>(value);
    for (std::size_t b = 0; b < width; ++b)
        at[b] = static_cast<std::uint8_t>(v >> (8 * b));
}

void ResetBlock(const TChunkEntry& entry, const TCatalogVarData& d) {
    const TBlockOps& ops = *d.Block;
    std::size_t width = ops.ElementWidth;
    // Resizing comes first because it changes the length and may move the data read below. A
    // vector ends with just the leading elements, while a four-element array filled by LcfFill(7,
    // {1, 2}) becomes 1, 2, 7, 7.
    if (ops.ResizeElements) ops.ResizeElements(d.BlockMember, entry.Fill.Leading.size());
    std::size_t elements = ops.Bytes(d.BlockMember) / width;
    std::uint8_t* data = ops.Data(d.BlockMember);
    for (std::size_t i = 0; i < elements; ++i)
        StoreElement(data + i * width, width,
                     i < entry.Fill.Leading.size() ? entry.Fill.Leading[i] : entry.Fill.Value);
}

} // namespace

void ResetChunkMember(const TChunkEntry& entry, TCatalogBaseItem& self) {
    if (entry.ResetMember) {
        entry.ResetMember(entry, self);
        return;
    }
    TCatalogVarData d;
    entry.Describe(entry, self, d);
    switch (d.Kind) {
    case TChunkKind::Int:
        *d.IntMember = entry.IntDefault;
        break;
    case TChunkKind::Flag:
        *d.FlagMember = entry.FlagDefault;
        break;
    case TChunkKind::Real:
        *d.RealMember = entry.RealDefault;
        break;
    case TChunkKind::String:
        *d.StringMember = entry.StringDefault;
        break;
    case TChunkKind::FixedBlock:
    case TChunkKind::SizedBlock:
        ResetBlock(entry, d);
        break;
    case TChunkKind::Record:
        d.RecordMember->Reset();
        break;
    case TChunkKind::Table:
        // Only empties the table; FillDefault is a separate step that this function does not run.
        d.TableMember->Clear();
        break;
    case TChunkKind::None:
        break;
    }
}

} // namespace tavrel
