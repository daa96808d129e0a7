/*
 * Turns the bytes of a MIDI file into one merged event list. ParseMidiFile checks the header,
 * gives each track a reader bounded to its own chunk, then keeps taking the track with the
 * earliest pending tick from a queue and has ReadEvent decode one event from it. ReadEvent appends
 * to the shared song and moves its track on to the next tick, so the track can be queued again.
 * Reading beyond a chunk or the file raises EInvalidMidiFile.
 */
#include "audio/MidiFile.h"

#include "audio/AudioErrors.h"

#include <algorithm>
#include <queue>

namespace tavrel {

namespace {

// A cursor over bytes it does not own, so the file buffer must outlive it. Pos stays within the
// size, which keeps the subtraction in Left from wrapping.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}
    std::size_t Left() const { return Bytes.size() - Pos; }
    std::uint8_t Byte() {
        if (Pos >= Bytes.size()) throw EInvalidMidiFile();
        return Bytes[Pos++];
    }
    std::uint32_t BigEndian(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = v << 8 | Byte();
        return v;
    }
    // Groups of seven bits, most significant first; a set top bit means more follow.
    std::uint32_t VarLength() {
        std::uint32_t v = 0;
        std::uint8_t b;
        do {
            b = Byte();
            // The bytes 0x81 0x48 give 1 << 7 | 0x48, which is 200.
            v = v << 7 | (b & 0x7F);
        } while (b & 0x80);
        return v;
    }
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > Left()) throw EInvalidMidiFile();
        auto part = Bytes.subspan(Pos, count);
        Pos += count;
        return part;
    }
    bool Tag(const char* tag) {
        auto t = Take(4);
        return std::equal(t.begin(), t.end(), tag);
    }

private:
    std::span<const std::uint8_t> Bytes;
    std::size_t Pos = 0;
};

struct TTrack {
    TByteReader Stream;
    std::uint8_t RunningStatus = 0;
    // Absolute tick of the next unread event; the delta time in front of that event is already
    // consumed.
    std::uint32_t NextTick = 0;
};

void ReadEvent(TTrack& track, TMidiSong& song) {
    TMidiEvent event;
    event.Tick = track.NextTick;
    std::uint8_t status = track.Stream.Byte();
    auto storeData = [&](std::initializer_list<std::uint8_t> head, std::span<const std::uint8_t> payload) {
        event.DataOffset = static_cast<std::uint32_t>(song.Data.size());
        song.Data.insert(song.Data.end(), head.begin(), head.end());
        song.Data.insert(song.Data.end(), payload.begin(), payload.end());
        event.DataLength = static_cast<std::uint32_t>(song.Data.size() - event.DataOffset);
    };
    if (status == 0xFF) {
        const std::uint8_t type = track.Stream.Byte();
        const std::uint32_t length = track.Stream.VarLength();
        auto payload = track.Stream.Take(length);
        if (type == 0x51) {
            if (length != 3) throw EInvalidMidiFile();
            // A tempo of 0 would stop time; such an event counts as any other meta event.
            event.Tempo = static_cast<std::uint32_t>(payload[0] << 16 | payload[1] << 8 | payload[2]);
        }
        storeData({status, type}, payload);
    } else if (status >= 0xF0) {
        const std::uint32_t length = track.Stream.VarLength();
        auto payload = track.Stream.Take(length);
        storeData({status}, payload);
    } else {
        std::uint8_t data1;
        if (status < 0x80) {
            // A data byte in the status place reuses the track's last channel status: after 90 3C
            // 40, the bytes 3E 40 are another 0x90 message. Without an earlier status it has no
            // meaning.
            if (track.RunningStatus == 0) throw EInvalidMidiFile();
            data1 = status;
            status = track.RunningStatus;
        } else {
            track.RunningStatus = status;
            data1 = track.Stream.Byte();
        }
        std::uint8_t data2 = 0;
        // Program change and channel pressure, 0xC0 to 0xDF, carry one data byte; reading a second
        // would swallow the next delta time.
        if (status < 0xC0 || status > 0xDF) data2 = track.Stream.Byte();
        event.ShortMessage =
            status | static_cast<std::uint32_t>(data1) << 8 | static_cast<std::uint32_t>(data2) << 16;
    }
    if (track.Stream.Left() > 0) track.NextTick += track.Stream.VarLength();

    if (song.Events.size() >= MaxMidiEvents) throw EInvalidMidiFile();
    if ((event.ShortMessage & 0xF0) == 0xB0 && ((event.ShortMessage >> 8) & 0xFF) == LoopController) {
        song.LoopTick = event.Tick;
        // The loop restarts at the first event on the controller's tick, even one merged before
        // it: with events at 0, 96 and 96, a controller at 96 gives index 1. If none shares the
        // tick, the index is the controller's own, appended below. A later loop controller
        // replaces an earlier one.
        const auto first =
            std::lower_bound(song.Events.begin(), song.Events.end(), event.Tick,
                             [](const TMidiEvent& e, std::uint32_t tick) { return e.Tick < tick; });
        song.LoopIndex = static_cast<std::size_t>(first - song.Events.begin());
    }
    if (event.DataLength > 0 && song.Data[event.DataOffset] == 0xF0) {
        // Slot 0 already holds GM System On, so the file's own messages start at 1.
        event.SysexIndex = static_cast<int>(song.Sysex.size());
        auto bytes = song.EventData(event);
        song.Sysex.emplace_back(bytes.begin(), bytes.end());
    }
    song.Events.push_back(event);
}

} // namespace

TMidiSong ParseMidiFile(std::span<const std::uint8_t> file) {
    TByteReader reader(file);
    if (!reader.Tag("MThd") || reader.BigEndian(4) != 6) throw EInvalidMidiFile();
    reader.BigEndian(2); // format: every format is played as its tracks merged
    const std::uint32_t trackCount = reader.BigEndian(2);
    TMidiSong song;
    song.Division = static_cast<std::uint16_t>(reader.BigEndian(2));

    std::vector<TTrack> tracks;
    // A track chunk takes at least 8 bytes, so a 100-byte file claiming 65535 tracks reserves only
    // 13 entries.
    tracks.reserve(std::min<std::size_t>(trackCount, file.size() / 8 + 1));
    for (std::uint32_t i = 0; i < trackCount; ++i) {
        if (!reader.Tag("MTrk")) throw EInvalidMidiFile();
        const std::uint32_t length = reader.BigEndian(4);
        // A length beyond the end of the file cannot be read, however large it claims to be.
        TTrack track{TByteReader(reader.Take(length))};
        // The first delta time is read here to give the queue its key; a track of length 0 raises
        // the error.
        track.NextTick = track.Stream.VarLength();
        tracks.push_back(std::move(track));
    }

    song.Sysex.emplace_back(std::begin(GmSystemOn), std::end(GmSystemOn));
    // The smallest event is a delta byte plus one data byte under running status, hence half the
    // file size.
    song.Events.reserve(std::min<std::size_t>(MaxMidiEvents, file.size() / 2));

    // The track with the smallest next tick goes first, the lower number on a tie.
    using TKey = std::pair<std::uint32_t, std::size_t>;
    std::priority_queue<TKey, std::vector<TKey>, std::greater<>> order;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].Stream.Left() > 0) order.push({tracks[i].NextTick, i});
    while (!order.empty()) {
        const std::size_t i = order.top().second;
        order.pop();
        ReadEvent(tracks[i], song);
        // Queued again only after ReadEvent has updated NextTick, since the queue holds copies of
        // the keys.
        if (tracks[i].Stream.Left() > 0) order.push({tracks[i].NextTick, i});
    }
    if (song.Events.empty()) throw EInvalidMidiFile();
    song.EndTick = song.Events.back().Tick;
    return song;
}

} // namespace tavrel
