#include "platform/Options.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"

namespace tavrel {

namespace {

std::unique_ptr<IAudioDevice>& DeviceSlot() {
    static std::unique_ptr<IAudioDevice> device;
    return device;
}

} // namespace

IAudioDevice& AudioDevice() {
    auto& device = DeviceSlot();
    if (!device) {
        // A virtual clock means a headless run (or a test): no sound card, the mix in virtual time.
        if (TimerService().IsVirtual())
            device = std::make_unique<THeadlessAudioDevice>(TimerService(), Options().RecordAudio,
                                                            Options().SoundFont);
        else
            device = std::make_unique<TSdlAudioDevice>(Options().SoundFont);
    }
    return *device;
}

void CloseAudioDevice() {
    DeviceSlot().reset();
}

} // namespace tavrel
