// MP3 music decoded by mpg123 on a mixer voice, starting again at every end.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

#include <functional>

namespace tavrel {

// Raises EAudioPlatformError when the file cannot be opened or holds no MP3 stream.
std::unique_ptr<IMusicStream> MakeMp3Stream(TMixer& mixer, const std::string& path,
                                            std::function<void()> sync);

} // namespace tavrel
