// The made-sound stream on the mixer: frames play at their place on its clock, late ones are dropped,
// gaps are silence, the clock holds at the limit, the queue is bounded; and a producer on one thread with
// the mixer on another (the sound card's) keep it whole.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundStream.h"

namespace tavrel::test {
namespace {

// Stereo frames whose left sample is (first + i) / 100000 and right its negative, so each tells its place.
std::vector<float> Numbered(int first, int count) {
    std::vector<float> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(static_cast<float>(first + i) / 100000);
        samples.push_back(-static_cast<float>(first + i) / 100000);
    }
    return samples;
}

int PlaceOf(float left) {
    return static_cast<int>(std::lround(left * 100000));
}

std::vector<float> Render(TMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.RenderFloat(out);
    return out;
}

TEST(SoundStream, FramesPlayAtTheirPlaceAndTheClockHoldsAtTheLimit) {
    TMixer mixer;
    auto stream = MakeSoundStream(mixer, [] {});
    EXPECT_EQ(stream->SampleRate(), MixRate);
    // Nothing may play before a limit is set.
    EXPECT_EQ(stream->Queue(0, Numbered(1, 100)), 100u);
    Render(mixer, 50);
    EXPECT_EQ(stream->Position(), 0);

    stream->SetLimit(60);
    std::vector<float> out = Render(mixer, 80);
    EXPECT_EQ(stream->Position(), 60) << "the clock holds at the limit";
    EXPECT_EQ(PlaceOf(out[0]), 1);
    EXPECT_EQ(PlaceOf(out[2 * 59]), 60);
    EXPECT_FLOAT_EQ(out[2 * 59 + 1], -out[2 * 59]);
    EXPECT_EQ(out[2 * 60], 0.0f) << "silence while held";

    // Places 0..99 are queued: a stretch starting inside them keeps only its new part.
    EXPECT_EQ(stream->QueuedEnd(), 100);
    EXPECT_EQ(stream->Queue(90, Numbered(91, 20)), 20u);
    EXPECT_EQ(stream->QueuedEnd(), 110);
    // A gap from 110 to 150 is silence; the frames at 150 sound at 150.
    EXPECT_EQ(stream->Queue(150, Numbered(151, 10)), 10u);
    stream->SetLimit(1000);
    out = Render(mixer, 200);
    EXPECT_EQ(PlaceOf(out[0]), 61);
    EXPECT_EQ(PlaceOf(out[2 * 49]), 110);
    EXPECT_EQ(out[2 * 50], 0.0f);
    EXPECT_EQ(PlaceOf(out[2 * 90]), 151);
    EXPECT_EQ(stream->Position(), 260);

    // The clock has passed 160..259 with nothing queued: frames for those places are dropped as late,
    // and count as taken.
    EXPECT_EQ(stream->Queue(200, Numbered(201, 100)), 100u);
    EXPECT_EQ(stream->QueuedEnd(), 300);
    out = Render(mixer, 1);
    EXPECT_EQ(PlaceOf(out[0]), 261);
}

TEST(SoundStream, TheQueueIsBoundedAndTakesWhatFits) {
    TMixer mixer;
    auto stream = MakeSoundStream(mixer, [] {});
    const int capacity = static_cast<int>(TSoundStreamSource::CapacityFrames);
    EXPECT_EQ(stream->Queue(0, Numbered(0, capacity - 10)), static_cast<std::size_t>(capacity - 10));
    EXPECT_EQ(stream->Queue(capacity - 10, Numbered(0, 100)), 10u);
    EXPECT_EQ(stream->Queue(capacity, Numbered(0, 100)), 0u);
    // A gap that does not fit takes nothing, so the caller waits instead of the queue growing.
    stream->SetLimit(capacity);
    Render(mixer, 100);
    EXPECT_EQ(stream->Queue(capacity + 5000, Numbered(0, 10)), 0u);
    EXPECT_EQ(stream->Queue(capacity, Numbered(0, 100)), 100u);
    stream.reset();
    // Gone from the mixer.
    const std::vector<float> out = Render(mixer, 10);
    EXPECT_EQ(out[0], 0.0f);
}

// The sound card's thread renders while the game's thread queues and moves the limit on (a TSan check).
TEST(SoundStream, AProducerAndTheSoundCardsThreadShareIt) {
    TMixer mixer;
    auto stream = MakeSoundStream(mixer, [] {});
    std::atomic<bool> done = false;
    std::thread card([&] {
        std::vector<float> out(512);
        while (!done.load()) {
            mixer.RenderFloat(out);
            std::this_thread::yield();
        }
    });
    std::int64_t at = 0;
    while (at < 20000) {
        stream->SetLimit(at + 256);
        at += static_cast<std::int64_t>(stream->Queue(at, Numbered(static_cast<int>(at), 64)));
        (void)stream->Position();
        std::this_thread::yield();
    }
    done = true;
    card.join();
    EXPECT_LE(stream->Position(), at + 256);
}

} // namespace
} // namespace tavrel::test
