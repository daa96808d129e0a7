/*
 * Connects the system's media interface to the asset lookup, the audio functions and the display.
 * The Find methods turn a name into a path or into nothing, while the playing and keeping methods
 * take paths. The object holds no state of its own.
 */
#include "party/SystemMedia.h"

#include "audio/Sonmere.h"
#include "gfx/VendelDraw.h"
#include "platform/AssetLookup.h"
#include "platform/ErrorTexts.h"
#include "platform/RunLog.h"

namespace tavrel {

namespace {

std::optional<std::string> Found(std::optional<std::string> path) {
    // An empty base name names no asset.
    if (path && path->empty()) return std::nullopt;
    return path;
}

class TGameMedia final : public ISystemMedia {
public:
    // A named file found nowhere plays nothing; the run log says so.
    std::optional<std::string> FindMusic(std::string_view name) override {
        std::optional<std::string> path = Found(FindAsset(name, "Music", MusicExtensions));
        // An empty name also returns nothing, but without a log entry, since no file was asked
        // for.
        if (!path && !name.empty()) LogRunEvent(ErrorText::MusicNotPlayed(name, "not found in Music/"));
        return path;
    }
    std::optional<std::string> FindSound(std::string_view name) override {
        std::optional<std::string> path = Found(FindAsset(name, "Sound", SoundExtensions));
        if (!path && !name.empty()) LogRunEvent(ErrorText::SoundNotPlayed(name, "not found in Sound/"));
        return path;
    }

    // Every front function does nothing while there is no front; a failure leaves the game silent.
    void PlayMusicFile(const std::string& path) override { ::tavrel::PlayMusicFile(path); }
    // The leading :: is needed in these forwards: a plain StopMusic() would find this method and
    // call itself without end.
    void StopMusic() override { ::tavrel::StopMusic(); }
    void SetMusicFadeIn(int ms) override { ::tavrel::SetMusicFadeIn(ms); }
    void FadeOutMusic(int ms) override { ::tavrel::FadeOutMusic(ms); }
    void SetMusicVolume(int percent) override { ::tavrel::SetMusicVolume(percent); }
    void SetMusicTempo(int percent) override { ::tavrel::SetMusicTempo(percent); }
    void SetMusicBalance(int balance) override { ::tavrel::SetMusicBalance(balance); }
    void PlaySoundFile(const std::string& path, int volume, int tempo, int balance) override {
        ::tavrel::PlaySoundFile(path, volume, tempo, balance);
    }
    void StopAllSounds() override { ::tavrel::StopAllSounds(); }
    void KeepSound(const std::string& path) override { ::tavrel::KeepSound(path); }
    void ReleaseSound(const std::string& path) override { ::tavrel::ReleaseSound(path); }
    void ResyncDisplay() override {
        // Display() is only touched once a display exists, so the call does nothing before that.
        if (HasDisplay()) Display().Resync();
    }
};

} // namespace

// Built on the first call and shared by all callers for the rest of the run.
ISystemMedia& GameMedia() {
    static TGameMedia media;
    return media;
}

} // namespace tavrel
