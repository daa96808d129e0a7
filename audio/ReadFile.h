// Whole-file and file-head reads for the players.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

// Raises EFileOpenError when the file cannot be opened or read.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// Up to count bytes from the start; raises EFileOpenError when the file cannot be opened.
std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t count);

} // namespace tavrel
