// The head of a file, for choosing the player of a music file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

// Up to count bytes from the start; raises EFileOpenError when the file cannot be opened.
std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t count);

} // namespace tavrel
