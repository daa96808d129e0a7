// Where the game's files are: the game folder, the runtime package, asset lookup, saves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Extension lists, tried in this order.
inline constexpr std::array<std::string_view, 3> ImageExtensions = {"bmp", "png", "xyz"};
inline constexpr std::array<std::string_view, 3> MusicExtensions = {"mid", "wav", "mp3"};
inline constexpr std::array<std::string_view, 1> SoundExtensions = {"wav"};
inline constexpr std::array<std::string_view, 2> MovieExtensions = {"avi", "mpg"};

// The game folder, ending in "/". Set once at start (SetGameFolder); tests set their own.
const std::string& GameFolder();
void SetGameFolder(std::string_view folder);
// The last component of GameFolder, without the trailing "/".
std::string GameFolderName();

// True when saves cannot go to the game folder (program file or game folder not writable).
bool ProgramReadOnly();
void SetProgramReadOnly(bool readOnly);
// The rule at start: the program file is read-only, or the game folder is not writable.
bool ComputeProgramReadOnly(const std::string& programPath);

// The game folder of this run: --game DIR when given; else the program's folder, unless it
// holds no database and the current folder does.
std::string ChooseGameFolder(const std::string& programPath, const std::string& gameOption);
// What keeps a --game folder from being a game folder, in plain words (it does not exist, or it holds no
// database); nothing when it is one.
std::optional<std::string> GameFolderProblem(const std::string& folder);

// The runtime package folder ending in "/", or empty. --rtp wins; else the stored value;
// else an "RTP" folder in the game folder, which is then stored. Read anew on every call.
std::string GetRuntimePackagePath();

// The game ini's "FullPackageFlag": the game folder carries every asset it needs.
bool IsFullPackage();

// The game's title from the ini named after the program (falling back to Tavrel_RT.ini).
std::string ReadGameTitle(std::string_view programBaseName);

// A full path of an existing file: the game folder first, then the runtime package, each
// trying the extensions in list order. An empty base name (no asset chosen) gives an empty
// string without touching the disk; a name found nowhere gives no value, and the loader
// then fails as it does for a missing file. The base name is bytes of the game's code page.
std::optional<std::string> FindAsset(std::string_view baseName, std::string_view folderName,
                                     std::span<const std::string_view> extensions);

// Data files of the game folder (database, map tree, maps, saves), by their name in any case.
std::optional<std::string> FindGameFile(std::string_view fileName);
// Reads a data file of the game folder; raises ETavrelError naming the file when missing.
std::vector<std::uint8_t> ReadGameFile(std::string_view fileName);

// The folder save files live in, ending in "/", created with its parents when missing.
std::string SaveFolder();

// The path with "/" appended unless it already ends in a path delimiter.
std::string AddBackslash(std::string_view path);

// The user's documents folder ending in "/" (XDG_DOCUMENTS_DIR, else ~/Documents); the
// desktop folder when that cannot be had.
std::string GetDocumentsFolder();

// The user's pictures folder ending in "/" (XDG_PICTURES_DIR, else ~/Pictures), created.
std::string GetPicturesFolder();

// True when the file's first four bytes are "RIFF"; false when it cannot be opened or read.
bool IsRiffFile(const std::string& path);

} // namespace tavrel
