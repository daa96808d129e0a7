// The flat set of audio functions around the one audio front; each does nothing and returns
// false while the front does not exist.
#pragma once

#include "audio/AudioSonmere.h"

namespace tavrel {

// The audio front, or null before CreateAudio and after DestroyAudio.
TAudioSonmere* Audio();

// On the process-wide audio device and timer service.
bool CreateAudio();
// On the given ones (tests, tools); they must outlive the front.
bool CreateAudio(IAudioDevice& device, ITimerService& timer, EMidiMessageMode midiMode);
void DestroyAudio();

// Start-up's "open audio": the front on the process-wide device with its MIDI and wave
// outputs. False when the front is there but a player could not be made (the game runs on).
bool OpenAudio();
// Closing's counterpart: the front and the process-wide device go; a second call does nothing.
void CloseAudio();
// A reset's silence: the music and every sound stop.
void StopAllAudio();

bool InitMidi();
bool InitWave();
bool FreeWave();
bool PlayMusicFile(const std::string& path);
bool StopMusic();
bool SetMusicFadeIn(int ms);
bool FadeOutMusic(int ms);
bool SetMusicVolume(int percent);
bool SetMusicTempo(int percent);
bool SetMusicBalance(int value);
bool IsMusicPlaying();
bool HasMusicLooped();
double MusicPosition();
// While a movie plays: every player holds where it is, and goes on from there when resumed.
bool SuspendAudio();
bool ResumeAudio();
bool PlaySoundFile(const std::string& path, int volume, int tempo, int balance);
bool StopAllSounds();
bool KeepSound(const std::string& path);
bool ReleaseSound(const std::string& path);

} // namespace tavrel
