// The audio output suspended while a movie plays: every player holds where it is (the sequencer's song
// clock, a wave copy's place, fades) and goes on from there; the held time moves nothing.
#include "AudioTestKit.h"
#include "audio/MidiPlayer.h"
#include "audio/Sonmere.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace tavrel {
namespace {

using test::TTrackEvents;

const std::vector<std::uint8_t> EndOfTrack = {0xFF, 0x2F, 0x00};

// Note on at tick 0, off at 480 (half a second at the default tempo), on the given clock.
struct TSongRig {
    explicit TSongRig(ITimerService& timer) : Timer(timer) {
        const TTrackEvents track = {{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, EndOfTrack}};
        Player.LoadFromMemory(test::MidiFileBytes(480, {track}));
        Player.Play();
    }
    // When the song's note-off was sent, or 0 when not yet.
    std::uint32_t NoteOffAt() const {
        for (const auto& r : Log->Records)
            if (!r.Long && r.Status() == 0x80) return r.TimeMs;
        return 0;
    }
    ITimerService& Timer;
    std::shared_ptr<test::TMidiLog> Log = std::make_shared<test::TMidiLog>();
    TMidiPlayer Player{std::make_unique<test::TRecordingMidiOut>(Log, Timer), Timer,
                       EMidiMessageMode::AfterCallback};
};

// Both clocks: one that ticks every period, and the headless service, whose paced timers sleep through
// the periods with nothing to do and catch up when they wake.
TEST(AudioSuspend, TheSongHoldsItsTickAndGoesOnFromItAfterTheHold) {
    struct TClock {
        const char* Name;
        std::function<void(std::uint32_t)> Advance;
        ITimerService* Timer;
    };
    test::TSteppedTimer stepped{1, 1000};
    THeadlessTimerScope scope;
    const TClock clocks[] = {{"stepped", [&](std::uint32_t ms) { stepped.Advance(ms); }, &stepped},
                             {"headless", [](std::uint32_t ms) { AdvanceVirtualTime(ms); }, &TimerService()}};
    for (const TClock& clock : clocks) {
        TSongRig rig(*clock.Timer);
        clock.Advance(400); // 140 ms of start-up steps, then 260 ms of the song
        rig.Player.Pause();
        const std::uint32_t held = rig.Player.CurrentTick();
        EXPECT_GT(held, 200u) << clock.Name;
        EXPECT_LT(held, 300u) << clock.Name;
        // What sounds is silenced: all notes off on every channel.
        EXPECT_EQ(rig.Log->Controls(123).size(), 16u) << clock.Name;
        clock.Advance(5000);
        EXPECT_EQ(rig.Player.CurrentTick(), held) << clock.Name;
        EXPECT_EQ(rig.NoteOffAt(), 0u) << clock.Name << ": nothing plays while held";
        EXPECT_TRUE(rig.Player.Playing()) << clock.Name;
        const std::uint32_t resumed = clock.Timer->NowMs();
        rig.Player.Resume();
        clock.Advance(100);
        EXPECT_NEAR(rig.Player.CurrentTick(), held + 96.0, 4) << clock.Name;
        clock.Advance(500);
        // The half second of song that was left when it was held: 240 ms of it.
        ASSERT_NE(rig.NoteOffAt(), 0u) << clock.Name;
        EXPECT_NEAR(static_cast<double>(rig.NoteOffAt() - resumed), 240, 6) << clock.Name;
    }
}

// On the real timer's thread and the sequencer's own message thread (a TSan check): nothing is sent while
// the song is held, and it goes on after.
TEST(AudioSuspend, AHeldSongOnTheTimersThreadSendsNothingUntilResumed) {
    UseRealTimerService();
    {
        TTrackEvents track;
        for (int i = 0; i < 2000; ++i) {
            track.push_back({i == 0 ? 0u : 12u, {0x90, 60, 100}});
            track.push_back({12, {0x80, 60, 0}});
        }
        track.push_back({0, EndOfTrack});
        auto log = std::make_shared<test::TMidiLog>();
        ITimerService& timer = TimerService();
        TMidiPlayer player(std::make_unique<test::TRecordingMidiOut>(log, timer), timer,
                           EMidiMessageMode::OwnThread);
        player.LoadFromMemory(test::MidiFileBytes(480, {track}));
        player.Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        player.Pause();
        const std::uint32_t heldAt = timer.NowMs();
        const std::uint32_t tick = player.CurrentTick();
        const std::size_t sent = log->Records.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(player.CurrentTick(), tick);
        EXPECT_TRUE(player.Paused());
        // Read under the held song: nothing writes to the log until it goes on.
        EXPECT_EQ(log->Records.size(), sent) << "nothing while held";
        const std::uint32_t resumedAt = timer.NowMs();
        player.Resume();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_GT(player.CurrentTick(), tick + 40);
        player.Stop();
        int during = 0, after = 0;
        for (const auto& r : log->Records) {
            if (r.Long || r.Status() != 0x90) continue;
            during += static_cast<std::int32_t>(r.TimeMs - heldAt) > 0 &&
                      static_cast<std::int32_t>(resumedAt - r.TimeMs) > 0;
            after += static_cast<std::int32_t>(r.TimeMs - resumedAt) >= 0;
        }
        EXPECT_EQ(during, 0);
        EXPECT_GT(after, 3);
    }
    UseHeadlessTimerService();
}

TEST(AudioSuspend, TheFrontHoldsWaveMusicAndSoundsInTheirPlaceAndFades) {
    test::TSteppedTimer timer{1, 7000};
    test::TRecordingDevice device{timer};
    CreateAudio(device, timer, EMidiMessageMode::AfterCallback);
    const auto folder = test::ScratchFolder("suspend");
    test::TWaveRecipe recipe;
    recipe.Samples = test::SineSamples(22050, 440, 22050);
    test::WriteBytes(folder / "theme.wav", test::WaveFileBytes(recipe));
    test::WriteBytes(folder / "step.wav", test::WaveFileBytes(recipe));
    ASSERT_TRUE(InitWave());
    ASSERT_TRUE(PlayMusicFile((folder / "theme.wav").string()));
    ASSERT_TRUE(PlaySoundFile((folder / "step.wav").string(), 100, 100, 50));
    ASSERT_TRUE(FadeOutMusic(1000));
    timer.Advance(500);
    // The voices the music and the sound play on: the first copy of each buffer.
    auto music = device.Voices[0];
    auto sound = device.Voices[4];
    ASSERT_TRUE(music->Playing && sound->Playing);
    music->Position = 1234;
    const int faded = Audio()->Wave()->Music().FadeLevel(0);
    EXPECT_NEAR(faded, 50, 2);
    const int plays = music->Plays;

    ASSERT_TRUE(SuspendAudio());
    EXPECT_FALSE(music->Playing);
    EXPECT_FALSE(sound->Playing);
    EXPECT_TRUE(IsMusicPlaying()) << "held music still counts as playing";
    timer.Advance(3000);
    EXPECT_EQ(Audio()->Wave()->Music().FadeLevel(0), faded) << "the fade stands while held";
    ASSERT_TRUE(ResumeAudio());
    EXPECT_TRUE(music->Playing);
    EXPECT_TRUE(music->Looping);
    EXPECT_TRUE(sound->Playing);
    EXPECT_FALSE(sound->Looping);
    EXPECT_EQ(music->Position, 1234u) << "it goes on from its place, not from the start";
    EXPECT_EQ(music->Plays, plays + 1);
    timer.Advance(250);
    EXPECT_NEAR(Audio()->Wave()->Music().FadeLevel(0), 25, 2) << "the fade goes on where it stood";
    // Resuming twice, or without a suspension, changes nothing.
    EXPECT_TRUE(ResumeAudio());
    EXPECT_EQ(music->Plays, plays + 1);
    DestroyAudio();
}

} // namespace
} // namespace tavrel
