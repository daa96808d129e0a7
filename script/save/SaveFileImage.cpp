/*
 * Defines the chunk layout of a whole save file and lets its system record be built without real
 * sound or display. The system state needs a media object when constructed, so it is given a
 * shared one that finds no files and ignores every request.
 */
#include "script/save/SaveFileImage.h"

namespace tavrel {

namespace {

class TNoMedia final : public ISystemMedia {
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

ISystemMedia& NoMedia() {
    // Lives until the program ends, so the reference handed out stays valid; the object has no
    // data, so sharing it is harmless.
    static TNoMedia media;
    return media;
}

} // namespace

// The base is constructed before any member, so the media object has to come from outside this
// class.
TLcfgSystemChunks::TLcfgSystemChunks() : TLcfgSystem(NoMedia()) {}

const TChunkSchema& TSaveFileImage::Schema() const {
    using Self = TSaveFileImage;
    // Built on the first call and then shared by all images.
    static const TChunkSchema schema{
        LCF_RECORD(100, Header),        LCF_RECORD(101, SystemState),     LCF_RECORD(102, ScreenState),
        LCF_TABLE(103, PictureStates),  LCF_RECORD(104, PlayerState),     LCF_RECORD(105, Vehicle1State),
        LCF_RECORD(106, Vehicle2State), LCF_RECORD(107, Vehicle3State),   LCF_TABLE(108, ActorStates),
        LCF_RECORD(109, PartyState),    LCF_TABLE(110, TeleportStates),   LCF_RECORD(111, MapState),
        LCF_RECORD(112, PanoramaState), LCF_RECORD(113, ForegroundState), LCF_TABLE(114, CommonEventStates),
    };
    return schema;
}

} // namespace tavrel
