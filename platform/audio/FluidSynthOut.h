// The General MIDI output: FluidSynth rendering into the mixer, its messages placed on the
// audio stream at the frame the clock gives when they are sent.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <functional>
#include <string>

namespace tavrel {

// The soundfont to use: the chosen one, else the first of the usual paths that exists;
// empty when there is none.
std::string FindSoundFont(const std::string& chosen);

// Null when the soundfont cannot be loaded. frameNow gives the mixer frame at which a message
// sent now must sound.
std::unique_ptr<IMidiOut> MakeFluidSynthOut(TMixer& mixer, const std::string& soundFont,
                                            std::function<std::int64_t()> frameNow);

} // namespace tavrel
