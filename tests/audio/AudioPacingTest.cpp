// The audio players' timers sleep through periods where nothing is due; what they do, and when,
// must be what players ticked every period do.
#include "AudioTestKit.h"
#include "audio/MP3Player.h"
#include "audio/MidiPlayer.h"
#include "audio/WavePlayer.h"
#include "tests/platform/TickingTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace tavrel {
namespace {

using test::MidiFileBytes;
using test::TTrackEvents;
using Bytes = std::vector<std::uint8_t>;

const Bytes EndOfTrack = {0xFF, 0x2F, 0x00};

// The defaulted comparison covers every field, the call time included, and needs exact equality.
// That works because both players read the same virtual clock.
struct TStamped {
    double CallMs;
    std::uint32_t MicrosAgo;
    std::uint32_t Short;
    Bytes Long;
    bool operator==(const TStamped&) const = default;
};

// Records every message with the virtual time of the call and how far back it is placed.
class TStampingOut : public IMidiOut {
public:
    // The log belongs to the test, which declares it before the player that owns this output, so
    // the reference stays valid until the player is gone.
    explicit TStampingOut(std::vector<TStamped>& log) : Log(log) {}
    void ShortMessage(std::uint32_t message) override { Log.push_back({VirtualTimeMs(), 0, message, {}}); }
    void LateShortMessage(std::uint32_t message, std::uint32_t microsAgo) override {
        Log.push_back({VirtualTimeMs(), microsAgo, message, {}});
    }
    void LongMessage(std::span<const std::uint8_t> sysex) override {
        // The span does not own its bytes, so they are copied into the record.
        Log.push_back({VirtualTimeMs(), 0, 0, {sysex.begin(), sysex.end()}});
    }
    // A reset is logged under a marker value, so its place among the messages is compared too.
    void Reset() override { Log.push_back({VirtualTimeMs(), 0, 0xFFFFFFFF, {}}); }

private:
    std::vector<TStamped>& Log;
};

// Builds a MIDI tempo event: three bytes of microseconds per quarter note, highest first. 500000
// is 0x07A120 and gives 07 A1 20, which is 120 quarters a minute. Bits above the 24th are lost.
Bytes Tempo(std::uint32_t micros) {
    return {0xFF,
            0x51,
            0x03,
            static_cast<std::uint8_t>(micros >> 16),
            static_cast<std::uint8_t>(micros >> 8),
            static_cast<std::uint8_t>(micros)};
}

// Notes at irregular spacing (clusters and long gaps), volume and pan changes, tempo changes, a
// system-exclusive message in the middle and a loop marker where the song says.
std::vector<TTrackEvents> Song(std::uint32_t seed, int notes, std::uint32_t maxGap, bool marker,
                               bool markerAtEnd) {
    // The same seed gives the same song. Every call of next moves the state on, so adding or
    // reordering one changes all that follows; n must not be 0.
    std::uint32_t state = seed;
    auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    TTrackEvents melody, control;
    control.push_back({0, Tempo(500000)});
    // Times are ticks since the event before in the same track. Controller 111 is the loop marker;
    // here it stands maxGap ticks in, so the repeat leaves out the opening.
    if (marker && !markerAtEnd) control.push_back({maxGap, {0xB0, 111, 0}});
    control.push_back({next(maxGap * 3), Tempo(310000)});
    control.push_back({next(maxGap), {0xB2, 7, 90}});
    // The 0x05 is the length of what follows, the closing 0xF7 included.
    control.push_back({next(maxGap), {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    control.push_back({next(maxGap * 2), {0xB1, 10, 20}});
    control.push_back({next(maxGap * 4), Tempo(720000)});
    for (int i = 0; i < notes; ++i) {
        // About one gap in five is forced to 0, which makes the clusters; the others stay below
        // maxGap.
        const std::uint32_t gap = next(5) == 0 ? 0 : next(maxGap);
        const auto key = static_cast<std::uint8_t>(40 + next(40));
        melody.push_back({gap, {static_cast<std::uint8_t>(0x90 | next(3)), key, 100}});
        // The + 1 keeps the argument above 0 even for a maxGap of 1.
        melody.push_back({next(maxGap / 2 + 1), {0x80, key, 0}});
        if (next(7) == 0) melody.push_back({0, {0xB0, 7, static_cast<std::uint8_t>(next(128))}});
    }
    if (marker && markerAtEnd) melody.push_back({10, {0xB0, 111, 0}});
    melody.push_back({0, EndOfTrack});
    control.push_back({0, EndOfTrack});
    return {control, melody};
}

// Both players get the same calls at the same virtual moments, some between timer periods.
struct TAction {
    // Counted from the start of the case, in virtual milliseconds. The list must be in ascending
    // order, because the clock is moved forward to each entry in turn.
    double AtMs;
    std::function<void(TMidiPlayer&)> Do;
};

TEST(MidiPacing, SleepingSequencerSendsWhatATickingOneSends) {
    struct TCase {
        const char* Name;
        std::uint32_t Period;
        std::uint16_t Division;
        std::vector<TTrackEvents> Tracks;
        // Whether the player is expected to report a loop within the 660 frames; false where the
        // marker comes at the end.
        bool Loops = true;
    };
    const std::vector<TCase> cases = {
        {"loop marker, 1 ms", 0, 96, Song(1, 60, 90, true, false)},
        {"loop marker, 10 ms", 10, 96, Song(1, 60, 90, true, false)},
        {"no marker, repeats from the start, 480 a quarter", 10, 480, Song(2, 30, 900, false, false)},
        {"marker at the end: silent after the last event", 0, 120, Song(3, 20, 200, true, true), false},
        {"marker at the end, 10 ms", 10, 120, Song(3, 20, 200, true, true), false},
    };
    // The calls are placed to disturb one another. SetVolume at 2820.5 falls 320 ms into the 800
    // ms fade begun at 2500.2, and the tempo changes at 5555.5 and 5561.0 are closer together than
    // a 10 ms period.
    const std::vector<TAction> actions = {
        {20, [](TMidiPlayer& p) { p.Play(); }},
        {21.3, [](TMidiPlayer& p) { p.FadeIn(900); }},
        {24.9, [](TMidiPlayer& p) { p.SetTempo(130); }},
        {1703.7, [](TMidiPlayer& p) { p.SetTempo(45); }},
        {2500.2, [](TMidiPlayer& p) { p.FadeOut(800); }},
        {2820.5, [](TMidiPlayer& p) { p.SetVolume(60); }},
        {3990.1, [](TMidiPlayer& p) { p.FadeIn(400); }},
        {4000.0, [](TMidiPlayer& p) { p.SetBalance(20); }},
        {5555.5, [](TMidiPlayer& p) { p.SetTempo(250); }},
        {5561.0, [](TMidiPlayer& p) { p.SetTempo(180); }},
        {9000.4, [](TMidiPlayer& p) { p.Stop(); }},
        {9100.0, [](TMidiPlayer& p) { p.Play(); }},
        {9105.0, [](TMidiPlayer& p) { p.SetTempo(3000); }},
        {9300.0, [](TMidiPlayer& p) { p.FadeOut(0); }},
        {9500.0, [](TMidiPlayer& p) { p.SetVolume(100); }},
    };
    for (const TCase& c : cases) {
        // Each case counts its action times from zero again, so each needs a clock of its own. The
        // timers and logs below are declared before the players and so outlive them.
        THeadlessTimerScope scope;
        test::TForwardingTimer sleepingTimer(true, c.Period), tickingTimer(false, c.Period);
        std::vector<TStamped> sleepingLog, tickingLog;
        TMidiPlayer sleeping(std::make_unique<TStampingOut>(sleepingLog), sleepingTimer,
                             EMidiMessageMode::AfterCallback);
        TMidiPlayer ticking(std::make_unique<TStampingOut>(tickingLog), tickingTimer,
                            EMidiMessageMode::AfterCallback);
        const Bytes file = MidiFileBytes(c.Division, c.Tracks);
        sleeping.LoadFromMemory(file);
        ticking.LoadFromMemory(file);
        std::size_t nextAction = 0;
        bool looped = false;
        for (int frame = 1; frame <= 660; ++frame) {
            const double frameEnd = frame * 1000.0 / 60;
            // The <= takes in an action that falls exactly on a frame's end: 4000.0 is the end of
            // frame 240 and runs before that frame's checks.
            for (; nextAction < actions.size() && actions[nextAction].AtMs <= frameEnd; ++nextAction) {
                AdvanceVirtualTime(actions[nextAction].AtMs - VirtualTimeMs());
                // No virtual time passes between the two calls, so both players get them at the
                // same moment.
                actions[nextAction].Do(sleeping);
                actions[nextAction].Do(ticking);
            }
            AdvanceVirtualTime(frameEnd - VirtualTimeMs());
            // The sleeping player may not have been called at all in this frame, yet it must
            // answer as if it had kept up.
            ASSERT_EQ(sleeping.CurrentTick(), ticking.CurrentTick()) << c.Name << ", frame " << frame;
            ASSERT_EQ(sleeping.Playing(), ticking.Playing()) << c.Name << ", frame " << frame;
            ASSERT_EQ(sleeping.Looped(), ticking.Looped()) << c.Name << ", frame " << frame;
            looped |= ticking.Looped();
        }
        EXPECT_EQ(looped, c.Loops) << c.Name; // the songs are short enough to come round
        // Shows that the sleeping player really slept; without this, two players that both ticked
        // every period would pass as well.
        EXPECT_LT(sleepingTimer.Calls, tickingTimer.Calls / 2) << c.Name;
        // Equal sizes are asserted first, since the loop below indexes both logs by one count.
        ASSERT_EQ(sleepingLog.size(), tickingLog.size()) << c.Name;
        for (std::size_t i = 0; i < tickingLog.size(); ++i)
            ASSERT_EQ(sleepingLog[i], tickingLog[i]) << c.Name << ", message " << i;
    }
}

// Note-ons as they come, from the timer thread, under a lock.
class TNoteOut : public IMidiOut {
public:
    void ShortMessage(std::uint32_t message) override {
        // The status is the low byte and the key the next one: 0x643C90 is a note-on for key 0x3C
        // = 60, with velocity 100.
        if ((message & 0xF0) != 0x90) return;
        std::lock_guard guard(Lock);
        Keys.push_back(static_cast<int>((message >> 8) & 0x7F));
    }
    void LongMessage(std::span<const std::uint8_t>) override {}
    void Reset() override {}
    // Returns a copy made under the lock, because the timer thread may add a key as soon as the
    // lock is free.
    std::vector<int> Taken() {
        std::lock_guard guard(Lock);
        return Keys;
    }

private:
    std::mutex Lock;
    std::vector<int> Keys;
};

// On the real timer thread, with system-exclusive output and tempo changes handed to the
// player's message thread while the timer sleeps between events: every note comes, in order.
TEST(MidiPacing, RealTimerAndMessageThreadSendEveryNote) {
    // At 96 ticks a quarter, 12 ticks last 62.5 ms, and 31.25 ms after the tempo change that
    // follows the seventh note. The tenth note is due about 531 ms into the song.
    TTrackEvents track = {{0, Tempo(500000)}};
    for (int i = 0; i < 10; ++i) {
        track.push_back({12, {0x90, static_cast<std::uint8_t>(60 + i), 100}});
        if (i == 4) track.push_back({0, {0xF0, 0x03, 0x43, 0x10, 0xF7}});
        if (i == 6) track.push_back({0, Tempo(250000)});
    }
    // 400 ticks at the faster tempo are more than a second, which leaves the test time to stop the
    // player before the song can come round and add notes twice.
    track.push_back({400, {0xB0, 111, 0}});
    track.push_back({0, EndOfTrack});
    UseRealTimerService();
    test::TForwardingTimer timer(true);
    std::vector<int> keys;
    {
        auto out = std::make_unique<TNoteOut>();
        // The player owns the output, so this pointer is good only inside the block; the keys are
        // copied out before it ends.
        TNoteOut* notes = out.get();
        TMidiPlayer player(std::move(out), timer, EMidiMessageMode::OwnThread);
        player.LoadFromMemory(MidiFileBytes(96, {track}));
        player.Play();
        // Waits for the tenth note but gives up after 3000 sleeps of at least 1 ms, so a lost note
        // fails the comparison instead of hanging the test.
        for (int i = 0; i < 3000 && notes->Taken().size() < 10; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player.Stop();
        keys = notes->Taken();
    }
    // Switched back only after the block has destroyed the player that ran on the real timer.
    UseHeadlessTimerService();
    EXPECT_EQ(keys, (std::vector<int>{60, 61, 62, 63, 64, 65, 66, 67, 68, 69}));
    // How seldom the sleeping timer calls the sequencer is bench_audio_sequencer's timer_calls_per_s.
}

// A stream that only remembers what it was told.
class TQuietStream : public IMusicStream {
public:
    // Writes through to the device's field, so the test can read the attenuation while the player
    // owns the stream.
    explicit TQuietStream(int& attenuation) : Attenuation(attenuation) {}
    void Run() override {}
    void Pause() override {}
    void Rewind() override {}
    void SetRate(double) override {}
    void SetAttenuation(int hundredthsDb) override { Attenuation = hundredthsDb; }
    void SetPan(int) override {}
    double PositionSeconds() const override { return 0; }
    // Never reports an end, so the player has no end of the stream to react to.
    std::uint32_t EndCount() const override { return 0; }

private:
    int& Attenuation;
};

class TStreamDevice : public test::TRecordingDevice {
public:
    using TRecordingDevice::TRecordingDevice;
    std::unique_ptr<IMusicStream> OpenMp3(const std::string&) override {
        // Set again on every open, so the second Play also shows whether both sides give the new
        // stream its volume at the same moment.
        StreamAttenuation = 1; // never a value of the volume law
        return std::make_unique<TQuietStream>(StreamAttenuation);
    }
    int StreamAttenuation = 1;
};

// The wave and MP3 updates sleep outside fades (and until a new stream has had its volume);
// every voice and the stream must hear the same attenuations at the same moments.
TEST(UpdatePacing, SleepingUpdatesDoWhatTickingOnesDo) {
    THeadlessTimerScope scope;
    const auto folder = test::ScratchFolder("update-pacing");
    test::TWaveRecipe recipe;
    recipe.Samples = test::SineSamples(2205, 440, 22050);
    test::WriteBytes(folder / "tone.wav", test::WaveFileBytes(recipe));
    // Four bytes are enough, since TStreamDevice opens a stream without reading the file.
    test::WriteBytes(folder / "song.mp3", {0xFF, 0xFB, 0x90, 0x00});
    const std::string tone = (folder / "tone.wav").string(), song = (folder / "song.mp3").string();

    // One complete set of timer, device and players. The order of the members matters: each is
    // built from those above it, and the players are destroyed before the device and timer they
    // use.
    struct TSide {
        test::TForwardingTimer Timer;
        TStreamDevice Device{Timer};
        TWavePlayer Wave{Device, Timer};
        TMP3Player Mp3{Device, Timer};
        explicit TSide(bool paced) : Timer(paced) { Wave.SetSoundCount(2); }
    };
    TSide sleeping(true), ticking(false);
    // In ascending order like the MIDI actions. Music, sound and MP3 overlap on purpose: the
    // sound's fade runs from 912.7 to 1912.7, and the music's volume changes at 1000.2 in the
    // middle of it.
    const std::vector<std::pair<double, std::function<void(TSide&)>>> actions = {
        {5, [&](TSide& s) { s.Wave.Music().Load(tone); }},
        {20.5, [&](TSide& s) { s.Wave.Music().Play(100, 100, 50, true); }},
        {33.3, [](TSide& s) { s.Wave.Music().FadeIn(700); }},
        {200, [&](TSide& s) { s.Wave.Sound(1).Load(tone); }},
        {201, [](TSide& s) { s.Wave.Sound(1).Play(90, 100, 50, false); }},
        {912.7, [](TSide& s) { s.Wave.Sound(1).FadeOut(1000); }},
        {1000.2, [](TSide& s) { s.Wave.Music().SetVolume(-1, 80); }},
        {2000, [](TSide& s) { s.Wave.Music().FadeOut(0); }},
        {2100.1, [](TSide& s) { s.Wave.Music().FadeIn(333); }},
        {2500, [&](TSide& s) { s.Mp3.Play(song); }},
        {2500.3, [](TSide& s) { s.Mp3.SetVolume(90); }},
        {2600.4, [](TSide& s) { s.Mp3.FadeOut(650); }},
        {3333.3, [](TSide& s) { s.Mp3.FadeIn(250); }},
        {3700, [&](TSide& s) { s.Mp3.Play(song); }},
    };
    std::size_t next = 0;
    std::uint64_t sleepingCallsAtEnd = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        const double frameEnd = frame * 1000.0 / 60;
        for (; next < actions.size() && actions[next].first <= frameEnd; ++next) {
            AdvanceVirtualTime(actions[next].first - VirtualTimeMs());
            actions[next].second(sleeping);
            actions[next].second(ticking);
        }
        AdvanceVirtualTime(frameEnd - VirtualTimeMs());
        // Checked first because the loop uses one count to index the voices of both sides.
        ASSERT_EQ(sleeping.Device.Voices.size(), ticking.Device.Voices.size());
        for (std::size_t v = 0; v < ticking.Device.Voices.size(); ++v)
            ASSERT_EQ(sleeping.Device.Voices[v]->Attenuation, ticking.Device.Voices[v]->Attenuation)
                << "voice " << v << ", frame " << frame;
        ASSERT_EQ(sleeping.Device.StreamAttenuation, ticking.Device.StreamAttenuation) << "frame " << frame;
        ASSERT_EQ(sleeping.Mp3.FadeLevel(), ticking.Mp3.FadeLevel()) << "frame " << frame;
        // Frame 240 ends at 4000 ms, 300 ms after the last action, and leaves 60 frames in which
        // no further call may come.
        if (frame == 240) sleepingCallsAtEnd = sleeping.Timer.Calls;
    }
    // The volume of 90 set at 2500.3 must outlast both fades and the second Play. The value also
    // rules out the 1 that OpenMp3 puts there.
    EXPECT_EQ(sleeping.Device.StreamAttenuation, WaveAttenuation(90, 100));
    // The last fade ended before 4 s: nothing has woken the updates since.
    EXPECT_EQ(sleeping.Timer.Calls, sleepingCallsAtEnd);
    EXPECT_LT(sleeping.Timer.Calls, ticking.Timer.Calls / 2);
}

} // namespace
} // namespace tavrel
