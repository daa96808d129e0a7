#include "platform/audio/HeadlessAudioDevice.h"
#include "AudioTestKit.h"
#include "platform/audio/FluidSynthOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

// The loudest sample of the next tenth of a second of the device's mix, after a note is
// struck on the synthesiser.
float PeakAfterNote(THeadlessAudioDevice& device, test::TSteppedTimer& timer) {
    auto out = device.OpenMidiOut();
    if (!out) return -1;
    out->ShortMessage(0x90 | 60 << 8 | 110 << 16);
    timer.Advance(5);
    std::vector<float> mix(2 * 4410);
    device.Mixer().RenderFloat(mix);
    float peak = 0;
    for (float v : mix)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// A headless run that records nothing has no listener: its synthesiser renders nothing. One
// that records is heard in the file, so its synthesiser sounds.
TEST(HeadlessAudioDevice, SynthesiserSoundsOnlyWhenTheRunIsRecorded) {
    const std::string soundFont = FindSoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2");
    {
        test::TSteppedTimer timer(1, 0);
        THeadlessAudioDevice device(timer, "", soundFont);
        const float peak = PeakAfterNote(device, timer);
        if (peak < 0) GTEST_SKIP() << "no soundfont";
        EXPECT_EQ(peak, 0.0f);
    }
    test::TSteppedTimer timer(1, 0);
    const auto record = test::ScratchFolder("headless-synth") / "run.wav";
    THeadlessAudioDevice device(timer, record.string(), soundFont);
    EXPECT_GT(PeakAfterNote(device, timer), 0.01f);
}

} // namespace
} // namespace tavrel
