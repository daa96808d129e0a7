// Test doubles for the audio tests: a stepped clock with periodic callbacks, a MIDI output
// that records what it is sent, a device of recording voices, and file builders.
#pragma once

#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavrel::test {

// Virtual milliseconds; Advance fires each periodic callback at its own times, in order.
class TSteppedTimer : public ITimerService {
public:
    explicit TSteppedTimer(std::uint32_t minPeriod = 1, std::uint32_t start = 1000)
        : Now(start), Min(minPeriod) {}
    std::uint32_t NowMs() override { return Now; }
    std::uint32_t MinPeriod() override { return Min; }
    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override;
    void Stop(std::uint32_t id) override { Timers.erase(id); }
    bool IsVirtual() const override { return true; }
    void Advance(std::uint32_t ms);
    std::size_t ActiveTimers() const { return Timers.size(); }

private:
    struct TEntry {
        std::uint32_t Delay;
        std::uint32_t Next;
        TTimerCallback Callback;
    };
    std::uint32_t Now;
    std::uint32_t Min;
    std::uint32_t NextId = 1;
    std::map<std::uint32_t, TEntry> Timers;
};

struct TMidiRecord {
    std::uint32_t TimeMs;
    bool Long;
    std::uint32_t Short;
    std::vector<std::uint8_t> Bytes;
    int Status() const { return static_cast<int>(Short & 0xFF); }
    int Data1() const { return static_cast<int>((Short >> 8) & 0xFF); }
    int Data2() const { return static_cast<int>((Short >> 16) & 0xFF); }
};

struct TMidiLog {
    std::vector<TMidiRecord> Records;
    int Resets = 0;
    // Controller messages with this controller number, in order.
    std::vector<TMidiRecord> Controls(int controller) const;
};

class TRecordingMidiOut : public IMidiOut {
public:
    TRecordingMidiOut(std::shared_ptr<TMidiLog> log, ITimerService& timer)
        : Log(std::move(log)), Timer(timer) {}
    void ShortMessage(std::uint32_t message) override {
        Log->Records.push_back({Timer.NowMs(), false, message, {}});
    }
    void LongMessage(std::span<const std::uint8_t> sysex) override {
        Log->Records.push_back({Timer.NowMs(), true, 0, {sysex.begin(), sysex.end()}});
    }
    void Reset() override { ++Log->Resets; }

private:
    std::shared_ptr<TMidiLog> Log;
    ITimerService& Timer;
};

struct TVoiceState {
    int Attenuation = 0;
    int Pan = 0;
    int Frequency = 0;
    bool Playing = false;
    bool Looping = false;
    int Plays = 0;
    std::uint32_t Position = 0;
    bool Alive = true;
};

// Voices keep their state in the device's list, so a test can look after they are gone.
class TRecordingDevice : public IAudioDevice {
public:
    explicit TRecordingDevice(ITimerService& timer) : Timer(timer) {}
    std::unique_ptr<ISoundVoice> CreateVoice(std::shared_ptr<const TPcmData> pcm) override;
    std::unique_ptr<IMidiOut> OpenMidiOut() override;
    std::unique_ptr<IMusicStream> OpenMp3(const std::string& path) override;

    std::vector<std::shared_ptr<TVoiceState>> Voices;
    std::vector<std::shared_ptr<const TPcmData>> Data;
    std::shared_ptr<TMidiLog> Midi = std::make_shared<TMidiLog>();
    bool HasSynth = true;

private:
    ITimerService& Timer;
};

// A track is a list of (delta, bytes) events.
using TTrackEvents = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;
std::vector<std::uint8_t> VarLength(std::uint32_t value);
std::vector<std::uint8_t> MidiFileBytes(std::uint16_t division, const std::vector<TTrackEvents>& tracks,
                                        std::uint32_t headerLength = 6);

struct TWaveRecipe {
    std::uint16_t Tag = 1;
    std::uint16_t Channels = 1;
    std::uint32_t Rate = 22050;
    std::uint16_t Bits = 16;
    std::uint32_t FmtSize = 16;
    std::vector<std::uint8_t> Samples;
    std::vector<std::uint8_t> Extra; // bytes of the format after the first 16
    bool OddChunkBefore = false;     // an odd-sized chunk ahead of "fmt " and one ahead of "data"
};
std::vector<std::uint8_t> WaveFileBytes(const TWaveRecipe& recipe);
// 16-bit mono PCM of a sine tone.
std::vector<std::uint8_t> SineSamples(int frames, double hz, int rate, double amplitude = 0.5);
// A Microsoft ADPCM file of the given number of whole blocks.
std::vector<std::uint8_t> MsAdpcmFileBytes(int channels, int rate, int blocks, int blockAlign);

// A folder under the build tree for one test's files, emptied first.
std::filesystem::path ScratchFolder(const std::string& name);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

} // namespace tavrel::test
