// Failures of the sound platform (device, decoders), carrying the library's text.
#pragma once

#include "platform/Errors.h"

namespace tavrel {

class EAudioPlatformError : public ETavrelError {
public:
    using ETavrelError::ETavrelError;
};

} // namespace tavrel
