// MP3 music: one file at a time, started again from the beginning at every end, with rate,
// volume, balance, fades advanced every 50 ms, and position.
#pragma once

#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"

#include <mutex>
#include <string>

namespace tavrel {

class TMP3Player {
public:
    TMP3Player(IAudioDevice& device, ITimerService& timer);
    ~TMP3Player();
    TMP3Player(const TMP3Player&) = delete;
    TMP3Player& operator=(const TMP3Player&) = delete;

    // Raises EDirectShowError when the file cannot be played.
    void Play(const std::string& path);
    void Stop();
    void FadeIn(int ms);
    void FadeOut(int ms);
    void SetBalance(int value);
    void SetVolume(int value);
    void SetTempo(int value);
    // Holds the stream where it is (it still counts as playing) and its fade where it stands, while the
    // audio output is suspended; Resume goes on from there.
    void Pause();
    void Resume();
    void Update();
    double Position() const;
    bool Playing() const;
    bool Looped() const;
    int FadeLevel() const;

private:
    void AdvanceFade(std::uint32_t now);
    void CheckEnd() const;

    IAudioDevice& Device;
    ITimerService& Timer;
    mutable std::recursive_mutex Lock;
    std::unique_ptr<IMusicStream> Stream;
    mutable std::uint32_t SeenEnds = 0;
    bool IsPlaying = false;
    bool IsPaused = false;
    std::uint32_t PausedAt = 0;
    mutable bool HasLooped = false;
    int Balance = 0;
    int Volume = 0;
    int Tempo = 0;
    bool FadingIn = false;
    bool FadingOut = false;
    int FadeMs = 0;
    int Level = 0;
    std::uint32_t FadeStart = 0;
    std::uint32_t TimerId = 0;
};

} // namespace tavrel
