/*
 * Routes music and sound requests to the media service, with CurrentMusic and MusicStopped_ as
 * shared state that decides whether a request starts the file again or just adjusts volume, tempo
 * and balance. A fade or stop raises the flag, and the next PlayMusic lowers it. Window sounds are
 * held ready by path, which KeptWindowSounds_ remembers so that the right one is released on a
 * change.
 */
#include "party/LGD_System.h"

namespace tavrel {

namespace {

constexpr std::string_view OffName = "(OFF)";

} // namespace

std::optional<std::string> TLcfgSystem::MusicFileName(std::string_view name) {
    return Media_->FindMusic(name);
}

std::optional<std::string> TLcfgSystem::SoundFileName(std::string_view name) {
    return Media_->FindSound(name);
}

void TLcfgSystem::PlayMusic(const TLcfMusic& music, bool force) {
    // A fade or stop leaves CurrentMusic as it was, so by name alone the same music asked for
    // afterwards would stay silent.
    if (force || MusicStopped_ != 0 || music.MusicName != CurrentMusic.MusicName) {
        const auto path = music.MusicName == OffName ? std::nullopt : MusicFileName(music.MusicName);
        if (path) {
            Media_->PlayMusicFile(*path);
            Media_->SetMusicFadeIn(music.MusicFadeIn);
        } else {
            // Starting a file that is missing stops the old music all the same.
            Media_->StopMusic();
        }
    }
    // Asking again for the music that plays only changes these.
    Media_->SetMusicVolume(music.MusicVolume);
    Media_->SetMusicTempo(music.MusicTempo);
    Media_->SetMusicBalance(music.MusicBalance);
    CurrentMusic.Assign(music);
    // Lowered even when no file was found: the same missing name asked for again is then not
    // looked up anew.
    MusicStopped_ = 0;
    Media_->ResyncDisplay();
}

void TLcfgSystem::FadeOutMusic(int milliseconds) {
    if (MusicStopped_ != 0) return;
    Media_->FadeOutMusic(milliseconds);
    MusicStopped_ = 1;
}

void TLcfgSystem::StopMusic() {
    Media_->StopMusic();
    MusicStopped_ = 1;
}

void TLcfgSystem::PlaySound(const TLcfSound& sound) {
    if (sound.SoundName == OffName) return;
    if (const auto path = SoundFileName(sound.SoundName))
        Media_->PlaySoundFile(*path, sound.SoundVolume, sound.SoundTempo, sound.SoundBalance);
}

void TLcfgSystem::StopAllSounds() {
    Media_->StopAllSounds();
}

void TLcfgSystem::KeepWindowSound(int which) {
    auto& kept = KeptWindowSounds_[static_cast<std::size_t>(which)];
    if (!kept.empty()) Media_->ReleaseSound(kept);
    // Emptied before the early returns, so an "(OFF)" or missing sound leaves no path to release
    // twice.
    kept.clear();
    const TLcfSound& sound = SystemSound(static_cast<TSystemSound>(which));
    if (sound.SoundName == OffName) return;
    if (auto path = SoundFileName(sound.SoundName)) {
        Media_->KeepSound(*path);
        kept = std::move(*path);
    }
}

void TLcfgSystem::KeepWindowSounds() {
    for (int which = 0; which < WindowSoundCount; ++which)
        KeepWindowSound(which);
}

} // namespace tavrel
