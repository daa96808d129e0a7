// The audio device of a headless run: no sound card; the mixer renders in virtual time, each
// moment once, and can write what it renders into a WAVE file.
#pragma once

#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <fstream>

namespace tavrel {

class THeadlessAudioDevice : public IAudioDevice {
public:
    // recordPath empty: nothing is written.
    THeadlessAudioDevice(ITimerService& timer, const std::string& recordPath, const std::string& soundFont);
    ~THeadlessAudioDevice() override;

    std::unique_ptr<ISoundVoice> CreateVoice(std::shared_ptr<const TPcmData> pcm) override;
    std::unique_ptr<IMidiOut> OpenMidiOut() override;
    std::unique_ptr<IMusicStream> OpenMp3(const std::string& path) override;
    std::unique_ptr<ISoundStream> OpenSoundStream() override;

    // Renders the mix up to the timer's present moment.
    void RenderUntilNow();
    TMixer& Mixer() { return Mix; }

private:
    std::int64_t FrameNow();
    void PatchHeader();

    ITimerService& Timer;
    std::string SoundFont;
    TMixer Mix;
    std::uint32_t StartMs;
    std::uint32_t TimerId = 0;
    bool Rendering = false;
    std::fstream Record;
    std::uint64_t RecordedBytes = 0;
    std::vector<std::int16_t> Block;
};

} // namespace tavrel
