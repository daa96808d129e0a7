/*
 * Holds a producer's samples in a ring until the mixer reaches their place on the stream's clock.
 * Queue appends behind the last frame, MixInto takes from the head and moves the clock, and the
 * clock stands still at the limit, which starts at 0, so nothing plays before SetLimit raises it.
 * The wrapper runs sync before entering the source: a headless sync renders, which calls MixInto,
 * and that takes the same non-recursive lock.
 */
#include "platform/audio/SoundStream.h"

#include <algorithm>

namespace tavrel {

TSoundStreamSource::TSoundStreamSource() : Ring(CapacityFrames * 2, 0.0f) {}

void TSoundStreamSource::MixInto(std::span<float> out, std::int64_t) {
    std::lock_guard guard(Lock);
    std::size_t i = 0;
    const std::size_t frames = out.size() / 2;
    // In runs: silence up to the first queued frame's place (none come in time), then the queued frames
    // up to the ring's end, the limit or the end of the block.
    while (i < frames && Clock < Limit) {
        // Frames that may pass before the limit or the block's end: with the clock at 900, a limit
        // of 1000 and 441 frames left, 100. The rest of the block gets nothing added.
        const auto room = static_cast<std::size_t>(
            std::min<std::int64_t>(Limit - Clock, static_cast<std::int64_t>(frames - i)));
        if (Count == 0 || Start > Clock) {
            const std::size_t silent = Count == 0 ? room
                                                  : static_cast<std::size_t>(std::min<std::int64_t>(
                                                        Start - Clock, static_cast<std::int64_t>(room)));
            Clock += static_cast<std::int64_t>(silent);
            i += silent;
            continue;
        }
        // Stops at the ring's end so the copy stays contiguous; the next turn goes on from slot 0.
        const std::size_t run = std::min({room, Count, CapacityFrames - Head});
        const float* from = &Ring[2 * Head];
        float* to = &out[2 * i];
        for (std::size_t k = 0; k < 2 * run; ++k)
            to[k] += from[k];
        Head = (Head + run) % CapacityFrames;
        Count -= run;
        Start += static_cast<std::int64_t>(run);
        Clock += static_cast<std::int64_t>(run);
        i += run;
    }
    // An empty queue must not keep a start behind the clock, or later frames would be placed in
    // the past.
    if (Count == 0) Start = std::max(Start, Clock);
}

std::size_t TSoundStreamSource::Queue(std::int64_t at, std::span<const float> samples) {
    std::lock_guard guard(Lock);
    const std::size_t frames = samples.size() / 2;
    // With nothing queued the start simply jumps to the requested place, so a gap here takes no
    // room in the ring.
    if (Count == 0) Start = std::max({Start, Clock, at});
    const std::int64_t end = Start + static_cast<std::int64_t>(Count);
    // Frames whose place the queue (or the clock) has passed are dropped; a gap before the first frame
    // is silence, padded while it fits.
    std::size_t taken = 0;
    // With the queue ending at 1000, 300 frames offered at 900 lose their first 100 and the other
    // 200 follow on without overlap.
    if (at < end)
        taken = static_cast<std::size_t>(std::min<std::int64_t>(end - at, static_cast<std::int64_t>(frames)));
    std::size_t space = CapacityFrames - Count;
    std::size_t gap = 0;
    if (at > end && Count > 0) {
        gap = static_cast<std::size_t>(at - end);
        // Refused before anything is changed, so the producer can offer the same frames again once
        // the ring has drained.
        if (gap > space) return 0;
        space -= gap;
    }
    const std::size_t write = std::min(frames - taken, space);
    // Into the ring after what is queued, in at most two pieces each for the gap and the frames.
    auto put = [&](const float* from, std::size_t count) {
        while (count > 0) {
            // Count grows with each piece, so this slot is always the first free one and wraps to
            // 0 for the second piece.
            const std::size_t slot = (Head + Count) % CapacityFrames;
            const std::size_t piece = std::min(count, CapacityFrames - slot);
            if (from) {
                std::copy_n(from, 2 * piece, &Ring[2 * slot]);
                from += 2 * piece;
            } else {
                std::fill_n(&Ring[2 * slot], 2 * piece, 0.0f);
            }
            Count += piece;
            count -= piece;
        }
    };
    put(nullptr, gap);
    put(samples.data() + 2 * taken, write);
    // Dropped frames count as taken, so the producer can advance by the result: with 100 dropped
    // and room for 150, it gets 250 and goes on at 1150.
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
        // Renders what was due up to now while the source is still on the mixer.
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
