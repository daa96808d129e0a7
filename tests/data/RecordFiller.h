// Test helper: sets every described member of a record to a value that differs from its
// default, so a round trip exercises every chunk of the record.
#pragma once

#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/map/LcfEventScript.h"
#include "data/map/LcfMoveRoute.h"

namespace tavrel::testing {

// scriptLines sets how many lines each event script gets (the last is the closing line).
inline void FillNonDefault(TCatalogBaseItem& item, int depth = 0, int scriptLines = 2) {
    // The schema lists the record's chunks, and DescribeChunk points d at the member and the
    // default of each one, so the loop writes straight into the item without knowing its class.
    const auto& entries = item.Schema().Entries();
    // Scalars first, so that blocks can set their count chunks afterwards.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entries) {
            TCatalogVarData d;
            item.DescribeChunk(e.Id, d, false);
            bool block = d.Kind == TChunkKind::SizedBlock || d.Kind == TChunkKind::Record ||
                         d.Kind == TChunkKind::Table;
            // Pass 0 takes the scalar kinds and fixed blocks, pass 1 the sized blocks, records and
            // tables. In a single pass, a count chunk met after its block would get an unrelated
            // number.
            if ((pass == 1) != block) continue;
            switch (d.Kind) {
            // Adds 1 to 5, so the result differs from the default: with default 0, id 7 gives 0 +
            // 1 + 2 = 3.
            case TChunkKind::Int:
                *d.IntMember = d.IntDefault + 1 + e.Id % 5;
                break;
            case TChunkKind::Flag:
                *d.FlagMember = d.FlagDefault ? 0 : 1;
                break;
            case TChunkKind::Real:
                *d.RealMember = d.RealDefault + 1.5;
                break;
            case TChunkKind::String:
                *d.StringMember = "v" + std::to_string(e.Id);
                break;
            case TChunkKind::FixedBlock: {
                std::uint8_t* data = d.Block->Data(d.BlockMember);
                for (std::size_t i = 0; i < d.Size; ++i)
                    data[i] = static_cast<std::uint8_t>(i * 7 + e.Id + 1);
                break;
            }
            case TChunkKind::SizedBlock: {
                std::vector<std::uint8_t> bytes;
                if (d.Codec == TBlockCodec::EventScript) {
                    for (int line = 1; line < scriptLines; ++line)
                        AppendScriptLine(
                            bytes,
                            {10110 + line % 7, line % 3, line % 4 ? "" : "Hello there", {1, line, -3}});
                    AppendScriptLine(bytes, {0, 0, "", {}});
                } else if (d.Codec == TBlockCodec::MoveRoute) {
                    AppendMoveCommand(bytes, MoveCommand(MoveSwitchOn, 4));
                    AppendMoveCommand(bytes, {MovePlaySound, 0, "s", 0, 90, 100, 50});
                } else {
                    // Three elements whatever their width: two-byte elements give the six bytes 2
                    // to 7.
                    bytes.resize(3u * d.Block->ElementWidth);
                    for (std::size_t i = 0; i < bytes.size(); ++i)
                        bytes[i] = static_cast<std::uint8_t>(i + 2);
                }
                std::size_t elements = bytes.size() / d.Block->ElementWidth;
                // The block is resized before the copy, which writes in place and needs room for
                // all the bytes.
                d.Block->ResizeElements(d.BlockMember, elements);
                std::copy(bytes.begin(), bytes.end(), d.Block->Data(d.BlockMember));
                // Replaces the number that pass 0 left in the count member, so count and block
                // agree.
                if (d.CountMember) *d.CountMember = static_cast<std::int32_t>(elements);
                break;
            }
            case TChunkKind::Record:
                // Filling stops at depth 4, and records nested deeper keep their defaults.
                if (depth < 4) FillNonDefault(*d.RecordMember, depth + 1, scriptLines);
                break;
            case TChunkKind::Table:
                if (depth < 4) {
                    // Clear drops the default records. The table then holds one record with id 2
                    // at position 0, so id and position differ.
                    d.TableMember->Clear();
                    FillNonDefault(d.TableMember->FindOrCreate(2), depth + 1, scriptLines);
                }
                break;
            case TChunkKind::None:
                break;
            }
        }
}

} // namespace tavrel::testing
