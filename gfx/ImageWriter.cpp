/*
 * Turns pixel arrays in memory into complete PNG or XYZ files, returned as bytes. Each encoder
 * first checks the size against the pixels supplied, then lays out the raw data, compresses it in
 * one piece and puts the headers around it. The two PNG encoders share the chunk writer and differ
 * in their rows, colour type and palette. Bad sizes are reported by std::invalid_argument before
 * any output is built.
 */
#include "gfx/ImageWriter.h"

#include "platform/Compression.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tavrel {

namespace {

// Zero sides and surplus pixels are accepted. The limit of 65535 is what the 16-bit sizes of XYZ
// can hold, and the 64-bit product cannot overflow with it. The available count and the last
// argument must use the same unit; the callers here pass array elements and 1.
void CheckSize(int width, int height, std::size_t available, std::size_t bytesPerPixel) {
    if (width < 0 || height < 0 || width > 65535 || height > 65535)
        throw std::invalid_argument("image size out of range");
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bytesPerPixel > available)
        throw std::invalid_argument("image has fewer pixels than its size needs");
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index because the insertions may move the vector's storage.
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length. It is computed before the call appends
    // anything, so the span is still valid when read.
    PutBigEndian32(out, Crc32(0, std::span<const std::uint8_t>(out.data() + typeAt, 4 + data.size())));
}

// The rows must already carry a filter byte each.
std::vector<std::uint8_t> Png(int width, int height, std::uint8_t colourType,
                              std::span<const std::uint8_t> plte, std::span<const std::uint8_t> rows) {
    static constexpr std::array<std::uint8_t, 8> Signature{137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> out(Signature.begin(), Signature.end());
    std::vector<std::uint8_t> ihdr;
    PutBigEndian32(ihdr, static_cast<std::uint32_t>(width));
    PutBigEndian32(ihdr, static_cast<std::uint32_t>(height));
    // Depth 8 and the colour type, then compression, filter and interlace methods, all 0.
    ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);
    // A palette has to stand before the image data.
    if (!plte.empty()) PutChunk(out, "PLTE", plte);
    PutChunk(out, "IDAT", Deflate(rows));
    PutChunk(out, "IEND", {});
    return out;
}

// Entries after the 256th are ignored, and so are the top eight bits of each entry.
std::vector<std::uint8_t> PaletteBytes(std::span<const std::uint32_t> palette) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(palette[i] >> 16));
        bytes.push_back(static_cast<std::uint8_t>(palette[i] >> 8));
        bytes.push_back(static_cast<std::uint8_t>(palette[i]));
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> EncodePng8(int width, int height, std::span<const std::uint32_t> palette0xRRGGBB,
                                     std::span<const std::uint8_t> indices) {
    CheckSize(width, height, indices.size(), 1);
    std::vector<std::uint8_t> plte = PaletteBytes(palette0xRRGGBB);
    // Colour type 3 requires a palette, and Png leaves out an empty one, so a single black entry
    // is supplied.
    if (plte.empty()) plte.assign(3, 0);
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Filter type 0: the row follows unchanged.
        rows.push_back(0);
        const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y) * width;
        rows.insert(rows.end(), row, row + width);
    }
    return Png(width, height, 3, plte, rows);
}

std::vector<std::uint8_t> EncodeXyz(int width, int height, std::span<const std::uint32_t> palette0xRRGGBB,
                                    std::span<const std::uint8_t> indices) {
    CheckSize(width, height, indices.size(), 1);
    std::vector<std::uint8_t> raw = PaletteBytes(palette0xRRGGBB);
    // XYZ has no colour count, so the palette must fill its 768 bytes; missing colours become
    // black.
    raw.resize(768, 0);
    std::size_t count = static_cast<std::size_t>(width) * height;
    raw.insert(raw.end(), indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<std::uint8_t> out{'X', 'Y', 'Z', '1'};
    // Sizes are stored low byte first, unlike in PNG: 320 becomes 64, 1.
    out.push_back(static_cast<std::uint8_t>(width));
    out.push_back(static_cast<std::uint8_t>(width >> 8));
    out.push_back(static_cast<std::uint8_t>(height));
    out.push_back(static_cast<std::uint8_t>(height >> 8));
    // Palette and pixels form one compressed stream; the signature and sizes stay outside it.
    std::vector<std::uint8_t> packed = Deflate(raw);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::vector<std::uint8_t> EncodePngRgb565(int width, int height, std::span<const std::uint16_t> pixels) {
    CheckSize(width, height, pixels.size(), 1);
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; ++x) {
            std::uint16_t p = pixels[static_cast<std::size_t>(y) * width + x];
            unsigned r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            // Repeating the top bits in the low ones spreads the values over the full range: 31
            // becomes 248 + 7 = 255, 16 becomes 132, and 0 stays 0.
            rows.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
            rows.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
            rows.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
        }
    }
    return Png(width, height, 2, {}, rows);
}

} // namespace tavrel
