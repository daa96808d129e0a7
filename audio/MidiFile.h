// Standard MIDI files read into one time-ordered event list, all tracks merged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

inline constexpr std::size_t MaxMidiEvents = 100000;
inline constexpr int LoopController = 111;

struct TMidiEvent {
    std::uint32_t Tick = 0;
    // status | data1 << 8 | data2 << 16; 0 for meta and system-exclusive events.
    std::uint32_t ShortMessage = 0;
    // Microseconds per quarter note of a tempo meta event; 0 for every other event.
    std::uint32_t Tempo = 0;
    // Index into the song's system-exclusive list; -1 for other events.
    int SysexIndex = -1;
    // The status byte, for meta events the type, then the payload: Data[DataOffset, +DataLength).
    std::uint32_t DataOffset = 0;
    std::uint32_t DataLength = 0;

    std::uint8_t Status() const { return static_cast<std::uint8_t>(ShortMessage & 0xFF); }
};

// The General MIDI System On message, sysex 0 of every song.
inline constexpr std::uint8_t GmSystemOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

using TMidiEventList = std::vector<TMidiEvent>;

struct TMidiSong {
    std::uint16_t Division = 0; // ticks per quarter note
    TMidiEventList Events;
    std::vector<std::uint8_t> Data;
    std::vector<std::vector<std::uint8_t>> Sysex; // prepared long messages; 0 is GM System On
    std::uint32_t LoopTick = 0;
    std::size_t LoopIndex = 0;
    std::uint32_t EndTick = 0;

    std::span<const std::uint8_t> EventData(const TMidiEvent& e) const {
        return std::span(Data).subspan(e.DataOffset, e.DataLength);
    }
};

// Raises EInvalidMidiFile for anything that is not a well-formed file within the limits.
TMidiSong ParseMidiFile(std::span<const std::uint8_t> file);

} // namespace tavrel
