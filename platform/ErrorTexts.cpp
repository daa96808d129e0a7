/*
 * Builds message strings by joining fixed wording with the caller's paths, names and reasons.
 * Nothing is thrown, logged or looked up here: each function returns a new string and the caller
 * decides what to do with it. There is no shared state, so the order of calls does not matter.
 * Quoted and Listed are the helpers for values shown in quotation marks and for lists of names.
 */
#include "platform/ErrorTexts.h"

namespace tavrel::ErrorText {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "a, b or c"
std::string Listed(const std::vector<std::string>& items, std::string_view lastJoin) {
    // With " or " as lastJoin, three items give "a, b or c" and two give "a or b". One item stands
    // alone without a join, and no items give an empty string.
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? std::string(lastJoin) : ", ";
        out += items[i];
    }
    return out;
}

} // namespace

// The message is kept whole and the position follows on a line of its own: "Bad data", "a.bin" and
// 12 give "Bad data", then "File: a.bin, reading stopped at byte 12."
std::string WithReadPosition(std::string_view message, std::string_view path, std::size_t offset) {
    return std::string(message) + "\nFile: " + std::string(path) + ", reading stopped at byte " +
           std::to_string(offset) + ".";
}

std::string WithFile(std::string_view message, std::string_view path) {
    return std::string(message) + "\nFile: " + std::string(path) + ".";
}

// The reason goes last and unchanged, with no full stop added, so it can be the system's error
// text or a phrase such as "too large".
std::string CannotOpenFile(std::string_view path, std::string_view reason) {
    return "Cannot open file " + std::string(path) + ": " + std::string(reason);
}

std::string CannotReadFile(std::string_view path, std::string_view reason) {
    return "Cannot read file " + std::string(path) + ": " + std::string(reason);
}

std::string CannotWriteFile(std::string_view path, std::string_view reason) {
    return "Cannot write file " + std::string(path) + ": " + std::string(reason);
}

std::string GameFileNotFound(std::string_view folder, std::string_view fileName) {
    return "Cannot open file " + std::string(fileName) + ": it is not in the game folder " +
           std::string(folder);
}

// For folder "Music", name "Theme", extensions mid and wav and roots "/g/" and "/r/" the text
// reads: Cannot open file Music/Theme: no Theme.mid or Theme.wav in /g/Music/ nor in /r/Music/.
std::string AssetNotFound(std::string_view folder, std::string_view baseName,
                          std::span<const std::string_view> extensions,
                          const std::vector<std::string>& roots) {
    std::vector<std::string> names, places;
    for (std::string_view extension : extensions)
        names.push_back(std::string(baseName) + "." + std::string(extension));
    // The folder name is appended directly, so each root must already end in "/".
    for (const std::string& root : roots)
        places.push_back(root + std::string(folder) + "/");
    std::string text = "Cannot open file " + std::string(folder) + "/" + std::string(baseName) + ": no " +
                       Listed(names, " or ") + " in " + Listed(places, " nor in ");
    // Fewer than two roots means that no runtime package was among the places searched, so the
    // text adds the option that sets one.
    if (roots.size() < 2) text += " (no runtime package is set: --rtp DIR)";
    return text;
}

std::string CannotWriteLog(std::string_view path) {
    return "Cannot write the log file " + std::string(path);
}

std::string CannotRecordAudio(std::string_view path) {
    return "Cannot write the audio recording " + std::string(path);
}

std::string OptionNeedsValue(std::string_view option) {
    return std::string(option) + " needs a value";
}

std::string OptionTakesNoValue(std::string_view option) {
    return std::string(option) + " takes no value";
}

// The value is quoted so that an empty one or one with spaces can still be seen in the message.
std::string BadOptionValue(std::string_view option, std::string_view value) {
    return "Bad value " + Quoted(value) + " for " + std::string(option);
}

std::string BadScreenshotRequest(std::string_view request) {
    return "--screenshot needs FRAME:FILE.png, not " + Quoted(request);
}

std::string UnknownOption(std::string_view option) {
    return "Unknown option " + std::string(option) + " (see --help)";
}

std::string GameFolderMissing(std::string_view folder) {
    return "--game " + std::string(folder) + ": there is no such folder";
}

std::string GameFolderWithoutDatabase(std::string_view folder, std::string_view databaseName) {
    return "--game " + std::string(folder) + ": the folder holds no " + std::string(databaseName) +
           ", so it is not a game folder";
}

std::string UnknownEncoding(std::string_view name, std::span<const std::string_view> working) {
    // Copied because Listed takes strings, not views.
    std::vector<std::string> names(working.begin(), working.end());
    // With ", " as the last join too, the names come out as a plain comma list.
    return "Unknown encoding " + Quoted(name) +
           " of the game's texts; encodings that work here: " + Listed(names, ", ");
}

std::string ReplayLine(std::string_view fileName, long long line, std::string_view what) {
    return "Input replay " + std::string(fileName) + ", line " + std::to_string(line) + ": " +
           std::string(what);
}

std::string NoFontLibrary() {
    return "The font library (FreeType) could not start";
}

std::string NoFont(std::string_view packages) {
    return "No font to draw the game's texts with: install " + std::string(packages);
}

std::string VirtualClockNeedsHeadless() {
    return "The virtual clock exists only in headless mode";
}

std::string CannotOpenWindow(std::string_view reason) {
    return "Cannot open a window: " + std::string(reason);
}

std::string CannotDrawInWindow(std::string_view reason) {
    return "Cannot draw in the window: " + std::string(reason);
}

// From here down the texts start in lower case and name the kind of sound first, so music, sounds
// and movie sound can be told apart.
std::string MusicNotPlayed(std::string_view path, std::string_view reason) {
    return "music " + std::string(path) + " not played: " + std::string(reason);
}

std::string SoundNotPlayed(std::string_view path, std::string_view reason) {
    return "sound " + std::string(path) + " not played: " + std::string(reason);
}

std::string MovieSoundNotPlayed(std::string_view path, std::string_view reason) {
    return "sound of movie " + std::string(path) + " not played: " + std::string(reason);
}

std::string MovieSoundDamaged(std::string_view path, std::string_view what) {
    return "sound of movie " + std::string(path) + " damaged, stretches passed over: " + std::string(what);
}

std::string AudioPartMissing(std::string_view part, std::string_view reason) {
    return "no " + std::string(part) + " (" + std::string(reason) + "): its music and sounds stay silent";
}

} // namespace tavrel::ErrorText
