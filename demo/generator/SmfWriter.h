// A small writer of Standard MIDI Files (format 1) for the demo's songs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrel {

class TSmfTrack {
public:
    void Note(std::int32_t tick, int channel, int key, int velocity, std::int32_t length);
    void Program(std::int32_t tick, int channel, int program);
    void Control(std::int32_t tick, int channel, int controller, int value);
    void Tempo(std::int32_t tick, std::int32_t microsPerQuarter);
    void TrackName(std::string_view name);
    // The sequencer's loop marker: controller 111 on the channel.
    void LoopMarker(std::int32_t tick, int channel = 0) { Control(tick, channel, 111, 0); }

    std::int32_t LastTick() const;
    // The track chunk, events in time order (releases before attacks at the same tick), closed by
    // the end-of-track event.
    std::vector<std::uint8_t> Encode() const;

private:
    struct TEvent {
        std::int32_t Tick;
        int Order; // lower first at the same tick
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<TEvent> Events_;
};

std::vector<std::uint8_t> EncodeSmf(int ticksPerQuarter, const std::vector<TSmfTrack>& tracks);

// Appends a MIDI variable-length quantity.
void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value);

} // namespace tavrel
