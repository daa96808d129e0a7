// The program's own start logo "LOGO1", drawn by our code and kept as an XYZ image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

inline constexpr int LogoWidth = 320;
inline constexpr int LogoHeight = 240;

struct TLogoPicture {
    int Width = LogoWidth;
    int Height = LogoHeight;
    std::vector<std::uint32_t> Palette; // 256 entries, 0xRRGGBB
    std::vector<std::uint8_t> Indices;  // Width * Height, row by row
};

// The logo as palette and indices.
const TLogoPicture& LogoPicture();

// The logo as the bytes of an XYZ file (the "LOGO1" resource), encoded on first use; load it
// with TVendelSheet::LoadFromMemory.
std::span<const std::uint8_t> LogoXyz();

} // namespace tavrel
