/*
 * Plays shared PCM data into the mixer, resampling with linear interpolation. The voice given to
 * callers runs the sync hook before it touches its source, so a headless mixer first renders the
 * time before the change. The source keeps its place as a 32.32 fixed-point frame number, which
 * MixInto advances and the cursor methods convert to and from byte offsets. Its mutex guards that
 * place and the settings against a mixer running on another thread.
 */
#include "platform/audio/PcmVoice.h"

#include <algorithm>

namespace tavrel {

TPcmVoiceSource::TPcmVoiceSource(std::shared_ptr<const TPcmData> pcm)
    : Pcm(std::move(pcm)), Frequency(Pcm->Format.SampleRate) {
    const int align = Pcm->Format.BlockAlign();
    // Rounds down, so an incomplete last frame is never played. A block size of zero gives no
    // frames, and such a voice never starts.
    FrameCount = align > 0 ? Pcm->Bytes.size() / static_cast<std::size_t>(align) : 0;
}

float TPcmVoiceSource::SampleAt(std::uint64_t frame, int channel) const {
    const auto& f = Pcm->Format;
    const std::size_t offset = frame * static_cast<std::uint64_t>(f.BlockAlign()) +
                               static_cast<std::size_t>(channel * f.BitsPerSample / 8);
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0 and 128 becomes 0.0. 16-bit
    // samples are signed, low byte first.
    if (f.BitsPerSample == 8) return (static_cast<int>(Pcm->Bytes[offset]) - 128) / 128.0f;
    const auto s = static_cast<std::int16_t>(Pcm->Bytes[offset] | (Pcm->Bytes[offset + 1] << 8));
    return s / 32768.0f;
}

void TPcmVoiceSource::MixInto(std::span<float> out, std::int64_t) {
    std::lock_guard guard(Lock);
    if (!Playing || FrameCount == 0) return;
    float left, right;
    StereoGains(Attenuation, Pan, left, right);
    // Source frames per output frame in 32.32: 22050 Hz gives 0x80000000, half a frame.
    const std::uint64_t step = (static_cast<std::uint64_t>(Frequency) << 32) / MixRate;
    const std::uint64_t end = FrameCount << 32;
    const bool stereo = Pcm->Format.Channels == 2;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        if (Position >= end) {
            if (!Looping) {
                Playing = false;
                // Back to the start, so a later Play begins the sound anew.
                Position = 0;
                return;
            }
            // Keeps the overshoot so the loop stays in time: with 100 frames, position 100.5
            // becomes 0.5.
            Position %= end;
        }
        const std::uint64_t frame = Position >> 32;
        std::uint64_t next = frame + 1;
        // Past the last frame a loop blends into frame 0, while a one-shot repeats its last frame
        // instead of reading beyond the data.
        if (next >= FrameCount) next = Looping ? 0 : frame;
        const float t = static_cast<float>(Position & 0xFFFFFFFFu) / 4294967296.0f;
        const float l0 = SampleAt(frame, 0), l1 = SampleAt(next, 0);
        const float l = l0 + (l1 - l0) * t;
        float r = l;
        if (stereo) {
            const float r0 = SampleAt(frame, 1), r1 = SampleAt(next, 1);
            r = r0 + (r1 - r0) * t;
        }
        // Only the adding is skipped when both sides are silent; the position still advances, so a
        // muted sound ends on time.
        if (left != 0.0f || right != 0.0f) {
            out[i] += l * left;
            out[i + 1] += r * right;
        }
        Position += step;
    }
}

void TPcmVoiceSource::SetAttenuation(int hundredthsDb) {
    std::lock_guard guard(Lock);
    Attenuation = std::clamp(hundredthsDb, -10000, 0);
}

void TPcmVoiceSource::SetPan(int hundredthsDb) {
    std::lock_guard guard(Lock);
    Pan = std::clamp(hundredthsDb, -10000, 10000);
}

void TPcmVoiceSource::SetFrequency(int hz) {
    std::lock_guard guard(Lock);
    Frequency = std::clamp(hz, 100, 200000);
}

void TPcmVoiceSource::Play(bool looping) {
    std::lock_guard guard(Lock);
    // Leaves Position alone, so playing after Stop resumes where the voice stood.
    Playing = FrameCount > 0;
    Looping = looping;
}

void TPcmVoiceSource::Stop() {
    std::lock_guard guard(Lock);
    Playing = false;
}

void TPcmVoiceSource::SetPosition(std::uint32_t byteOffset) {
    std::lock_guard guard(Lock);
    const int align = Pcm->Format.BlockAlign();
    std::uint64_t frame = align > 0 ? byteOffset / static_cast<std::uint32_t>(align) : 0;
    // Offsets are cut to whole frames: byte 10 with 4-byte frames is frame 2. An offset past the
    // data is held at the end, where the next mix of a playing voice wraps or stops.
    Position = std::min(frame, FrameCount) << 32;
}

std::uint32_t TPcmVoiceSource::PlayCursor() const {
    std::lock_guard guard(Lock);
    // MixInto may leave the position beyond the end until its next call, so the cursor is capped
    // at the data size.
    const std::uint64_t frame = std::min(Position >> 32, FrameCount);
    return static_cast<std::uint32_t>(frame * static_cast<std::uint64_t>(Pcm->Format.BlockAlign()));
}

bool TPcmVoiceSource::IsPlaying() const {
    std::lock_guard guard(Lock);
    return Playing;
}

namespace {

class TPcmVoice : public ISoundVoice {
public:
    TPcmVoice(TMixer& mixer, std::shared_ptr<const TPcmData> pcm, std::function<void()> sync)
        : Mixer(mixer), Source(std::make_shared<TPcmVoiceSource>(std::move(pcm))), Sync(std::move(sync)) {
        Mixer.Add(Source);
    }
    ~TPcmVoice() override {
        Sync();
        Mixer.Remove(Source.get());
    }
    void SetAttenuation(int v) override { Sync(), Source->SetAttenuation(v); }
    void SetPan(int v) override { Sync(), Source->SetPan(v); }
    void SetFrequency(int v) override { Sync(), Source->SetFrequency(v); }
    void Play(bool looping) override { Sync(), Source->Play(looping); }
    void Stop() override { Sync(), Source->Stop(); }
    void SetPosition(std::uint32_t offset) override { Sync(), Source->SetPosition(offset); }
    std::uint32_t PlayCursor() const override { return Sync(), Source->PlayCursor(); }
    bool IsPlaying() const override { return Sync(), Source->IsPlaying(); }
    bool IsLost() const override { return false; }

private:
    TMixer& Mixer;
    std::shared_ptr<TPcmVoiceSource> Source;
    std::function<void()> Sync;
};

} // namespace

std::unique_ptr<ISoundVoice> MakePcmVoice(TMixer& mixer, std::shared_ptr<const TPcmData> pcm,
                                          std::function<void()> sync) {
    return std::make_unique<TPcmVoice>(mixer, std::move(pcm), std::move(sync));
}

} // namespace tavrel
