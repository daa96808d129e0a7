/*
 * Plays small MIDI files built in memory through a TMidiPlayer and checks the messages that come
 * out and when. TRig joins the player to a stepped clock and a recording output: Start loads and
 * plays a song, Advance moves the clock and fires the callbacks, and the tests then read the
 * shared log. Times are therefore exact virtual milliseconds counted from 1000. The last test
 * instead uses a real timer thread, to check that destroying a player that is sending cannot block
 * forever.
 */
#include "audio/MidiPlayer.h"
#include "AudioTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace tavrel {
namespace {

using test::MidiFileBytes;
using test::TMidiRecord;
using test::TTrackEvents;
using Bytes = std::vector<std::uint8_t>;

// A meta event: FF, type 2F, then a length of zero.
const Bytes EndOfTrack = {0xFF, 0x2F, 0x00};

// Member order matters: Player is built from Timer and Log, so both must come before it.
// Destruction runs the other way, so the player is gone before the clock it refers to.
struct TRig {
    test::TSteppedTimer Timer{1, 1000};
    std::shared_ptr<test::TMidiLog> Log = std::make_shared<test::TMidiLog>();
    TMidiPlayer Player{std::make_unique<test::TRecordingMidiOut>(Log, Timer), Timer,
                       EMidiMessageMode::AfterCallback};

    // The log is cleared between loading and playing, so records and their counts cover only what
    // Play and later calls send.
    void Start(const std::vector<TTrackEvents>& tracks, std::uint16_t division = 480) {
        Player.LoadFromMemory(MidiFileBytes(division, tracks));
        Log->Records.clear();
        Player.Play();
    }
    // Masking the status with E0 keeps 80 to 9F, which is note off and note on for all 16
    // channels. Both kinds count, so a note struck and released gives two entries.
    std::vector<TMidiRecord> Notes() const {
        std::vector<TMidiRecord> out;
        for (const auto& r : Log->Records)
            if (!r.Long && (r.Status() & 0xE0) == 0x80) out.push_back(r);
        return out;
    }
};

TEST(MidiPlayer, StartUpStepsComeInOrderAtTheirTimes) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {0, EndOfTrack}}});
    rig.Timer.Advance(200);
    const auto& r = rig.Log->Records;
    ASSERT_FALSE(r.empty());
    ASSERT_TRUE(r[0].Long);
    // The clock starts at 1000, so this is 50 ms after Play.
    EXPECT_EQ(r[0].TimeMs, 1050u);
    EXPECT_EQ(r[0].Bytes, Bytes(std::begin(GmSystemOn), std::end(GmSystemOn)));
    // Pitch-bend range on all 16 channels at +100 ms, then volume at +120 and pan at +130.
    const auto rpnLsb = rig.Log->Controls(100);
    const auto dataEntry = rig.Log->Controls(6);
    ASSERT_EQ(rpnLsb.size(), 16u);
    ASSERT_EQ(dataEntry.size(), 16u);
    EXPECT_EQ(rpnLsb[0].TimeMs, 1100u);
    // Data entry carries the range itself: 2 semitones, here on the last channel.
    EXPECT_EQ(dataEntry[15].Data2(), 2);
    const auto volumes = rig.Log->Controls(7);
    const auto pans = rig.Log->Controls(10);
    ASSERT_EQ(volumes.size(), 16u);
    ASSERT_EQ(pans.size(), 16u);
    EXPECT_EQ(volumes[0].TimeMs, 1120u);
    EXPECT_EQ(volumes[0].Data2(), 100);
    EXPECT_EQ(pans[0].TimeMs, 1130u);
    EXPECT_EQ(pans[0].Data2(), 64);
    const auto notes = rig.Notes();
    ASSERT_EQ(notes.size(), 1u);
    // Song events wait for the start-up steps: the note at tick 0 goes out 140 ms after Play, with
    // 1 ms allowed for the clock's step.
    EXPECT_GE(notes[0].TimeMs, 1140u);
    EXPECT_LE(notes[0].TimeMs, 1141u);
}

TEST(MidiPlayer, LeadingSilenceIsSkippedToHalfAQuarterBeforeTheFirstNote) {
    TRig rig;
    rig.Start({{{0, {0xC0, 1}}, {960, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, EndOfTrack}}});
    // Half a quarter is 240 ticks, so play starts at 960 - 240 = 720. No time has passed yet: the
    // position is already set when Play returns.
    EXPECT_EQ(rig.Player.CurrentTick(), 720u);
}

TEST(MidiPlayer, EventsLandAtTheirTimesAndTempoScalesThem) {
    // 480 ticks a quarter at 500000 us: one tick is 1.0417 ms; a note every quarter.
    TTrackEvents track = {{0, {0x90, 60, 100}}};
    for (int i = 0; i < 4; ++i)
        track.push_back({480, {0x90, 60, 100}});
    track.push_back({0, EndOfTrack});
    // Tempo is a percentage: 100 gives 500 ms a quarter, 200 gives 250 ms.
    for (int tempo : {100, 200}) {
        TRig rig;
        rig.Start({track});
        rig.Player.SetTempo(tempo);
        rig.Timer.Advance(2400);
        const auto notes = rig.Notes();
        // A lower bound, because at tempo 200 the four quarters last only 1000 ms and the song
        // starts again within the 2400 ms.
        ASSERT_GE(notes.size(), 3u) << tempo;
        // The first note is at tick 0 after tick 0 - 240 clamps to 0; the rest a quarter apart.
        for (std::size_t i = 1; i < 3; ++i) {
            const int spacing = static_cast<int>(notes[i].TimeMs - notes[i - 1].TimeMs);
            EXPECT_NEAR(spacing, 500 * 100 / tempo, 1) << tempo;
        }
    }
}

TEST(MidiPlayer, TempoTwoHundredDoublesTicksPerPeriod) {
    // The second event is 100000 ticks away, so the song cannot end or loop while ticks are being
    // counted.
    const TTrackEvents track = {{0, {0x90, 60, 100}}, {100000, {0x80, 60, 0}}, {0, EndOfTrack}};
    std::uint32_t ticks[2];
    for (int i = 0; i < 2; ++i) {
        TRig rig;
        rig.Start({track});
        rig.Player.SetTempo(i == 0 ? 100 : 200);
        // Gets past the 140 ms of start-up first, so the next 1000 ms measure song time alone:
        // 1000 / 1.0417 = 960 ticks.
        rig.Timer.Advance(140);
        const std::uint32_t before = rig.Player.CurrentTick();
        rig.Timer.Advance(1000);
        ticks[i] = rig.Player.CurrentTick() - before;
    }
    EXPECT_NEAR(ticks[0], 960u, 1u);
    EXPECT_EQ(ticks[1], 2 * ticks[0]);
}

// The song is one quarter long: it begins at about 140 ms and ends at about 640 ms, so 400 ms
// falls before the restart and 800 ms after it. The three notes are on, off, and on again.
TEST(MidiPlayer, WithoutMarkerTheSongStartsAgainFromItsFirstEvent) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, EndOfTrack}}});
    rig.Timer.Advance(400);
    EXPECT_FALSE(rig.Player.Looped());
    rig.Timer.Advance(400);
    EXPECT_TRUE(rig.Player.Looped());
    EXPECT_TRUE(rig.Player.Playing());
    EXPECT_GE(rig.Notes().size(), 3u);
}

TEST(MidiPlayer, LoopMarkerAtTheEndFallsSilentButStillPlays) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, {0xB0, 111, 0}}}});
    rig.Timer.Advance(2000);
    // The song takes about 500 ms, so 2000 ms leaves room for several passes. Just the one note on
    // and one note off shows that nothing was repeated.
    EXPECT_EQ(rig.Notes().size(), 2u);
    EXPECT_TRUE(rig.Player.Playing());
    EXPECT_FALSE(rig.Player.Looped());
}

// The only event is also the end of the song, so a pass takes no time. A player that kept
// restarting within one callback would never return from Advance.
TEST(MidiPlayer, LoopOfEventsOnOneTickDoesNotHang) {
    TRig rig;
    rig.Start({{{100, {0x90, 60, 100}}}});
    rig.Timer.Advance(300);
    EXPECT_TRUE(rig.Player.Looped());
}

TEST(MidiPlayer, VolumeAndPanAreScaledShiftedAndClamped) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}},
                {0, {0xB0, 7, 127}},
                {0, {0xB1, 10, 120}},
                {0, {0xB2, 10, 10}},
                {960, {0x80, 60, 0}},
                {0, EndOfTrack}}});
    rig.Player.SetVolume(150); // clamped to 100
    rig.Player.SetBalance(90);
    rig.Timer.Advance(150);
    auto volumes = rig.Log->Controls(7);
    // 16 from start-up and one from the song. The early SetVolume and SetBalance calls add no
    // messages of their own, or this count and the 18 pans below would be higher.
    ASSERT_EQ(volumes.size(), 17u);
    EXPECT_EQ(volumes.back().Data2(), 127);
    auto pans = rig.Log->Controls(10);
    ASSERT_EQ(pans.size(), 18u);
    // A balance of 90 shifts pan by (90 - 50) × 2 = 80, and 200 is clamped to 127. A balance of 0
    // shifts it by -100.
    EXPECT_EQ(pans[16].Data2(), 127); // 120 + 80
    EXPECT_EQ(pans[17].Data2(), 90);  // 10 + 80
    rig.Player.SetBalance(0);
    pans = rig.Log->Controls(10);
    // SetBalance sends pan again for the 16 channels in order, without waiting for the clock. The
    // new records start at index 18, so channel 1 is at 19.
    EXPECT_EQ(pans[19].Data2(), 20); // channel 1: 120 - 100
    EXPECT_EQ(pans[20].Data2(), 0);  // channel 2: 10 - 100, clamped
    rig.Player.SetVolume(50);
    volumes = rig.Log->Controls(7);
    // 63.5 is cut down to 63. The new volumes start at index 17 with channel 0, the one channel
    // whose volume the song set.
    EXPECT_EQ(volumes[17].Data2(), 63); // 127 × 50 / 100
    EXPECT_EQ(volumes[18].Data2(), 50); // channels without a setting: 100 × 50 / 100
}

TEST(MidiPlayer, FadesScaleVolumeOverTheirDuration) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {100000, {0x80, 60, 0}}, {0, EndOfTrack}}});
    rig.Timer.Advance(200);
    rig.Player.FadeOut(1000);
    rig.Timer.Advance(500);
    auto volumes = rig.Log->Controls(7);
    // Halfway through the fade, 100 has come down to about 50. The wide tolerance leaves room for
    // a fade that moves in steps.
    EXPECT_NEAR(volumes.back().Data2(), 50, 10);
    rig.Timer.Advance(600);
    EXPECT_EQ(rig.Log->Controls(7).back().Data2(), 0);
    // A fade of zero length takes effect inside the call, so no Advance is needed before looking.
    rig.Player.FadeIn(0);
    EXPECT_EQ(rig.Log->Controls(7).back().Data2(), 100);
    rig.Player.FadeOut(0);
    EXPECT_EQ(rig.Log->Controls(7).back().Data2(), 0);
    // Fading to zero only silences the song; it does not stop it.
    EXPECT_TRUE(rig.Player.Playing());
}

TEST(MidiPlayer, SysexInTheSongGoesOutAsLongMessageBeforeLaterEvents) {
    TRig rig;
    rig.Start(
        {{{0, {0x90, 60, 100}}, {10, {0xF0, 3, 0x43, 0x10, 0xF7}}, {0, {0x80, 60, 0}}, {0, EndOfTrack}}});
    rig.Timer.Advance(300);
    std::vector<int> order;
    for (const auto& r : rig.Log->Records) {
        // The song's sysex is F0 and the 3 bytes its length announces, 4 in all. That tells it
        // from the longer GM System On sent at start-up.
        if (r.Long && r.Bytes.size() == 4) order.push_back(1);
        if (!r.Long && (r.Status() & 0xF0) == 0x80) order.push_back(2);
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
}

TEST(MidiPlayer, TempoEventsChangeTimeAndZeroIsIgnored) {
    TRig rig;
    // The song starts at the first real tempo in the list; a tempo of 0 counts for nothing.
    rig.Start({{{0, {0xFF, 0x51, 3, 0, 0, 0}},
                {0, {0xFF, 0x51, 3, 0x0F, 0x42, 0x40}}, // 1000000
                {0, {0x90, 60, 100}},
                {480, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}}, // 500000
                {0, {0x90, 61, 100}},
                {480, {0x90, 62, 100}},
                {0, EndOfTrack}}});
    // The product is the microseconds in a quarter at tempo 100. It is already 1000000 before the
    // clock moves, so the leading tempo of 0 was passed over.
    EXPECT_EQ(rig.Player.TickLength().Product(), 1000000u);
    rig.Timer.Advance(2000);
    const auto notes = rig.Notes();
    ASSERT_GE(notes.size(), 3u);
    EXPECT_NEAR(static_cast<int>(notes[1].TimeMs - notes[0].TimeMs), 1000, 2);
    EXPECT_NEAR(static_cast<int>(notes[2].TimeMs - notes[1].TimeMs), 500, 2);
}

TEST(MidiPlayer, StopSilencesEveryChannel) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}, {0, EndOfTrack}}});
    rig.Timer.Advance(200);
    // Drops everything sent so far, so the counts below belong to Stop alone. The note is still
    // sounding: its note off is 1000 ms after its start.
    rig.Log->Records.clear();
    rig.Player.Stop();
    EXPECT_FALSE(rig.Player.Playing());
    EXPECT_EQ(rig.Log->Controls(64).size(), 16u);
    EXPECT_EQ(rig.Log->Controls(123).size(), 16u);
    rig.Timer.Advance(200);
    // Sustain off and all notes off on 16 channels make 32. The total is unchanged after another
    // 200 ms, so nothing is sent once stopped.
    EXPECT_EQ(rig.Log->Records.size(), 32u);
}

TEST(MidiPlayer, BadFileLeavesAnEmptyListThatDoesNotPlay) {
    TRig rig;
    rig.Start({{{0, {0x90, 60, 100}}, {0, EndOfTrack}}});
    // A header length of 7 is refused while the first song is still playing. The failed load must
    // not leave that song to be played again.
    EXPECT_ANY_THROW(rig.Player.LoadFromMemory(MidiFileBytes(480, {}, 7)));
    rig.Player.Play();
    EXPECT_FALSE(rig.Player.Playing());
}

// A timer with its own thread whose Stop waits for a running callback, as the system's does.
class TThreadTimer : public ITimerService {
public:
    std::uint32_t NowMs() override {
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    std::uint32_t MinPeriod() override { return 1; }
    // Holds one thread, so it serves one periodic callback at a time, and the id can be a
    // constant. The delay is slept before each call, so the first callback also comes after
    // delayMs.
    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override {
        Thread = std::thread([this, delayMs, callback] {
            while (!Quit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                callback();
            }
        });
        return 1;
    }
    // The flag is set before the join, or the loop would never end. Must be called from another
    // thread than the callback's, and a caller holding a lock the callback waits for would block
    // here forever.
    void Stop(std::uint32_t) override {
        Quit = true;
        Thread.join();
    }
    bool IsVirtual() const override { return false; }

private:
    // Atomic because the stopping thread writes it while the timer thread reads it. It is not
    // cleared again, so a stopped timer cannot be restarted.
    std::atomic<bool> Quit = false;
    std::thread Thread;
};

TEST(MidiPlayer, StoppingWhileSysexIsSentOnItsOwnThreadDoesNotDeadlock) {
    TTrackEvents track;
    // One sysex a tick at 24 ticks a quarter is one about every 21 ms, over 8 seconds in all, so
    // the song is still sending when the player is destroyed after 250 ms.
    for (int i = 0; i < 400; ++i)
        track.push_back({1, {0xF0, 3, 0x43, 0x10, 0xF7}});
    track.push_back({0, EndOfTrack});
    for (int round = 0; round < 3; ++round) {
        TThreadTimer timer;
        auto log = std::make_shared<test::TMidiLog>();
        auto player = std::make_unique<TMidiPlayer>(std::make_unique<test::TRecordingMidiOut>(log, timer),
                                                    timer, EMidiMessageMode::OwnThread);
        player->LoadFromMemory(MidiFileBytes(24, {track}));
        player->Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // Stopping must end within a bound: a deadlock fails the run here instead of hanging it.
        std::promise<void> stopped;
        std::future<void> done = stopped.get_future();
        // The player is destroyed on a separate thread so that this one can wait with a limit. It
        // is detached because joining a stuck thread would hang the test as well.
        std::thread([&player, &stopped] {
            player.reset();
            stopped.set_value();
        }).detach();
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            std::fprintf(stderr, "round %d: stopping the player did not end within 10 s\n", round);
            std::_Exit(1); // the stuck thread still uses this frame's locals
        }
        // The log is shared, so it can still be read after the player and its output are gone.
        const auto sysex = std::count_if(log->Records.begin(), log->Records.end(),
                                         [](const test::TMidiRecord& r) { return r.Long; });
        EXPECT_GT(sysex, 0) << "round " << round << ": the message thread was sending when stopped";
    }
}

} // namespace
} // namespace tavrel
