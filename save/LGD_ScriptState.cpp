/*
 * Describes a saved interpreter and its call frames as chunks, and holds the foreground
 * interpreter's state. A state owns a table of frames, and each frame brings its stored counts
 * into line with its byte arrays after reading, so later code can rely on the two agreeing.
 */
#include "save/LGD_ScriptState.h"

#include <algorithm>

namespace tavrel {

const TChunkSchema& TLcfgScriptData::Schema() const {
    using Self = TLcfgScriptData;
    // Each sized block names the field that holds its length, and that field has the lower id: 1
    // before 2, 21 before 22.
    static const TChunkSchema schema{
        LCF_INT(1, ScriptLength, 0),
        LCF_SIZED(2, ScriptBytes, ScriptLength, {}, TBlockCodec::EventScript),
        LCF_INT(11, LineIndex, 0),
        LCF_INT(12, EventId, 0),
        LCF_FLAG(13, StartedByKey, 0),
        LCF_INT(21, BranchCount, 0),
        LCF_SIZED(22, BranchResults, BranchCount),
    };
    return schema;
}

// The smaller of count and data wins. A ScriptLength of 50 with 30 bytes becomes 30, a length of
// 20 cuts the 30 bytes to 20, and a negative length leaves an empty script.
void TLcfgScriptData::ReadChunks(TLcfReader& in) {
    TCatalogItem::ReadChunks(in);
    // Clamping has to precede the resize: a negative count cast to size_t would ask for an
    // enormous array.
    ScriptLength = std::clamp<std::int32_t>(ScriptLength, 0, static_cast<std::int32_t>(ScriptBytes.size()));
    ScriptBytes.resize(static_cast<std::size_t>(ScriptLength));
    BranchCount = std::clamp<std::int32_t>(BranchCount, 0, static_cast<std::int32_t>(BranchResults.size()));
    BranchResults.resize(static_cast<std::size_t>(BranchCount));
}

const TChunkSchema& TLcfgScriptState::Schema() const {
    using Self = TLcfgScriptState;
    // Idle() looks at Frames alone, so the wait and key fields have no say in whether the
    // interpreter counts as running.
    static const TChunkSchema schema{
        LCF_TABLE(1, Frames),
        LCF_FLAG(4, WaitingForMessage, 0),
        LCF_FLAG(11, EscapeEndsEvent, 0),
        LCF_FLAG(13, WaitingForMoves, 0),
        LCF_FLAG(21, WaitingForKeyInput, 0),
        LCF_FLAG(22, KeyVariable, 0),
        LCF_FLAG(23, KeyDirections, 0),
        LCF_FLAG(24, KeyDecision, 0),
        LCF_FLAG(25, KeyCancel, 0),
        LCF_FLAG(26, KeyDigits, 0),
        LCF_FLAG(27, KeyOperators, 0),
        LCF_FLAG(28, KeyShift, 0),
        LCF_INT(31, WaitFrames, 0),
        LCF_INT(32, TimeVariable, 0),
        LCF_FLAG(35, KeyDown, 0),
        LCF_FLAG(36, KeyLeft, 0),
        LCF_FLAG(37, KeyRight, 0),
        LCF_FLAG(38, KeyUp, 0),
        LCF_FLAG(41, MeasureTime, 0),
        LCF_FLAG(42, WaitingForAnyKey, 0),
    };
    return schema;
}

TLcfgScriptState& ForegroundScript() {
    static TLcfgScriptState state;
    return state;
}

} // namespace tavrel
