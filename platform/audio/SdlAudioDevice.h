// The audio device of a windowed run: one SDL audio device pulling from the mixer.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace tavrel {

class TSdlAudioDevice : public IAudioDevice {
public:
    explicit TSdlAudioDevice(const std::string& soundFont);
    ~TSdlAudioDevice() override;

    std::unique_ptr<ISoundVoice> CreateVoice(std::shared_ptr<const TPcmData> pcm) override;
    std::unique_ptr<IMidiOut> OpenMidiOut() override;
    std::unique_ptr<IMusicStream> OpenMp3(const std::string& path) override;
    std::unique_ptr<ISoundStream> OpenSoundStream() override;

private:
    // Runs on SDL's audio thread. It notes the frame count and the time before rendering; length
    // is in bytes, four to a frame.
    static void Callback(void* self, std::uint8_t* stream, int length);
    std::int64_t FrameNow();

    std::string SoundFont;
    TMixer Mix;
    std::uint32_t Device = 0;
    // Never true together with UsesDummy, as each calls for its own shutdown in the destructor.
    bool OwnsSubsystem = false;
    bool UsesDummy = false;
    bool Heard = false;
    // Replaced by the size SDL grants; FrameNow adds it to its lead.
    int BufferFrames = 1024;
    // Guards ClockFrames and ClockTime, which are only meaningful as a pair.
    std::mutex ClockLock;
    std::int64_t ClockFrames = 0;
    std::chrono::steady_clock::time_point ClockTime = std::chrono::steady_clock::now();
};

} // namespace tavrel
