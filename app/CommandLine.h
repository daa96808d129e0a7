// The command line: the seven positional words and the "--" options of the Linux player.
#pragma once

#include "platform/Errors.h"
#include "platform/Options.h"

#include <span>
#include <string>
#include <string_view>

namespace tavrel {

class ECommandLineError : public ETavrelError {
public:
    explicit ECommandLineError(const std::string& message) : ETavrelError(message) {}
};

struct TCommandLine {
    TOptions Options;
    bool Help = false;
    bool Version = false;
};

// Options are taken out before the words are counted; words past the seventh are ignored.
// Starts from the given options (the user's settings), which the command line overrides.
// Raises ECommandLineError for an unknown option or a bad value.
TCommandLine ParseCommandLine(std::span<const std::string_view> args, const TOptions& defaults = {});

// The user's settings file's "Options" section as options ("window=1", "scale=2", ...).
TOptions OptionsFromUserSettings();

std::string UsageText();
std::string VersionText();

} // namespace tavrel
