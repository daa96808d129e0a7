#include "audio/MidiFile.h"
#include "AudioTestKit.h"
#include "audio/AudioErrors.h"
#include "audio/MidiPlayer.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using test::MidiFileBytes;
using test::TTrackEvents;
using Bytes = std::vector<std::uint8_t>;

const Bytes EndOfTrack = {0xFF, 0x2F, 0x00};

void ExpectInvalid(const Bytes& file) {
    try {
        ParseMidiFile(file);
        FAIL() << "accepted";
    } catch (const EInvalidMidiFile& e) {
        EXPECT_STREQ(e.what(), "Invalid MIDI File");
    }
}

TEST(MidiFile, MergesTracksByTickWithRunningStatus) {
    // Track 0: note on at 0, running-status note at 10, program change (one data byte) at 20.
    const TTrackEvents first = {{0, {0x90, 60, 100}}, {10, {62, 90}}, {10, {0xC0, 5}}, {0, EndOfTrack}};
    // Track 1: a controller at 5 and one at 10, which ties with track 0 and comes after it.
    const TTrackEvents second = {{5, {0xB1, 7, 80}}, {5, {10, 64}}, {0, EndOfTrack}};
    const TMidiSong song = ParseMidiFile(MidiFileBytes(480, {first, second}));
    ASSERT_EQ(song.Events.size(), 7u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {0, 0x90 | 60 << 8 | 100 << 16},
        {5, 0xB1 | 7 << 8 | 80 << 16},
        {10, 0x90 | 62 << 8 | 90 << 16},
        {10, 0xB1 | 10 << 8 | 64 << 16},
        {10, 0}, // track 1's end of track
        {20, 0xC0 | 5 << 8},
        {20, 0},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(song.Events[i].Tick, expected[i].first) << i;
        EXPECT_EQ(song.Events[i].ShortMessage, expected[i].second) << i;
    }
    EXPECT_EQ(song.Division, 480);
    EXPECT_EQ(song.EndTick, 20u);
    EXPECT_EQ(song.LoopTick, 0u);
    EXPECT_EQ(song.LoopIndex, 0u);
}

TEST(MidiFile, LastLoopMarkerWinsAndPointsAtFirstEventOfItsTick) {
    const TTrackEvents track = {{0, {0x90, 60, 100}},  {100, {0x80, 60, 0}}, {0, {0xB0, 111, 0}},
                                {100, {0xB0, 111, 0}}, {0, {0x90, 61, 1}},   {50, EndOfTrack}};
    const TMidiSong song = ParseMidiFile(MidiFileBytes(96, {track}));
    EXPECT_EQ(song.LoopTick, 200u);
    EXPECT_EQ(song.LoopIndex, 3u);
    EXPECT_EQ(song.EndTick, 250u);
}

TEST(MidiFile, TempoAndSysexEvents) {
    const TTrackEvents track = {{0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}}, // 500000
                                {0, {0xFF, 0x51, 3, 0, 0, 0}},          // 0: not a tempo
                                {10, {0xF0, 4, 0x41, 0x10, 0x42, 0xF7}},
                                {0, EndOfTrack}};
    const TMidiSong song = ParseMidiFile(MidiFileBytes(96, {track}));
    ASSERT_EQ(song.Events.size(), 4u);
    EXPECT_EQ(song.Events[0].Tempo, 500000u);
    EXPECT_EQ(song.Events[1].Tempo, 0u);
    ASSERT_EQ(song.Sysex.size(), 2u);
    EXPECT_EQ(song.Sysex[0], Bytes(std::begin(GmSystemOn), std::end(GmSystemOn)));
    EXPECT_EQ(song.Events[2].SysexIndex, 1);
    EXPECT_EQ(song.Sysex[1], (Bytes{0xF0, 0x41, 0x10, 0x42, 0xF7}));
}

TEST(MidiFile, DamagedFilesAreInvalid) {
    const TTrackEvents note = {{0, {0x90, 60, 100}}, {0, EndOfTrack}};
    ExpectInvalid(MidiFileBytes(480, {note}, 7));                           // header length 7
    ExpectInvalid(MidiFileBytes(480, {}));                                  // no events at all
    ExpectInvalid(MidiFileBytes(480, {{{0, {60, 100}}, {0, EndOfTrack}}})); // running status of nothing
    ExpectInvalid(MidiFileBytes(480, {{{0, {0xFF, 0x51, 2, 1, 2}}}}));      // tempo of two bytes
    ExpectInvalid(MidiFileBytes(480, {{{0, {0xFF, 0x01, 9, 'a'}}}}));       // meta longer than its track
    Bytes file = MidiFileBytes(480, {note});
    file[file.size() - 12] = 0x7F; // track length far beyond the file
    ExpectInvalid(file);
    file = MidiFileBytes(480, {note});
    file.resize(file.size() - 2);
    ExpectInvalid(file);
    ExpectInvalid(Bytes{'M', 'T', 'h'});
}

TEST(MidiFile, EventLimit) {
    TTrackEvents track(MaxMidiEvents, {1, {0x90, 60, 1}});
    EXPECT_EQ(ParseMidiFile(MidiFileBytes(96, {track})).Events.size(), MaxMidiEvents);
    track.push_back({1, {0x80, 60, 0}});
    ExpectInvalid(MidiFileBytes(96, {track}));
}

TEST(TickLength, ProductOfSmallFactors) {
    struct TCase {
        std::uint32_t QuarterMicros;
        int Tempo;
        std::uint32_t Q, D;
    };
    const TCase cases[] = {
        {500000, 100, 62500, 8},                     // the first exact divisor keeping q below 65536
        {655370, 100, 59579, 11},                    // no exact divisor fits: the first smallest remainder
        {500000, 1, 48828, 1024},                    // nothing fits: d is 1024
        {500000, 200, 62500, 4},  {30, 10000, 1, 1}, // shorter than a microsecond: one
    };
    for (const auto& c : cases) {
        const TTickLength t = ComputeTickLength(c.QuarterMicros, c.Tempo);
        EXPECT_EQ(t.Q, c.Q) << c.QuarterMicros << " " << c.Tempo;
        EXPECT_EQ(t.D, c.D) << c.QuarterMicros << " " << c.Tempo;
    }
}

} // namespace
} // namespace tavrel
