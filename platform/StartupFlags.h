// The run's modes taken from the command-line words, read by many scenes.
#pragma once

#include <array>
#include <string>

namespace tavrel {

struct TStartupFlags {
    // The seven positional words ("" when missing), compared case-sensitively and whole.
    std::array<std::string, 7> Words;
    bool BattleTestMode = false; // word 1 is "BattleTest"
    bool TestPlayMode = false;   // battle test, or word 1 is "BNEMIGKV": the author's aids
    bool LogoPending = true;     // the start logo is still to be shown; survives resets
    bool ShowTitle = true;       // word 2 is not "HideTitle"
    bool StartWindowed = false;  // word 3 is "Window"
};

// Evaluates the words as the main form does at creation.
TStartupFlags EvaluateWords(const std::array<std::string, 7>& words);

// The process-wide flags, set once at start.
TStartupFlags& StartupFlags();

} // namespace tavrel
