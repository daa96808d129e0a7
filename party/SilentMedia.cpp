#include "party/SystemMedia.h"

namespace tavrel {

namespace {

class TSilentMedia final : public ISystemMedia {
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

} // namespace

ISystemMedia& SilentMedia() {
    static TSilentMedia media;
    return media;
}

} // namespace tavrel
