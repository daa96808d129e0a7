/*
 * Holds the saved state of event interpreters: a stack of script frames and the flags and counters
 * of what they wait for. PushFrame copies a script into a new top frame, PopFrame drops it, and
 * the frame below is on top again. A frame works on decoded Lines, while a save holds bytes, so
 * ReadChunks decodes after the base class has read and WriteChunks encodes before it writes. A
 * reset asked for while a command runs is put off through Executing and ResetPending.
 */
#include "world/LGD_ScriptData.h"

#include <algorithm>

#include "data/ChunkSchema.h"

namespace tavrel {

const TChunkSchema& TLcfgScriptData::Schema() const {
    using Self = TLcfgScriptData;
    // Lines has no chunk of its own; it travels as ScriptBytes. Each length comes before the block
    // it measures.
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

void TLcfgScriptData::Reset() {
    TCatalogItem::Reset();
    Lines.clear();
}

void TLcfgScriptData::ReadChunks(TLcfReader& in) {
    TCatalogItem::ReadChunks(in);
    // The stored length is cut to the bytes really there: 100 with 60 bytes present becomes 60,
    // and a negative one becomes 0. This must come before parsing, which works on the trimmed
    // bytes.
    ScriptLength = std::clamp<std::int32_t>(ScriptLength, 0, static_cast<std::int32_t>(ScriptBytes.size()));
    ScriptBytes.resize(static_cast<std::size_t>(ScriptLength));
    BranchCount = std::clamp<std::int32_t>(BranchCount, 0, static_cast<std::int32_t>(BranchResults.size()));
    // Applies the same limit as SetBranchResult, so a file cannot bring in deeper results than
    // running scripts can store.
    BranchCount = std::min(BranchCount, MaxBranchDepth);
    BranchResults.resize(static_cast<std::size_t>(BranchCount));
    TLcfEventScriptList script(TLcfToRead{});
    script.ParseScript(ScriptBytes);
    Lines.clear();
    Lines.reserve(static_cast<std::size_t>(script.LineCount()));
    for (int i = 0; i < script.LineCount(); ++i)
        Lines.push_back(script.LineAt(i));
    // A next line outside the script stays as read; running it starts at the first line or ends the frame.
}

void TLcfgScriptData::WriteChunks(TLcfWriter& out) {
    // Bytes and both counts are rebuilt from the live vectors first, because the base class writes
    // the members as they stand and they may be out of date since the last read.
    ScriptBytes.clear();
    for (const TLcfEventScriptLine& line : Lines)
        AppendScriptLine(ScriptBytes, line);
    ScriptLength = static_cast<std::int32_t>(ScriptBytes.size());
    BranchCount = static_cast<std::int32_t>(BranchResults.size());
    TCatalogItem::WriteChunks(out);
}

// Replaces the lines only. LineIndex and the branch results stay, and ScriptBytes lags behind
// until WriteChunks.
void TLcfgScriptData::SetScript(const TLcfEventScriptList& script) {
    Lines.clear();
    Lines.reserve(static_cast<std::size_t>(script.LineCount()));
    for (int i = 0; i < script.LineCount(); ++i)
        Lines.push_back(script.LineAt(i));
}

std::uint8_t TLcfgScriptData::BranchResultAt(int depth) const {
    if (depth < 0 || depth >= static_cast<int>(BranchResults.size())) return 0;
    return BranchResults[static_cast<std::size_t>(depth)];
}

void TLcfgScriptData::SetBranchResult(int depth, std::uint8_t value) {
    if (depth < 0 || depth >= MaxBranchDepth) return;
    // Depths skipped on the way read as 0: storing at depth 3 in an empty vector makes four
    // entries, the first three 0. The vector does not shrink here.
    if (depth >= static_cast<int>(BranchResults.size()))
        BranchResults.resize(static_cast<std::size_t>(depth) + 1, 0);
    BranchResults[static_cast<std::size_t>(depth)] = value;
}

const TChunkSchema& TLcfgScriptState::Schema() const {
    using Self = TLcfgScriptState;
    static const TChunkSchema schema{
        LCF_TABLE(1, Frames),
        LCF_FLAG(4, WaitingForMessage, 0),
        LCF_FLAG(11, EscapeEndsEvent, 0),
        LCF_FLAG(13, WaitingForMoves, 0),
        LCF_FLAG(21, WaitingForKeyInput, 0),
        LCF_FLAG(22, StoredKeyVariable, 0),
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

// Executing is left alone, since a reset does not end a running command. Clearing ResetPending
// marks a postponed request as done.
void TLcfgScriptState::Reset() {
    TCatalogBaseItem::Reset();
    KeyVariable = 0;
    FrameCount = 0;
    ResetPending = false;
}

std::uint64_t TLcfgScriptState::NextSerial() {
    static std::uint64_t next = 0;
    // Counting up before returning makes the first serial 1, so 0 belongs to no state.
    return ++next;
}

// Several requests during one command merge into the one flag. Whoever lowers Executing has to
// look at ResetPending afterwards, or the reset stays undone.
void TLcfgScriptState::RequestReset() {
    if (Executing > 0)
        ResetPending = true;
    else
        Reset();
}

void TLcfgScriptState::ReadChunks(TLcfReader& in) {
    TCatalogBaseItem::ReadChunks(in);
    KeyVariable = StoredKeyVariable;
    // Frames are numbered from the bottom; a file with gaps or more frames than a stack can hold keeps the
    // bottom ones, renumbered.
    while (Frames.Count() > MaxScriptFrames)
        Frames.DeleteAndRenumber(Frames.ItemAt(Frames.Count() - 1)->Id);
    // Order is kept and only the numbers close up: ids 2, 5 and 9 become 1, 2 and 3.
    for (int i = 0; i < Frames.Count(); ++i)
        Frames.ItemAt(i)->SetId(i + 1);
}

void TLcfgScriptState::WriteChunks(TLcfWriter& out) {
    // Only the low byte fits the chunk: variable 300 is stored as 300 - 256 = 44, and 44 is what
    // ReadChunks puts back.
    StoredKeyVariable = static_cast<std::uint8_t>(KeyVariable & 0xFF);
    TCatalogBaseItem::WriteChunks(out);
}

// The returned frame belongs to Frames, so the reference must not be used once the frame is popped
// or the state is reset.
TLcfgScriptData& TLcfgScriptState::PushFrame(const TLcfEventScriptList& script, int eventId,
                                             bool startedByKey) {
    TLcfgScriptData& frame = Frames.AddNext();
    frame.SetScript(script);
    frame.EventId = eventId;
    frame.StartedByKey = startedByKey ? 1 : 0;
    return frame;
}

void TLcfgScriptState::PopFrame() {
    if (Frames.Empty()) return;
    // Taking the last frame leaves the numbers of those below unchanged. On an empty stack the
    // call does nothing.
    Frames.DeleteAndRenumber(Frames.ItemAt(Frames.Count() - 1)->Id);
}

TLcfgScriptState& ForegroundScript() {
    static TLcfgScriptState state;
    return state;
}

} // namespace tavrel
