// In-memory picture handed from the decoders to the sheets: a size, a depth, a 256-entry palette and rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tavrel {

struct TVendelPaletteEntry {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Spare = 0;
    constexpr bool operator==(const TVendelPaletteEntry&) const = default;
};

using TVendelPalette = std::array<TVendelPaletteEntry, 256>;

struct TVendelBitmap {
    int Width = 0;
    int Height = 0;
    // 8: one palette index per pixel; 24: blue, green, red per pixel. Other depths carry no pixels and are
    // refused by the sheets.
    int BitsPerPixel = 8;
    TVendelPalette Palette{};
    // Rows top first, RowBytes() per row, no padding.
    std::vector<std::uint8_t> Pixels;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    std::size_t RowBytes() const {
        return static_cast<std::size_t>(Width) * static_cast<std::size_t>(BitsPerPixel / 8);
    }
    std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * RowBytes(); }
    const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * RowBytes(); }
};

} // namespace tavrel
