/*
 * Builds a Standard MIDI File in memory. The track methods store each event as finished bytes with
 * its absolute tick and a rank, so events can be added in any time order. Encode sorts them, turns
 * the ticks into deltas and wraps the result in a chunk; EncodeSmf puts the file header before the
 * encoded tracks.
 */
#include "demo/generator/SmfWriter.h"

#include <algorithm>

namespace tavrel {

// Splits the value into groups of seven bits, lowest first, then writes them highest first with
// bit 7 set on all but the last byte. 200 splits into 0x48 and 0x01 and is written as 0x81 0x48.
// The do loop makes zero still give one byte.
void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Five groups of seven bits cover all 32 bits.
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
    }
}

// One call stores both the attack and the release. The length must be above zero, because at an
// equal tick the release sorts first. The masks wrap instead of clamping: channel 16 becomes 0.
void TSmfTrack::Note(std::int32_t tick, int channel, int key, int velocity, std::int32_t length) {
    const auto ch = static_cast<std::uint8_t>(channel & 15);
    Events_.push_back({tick,
                       2,
                       {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(key & 127),
                        static_cast<std::uint8_t>(velocity & 127)}});
    Events_.push_back(
        {tick + length, 0, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(key & 127), 0}});
}

// Rank 1 puts the change after releases and before attacks, so a note starting at the same tick
// already uses the new program.
void TSmfTrack::Program(std::int32_t tick, int channel, int program) {
    Events_.push_back(
        {tick,
         1,
         {static_cast<std::uint8_t>(0xC0 | (channel & 15)), static_cast<std::uint8_t>(program & 127)}});
}

void TSmfTrack::Control(std::int32_t tick, int channel, int controller, int value) {
    Events_.push_back(
        {tick,
         1,
         {static_cast<std::uint8_t>(0xB0 | (channel & 15)), static_cast<std::uint8_t>(controller & 127),
          static_cast<std::uint8_t>(value & 127)}});
}

// The tempo is a three-byte big-endian value, so it must fit 24 bits: 500000 is written as 07 A1
// 20.
void TSmfTrack::Tempo(std::int32_t tick, std::int32_t microsPerQuarter) {
    Events_.push_back(
        {tick,
         1,
         {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerQuarter >> 16),
          static_cast<std::uint8_t>(microsPerQuarter >> 8), static_cast<std::uint8_t>(microsPerQuarter)}});
}

void TSmfTrack::TrackName(std::string_view name) {
    std::vector<std::uint8_t> bytes = {0xFF, 0x03};
    PutVarLength(bytes, static_cast<std::uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Rank -1 puts the name before the other events at tick 0.
    Events_.push_back({0, -1, std::move(bytes)});
}

// Counts releases too, so it reaches the end of the longest-lasting note; a track without events
// gives 0.
std::int32_t TSmfTrack::LastTick() const {
    std::int32_t last = 0;
    for (const auto& e : Events_)
        last = std::max(last, e.Tick);
    return last;
}

std::vector<std::uint8_t> TSmfTrack::Encode() const {
    std::vector<TEvent> events = Events_;
    // The sort is stable, so events with equal tick and rank, such as two controller changes, keep
    // the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    std::vector<std::uint8_t> body;
    std::int32_t now = 0;
    for (const auto& e : events) {
        // Ticks 0, 96, 96 give deltas 0, 96, 0. Ticks must not be negative, since the delta is
        // written as unsigned.
        PutVarLength(body, static_cast<std::uint32_t>(e.Tick - now));
        now = e.Tick;
        body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    // The chunk length covers the events and the end marker but not the eight header bytes, so the
    // body has to be complete first.
    const auto n = static_cast<std::uint32_t>(body.size());
    out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The header holds a length of 6, format 1, the track count and the time division, all big-endian.
// Keep ticksPerQuarter from 1 to 32767, since the format gives the top bit another meaning.
std::vector<std::uint8_t> EncodeSmf(int ticksPerQuarter, const std::vector<TSmfTrack>& tracks) {
    const auto n = static_cast<std::uint16_t>(tracks.size());
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(ticksPerQuarter >> 8));
    out.push_back(static_cast<std::uint8_t>(ticksPerQuarter));
    for (const auto& t : tracks) {
        const auto bytes = t.Encode();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

} // namespace tavrel
