/*
 * Describes the chunks of battle animations and reads their table so that records parsed earlier
 * survive a repeated read. Each record read by the table keeps a copy of its raw bytes beside its
 * decoded fields, and writing prefers that copy. Reset drops the copy and the parsed mark
 * together, after which the record is written from its fields and can be parsed again.
 */
#include "data/tables/LD_Animation.h"

#include <algorithm>

namespace tavrel {

const TChunkSchema& TLcfAnimationCellItem::Schema() const {
    using Self = TLcfAnimationCellItem;
    static const TChunkSchema schema{
        LCF_FLAG(1, CellVisible, 1),
        LCF_INT(2, CellPattern, 0),
        LCF_INT(3, CellX, 0),
        LCF_INT(4, CellY, 0),
        LCF_INT(5, CellZoom, 100),
        LCF_INT(6, CellRed, 100),
        LCF_INT(7, CellGreen, 100),
        LCF_INT(8, CellBlue, 100),
        LCF_INT(9, CellSaturation, 100),
        LCF_INT(10, CellTransparency, 0),
    };
    return schema;
}

const TChunkSchema& TLcfAnimationPatternItem::Schema() const {
    using Self = TLcfAnimationPatternItem;
    static const TChunkSchema schema{
        LCF_TABLE(1, FrameCells),
    };
    return schema;
}

const TChunkSchema& TLcfAnimationTimingItem::Schema() const {
    using Self = TLcfAnimationTimingItem;
    static const TChunkSchema schema{
        LCF_INT(1, TimingFrame, 0),
        LCF_RECORD(2, TimingSound),
        LCF_FIXED(3, TimingFlashScope, LcfFill(0)),
        LCF_INT(4, TimingFlashRed, 31),
        LCF_INT(5, TimingFlashGreen, 31),
        LCF_INT(6, TimingFlashBlue, 31),
        LCF_INT(7, TimingFlashStrength, 31),
        LCF_INT(8, TimingShake, 0),
    };
    return schema;
}

std::optional<int> TLcfAnimationTimingItem::FlashStrengthOnFrame(int frame) const {
    if (!CoversFrame(frame)) return std::nullopt;
    int k = frame - TimingFrame;
    // k runs from 0 to 5, and the product is formed before the integer division. Strength 31 gives
    // 36, capped to 31, then 31, 25, 20, 15 and 10.
    return std::min(31, TimingFlashStrength * (7 - k) / 6);
}

const TChunkSchema& TLcfAnimationItem::Schema() const {
    using Self = TLcfAnimationItem;
    static const TChunkSchema schema{
        LCF_STRING(1, AnimationName, true),
        LCF_STRING(2, AnimationGraphic, true),
        LCF_FLAG(3, AnimationLargeCells, 0),
        LCF_TABLE(6, AnimationTimings),
        LCF_FIXED(9, AnimationScope, LcfFill(0)),
        LCF_FIXED(10, AnimationPosition, LcfFill(2)),
        LCF_TABLE(12, AnimationFrames, lcf::Records<DefaultAnimationFrames>),
    };
    return schema;
}

void TLcfAnimationItem::Reset() {
    TCatalogItem::Reset();
    IsParsed = false;
    KeptBytes.clear();
}

void TLcfAnimationItem::WriteChunks(TLcfWriter& out) {
    // Changing a field of a parsed record therefore does not change what is written.
    if (IsParsed) {
        out.WriteBytes(KeptBytes);
        return;
    }
    TCatalogItem::WriteChunks(out);
}

namespace {

// Passes over one record's chunk list, closing 0 included.
void SkipChunkList(TLcfReader& in) {
    // A chunk is its number, its size and that many bytes. The closing 0 has no size, so the loop
    // must end before reading one.
    while (ReadBerInt(in) != 0)
        in.Skip(ReadBerSize(in));
}

} // namespace

void TLcfAnimation::Read(TLcfReader& in) {
    try {
        std::uint32_t count = ReadBerSize(in);
        // Each record takes at least its id and its closing 0.
        if (count > in.Remaining() / 2) throw EStreamReadError();
        // Cuts by position, whatever the ids. If 1 to 5 are held and the read names 4 and 5, this
        // leaves 1 and 2; 4 and 5 are created and parsed anew, and the erase at the end removes 1
        // and 2.
        while (static_cast<std::uint32_t>(Count()) > count)
            Items.pop_back();
        std::vector<std::int32_t> readIds;
        readIds.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int32_t id = ReadBerInt(in);
            readIds.push_back(id);
            TLcfAnimationItem& item = FindOrCreate(id);
            // Also true for an id repeated within this read, so its first record wins. The bytes
            // still have to be passed over to reach the next record.
            if (item.IsParsed) {
                SkipChunkList(in);
                continue;
            }
            std::size_t start = in.Position();
            item.ReadChunks(in);
            std::size_t end = in.Position();
            // The record's length is known only once it has been parsed, so the reader goes back
            // to copy the same stretch as raw bytes.
            in.Seek(start);
            auto bytes = in.ReadSpan(end - start);
            item.KeptBytes.assign(bytes.begin(), bytes.end());
            item.IsParsed = true;
        }
        // With ids that are not 1 to count, records held before (a reset's record 1, say) could
        // survive the cut above; the table must hold just the records it read.
        std::sort(readIds.begin(), readIds.end());
        std::erase_if(Items, [&](const auto& item) {
            return !std::binary_search(readIds.begin(), readIds.end(), item->Id);
        });
    } catch (...) {
        // A failed read leaves the table empty, not a mix of earlier and new records.
        Clear();
        throw;
    }
}

} // namespace tavrel
