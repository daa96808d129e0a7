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
// sent now must sound. Unheard (a headless run that records nothing, or SDL's dummy driver in
// place of a sound card): the soundfont is loaded all the same, so music plays or fails as it
// would, but the synthesiser drops its messages and renders nothing, as no one would hear it.
std::unique_ptr<IMidiOut> MakeFluidSynthOut(TMixer& mixer, const std::string& soundFont,
                                            std::function<std::int64_t()> frameNow, bool heard = true);

} // namespace tavrel
