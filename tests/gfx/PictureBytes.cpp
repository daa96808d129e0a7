/*
 * Builds zlib, PNG and BMP data field by field in memory. StoredZlib wraps raw rows, Idats cuts
 * that stream into chunks, and PngFile joins them with the Ihdr and Plte data in the order given;
 * Bmp8 produces a whole file by itself. Values go in unchecked, so callers can describe impossible
 * pictures.
 */
#include "PictureBytes.h"

#include <fstream>

namespace tavrel::testpic {

namespace {

void Be32(TBytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Le32(TBytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Le16(TBytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

} // namespace

// blockSize must lie between 1 and 65535: the length field has 16 bits, and zero would never
// advance through the data.
TBytes StoredZlib(const TBytes& raw, std::size_t blockSize) {
    TBytes out{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a stream needs.
    do {
        const std::size_t n = std::min(blockSize, raw.size() - at);
        const bool last = at + n == raw.size();
        // Bit 0 marks the last block, and zero type bits mean stored.
        out.push_back(last ? 1 : 0);
        Le16(out, static_cast<std::uint32_t>(n));
        // The length is repeated as its complement: 4 is written 04 00 FB FF.
        Le16(out, static_cast<std::uint32_t>(~n & 0xffff));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the raw bytes, stored big-endian unlike the block lengths. For {9, 0} a ends at
    // 10 and b at 20, giving 00 14 00 0A.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(out, (b << 16) | a);
    return out;
}

TBytes PngFile(const std::vector<TPngChunk>& chunks) {
    TBytes out{137, 80, 78, 71, 13, 10, 26, 10};
    for (const TPngChunk& chunk : chunks) {
        // The length counts the data alone, not type or CRC.
        Be32(out, static_cast<std::uint32_t>(chunk.Data.size()));
        out.insert(out.end(), chunk.Type.begin(), chunk.Type.end());
        out.insert(out.end(), chunk.Data.begin(), chunk.Data.end());
        Be32(out, 0);
    }
    return out;
}

TBytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace) {
    TBytes out;
    Be32(out, width);
    Be32(out, height);
    out.push_back(static_cast<std::uint8_t>(depth));
    out.push_back(static_cast<std::uint8_t>(colourType));
    // Compression and filter method; PNG defines only 0 for both.
    out.push_back(0);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(interlace));
    return out;
}

TBytes Plte(const std::vector<std::uint32_t>& colours) {
    TBytes out;
    for (std::uint32_t c : colours) {
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c));
    }
    return out;
}

std::vector<TPngChunk> Idats(const TBytes& zlibStream, std::size_t piece) {
    std::vector<TPngChunk> chunks;
    // piece must be at least 1. A 76-byte stream cut by 7 gives ten full chunks and one of 6; an
    // empty stream gives none.
    for (std::size_t at = 0; at < zlibStream.size(); at += piece) {
        const std::size_t n = std::min(piece, zlibStream.size() - at);
        chunks.push_back({"IDAT", TBytes(zlibStream.begin() + static_cast<std::ptrdiff_t>(at),
                                         zlibStream.begin() + static_cast<std::ptrdiff_t>(at + n))});
    }
    return chunks;
}

TBytes Bmp8(int width, int height, const std::vector<std::uint32_t>& colours, const TBytes& indices,
            bool topDown) {
    // Rounds up to a multiple of four: 13 becomes 16, 4 stays 4.
    const int stride = (width + 3) & ~3;
    const std::uint32_t dataAt = 14 + 40 + 4 * 256;
    TBytes out{'B', 'M'};
    Le32(out, dataAt + static_cast<std::uint32_t>(stride * height));
    Le32(out, 0);
    Le32(out, dataAt);
    Le32(out, 40);
    Le32(out, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top first.
    Le32(out, static_cast<std::uint32_t>(topDown ? -height : height));
    Le16(out, 1);
    Le16(out, 8);
    Le32(out, 0);
    Le32(out, static_cast<std::uint32_t>(stride * height));
    Le32(out, 2835);
    Le32(out, 2835);
    Le32(out, 256);
    Le32(out, 0);
    // Entries are blue, green, red, zero; those past the given colours are black.
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
        out.push_back(static_cast<std::uint8_t>(c >> 16));
        out.push_back(0);
    }
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        // Padding is 0xEE rather than zero, so padding misread as pixels shows up in a comparison.
        for (int x = 0; x < stride; ++x)
            out.push_back(x < width ? indices[static_cast<std::size_t>(y * width + x)] : 0xEE);
    }
    return out;
}

// Replaces an existing file; the stream closes on return, so the file can be read straight after.
void WriteFile(const std::string& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tavrel::testpic
