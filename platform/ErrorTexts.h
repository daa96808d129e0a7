// The texts of the errors this program raises itself (its command line, its files, its platform) and of
// the context it adds after the system's own messages: one catalogue, so that a new error is worded once
// and in the same way as its neighbours. The system's own (Polish) messages stay where their readers are.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::ErrorText {

// ---- context after a message of the system
// A read that stopped early: "MESSAGE\nFile: PATH, reading stopped at byte N."
std::string WithReadPosition(std::string_view message, std::string_view path, std::size_t offset);
// A file that is not what it should be (a wrong header): "MESSAGE\nFile: PATH."
std::string WithFile(std::string_view message, std::string_view path);

// ---- files
std::string CannotOpenFile(std::string_view path, std::string_view reason);
std::string CannotReadFile(std::string_view path, std::string_view reason);
std::string CannotWriteFile(std::string_view path, std::string_view reason);
// A game file looked for by name in the game folder and not found there.
std::string GameFileNotFound(std::string_view folder, std::string_view fileName);
// A picture, music or sound found nowhere: its folder, the extensions tried and the places searched.
std::string AssetNotFound(std::string_view folder, std::string_view baseName,
                          std::span<const std::string_view> extensions,
                          const std::vector<std::string>& roots);
std::string CannotWriteLog(std::string_view path);
std::string CannotRecordAudio(std::string_view path);

// ---- the command line
std::string OptionNeedsValue(std::string_view option);
std::string OptionTakesNoValue(std::string_view option);
std::string BadOptionValue(std::string_view option, std::string_view value);
std::string BadScreenshotRequest(std::string_view request);
std::string UnknownOption(std::string_view option);
std::string GameFolderMissing(std::string_view folder);
std::string GameFolderWithoutDatabase(std::string_view folder, std::string_view databaseName);
std::string UnknownEncoding(std::string_view name, std::span<const std::string_view> working);

// ---- input replays
std::string ReplayLine(std::string_view fileName, long long line, std::string_view what);

// ---- the platform
std::string NoFontLibrary();
std::string NoFont(std::string_view packages);
std::string VirtualClockNeedsHeadless();
std::string CannotOpenWindow(std::string_view reason);
std::string CannotDrawInWindow(std::string_view reason);

// ---- failures the game survives, for the run log
std::string MusicNotPlayed(std::string_view path, std::string_view reason);
std::string SoundNotPlayed(std::string_view path, std::string_view reason);
std::string AudioPartMissing(std::string_view part, std::string_view reason);
// A movie whose sound cannot be played plays silent; the run log says why.
std::string MovieSoundNotPlayed(std::string_view path, std::string_view reason);
std::string MovieSoundDamaged(std::string_view path, std::string_view what);

} // namespace tavrel::ErrorText
