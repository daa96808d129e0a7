// Encoders that turn palettized or 16-bit pixels into PNG and XYZ file bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

// 8-bit palette PNG. The palette holds up to 256 colours as 0xRRGGBB; indices are row by row, width per row.
std::vector<std::uint8_t> EncodePng8(int width, int height, std::span<const std::uint32_t> palette0xRRGGBB,
                                     std::span<const std::uint8_t> indices);

// The program's own picture format: "XYZ1", 16-bit size, one zlib stream of 768 palette bytes and the
// indices.
std::vector<std::uint8_t> EncodeXyz(int width, int height, std::span<const std::uint32_t> palette0xRRGGBB,
                                    std::span<const std::uint8_t> indices);

// Truecolour PNG of a 5-6-5 image (screenshots of the board); channels are widened by bit replication.
std::vector<std::uint8_t> EncodePngRgb565(int width, int height, std::span<const std::uint16_t> pixels);

} // namespace tavrel
