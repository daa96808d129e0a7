// The sound output the players see: mixer voices, a General MIDI output and MP3 streams.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

struct TPcmFormat {
    int Channels = 2;       // 1 or 2
    int SampleRate = 44100; // Hz
    int BitsPerSample = 16; // 8 (unsigned) or 16 (signed, little-endian)
    int BlockAlign() const { return Channels * BitsPerSample / 8; }
};

// Sample data shared by every voice made from it, as duplicated sound buffers share memory.
struct TPcmData {
    TPcmFormat Format;
    std::vector<std::uint8_t> Bytes;
};

// Attenuation below this many hundredths of a decibel is silence.
inline constexpr int SilentAttenuation = -10000;

// One playing copy of a sound.
class ISoundVoice {
public:
    virtual ~ISoundVoice() = default;
    // Hundredths of a decibel, 0 (full) down to -10000 (silence).
    virtual void SetAttenuation(int hundredthsDb) = 0;
    // Hundredths of a decibel: negative attenuates the right side, positive the left.
    virtual void SetPan(int hundredthsDb) = 0;
    virtual void SetFrequency(int hz) = 0;
    virtual void Play(bool looping) = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(std::uint32_t byteOffset) = 0;
    virtual std::uint32_t PlayCursor() const = 0; // bytes into the data
    virtual bool IsPlaying() const = 0;
    // Our mixer never loses a buffer; the status exists for the players' reload rule.
    virtual bool IsLost() const = 0;
};

// A General MIDI synthesiser fed with short (status | data1 << 8 | data2 << 16) and long
// (system-exclusive, F0 ... F7) messages. Callable from any thread.
class IMidiOut {
public:
    virtual ~IMidiOut() = default;
    virtual void ShortMessage(std::uint32_t message) = 0;
    // A message that fell due microsAgo microseconds before now: the sequencer ticks in whole
    // timer periods and sends at once what fell due during the last one. An output that places
    // messages on a stream puts it where it was due; others send it now.
    virtual void LateShortMessage(std::uint32_t message, std::uint32_t microsAgo) {
        (void)microsAgo;
        ShortMessage(message);
    }
    virtual void LongMessage(std::span<const std::uint8_t> sysex) = 0;
    virtual void Reset() = 0;
};

// A decoded music stream on a mixer voice; it starts again from 0 by itself at every end.
class IMusicStream {
public:
    virtual ~IMusicStream() = default;
    virtual void Run() = 0;
    virtual void Pause() = 0;
    virtual void Rewind() = 0;
    virtual void SetRate(double rate) = 0; // 1.0 is normal speed
    virtual void SetAttenuation(int hundredthsDb) = 0;
    virtual void SetPan(int hundredthsDb) = 0;
    virtual double PositionSeconds() const = 0;
    // How many times the stream has reached its end and started again.
    virtual std::uint32_t EndCount() const = 0;
};

// Sound made while it plays (a movie's): stereo frames, each queued with its place on the stream's
// own clock. The clock starts at 0 when the stream opens and runs with the mixer, but never past the
// limit its producer sets, so the sound holds where the picture it belongs to holds. A frame that
// comes after its place has been played is dropped; a place no frame reached in time is silence.
class ISoundStream {
public:
    virtual ~ISoundStream() = default;
    // Frames per second of the stream's clock and of what is queued.
    virtual int SampleRate() const = 0;
    // Interleaved left and right samples (-1..1), the first at clock frame `at`. Returns the frames
    // taken, counting those dropped as late; fewer than given when the queue is full.
    virtual std::size_t Queue(std::int64_t at, std::span<const float> samples) = 0;
    // The clock runs up to this frame and holds there.
    virtual void SetLimit(std::int64_t frame) = 0;
    // The clock frame played next.
    virtual std::int64_t Position() const = 0;
    // The clock frame after the last one queued, or Position when that is later.
    virtual std::int64_t QueuedEnd() const = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual std::unique_ptr<ISoundVoice> CreateVoice(std::shared_ptr<const TPcmData> pcm) = 0;
    // Null when no synthesiser can be made (no soundfont).
    virtual std::unique_ptr<IMidiOut> OpenMidiOut() = 0;
    // Raises EAudioPlatformError when the file cannot be opened or decoded.
    virtual std::unique_ptr<IMusicStream> OpenMp3(const std::string& path) = 0;
    // Null when the device plays no made sound (a test's recording device).
    virtual std::unique_ptr<ISoundStream> OpenSoundStream() { return nullptr; }
};

// The process-wide audio device: a sound card through SDL (its dummy driver when none
// opens), or in headless mode a mixer rendered in virtual time that can record the run.
IAudioDevice& AudioDevice();
// Closes the device made by AudioDevice(); the next call makes a new one.
void CloseAudioDevice();

// Decodes a WAVE file image holding Microsoft ADPCM into 16-bit PCM.
// Raises EAudioPlatformError with the decoder's text when it cannot.
TPcmData DecodeMsAdpcm(std::span<const std::uint8_t> waveFile);

} // namespace tavrel
