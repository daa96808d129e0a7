// An interpreter as a save keeps it: its call stack of frames (each with its own copy of the
// script, the next line and the branch results by depth) and what it waits for. The foreground
// interpreter and every parallel one (map events, common events) are stored this way.
#pragma once

#include <cstdint>
#include <vector>

#include "data/Catalog.h"

namespace tavrel {

class TLcfgScriptData : public TCatalogItem {
public:
    std::int32_t ScriptLength;
    std::vector<std::uint8_t> ScriptBytes; // encoded lines, as event pages hold them
    std::int32_t LineIndex;
    std::int32_t EventId;
    std::uint8_t StartedByKey;
    std::int32_t BranchCount;
    std::vector<std::uint8_t> BranchResults;

    TLcfgScriptData() { Reset(); }
    const TChunkSchema& Schema() const override;
    void ReadChunks(TLcfReader& in) override;
};

class TLcfgScriptStack : public TCatalogOf<TLcfgScriptData> {};

class TLcfgScriptState : public TCatalogBaseItem {
public:
    TLcfgScriptStack Frames; // bottom first; record id = depth
    std::uint8_t WaitingForMessage;
    std::uint8_t EscapeEndsEvent;
    std::uint8_t WaitingForMoves;
    std::uint8_t WaitingForKeyInput;
    std::uint8_t KeyVariable; // low 8 bits of the variable number, as the file keeps it
    std::uint8_t KeyDirections, KeyDecision, KeyCancel, KeyDigits, KeyOperators, KeyShift;
    std::int32_t WaitFrames;
    std::int32_t TimeVariable;
    std::uint8_t KeyDown, KeyLeft, KeyRight, KeyUp;
    std::uint8_t MeasureTime;
    std::uint8_t WaitingForAnyKey;

    TLcfgScriptState() { Reset(); }
    const TChunkSchema& Schema() const override;
    bool Idle() const { return Frames.Empty(); }
};

// The interpreter of the map's foreground events, as saved.
TLcfgScriptState& ForegroundScript();

} // namespace tavrel
