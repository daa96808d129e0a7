// The audio front: music on whichever player fits the file, sound effects in 16 buffers.
#pragma once

#include "audio/MP3Player.h"
#include "audio/MidiPlayer.h"
#include "audio/WavePlayer.h"

#include <array>
#include <memory>
#include <string>

namespace tavrel {

class TAudioSonmere {
public:
    static constexpr int SoundBufferCount = 16;

    TAudioSonmere(IAudioDevice& device, ITimerService& timer, EMidiMessageMode midiMode);
    ~TAudioSonmere();
    TAudioSonmere(const TAudioSonmere&) = delete;
    TAudioSonmere& operator=(const TAudioSonmere&) = delete;

    bool InitMidi();
    bool InitWave();
    void FreeWave();

    bool PlayMusicFile(const std::string& path);
    void StopMusic();
    void SetMusicFadeIn(int ms);
    void FadeOutMusic(int ms);
    void SetMusicVolume(int percent);
    void SetMusicTempo(int percent);
    void SetMusicBalance(int value);
    bool IsMusicPlaying() const;
    bool HasMusicLooped() const;
    double MusicPosition() const;

    // The audio output suspended (while a movie plays): music and sounds of every player hold where
    // they are, MIDI included, and go on from there when resumed. A second suspension does nothing.
    void SuspendAudio();
    void ResumeAudio();
    bool IsSuspended() const { return Suspended; }
    // The device the players' voices are on (a movie's sound plays on a stream of it).
    IAudioDevice& Output() { return Device; }

    bool PlaySoundFile(const std::string& path, int volume, int tempo, int balance);
    void StopAllSounds();
    bool KeepSound(const std::string& path);
    bool ReleaseSound(const std::string& path);

    // Ownership stays here, so callers must not delete the pointer or keep it past the player's
    // life. The result is null while that player's unique_ptr is empty.
    TMidiPlayer* Midi() { return MidiPlayer.get(); }
    TWavePlayer* Wave() { return WavePlayer.get(); }
    TMP3Player* Mp3() { return Mp3Player.get(); }
    // The caller must pass 0 to 15: the cast turns -1 into a huge index, and operator[] does not
    // check it.
    bool IsKept(int index) const { return Kept[static_cast<std::size_t>(index)]; }

private:
    int FindSound(const std::string& absolutePath) const;
    int HandOutSound();
    // The buffer that holds the file, loaded into one handed out when none does; -1 (logged) when every
    // buffer holds a kept sound. Throws what finding or loading the file throws.
    int LoadedSound(const std::string& path);

    IAudioDevice& Device;
    ITimerService& Timer;
    EMidiMessageMode MidiMode;
    std::unique_ptr<TMidiPlayer> MidiPlayer;
    std::unique_ptr<TWavePlayer> WavePlayer;
    std::unique_ptr<TMP3Player> Mp3Player;
    std::array<bool, SoundBufferCount> Kept{};
    int LastHandedOut = 0;
    bool Suspended = false;
};

} // namespace tavrel
