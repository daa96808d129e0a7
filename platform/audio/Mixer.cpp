/*
 * Sums the sources into a float buffer, then clips the sum to 16 bits, so loud sources overflow
 * only at the last step.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

float GainOfHundredthsDb(int hundredthsDb) {
    if (hundredthsDb <= -10000) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    // Amplitude is 10^(dB/20), and the input is in hundredths: -600 gives 10^-0.3, about 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void StereoGains(int attenuation, int pan, float& left, float& right) {
    const float gain = GainOfHundredthsDb(attenuation);
    // Pan only weakens the far side: pan 600 halves the left and leaves the right alone.
    left = gain * (pan > 0 ? GainOfHundredthsDb(-pan) : 1.0f);
    right = gain * (pan < 0 ? GainOfHundredthsDb(pan) : 1.0f);
}

void TMixer::Add(std::shared_ptr<TMixerSource> source) {
    std::lock_guard guard(Lock);
    Sources.push_back(std::move(source));
}

void TMixer::Remove(const TMixerSource* source) {
    std::lock_guard guard(Lock);
    std::erase_if(Sources, [&](const auto& s) { return s.get() == source; });
}

void TMixer::RenderFloat(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // Held through every MixInto, so a source must not call the mixer from there.
    std::lock_guard guard(Lock);
    for (auto& source : Sources)
        source->MixInto(out, Frames);
    Frames += static_cast<std::int64_t>(out.size() / 2);
}

void TMixer::Render(std::span<std::int16_t> out) {
    Scratch.resize(out.size());
    RenderFloat(Scratch);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float v = std::clamp(Scratch[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
    }
}

std::int64_t TMixer::FramesRendered() const {
    std::lock_guard guard(Lock);
    return Frames;
}

} // namespace tavrel
