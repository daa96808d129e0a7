// The failures of the music and sound players, with the texts the player shows.
#pragma once

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

namespace tavrel {

// The text is fixed, so the thrower passes nothing.
class EInvalidMidiFile : public ETavrelError {
public:
    EInvalidMidiFile() : ETavrelError("Invalid MIDI File") {}
};

// Inherits the base constructors, so the thrower words the message.
class EMidiError : public ETavrelError {
public:
    using ETavrelError::ETavrelError;
};

class EInvalidWaveFile : public ETavrelError {
public:
    EInvalidWaveFile() : ETavrelError("Niewłaściwy pliki WAVE") {}
};

// The name appears as passed, with no prefix added.
class EDirectSoundError : public ETavrelError {
public:
    explicit EDirectSoundError(const std::string& name) : ETavrelError("DirectSound Error(" + name + ")") {}
};

class EAcmError : public ETavrelError {
public:
    explicit EAcmError(const std::string& name) : ETavrelError("ACM Error(" + name + ")") {}
};

// The constructor supplies the VFW_E_ prefix, so callers pass the rest: "NOT_FOUND" becomes
// "DirectShow Error(VFW_E_NOT_FOUND)".
class EDirectShowError : public ETavrelError {
public:
    explicit EDirectShowError(const std::string& name)
        : ETavrelError("DirectShow Error(VFW_E_" + name + ")") {}
};

// A file the player cannot open.
class EFileOpenError : public ETavrelError {
public:
    // Whatever kept the file from opening, the reason given is this one; only the path varies.
    explicit EFileOpenError(const std::string& path)
        : ETavrelError(ErrorText::CannotOpenFile(path, "it does not exist or cannot be read")) {}
};

} // namespace tavrel
