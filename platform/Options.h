// Settings of one run, from the command line and the user settings file.
#pragma once

#include "platform/KeyBindings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrel {

struct TOptions {
    std::string GameDir;                       // --game DIR; empty: the rule of the program folder
    std::string RtpDir;                        // --rtp DIR; empty: the stored runtime-package path
    std::string Encoding = "CP932";            // --encoding CP: code page of the game's texts
    std::string SoundFont;                     // --soundfont FILE; empty: the usual paths
    std::optional<bool> Window;                // --window / --fullscreen; none: the command-line word
    int Scale = 0;                             // --scale N; 0: as the mode says
    TKeyBindings Bindings;                     // the settings file's [Keys] and [Controller] (windowed runs)
    std::vector<std::string> SettingsProblems; // what of those sections could not be used

    bool Headless = false;                                         // --headless
    std::int64_t Frames = -1;                                      // --frames N; -1: no limit
    bool Fast = false;                                             // --fast
    std::string InputFile;                                         // --input FILE
    std::vector<std::pair<std::int64_t, std::string>> Screenshots; // --screenshot FRAME:FILE.png
    std::optional<std::uint32_t> Seed;                             // --seed N
    std::string DumpSave;                                          // --dump-save FILE
    std::string RecordAudio;                                       // --record-audio FILE.wav
    std::string LogFile;                                           // --log FILE

    std::vector<std::string> Words; // the positional words 1 to 7 (missing ones empty)
};

// The options of this run; set once at start by the program entry (tests may set them too).
TOptions& Options();

} // namespace tavrel
