// A WAVE file decoded to the PCM data of a sound buffer's copies.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <span>

namespace tavrel {

// Raises EInvalidWaveFile for a malformed file, EAcmError when ADPCM cannot be converted and
// EDirectSoundError for PCM that no sound buffer can hold.
std::shared_ptr<TPcmData> DecodeWaveFile(std::span<const std::uint8_t> file);

} // namespace tavrel
