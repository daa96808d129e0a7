// A mixer voice playing shared PCM data: gain, pan, rate, play cursor, looping.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <functional>

namespace tavrel {

class TPcmVoiceSource : public TMixerSource {
public:
    explicit TPcmVoiceSource(std::shared_ptr<const TPcmData> pcm);
    void MixInto(std::span<float> out, std::int64_t startFrame) override;

    void SetAttenuation(int hundredthsDb);
    void SetPan(int hundredthsDb);
    void SetFrequency(int hz);
    void Play(bool looping);
    void Stop();
    void SetPosition(std::uint32_t byteOffset);
    std::uint32_t PlayCursor() const;
    bool IsPlaying() const;

private:
    float SampleAt(std::uint64_t frame, int channel) const;

    std::shared_ptr<const TPcmData> Pcm;
    std::uint64_t FrameCount = 0;
    mutable std::mutex Lock;
    int Attenuation = 0;
    int Pan = 0;
    int Frequency;
    bool Playing = false;
    bool Looping = false;
    std::uint64_t Position = 0; // frames, 32.32 fixed point
};

// Creates a voice on the mixer; sync runs before every change so a headless mixer can first
// render up to the present moment.
std::unique_ptr<ISoundVoice> MakePcmVoice(TMixer& mixer, std::shared_ptr<const TPcmData> pcm,
                                          std::function<void()> sync);

} // namespace tavrel
