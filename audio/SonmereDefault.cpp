#include "audio/Sonmere.h"

#include <cstdlib>

namespace tavrel {

// Kept apart from the rest of the set so that a program linking only CreateAudio(device,
// timer, mode) needs neither the process-wide device nor the process-wide timer service.
bool CreateAudio() {
    // Headless callbacks come on the main thread, so the sequencer's deferred work can run
    // right after each one and runs stay repeatable.
    const auto mode =
        TimerService().IsVirtual() ? EMidiMessageMode::AfterCallback : EMidiMessageMode::OwnThread;
    return CreateAudio(AudioDevice(), TimerService(), mode);
}

bool OpenAudio() {
    if (!Audio() && !CreateAudio()) return false;
    const bool midi = InitMidi();
    const bool wave = InitWave();
    return midi && wave;
}

void CloseAudio() {
    DestroyAudio();
    CloseAudioDevice();
}

void StopAllAudio() {
    StopMusic();
    StopAllSounds();
}

} // namespace tavrel
