/*
 * Builds the options of a run in two layers: the user's settings file gives the starting values,
 * and the arguments are laid over them. Main passes the result of OptionsFromUserSettings to
 * ParseCommandLine as its defaults. The layers treat bad input differently: an argument out of
 * range raises ECommandLineError, while a settings file that cannot be read or a scale out of
 * range falls back quietly. The usage and version texts live here too and are printed unchanged.
 */
#include "app/CommandLine.h"

#include "platform/ErrorTexts.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/UserSettings.h"

#include <charconv>
#include <limits>

namespace tavrel {

namespace {

// The whole text has to be the number: "16x" stops short of the end and is refused, as are empty
// text, a leading space or plus sign, and a value too large for T. Both limits are inclusive, so a
// scale of 16 passes and 17 raises.
template <typename T> T ParseNumber(std::string_view option, std::string_view text, T min, T max) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw ECommandLineError(ErrorText::BadOptionValue(option, text));
    return value;
}

} // namespace

TCommandLine ParseCommandLine(std::span<const std::string_view> args, const TOptions& defaults) {
    TCommandLine result;
    result.Options = defaults;
    TOptions& o = result.Options;
    // Words carried by the defaults are dropped, so the count to seven starts with the first word
    // given here.
    o.Words.clear();
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A single dash makes no option, so "-x" lands in Words. A bare "--" passes this test and
        // is handled below; after it even "--game" is a word.
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (o.Words.size() < 7) o.Words.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so "--input=a=b" has the value "a=b". "--game=" has
        // an empty value, which is not the same as having none.
        if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Without an inline value this takes the next argument and moves i past it, so a branch
        // may call it only once. The next argument is taken whatever it looks like: "--game
        // --fast" makes "--fast" the folder.
        auto value = [&]() -> std::string_view {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw ECommandLineError(ErrorText::OptionNeedsValue(name));
            return args[++i];
        };
        // Runs before the assignment in the branches that take no value, so "--fast=1" raises and
        // is not read as true.
        auto flag = [&] {
            if (inlineValue) throw ECommandLineError(ErrorText::OptionTakesNoValue(name));
        };
        if (name == "--game")
            o.GameDir = value();
        else if (name == "--rtp")
            o.RtpDir = value();
        else if (name == "--encoding")
            o.Encoding = value();
        else if (name == "--soundfont")
            o.SoundFont = value();
        else if (name == "--window")
            flag(), o.Window = true;
        else if (name == "--fullscreen")
            flag(), o.Window = false;
        else if (name == "--scale")
            o.Scale = ParseNumber<int>(name, value(), 1, 16);
        else if (name == "--headless")
            flag(), o.Headless = true;
        else if (name == "--frames")
            o.Frames = ParseNumber<std::int64_t>(name, value(), 0, std::numeric_limits<std::int64_t>::max());
        else if (name == "--fast")
            flag(), o.Fast = true;
        else if (name == "--input")
            o.InputFile = value();
        else if (name == "--screenshot") {
            std::string_view request = value();
            // The first colon splits: "120:a:b.png" is frame 120 and path "a:b.png". "120:" has no
            // path and raises here; ":a.png" raises in ParseNumber, whose text is then empty.
            std::size_t colon = request.find(':');
            if (colon == std::string_view::npos || colon + 1 >= request.size())
                throw ECommandLineError(ErrorText::BadScreenshotRequest(request));
            std::int64_t frame = ParseNumber<std::int64_t>(name, request.substr(0, colon), 0,
                                                           std::numeric_limits<std::int64_t>::max());
            o.Screenshots.emplace_back(frame, std::string(request.substr(colon + 1)));
        } else if (name == "--seed")
            o.Seed = ParseNumber<std::uint32_t>(name, value(), 0, std::numeric_limits<std::uint32_t>::max());
        else if (name == "--dump-save")
            o.DumpSave = value();
        else if (name == "--record-audio")
            o.RecordAudio = value();
        else if (name == "--log")
            o.LogFile = value();
        else if (name == "--help")
            flag(), result.Help = true;
        else if (name == "--version")
            flag(), result.Version = true;
        else
            throw ECommandLineError(ErrorText::UnknownOption(name));
    }
    // Short lists are padded with empty words, so indexes 0 to 6 exist for the caller.
    o.Words.resize(7);
    return result;
}

TOptions OptionsFromUserSettings() {
    TOptions o;
    const std::string path = UserSettingsPath();
    std::vector<std::uint8_t> bytes;
    // Settings are optional: if the file is absent or reading it throws, bytes stays empty and the
    // code below works on empty text.
    try {
        if (FileExists(path)) bytes = ReadWholeFile(path, std::size_t(16) << 20);
    } catch (const std::exception&) {
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TIniFile ini = TIniFile::Parse(text);
    o.Bindings = ReadKeyBindings(text, path, o.SettingsProblems);
    o.RtpDir = ini.ReadString(OptionsSection, "rtp", "");
    o.Encoding = ini.ReadString(OptionsSection, "encoding", o.Encoding);
    o.SoundFont = ini.ReadString(OptionsSection, "soundfont", "");
    // Window is set only when the key stands in the file; FormCreate falls back on the start-up
    // words when it holds no value.
    if (auto window = ini.Find(OptionsSection, "window"))
        o.Window = ini.ReadBool(OptionsSection, "window", false);
    // The range is checked in 64 bits before narrowing; 4294967298 would otherwise turn into 2. A
    // result of 0 means no choice, and FormCreate then leaves the window scale alone.
    std::int64_t scale = ini.ReadInteger(OptionsSection, "scale", 0);
    o.Scale = scale >= 1 && scale <= 16 ? static_cast<int>(scale) : 0;
    return o;
}

// Nothing ties this text to the option chain in ParseCommandLine, so a new option or a changed
// limit has to be entered in both.
std::string UsageText() {
    return R"(Usage: tavrel [OPTIONS] [WORD1 [WORD2 [WORD3 [WORD4 ... WORD7]]]]

Plays the game in the game folder: the program's folder, or the current folder when
that holds the database, or the folder given with --game.

Words (as the game editor passes them):
  1  BattleTest (run one battle and end) or BNEMIGKV (test play: debug keys)
  2  HideTitle (no title picture or music)
  3  Window (start in a window; anything else starts full screen)
  4-7  battle test: troop, formation, condition, terrain

Options:
  --game DIR            the game folder
  --rtp DIR             the runtime package folder (instead of the stored one)
  --encoding CP         code page of the game's texts (default CP932)
  --soundfont FILE      General MIDI soundfont for the music
  --window, --fullscreen  start in a window / full screen (instead of word 3)
  --scale N             open the window at N times 320 by 240 (lowered to what fits
                        the desktop); from 2 on it shows the doubled picture
  --headless            no window, no sound card, virtual clock
  --frames N            stop after N frames
  --fast                headless: do not wait for frame times
  --input FILE          replay of held buttons: lines "FRAME BUTTON..."
  --screenshot FRAME:FILE.png   write the display board at that frame (repeatable)
  --seed N              seed of the random generator
  --dump-save FILE      at the end, write the game state as a save file
  --record-audio FILE.wav   the mixed audio of the run, in virtual time
  --log FILE            one line per scene change, event start, transfer and battle
  --help, --version

Keys: F4 or Alt+Enter window/full screen, F5 switches between the single and the
doubled picture, F12 reset, Tab held fast-forward (up to 8 frames for each frame shown).
Settings of every run can stand in the [Options] section of
$XDG_CONFIG_HOME/tavrel/settings.ini (rtp, encoding, soundfont, window, scale); its
[Keys] section gives buttons keys of your own by SDL's key names ("Decision = Space, E",
"FastForward = Tab"), its [Controller] section pad buttons ("Cancel = b, back") and
game-controller mappings ("Mapping = GUID,name,a:b0,...", "MappingFile = FILE").

Exit status: 0 a clean end (the frame limit, the window closed, the title's quit),
1 a failure (the message on standard error, also a --screenshot frame never reached),
2 a bad command line (also a --game folder that is none, an unknown --encoding).
)";
}

// Ends with its own line break, because main adds none.
std::string VersionText() {
    return "tavrel 0.1.0\n";
}

} // namespace tavrel
