// Wave playback: a music buffer and sound buffers, each one file decoded once into four
// playback copies, with volume, pan, frequency and fades advanced every 50 ms.
#pragma once

#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavrel {

// Hundredths of a decibel for a volume and a fade level, both 0..100.
int WaveAttenuation(int volume, int fadeLevel);

class TWaveBuffer {
public:
    static constexpr int CopyCount = 4;

    // fadeStarted is told when a fade begins, so the owner's updates can run while it lasts.
    TWaveBuffer(IAudioDevice& device, ITimerService& timer, std::recursive_mutex& lock,
                std::function<void()> fadeStarted = {});
    ~TWaveBuffer();

    // Raises EInvalidWaveFile, EFileOpenError, EAcmError or EDirectSoundError.
    void Load(const std::string& path);
    void Release();
    void Play(int volume, int tempo, int balance, bool looping);
    void Stop();
    void FadeIn(int ms);
    void FadeOut(int ms);
    // copy -1 means all four.
    void SetBalance(int copy, int value);
    void SetVolume(int copy, int value);
    void SetTempo(int copy, int value);
    bool IsPlaying() const;
    // Holds the copies that play where they are (they still count as playing) and fades where they
    // stand, while the audio output is suspended; Resume goes on from there.
    void Pause();
    void Resume();
    // Some copy's fade is under way, so Update changes something.
    bool IsFading() const;
    void Update();
    double Position() const;

    std::string FileName() const;
    bool IsLoaded() const;
    int NextCopy() const;
    int FadeLevel(int copy) const;

private:
    struct TCopy {
        std::unique_ptr<ISoundVoice> Voice;
        int Balance = 50;
        int Volume = 100;
        int Tempo = 100;
        bool Looping = false;
        bool Held = false; // playing when the buffer was paused
        bool FadingIn = false;
        bool FadingOut = false;
        int FadeMs = 0;
        int Level = 100;
        std::uint32_t FadeStart = 0;
    };
    template <typename F> void ForCopies(int copy, F&& f);
    void AdvanceFade(TCopy& c, std::uint32_t now);

    IAudioDevice& Device;
    ITimerService& Timer;
    std::recursive_mutex& Lock;
    std::function<void()> FadeStarted;
    std::array<TCopy, CopyCount> Copies;
    std::string Path;
    int Next = 0;
    bool Paused = false;
    std::uint32_t PausedAt = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t AvgBytesPerSec = 0;
};

class TWavePlayer {
public:
    TWavePlayer(IAudioDevice& device, ITimerService& timer);
    ~TWavePlayer();
    TWavePlayer(const TWavePlayer&) = delete;
    TWavePlayer& operator=(const TWavePlayer&) = delete;

    TWaveBuffer& Sound(int index);
    int SoundCount() const;
    void SetSoundCount(int count);
    TWaveBuffer& Music() { return *MusicBuffer; }
    // Every buffer's Update, the music first; the 50 ms timer runs it while a fade is under way.
    void UpdateAll();
    // Held by every buffer operation; the update timer may run on another thread.
    std::recursive_mutex& Guard() { return Lock; }
    // Every buffer's Pause or Resume.
    void Pause();
    void Resume();

private:
    void WakeUpdates();
    bool AnyFading() const;

    IAudioDevice& Device;
    ITimerService& Timer;
    mutable std::recursive_mutex Lock;
    std::unique_ptr<TWaveBuffer> MusicBuffer;
    std::vector<std::unique_ptr<TWaveBuffer>> Sounds;
    std::uint32_t TimerId = 0;
};

} // namespace tavrel
