// A mixer voice for sound made while it plays (a movie's): a bounded queue of stereo frames placed
// on the stream's own clock, which the mixer moves on and the producer's limit holds.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <functional>
#include <mutex>
#include <vector>

namespace tavrel {

class TSoundStreamSource : public TMixerSource {
public:
    // Two seconds: the producer keeps a fraction of a second ahead, so the bound only stops one
    // that runs away.
    static constexpr std::size_t CapacityFrames = 2 * MixRate;

    TSoundStreamSource();
    void MixInto(std::span<float> out, std::int64_t startFrame) override;

    std::size_t Queue(std::int64_t at, std::span<const float> samples);
    void SetLimit(std::int64_t frame);
    std::int64_t Position() const;
    std::int64_t QueuedEnd() const;

private:
    mutable std::mutex Lock;
    std::vector<float> Ring;
    std::size_t Head = 0;   // ring frame holding the first queued frame
    std::size_t Count = 0;  // frames queued
    std::int64_t Start = 0; // clock frame of the first queued frame; never before Clock while any is
    std::int64_t Clock = 0;
    std::int64_t Limit = 0;
};

// Creates a stream on the mixer at the mixer's rate; sync runs before every call so a headless
// mixer can first render up to the present moment.
std::unique_ptr<ISoundStream> MakeSoundStream(TMixer& mixer, std::function<void()> sync);

} // namespace tavrel
