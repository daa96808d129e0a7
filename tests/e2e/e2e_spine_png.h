// A small reader of the truecolour PNG files the player's screenshots are, for checking pixels.
#pragma once

#include "platform/Compression.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrel::test {

// Turns the bytes of an 8-bit truecolour PNG into plain RGB rows. DecodeRgbPng walks the chunks
// for the header and compressed data, inflates that data into a buffer sized from the header, then
// undoes each row's filter with the help of the row decoded before it. Input it rejects ends in
// std::runtime_error.
struct TRgbImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb; // 3 bytes per pixel, row by row
};

inline TRgbImage DecodeRgbPng(const std::string& file) {
    // Big-endian read; without the uint8_t casts a signed char above 127 would spill ones into the
    // higher bytes.
    auto u32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(file[at])) << 24) |
               (std::uint32_t(std::uint8_t(file[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(file[at + 2])) << 8) | std::uint32_t(std::uint8_t(file[at + 3]));
    };
    if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        throw std::runtime_error("not a PNG");
    TRgbImage image;
    std::string idat;
    int colorType = -1;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = u32(at);
        std::string type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) throw std::runtime_error("chunk past the end");
        if (type == "IHDR") {
            image.Width = static_cast<int>(u32(at + 8));
            image.Height = static_cast<int>(u32(at + 12));
            colorType = std::uint8_t(file[at + 17]);
            if (std::uint8_t(file[at + 16]) != 8) throw std::runtime_error("not 8 bits per channel");
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
            idat += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (colorType != 2) throw std::runtime_error("not a truecolour PNG");
    std::size_t stride = static_cast<std::size_t>(image.Width) * 3;
    // A filter byte precedes each row: 320 by 240 pixels need (960 + 1) * 240 = 230640 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * image.Height);
    const std::optional<std::size_t> rawSize = InflateInto(
        std::span(reinterpret_cast<const std::uint8_t*>(idat.data()), idat.size()), std::span(raw));
    // An empty optional equals no size, so a failed inflate and a short one both throw here.
    if (rawSize != raw.size()) throw std::runtime_error("bad pixel data");
    image.Rgb.resize(stride * image.Height);
    for (int y = 0; y < image.Height; ++y) {
        int filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &image.Rgb[y * stride];
        const std::uint8_t* up = y > 0 ? &image.Rgb[(y - 1) * stride] : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            int a = x >= 3 ? out[x - 3] : 0, b = up ? up[x] : 0, c = (up && x >= 3) ? up[x - 3] : 0;
            // Paeth distances: a = 10, b = 20, c = 15 give p = 15 and distances 5, 5, 0, so filter
            // 4 picks c.
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? (pa <= pb && pa <= pc ? a
                                             : pb <= pc           ? b
                                                                  : c)
                                          : 0;
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            out[x] = static_cast<std::uint8_t>(in[x] + predictor);
        }
    }
    return image;
}

} // namespace tavrel::test
