// Test helpers that write picture files byte by byte, so damaged variants can be made on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::testpic {

using TBytes = std::vector<std::uint8_t>;

// A zlib stream of stored (uncompressed) blocks, each at most blockSize bytes.
TBytes StoredZlib(const TBytes& raw, std::size_t blockSize = 65535);

struct TPngChunk {
    std::string Type;
    TBytes Data;
};

// Signature plus the chunks, with CRCs written as zero (the reader never checks them).
TBytes PngFile(const std::vector<TPngChunk>& chunks);
TBytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0);
// PLTE of the given 0xRRGGBB colours.
TBytes Plte(const std::vector<std::uint32_t>& colours);
// The zlib stream split into IDAT chunks of at most piece bytes.
std::vector<TPngChunk> Idats(const TBytes& zlibStream, std::size_t piece);

// An 8-bit BMP (bottom-up unless topDown), rows padded to four bytes.
TBytes Bmp8(int width, int height, const std::vector<std::uint32_t>& colours, const TBytes& indices,
            bool topDown = false);

void WriteFile(const std::string& path, const TBytes& bytes);

} // namespace tavrel::testpic
