// The software mixer: sources add themselves into one stereo float stream.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tavrel {

inline constexpr int MixRate = 44100;

// Amplitude factor of an attenuation in hundredths of a decibel.
float GainOfHundredthsDb(int hundredthsDb);
// Left and right amplitude factors of an attenuation and a pan, both in hundredths of a decibel.
void StereoGains(int attenuation, int pan, float& left, float& right);

class TMixerSource {
public:
    virtual ~TMixerSource() = default;
    // Adds frames of stereo samples (left, right interleaved) into out; startFrame is the
    // mixer's frame count at out[0].
    virtual void MixInto(std::span<float> out, std::int64_t startFrame) = 0;
};

class TMixer {
public:
    void Add(std::shared_ptr<TMixerSource> source);
    // After it returns the mixer no longer touches the source.
    void Remove(const TMixerSource* source);
    // Renders frames of interleaved stereo; clips into 16-bit samples.
    void Render(std::span<std::int16_t> out);
    void RenderFloat(std::span<float> out);
    std::int64_t FramesRendered() const;

private:
    mutable std::mutex Lock;
    std::vector<std::shared_ptr<TMixerSource>> Sources;
    std::vector<float> Scratch;
    std::int64_t Frames = 0;
};

} // namespace tavrel
