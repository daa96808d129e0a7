// The outside services the system state plays music and sounds through: asset lookup, the audio front and the
// display's frame timing. The game uses the one wired to the real front; tests hand in their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

class ISystemMedia {
public:
    virtual ~ISystemMedia() = default;

    // Full path of the named music ("Music" folder, music extensions) or sound ("Sound" folder), if found.
    virtual std::optional<std::string> FindMusic(std::string_view name) = 0;
    virtual std::optional<std::string> FindSound(std::string_view name) = 0;

    // The audio front; a failure leaves the game silent, so nothing is reported back.
    virtual void PlayMusicFile(const std::string& path) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicFadeIn(int milliseconds) = 0;
    virtual void FadeOutMusic(int milliseconds) = 0;
    virtual void SetMusicVolume(int percent) = 0;
    virtual void SetMusicTempo(int percent) = 0;
    virtual void SetMusicBalance(int balance) = 0;
    virtual void PlaySoundFile(const std::string& path, int volume, int tempo, int balance) = 0;
    virtual void StopAllSounds() = 0;
    virtual void KeepSound(const std::string& path) = 0;
    virtual void ReleaseSound(const std::string& path) = 0;

    // A slow file start must not count as lag of the frame loop.
    virtual void ResyncDisplay() = 0;
};

// The services of the running program (the real audio front, asset lookup and display).
ISystemMedia& GameMedia();

// Finds nothing and plays nothing: for records read aside, away from the running game.
class TSilentMedia : public ISystemMedia {
public:
    std::optional<std::string> FindMusic(std::string_view) override { return std::nullopt; }
    std::optional<std::string> FindSound(std::string_view) override { return std::nullopt; }
    void PlayMusicFile(const std::string&) override {}
    void StopMusic() override {}
    void SetMusicFadeIn(int) override {}
    void FadeOutMusic(int) override {}
    void SetMusicVolume(int) override {}
    void SetMusicTempo(int) override {}
    void SetMusicBalance(int) override {}
    void PlaySoundFile(const std::string&, int, int, int) override {}
    void StopAllSounds() override {}
    void KeepSound(const std::string&) override {}
    void ReleaseSound(const std::string&) override {}
    void ResyncDisplay() override {}
};

// One silent service shared by every reader that needs no other.
ISystemMedia& SilentMedia();

} // namespace tavrel
