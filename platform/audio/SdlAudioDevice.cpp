#include "platform/audio/SdlAudioDevice.h"

#include "platform/RunLog.h"
#include "platform/TimerService.h"
#include "platform/audio/FluidSynthOut.h"
#include "platform/audio/Mp3Stream.h"
#include "platform/audio/PcmVoice.h"
#include "platform/audio/SoundStream.h"

#include <SDL.h>

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <string_view>

namespace tavrel {

namespace {

extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes a line on standard error for each step of a failed probe (a machine
// without a sound card gives eight). SDL loads it by this name, so it gets this same copy, whose
// error handler is set here before SDL looks; the library stays loaded for the handler's sake.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(THandler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&SilentAlsaError);
}

// One line says why there is no sound: in the run log when there is one, else on the terminal.
void ReportSilence(const std::string& why) {
    const std::string line = "no sound card (" + why + "): the game plays silent";
    if (RunLogOpen())
        LogRunEvent(line);
    else
        std::fprintf(stderr, "tavrel: %s\n", line.c_str());
}

} // namespace

TSdlAudioDevice::TSdlAudioDevice(const std::string& soundFont) : SoundFont(soundFont) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) OwnsSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = MixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &TSdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    if (OwnsSubsystem) Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Device == 0) {
        // No sound card: the dummy driver keeps time so sounds still end and music still loops.
        const std::string why = SDL_GetError();
        if (OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        OwnsSubsystem = false;
        if (SDL_AudioInit("dummy") == 0) {
            UsesDummy = true;
            Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (Device == 0) std::fprintf(stderr, "no audio device: %s\n", SDL_GetError());
        ReportSilence(why);
    }
    // SDL's dummy driver keeps time and nothing else: what it is given is not heard.
    const char* driver = SDL_GetCurrentAudioDriver();
    Heard = Device != 0 && !(driver && std::string_view(driver) == "dummy");
    if (Device != 0) {
        BufferFrames = have.samples;
        SDL_PauseAudioDevice(Device, 0);
    }
}

TSdlAudioDevice::~TSdlAudioDevice() {
    if (Device != 0) SDL_CloseAudioDevice(Device);
    if (OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (UsesDummy) SDL_AudioQuit();
}

void TSdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<TSdlAudioDevice*>(self);
    const std::int64_t frames = device.Mix.FramesRendered();
    {
        std::lock_guard guard(device.ClockLock);
        device.ClockFrames = frames;
        device.ClockTime = std::chrono::steady_clock::now();
    }
    device.Mix.Render({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2});
}

// A message sent now sounds one device buffer and one sequencer period later, at the place in
// the stream that corresponds to this moment, so the sequencer's spacing of events survives the
// buffering; the period is there so that a message placed back to when it fell due during the
// last period (LateShortMessage) still lands in a part of the stream not yet rendered.
std::int64_t TSdlAudioDevice::FrameNow() {
    const std::int64_t lead =
        BufferFrames + static_cast<std::int64_t>(TimerService().MinPeriod()) * MixRate / 1000;
    std::lock_guard guard(ClockLock);
    const auto elapsed = std::chrono::steady_clock::now() - ClockTime;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return ClockFrames + micros * MixRate / 1000000 + lead;
}

std::unique_ptr<ISoundVoice> TSdlAudioDevice::CreateVoice(std::shared_ptr<const TPcmData> pcm) {
    return MakePcmVoice(Mix, std::move(pcm), [] {});
}

std::unique_ptr<IMidiOut> TSdlAudioDevice::OpenMidiOut() {
    return MakeFluidSynthOut(
        Mix, FindSoundFont(SoundFont), [this] { return FrameNow(); }, Heard);
}

std::unique_ptr<IMusicStream> TSdlAudioDevice::OpenMp3(const std::string& path) {
    return MakeMp3Stream(Mix, path, [] {});
}

std::unique_ptr<ISoundStream> TSdlAudioDevice::OpenSoundStream() {
    return MakeSoundStream(Mix, [] {});
}

} // namespace tavrel
