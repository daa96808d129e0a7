#include "platform/audio/SoundStream.h"

#include <algorithm>

namespace tavrel {

TSoundStreamSource::TSoundStreamSource() : Ring(CapacityFrames * 2, 0.0f) {}

void TSoundStreamSource::MixInto(std::span<float> out, std::int64_t) {
    std::lock_guard guard(Lock);
    for (std::size_t i = 0; i + 1 < out.size() && Clock < Limit; i += 2, ++Clock) {
        if (Count == 0 || Start != Clock) continue; // not come in time: silence
        out[i] += Ring[2 * Head];
        out[i + 1] += Ring[2 * Head + 1];
        Head = (Head + 1) % CapacityFrames;
        --Count;
        ++Start;
    }
    if (Count == 0) Start = std::max(Start, Clock);
}

std::size_t TSoundStreamSource::Queue(std::int64_t at, std::span<const float> samples) {
    std::lock_guard guard(Lock);
    const std::size_t frames = samples.size() / 2;
    if (Count == 0) Start = std::max({Start, Clock, at});
    const std::int64_t end = Start + static_cast<std::int64_t>(Count);
    // Frames whose place the queue (or the clock) has passed are dropped; a gap before the first
    // frame is silence, padded while it fits.
    std::size_t taken = 0;
    if (at < end)
        taken = static_cast<std::size_t>(std::min<std::int64_t>(end - at, static_cast<std::int64_t>(frames)));
    std::size_t space = CapacityFrames - Count;
    if (at > end && Count > 0) {
        const auto gap = static_cast<std::size_t>(at - end);
        if (gap > space) return 0;
        for (std::size_t g = 0; g < gap; ++g) {
            const std::size_t slot = (Head + Count) % CapacityFrames;
            Ring[2 * slot] = Ring[2 * slot + 1] = 0.0f;
            ++Count;
        }
        space -= gap;
    }
    const std::size_t write = std::min(frames - taken, space);
    for (std::size_t f = 0; f < write; ++f) {
        const std::size_t slot = (Head + Count) % CapacityFrames;
        Ring[2 * slot] = samples[2 * (taken + f)];
        Ring[2 * slot + 1] = samples[2 * (taken + f) + 1];
        ++Count;
    }
    return taken + write;
}

void TSoundStreamSource::SetLimit(std::int64_t frame) {
    std::lock_guard guard(Lock);
    Limit = frame;
}

std::int64_t TSoundStreamSource::Position() const {
    std::lock_guard guard(Lock);
    return Clock;
}

std::int64_t TSoundStreamSource::QueuedEnd() const {
    std::lock_guard guard(Lock);
    return std::max(Start + static_cast<std::int64_t>(Count), Clock);
}

namespace {

class TSoundStream : public ISoundStream {
public:
    TSoundStream(TMixer& mixer, std::function<void()> sync)
        : Mixer(mixer), Source(std::make_shared<TSoundStreamSource>()), Sync(std::move(sync)) {
        Mixer.Add(Source);
    }
    ~TSoundStream() override {
        Sync();
        Mixer.Remove(Source.get());
    }
    int SampleRate() const override { return MixRate; }
    std::size_t Queue(std::int64_t at, std::span<const float> samples) override {
        return Sync(), Source->Queue(at, samples);
    }
    void SetLimit(std::int64_t frame) override { Sync(), Source->SetLimit(frame); }
    std::int64_t Position() const override { return Sync(), Source->Position(); }
    std::int64_t QueuedEnd() const override { return Sync(), Source->QueuedEnd(); }

private:
    TMixer& Mixer;
    std::shared_ptr<TSoundStreamSource> Source;
    std::function<void()> Sync;
};

} // namespace

std::unique_ptr<ISoundStream> MakeSoundStream(TMixer& mixer, std::function<void()> sync) {
    return std::make_unique<TSoundStream>(mixer, std::move(sync));
}

} // namespace tavrel
