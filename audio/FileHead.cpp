/*
 * Opens a file in binary mode and returns its leading bytes, cut to what was read.
 */
#include "audio/FileHead.h"

#include "audio/AudioErrors.h"

#include <fstream>

namespace tavrel {

std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFileOpenError(path);
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A 3-byte file asked for 16 yields 3 bytes, without 13 trailing zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace tavrel
