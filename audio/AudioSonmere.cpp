/*
 * Picks a player for each music file by its first bytes or its extension, and plays sound effects
 * from a fixed set of wave buffers. Music calls go to every player that exists, and since a new
 * file first stops them all, one piece sounds at a time. Sound calls turn the path into one
 * absolute spelling, look for a buffer already holding it, and otherwise load it into a buffer
 * handed out. A part that cannot be built is logged and left null, so the rest works without it.
 * InitMidi and InitWave must succeed before their kinds of file can play.
 */
#include "audio/AudioSonmere.h"

#include "audio/FileHead.h"
#include "platform/ErrorTexts.h"
#include "platform/RunLog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tavrel {

namespace {

// Sounds are found again by comparing path strings, so different spellings must come out alike:
// "snd/../a.wav" and "a.wav" give the same result. The clean-up is purely textual, and on an error
// the path is used as given.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    return absolute.lexically_normal().string();
}

// The four characters include the dot. The extension decides here because MP3 files have no single
// fixed signature at their start.
bool HasMp3Extension(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext.size() != 4) return false;
    std::string lower;
    for (char c : ext)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == ".mp3";
}

// The game goes on without the music or sound; the run log keeps why.
bool MusicFailed(const std::string& path, std::string_view reason) {
    LogRunEvent(ErrorText::MusicNotPlayed(path, reason));
    return false;
}

bool SoundFailed(const std::string& path, std::string_view reason) {
    LogRunEvent(ErrorText::SoundNotPlayed(path, reason));
    return false;
}

} // namespace

TAudioSonmere::TAudioSonmere(IAudioDevice& device, ITimerService& timer, EMidiMessageMode midiMode)
    : Device(device), Timer(timer), MidiMode(midiMode) {
    try {
        Mp3Player = std::make_unique<TMP3Player>(device, timer);
    } catch (const std::exception& failure) {
        Mp3Player.reset();
        LogRunEvent(ErrorText::AudioPartMissing("MP3 player", failure.what()));
    }
}

// Device and Timer are only references, and the MP3 and MIDI players stop their timers as they are
// destroyed, so both must outlive this object.
TAudioSonmere::~TAudioSonmere() {
    MidiPlayer.reset();
    WavePlayer.reset();
    Mp3Player.reset();
}

bool TAudioSonmere::InitMidi() {
    if (MidiPlayer) return true;
    try {
        auto out = Device.OpenMidiOut();
        if (!out) {
            LogRunEvent(ErrorText::AudioPartMissing("MIDI output", "no synthesiser or soundfont"));
            return false;
        }
        MidiPlayer = std::make_unique<TMidiPlayer>(std::move(out), Timer, MidiMode);
        return true;
    } catch (const std::exception& failure) {
        LogRunEvent(ErrorText::AudioPartMissing("MIDI output", failure.what()));
        return false;
    }
}

bool TAudioSonmere::InitWave() {
    try {
        if (!WavePlayer) WavePlayer = std::make_unique<TWavePlayer>(Device, Timer);
        WavePlayer->SetSoundCount(SoundBufferCount);
        return true;
    } catch (const std::exception& failure) {
        WavePlayer.reset();
        LogRunEvent(ErrorText::AudioPartMissing("wave player", failure.what()));
        return false;
    }
}

// The marks belong to the buffers going away; left set, they would reserve empty buffers in the
// next wave player.
void TAudioSonmere::FreeWave() {
    WavePlayer.reset();
    Kept.fill(false);
}

bool TAudioSonmere::PlayMusicFile(const std::string& path) {
    StopMusic();
    try {
        const std::string file = AbsolutePath(path);
        // A file shorter than four bytes gives a shorter string that matches neither signature.
        // Content is tested before the name, so a RIFF file named .mp3 goes to the wave player.
        const auto head = ReadFileHead(file, 4);
        const std::string magic(head.begin(), head.end());
        if (magic == "MThd") {
            if (!MidiPlayer) return MusicFailed(file, "no MIDI output");
            MidiPlayer->Load(file);
            // Play puts the MIDI volume, tempo, balance and fade back to their defaults, so
            // settings meant for this piece have to come after PlayMusicFile.
            MidiPlayer->Play();
            return true;
        }
        if (magic == "RIFF") {
            if (!WavePlayer) return MusicFailed(file, "no wave player");
            WavePlayer->Music().Load(file);
            WavePlayer->Music().Play(100, 100, 50, true);
            return true;
        }
        if (HasMp3Extension(file)) {
            if (!Mp3Player) return MusicFailed(file, "no MP3 player");
            Mp3Player->Play(file);
            return true;
        }
        return MusicFailed(file, "not a MIDI, wave or MP3 file");
    } catch (const std::exception& failure) {
        return MusicFailed(path, failure.what());
    }
}

void TAudioSonmere::StopMusic() {
    if (Mp3Player) Mp3Player->Stop();
    if (WavePlayer) WavePlayer->Music().Stop();
    if (MidiPlayer) MidiPlayer->Stop();
}

void TAudioSonmere::SetMusicFadeIn(int ms) {
    if (Mp3Player) Mp3Player->FadeIn(ms);
    if (WavePlayer) WavePlayer->Music().FadeIn(ms);
    if (MidiPlayer) MidiPlayer->FadeIn(ms);
}

// The MP3 and MIDI players run on silently once faded out and still count as playing; StopMusic is
// what ends them.
void TAudioSonmere::FadeOutMusic(int ms) {
    if (Mp3Player) Mp3Player->FadeOut(ms);
    if (WavePlayer) WavePlayer->Music().FadeOut(ms);
    if (MidiPlayer) MidiPlayer->FadeOut(ms);
}

void TAudioSonmere::SetMusicVolume(int percent) {
    if (Mp3Player) Mp3Player->SetVolume(percent);
    if (WavePlayer) WavePlayer->Music().SetVolume(-1, percent);
    if (MidiPlayer) MidiPlayer->SetVolume(percent);
}

// A percentage of normal speed: at 200 the MP3 rate is 2.0 and a MIDI quarter note of 500000
// microseconds lasts 250000.
void TAudioSonmere::SetMusicTempo(int percent) {
    if (Mp3Player) Mp3Player->SetTempo(percent);
    if (WavePlayer) WavePlayer->Music().SetTempo(-1, percent);
    if (MidiPlayer) MidiPlayer->SetTempo(percent);
}

// 50 is the centre: the MP3 pan is 50 * 60 - 3000 = 0, and the MIDI shift is 50 * 2 - 100 = 0.
void TAudioSonmere::SetMusicBalance(int value) {
    if (Mp3Player) Mp3Player->SetBalance(value);
    if (WavePlayer) WavePlayer->Music().SetBalance(-1, value);
    if (MidiPlayer) MidiPlayer->SetBalance(value);
}

bool TAudioSonmere::IsMusicPlaying() const {
    return (Mp3Player && Mp3Player->Playing()) || (WavePlayer && WavePlayer->Music().IsPlaying()) ||
           (MidiPlayer && MidiPlayer->Playing());
}

// Stays true after the first loop until the music is stopped or started anew; wave music is not
// asked.
bool TAudioSonmere::HasMusicLooped() const {
    return (Mp3Player && Mp3Player->Looped()) || (MidiPlayer && MidiPlayer->Looped());
}

// The unit depends on the player: ticks for MIDI, seconds for MP3.
double TAudioSonmere::MusicPosition() const {
    if (MidiPlayer && MidiPlayer->Playing()) return MidiPlayer->CurrentTick();
    if (WavePlayer && WavePlayer->Music().IsPlaying()) return WavePlayer->Music().Position();
    if (Mp3Player) return Mp3Player->Position();
    return 0.0;
}

void TAudioSonmere::SuspendAudio() {
    if (Suspended) return;
    Suspended = true;
    if (Mp3Player) Mp3Player->Pause();
    if (WavePlayer) WavePlayer->Pause();
    if (MidiPlayer) MidiPlayer->Pause();
}

// Suspensions are not counted, so one resume ends them however many were asked for. MP3 and MIDI
// fades move their start by the time held: a 1000 ms fade suspended at 400 ms still has 600 ms to
// run.
void TAudioSonmere::ResumeAudio() {
    if (!Suspended) return;
    Suspended = false;
    if (Mp3Player) Mp3Player->Resume();
    if (WavePlayer) WavePlayer->Resume();
    if (MidiPlayer) MidiPlayer->Resume();
}

// Needs a wave player, which the callers check, and a path from AbsolutePath, since the match is
// exact.
int TAudioSonmere::FindSound(const std::string& absolutePath) const {
    for (int i = 0; i < WavePlayer->SoundCount(); ++i)
        if (WavePlayer->Sound(i).IsLoaded() && WavePlayer->Sound(i).FileName() == absolutePath) return i;
    return -1;
}

// The first buffer neither kept nor playing; else the next after the last one handed out,
// passing over kept buffers, which hold their sound for good. -1 when every buffer is kept.
int TAudioSonmere::HandOutSound() {
    const int count = WavePlayer->SoundCount();
    for (int i = 0; i < count; ++i) {
        if (!Kept[static_cast<std::size_t>(i)] && !WavePlayer->Sound(i).IsPlaying()) return LastHandedOut = i;
    }
    // Every buffer not kept is playing by now, so one of those is given up. With 16 buffers and 14
    // handed out last, the order is 15, 0, 1 and so on, with 14 itself tried last.
    for (int step = 1; step <= count; ++step) {
        const int i = (LastHandedOut + step) % count;
        if (!Kept[static_cast<std::size_t>(i)]) return LastHandedOut = i;
    }
    return -1;
}

int TAudioSonmere::LoadedSound(const std::string& path) {
    const std::string file = AbsolutePath(path);
    int index = FindSound(file);
    if (index < 0) {
        index = HandOutSound();
        if (index < 0) {
            SoundFailed(file, "every sound buffer holds a kept sound");
            return -1;
        }
        WavePlayer->Sound(index).Load(file);
    }
    return index;
}

bool TAudioSonmere::PlaySoundFile(const std::string& path, int volume, int tempo, int balance) {
    if (!WavePlayer) return false;
    try {
        // A file already in a buffer is played again on that same buffer, so one file never takes
        // two.
        const int index = LoadedSound(path);
        if (index < 0) return false;
        WavePlayer->Sound(index).Play(volume, tempo, balance, false);
        return true;
    } catch (const std::exception& failure) {
        return SoundFailed(path, failure.what());
    }
}

void TAudioSonmere::StopAllSounds() {
    if (!WavePlayer) return;
    for (int i = 0; i < WavePlayer->SoundCount(); ++i)
        WavePlayer->Sound(i).Stop();
}

bool TAudioSonmere::KeepSound(const std::string& path) {
    if (!WavePlayer) return false;
    try {
        const int index = LoadedSound(path);
        if (index < 0) return false;
        // Marked only after loading succeeded, so a failed load reserves nothing.
        Kept[static_cast<std::size_t>(index)] = true;
        return true;
    } catch (const std::exception& failure) {
        return SoundFailed(path, failure.what());
    }
}

bool TAudioSonmere::ReleaseSound(const std::string& path) {
    if (!WavePlayer) return false;
    const std::string file = AbsolutePath(path);
    for (int i = 0; i < WavePlayer->SoundCount(); ++i) {
        if (Kept[static_cast<std::size_t>(i)] && WavePlayer->Sound(i).FileName() == file) {
            // Only the mark goes; the sound stays loaded and can be found until its buffer is
            // handed out for another file.
            Kept[static_cast<std::size_t>(i)] = false;
            return true;
        }
    }
    return false;
}

} // namespace tavrel
