/*
 * Decodes an MP3 file piece by piece and resamples it to the mixer's rate while mixing. The stream
 * object handed to callers runs the sync hook, then passes the call to a source it shares with the
 * mixer. The source pulls decoded frames through NextFrame, which refills the buffer through Fill
 * and goes back to the start when the file runs out. Settings and decoder state are guarded by the
 * source's mutex, as mixing may run on another thread.
 */
#include "platform/audio/Mp3Stream.h"

#include "platform/audio/AudioPlatformError.h"

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tavrel {

namespace {

class TMp3Source : public TMixerSource {
public:
    explicit TMp3Source(const std::string& path) {
        static std::once_flag init;
        std::call_once(init, [] { mpg123_init(); });
        int error = MPG123_OK;
        Handle = mpg123_new(nullptr, &error);
        if (!Handle) throw EAudioPlatformError(mpg123_plain_strerror(error));
        mpg123_param(Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Clears the accepted output formats, then allows stereo float at each rate mpg123
        // supports. Mono files therefore also arrive as two floats per frame, and rate conversion
        // is left to MixInto.
        mpg123_format_none(Handle);
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        for (std::size_t i = 0; i < count; ++i)
            mpg123_format(Handle, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
        if (mpg123_open(Handle, path.c_str()) != MPG123_OK) Fail();
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(Handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) Fail();
        FileRate = static_cast<int>(rate);
    }
    ~TMp3Source() override { mpg123_delete(Handle); }

    void MixInto(std::span<float> out, std::int64_t) override {
        std::lock_guard guard(Lock);
        if (!Running) return;
        float left, right;
        StereoGains(Attenuation, Pan, left, right);
        // Source frames per output frame: a 22050 Hz file at rate 1.0 gives 0.5, so each decoded
        // frame spans two output frames.
        const double step = Rate * FileRate / MixRate;
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            // Two frames around the read position, linearly interpolated.
            while (Fraction >= 1.0) {
                if (!NextFrame()) return;
                Fraction -= 1.0;
            }
            out[i] += (Previous[0] + (Current[0] - Previous[0]) * static_cast<float>(Fraction)) * left;
            out[i + 1] += (Previous[1] + (Current[1] - Previous[1]) * static_cast<float>(Fraction)) * right;
            Fraction += step;
        }
    }

    void Run() {
        std::lock_guard guard(Lock);
        Running = true;
    }
    void Pause() {
        std::lock_guard guard(Lock);
        Running = false;
    }
    void Rewind() {
        std::lock_guard guard(Lock);
        Restart();
    }
    void SetRate(double rate) {
        std::lock_guard guard(Lock);
        Rate = std::clamp(rate, 0.01, 100.0);
    }
    void SetAttenuation(int v) {
        std::lock_guard guard(Lock);
        Attenuation = v;
    }
    void SetPan(int v) {
        std::lock_guard guard(Lock);
        Pan = v;
    }
    double PositionSeconds() const {
        std::lock_guard guard(Lock);
        return static_cast<double>(FramesRead) / FileRate;
    }
    std::uint32_t EndCount() const { return Ends.load(); }

private:
    // For use in the constructor only: a throwing constructor never reaches the destructor, so the
    // handle is deleted here. The message is copied first because it is looked up through that
    // handle.
    [[noreturn]] void Fail() {
        std::string text = mpg123_strerror(Handle);
        mpg123_delete(Handle);
        throw EAudioPlatformError(text);
    }

    void Restart() {
        mpg123_seek(Handle, 0, SEEK_SET);
        // Dropping the buffered samples makes the next NextFrame decode from the new position. The
        // two interpolation frames stay, so the sound glides from the old frame into the first new
        // one.
        Buffer.clear();
        Read = 0;
        FramesRead = 0;
    }

    bool NextFrame() {
        if (Read + 2 > Buffer.size() && !Fill()) {
            // The end, or a stream that decodes to nothing: start again from the beginning.
            ++Ends;
            Restart();
            if (!Fill()) {
                // A second failure right after the restart stops the stream; otherwise MixInto
                // would keep restarting a file that yields no samples.
                Running = false;
                return false;
            }
        }
        Previous[0] = Current[0];
        Previous[1] = Current[1];
        Current[0] = Buffer[Read];
        Current[1] = Buffer[Read + 1];
        Read += 2;
        ++FramesRead;
        return true;
    }

    bool Fill() {
        Buffer.resize(4096);
        std::size_t bytes = 0;
        // mpg123 can report a new format without delivering bytes, so such a read is repeated, up
        // to eight times. Any data, the end of the file or an error leaves the loop.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int result = mpg123_read(Handle, reinterpret_cast<unsigned char*>(Buffer.data()),
                                           Buffer.size() * sizeof(float), &bytes);
            if (bytes > 0 || (result != MPG123_OK && result != MPG123_NEW_FORMAT)) break;
        }
        // Keeps whole stereo frames only, so NextFrame can read two floats at a time; 4096 floats
        // hold 2048 frames.
        Buffer.resize(bytes / sizeof(float) / 2 * 2);
        Read = 0;
        return !Buffer.empty();
    }

    mpg123_handle* Handle = nullptr;
    int FileRate = 44100;
    mutable std::mutex Lock;
    bool Running = false;
    double Rate = 1.0;
    int Attenuation = 0;
    int Pan = 0;
    std::vector<float> Buffer;
    std::size_t Read = 0;
    std::uint64_t FramesRead = 0;
    float Previous[2] = {0, 0};
    float Current[2] = {0, 0};
    // Starting at 1.0 makes the first mixed frame fetch a decoded one before anything is
    // interpolated.
    double Fraction = 1.0;
    // Atomic, so EndCount can read it without taking the lock.
    std::atomic<std::uint32_t> Ends = 0;
};

class TMp3Stream : public IMusicStream {
public:
    TMp3Stream(TMixer& mixer, const std::string& path, std::function<void()> sync)
        : Mixer(mixer), Source(std::make_shared<TMp3Source>(path)), Sync(std::move(sync)) {
        Mixer.Add(Source);
    }
    ~TMp3Stream() override {
        // Renders what was still due while the source is attached, so the music is not cut short
        // at the last tick.
        Sync();
        Mixer.Remove(Source.get());
    }
    // Sync has to finish before the source takes its lock: a headless sync renders, and MixInto
    // locks the same mutex.
    void Run() override { Sync(), Source->Run(); }
    void Pause() override { Sync(), Source->Pause(); }
    void Rewind() override { Sync(), Source->Rewind(); }
    void SetRate(double rate) override { Sync(), Source->SetRate(rate); }
    void SetAttenuation(int v) override { Sync(), Source->SetAttenuation(v); }
    void SetPan(int v) override { Sync(), Source->SetPan(v); }
    double PositionSeconds() const override { return Sync(), Source->PositionSeconds(); }
    std::uint32_t EndCount() const override { return Sync(), Source->EndCount(); }

private:
    TMixer& Mixer;
    std::shared_ptr<TMp3Source> Source;
    std::function<void()> Sync;
};

} // namespace

std::unique_ptr<IMusicStream> MakeMp3Stream(TMixer& mixer, const std::string& path,
                                            std::function<void()> sync) {
    return std::make_unique<TMp3Stream>(mixer, path, std::move(sync));
}

} // namespace tavrel
