/*
 * Derives the run's mode flags from the startup words and holds the shared copy, which evaluating
 * words does not change.
 */
#include "platform/StartupFlags.h"

namespace tavrel {

TStartupFlags EvaluateWords(const std::array<std::string, 7>& words) {
    TStartupFlags flags;
    flags.Words = words;
    flags.BattleTestMode = words[0] == "BattleTest";
    flags.TestPlayMode = flags.BattleTestMode || words[0] == "BNEMIGKV";
    flags.LogoPending = !flags.TestPlayMode;
    flags.ShowTitle = words[1] != "HideTitle";
    flags.StartWindowed = words[2] == "Window";
    return flags;
}

// Until a caller assigns to it, this holds the defaults: logo and title on, other modes off, words
// empty.
TStartupFlags& StartupFlags() {
    static TStartupFlags flags;
    return flags;
}

} // namespace tavrel
