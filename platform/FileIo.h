// Whole-file reading and crash-safe whole-file writing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

// Reads the whole file; raises ETavrelError naming the file when it cannot be read, or when it
// is larger than maxBytes (so a damaged or hostile file never asks for unbounded memory).
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t maxBytes = std::size_t(1) << 31);

// Writes a new file beside the target, flushes it to disk and renames it over the target, so
// a crash leaves either the old file or the new one, never a torn mix. Raises ETavrelError.
// The new file is named after the target, TARGET.newPID, PID the writing process's id.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes from folder the new files that WriteFileAtomically left behind when a run was killed while
// writing one of the named targets: regular files named exactly TARGET.newPID whose PID is this
// process's or no running process's. Nothing else is touched, and failures are ignored.
void RemoveLeftOverNewFiles(const std::string& folder, std::span<const std::string> targetNames);

// True when a regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);
// True when a directory exists at the path.
bool DirectoryExists(const std::string& path);

} // namespace tavrel
