// What an interpreter is between two frames: its call stack of frames (each with its own copy of the script,
// the next line and the branch results by depth) and what it waits for. The foreground interpreter and the
// parallel ones inside map events and common events keep their state here; the same records are what a save
// stores. The commands that run on this state are the script folder's.
#pragma once

#include <cstdint>
#include <vector>

#include "data/Catalog.h"
#include "data/map/LcfEventScript.h"

namespace tavrel {

// Frames are numbered from 1, so a call stack holds at most this many.
inline constexpr int MaxScriptFrames = 1001;
// Branch results are kept per indent depth; far above any script an editor writes, so an indent from damaged
// data cannot claim unbounded memory. A deeper line keeps no result (it reads as 0).
inline constexpr int MaxBranchDepth = 1024;

class TLcfgScriptData : public TCatalogItem {
public:
    // The stored form of Lines (chunks 1 and 2), refreshed before writing.
    std::int32_t ScriptLength;
    std::vector<std::uint8_t> ScriptBytes;
    std::int32_t LineIndex;
    std::int32_t EventId;
    std::uint8_t StartedByKey;
    std::int32_t BranchCount;
    std::vector<std::uint8_t> BranchResults;

    // The frame's own copy of the script, decoded once when the frame is pushed or read.
    std::vector<TLcfEventScriptLine> Lines;

    TLcfgScriptData() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    // Damaged script bytes raise the stream read error.
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;

    void SetScript(const TLcfEventScriptList& script);
    int LineCount() const { return static_cast<int>(Lines.size()); }
    // The result stored at a depth; 0 where none was stored (also for depths no line can have).
    std::uint8_t BranchResultAt(int depth) const;
    // Grows the results up to the depth; a depth outside 0..MaxBranchDepth - 1 keeps nothing.
    void SetBranchResult(int depth, std::uint8_t value);
};

class TLcfgScriptDataList : public TCatalogOf<TLcfgScriptData> {};

class TLcfgScriptState : public TCatalogBaseItem {
public:
    TLcfgScriptDataList Frames; // bottom first; record id = depth
    std::uint8_t WaitingForMessage;
    std::uint8_t EscapeEndsEvent;
    std::uint8_t WaitingForMoves;
    std::uint8_t WaitingForKeyInput;
    // The file keeps only the low 8 bits of the key variable (chunk 22); the live number is whole.
    std::int32_t KeyVariable;
    std::uint8_t StoredKeyVariable;
    std::uint8_t KeyDirections, KeyDecision, KeyCancel, KeyDigits, KeyOperators, KeyShift;
    std::int32_t WaitFrames;
    std::int32_t TimeVariable;
    std::uint8_t KeyDown, KeyLeft, KeyRight, KeyUp;
    std::uint8_t MeasureTime;
    std::uint8_t WaitingForAnyKey;
    // Frames counted while MeasureTime is set; not saved.
    std::int32_t FrameCount = 0;
    // Not saved: a command is running on this state, and a reset asked for meanwhile (a page change of the
    // event that owns it) waits until the command has returned, so that the command's line stays alive.
    int Executing = 0;
    bool ResetPending = false;
    // Tells this state from every other one made in the run (not saved): the message window's answer finds
    // its interpreter by it, never through a pointer that a map change could leave dangling.
    const std::uint64_t Serial = NextSerial();

    TLcfgScriptState() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Empties the stack and clears every wait and flag.
    void Reset() override;
    void ReadChunks(TLcfReader& in) override;
    void WriteChunks(TLcfWriter& out) override;

    bool IsRunning() const { return !Frames.Empty(); }
    bool Idle() const { return Frames.Empty(); }
    int FrameTotal() const { return Frames.Count(); }
    TLcfgScriptData* Top() const { return Frames.Empty() ? nullptr : Frames.ItemAt(Frames.Count() - 1); }
    // A new top frame with a copy of the script.
    TLcfgScriptData& PushFrame(const TLcfEventScriptList& script, int eventId, bool startedByKey);
    void PopFrame();
    // Reset now, or once the running command returns.
    void RequestReset();

private:
    static std::uint64_t NextSerial();
};

// The interpreter of the events that hold the game: one for the whole game, saved as its own record.
TLcfgScriptState& ForegroundScript();

} // namespace tavrel
