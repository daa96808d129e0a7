// The MIDI sequencer: plays a merged song on a General MIDI output from a periodic timer,
// with loop point, tempo scaling, master volume and fades, and master balance.
#pragma once

#include "audio/MidiFile.h"
#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace tavrel {

// The length of one tick as a product q × d with q below 65536.
struct TTickLength {
    std::uint32_t Q = 0;
    std::uint32_t D = 1;
    std::uint64_t Product() const { return static_cast<std::uint64_t>(Q) * D; }
};
TTickLength ComputeTickLength(std::uint32_t quarterMicros, int tempoPercent);

// Where the work that must not run inside the timer callback (system-exclusive output and
// tempo changes) is done: by a thread of the player's own, or right after the callback on the
// callback's thread (headless runs and tests, where callbacks come on the main thread).
enum class EMidiMessageMode { OwnThread, AfterCallback };

class TMidiPlayer {
public:
    TMidiPlayer(std::unique_ptr<IMidiOut> out, ITimerService& timer, EMidiMessageMode mode);
    ~TMidiPlayer();
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    // Raises EInvalidMidiFile (or EFileOpenError); afterwards the list is empty.
    void Load(const std::string& path);
    void LoadFromMemory(std::span<const std::uint8_t> file);
    void Play();
    void Stop();
    void FadeIn(int ms);
    void FadeOut(int ms);
    void SetVolume(int percent);
    void SetTempo(int percent);
    void SetBalance(int value);
    // Holds the song where it is (its sounding notes end) while the audio output is suspended, and goes
    // on from there; the time held moves neither the song nor its start-up steps and fades.
    void Pause();
    void Resume();
    bool Paused() const;

    bool Playing() const { return IsPlaying.load(); }
    bool Looped() const { return HasLooped.load(); }
    std::uint32_t CurrentTick() const;
    std::string FileName() const;
    std::uint32_t PeriodMs() const { return Period; }
    TTickLength TickLength() const;

private:
    struct TWindowMessage {
        enum class EKind { Sysex, StartSysex, Tempo } Kind;
        std::uint32_t Value; // sysex index or tempo
        std::uint32_t Generation;
    };

    std::uint32_t OnTimer(std::uint32_t periods);
    void Advance(std::uint32_t now, std::uint32_t periods);
    std::uint32_t PeriodsToNextWork(std::uint32_t now) const;
    std::uint64_t PeriodsUntilTick(std::uint32_t tick) const;
    std::uint64_t TickStep() const;
    void MoveClock(std::uint64_t periods);
    void CatchUpLocked();
    void SendDueEvents();
    void SendChannelMessage(std::uint32_t message, std::uint32_t microsAgo);
    std::uint32_t MicrosSinceDue(std::uint32_t tick) const;
    void Post(TWindowMessage message);
    void RunMessages();
    void WindowLoop();
    void StopLocked();
    void UpdateFadeLevel(std::uint32_t now);
    void ApplyVolume(std::uint32_t now);
    void ApplyBalance();
    void Control(int channel, int controller, int value, std::uint32_t microsAgo = 0);

    std::unique_ptr<IMidiOut> Out;
    ITimerService& Timer;
    const EMidiMessageMode Mode;
    std::uint32_t Period = 1;
    std::uint32_t PeriodMicros = 1000;
    std::uint32_t TimerId = 0;

    // Everything below is shared by the timer callback, the message thread and the game thread.
    mutable std::mutex Lock;
    TMidiSong Song;
    std::string Path;
    std::size_t Index = 0;
    std::uint32_t Tick = 0;
    std::uint64_t Remainder = 0;
    std::uint32_t QuarterMicros = 500000;
    TTickLength TickLen;
    // The song clock has started to move (the start-up steps are over).
    bool ClockRunning = false;
    // Periods the timer has slept through since its last call that the clock already counts.
    std::uint32_t SleptCounted = 0;
    std::atomic<bool> IsPlaying = false;
    std::atomic<bool> HasLooped = false;
    bool IsPaused = false;
    std::uint32_t PausedAtMs = 0;

    int Volume = 100;
    int Tempo = 100;
    int Balance = 50;
    int FadeLevel = 100;
    bool FadingIn = false;
    bool FadingOut = false;
    int FadeMs = 0;
    int FadeStartLevel = 0;
    std::uint32_t FadeStartMs = 0;
    std::uint32_t LastVolumeMs = 0;
    std::array<int, 16> ChannelVolume{};
    std::array<int, 16> ChannelPan{};

    std::uint32_t T0 = 0;
    bool GmOnAsked = false, GmOnDone = false, PitchRangeDone = false, VolumeDone = false, BalanceDone = false;
    bool SysexPending = false;

    std::deque<TWindowMessage> Messages;
    std::uint32_t Generation = 0;
    std::condition_variable Wake;
    bool Quit = false;
    std::thread Window;
};

} // namespace tavrel
