// A generated System and System2 picture whose areas have distinct indices, so a pixel on
// a sheet or the board tells where it was taken from.
#pragma once

#include "gfx/ImageWriter.h"
#include "gfx/LcfSystemGraphic.h"
#include "tests/platform/TempFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::test {

// Index plan of the System picture.
namespace SystemIndex {
inline int Background(int x, int y) {
    return 1 + (x * 5 + y * 3) % 90;
} // 1..90
inline constexpr int FrameCell = 100;  // + cell column + 4 * cell row of the 32 by 32 frame area
inline constexpr int CursorCell = 120; // + 20 * frame + cell column + 4 * cell row
inline constexpr int Icon = 160;       // + column + 4 * row
inline constexpr int BackgroundColor = 200;
inline constexpr int Shadow = 201;
inline constexpr int Digit = 210; // + digit
inline constexpr int Colon = 220;
inline constexpr int VehicleShadow = 221; // + 0 or 1
inline constexpr int TextColor = 230;     // + colour number, inside the sampled 12 by 12 square
inline constexpr int TextColorBorder = 252;
} // namespace SystemIndex

namespace System2Index {
inline constexpr int IconA = 10; // + frame
inline constexpr int IconB = 13; // + frame
inline constexpr int Gauge = 20; // + 5 * type + cell
inline constexpr int Digit = 40; // + digit
} // namespace System2Index

inline std::vector<std::uint32_t> TestPalette() {
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t k = 0; k < 256; ++k)
        palette[k] = (k << 16) | ((255 - k) << 8) | ((k * 37) & 0xFF);
    palette[SystemIndex::BackgroundColor] = 0x123456;
    return palette;
}

inline std::vector<std::uint8_t> SystemPixels(int shadow = SystemIndex::Shadow) {
    std::vector<std::uint8_t> p(160 * 80, 0);
    const auto set = [&](int x, int y, int index) { p[y * 160 + x] = static_cast<std::uint8_t>(index); };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            set(x, y, SystemIndex::Background(x, y));
    // Frame and both cursor frames: each 8 by 8 cell one index, with its top-left pixel 0 so
    // that transparency shows.
    for (int area = 0; area < 3; ++area)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int cell = x / 8 + 4 * (y / 8);
                const int base =
                    area == 0 ? SystemIndex::FrameCell : SystemIndex::CursorCell + 20 * (area - 1);
                set(32 + 32 * area + x, y, x % 8 == 0 && y % 8 == 0 ? 0 : base + cell);
            }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            set(128 + x, y, x % 8 == 0 && y % 8 == 0 ? 0 : SystemIndex::Icon + x / 8 + 4 * (y / 8));
    set(0, 32, SystemIndex::BackgroundColor);
    set(16, 32, shadow);
    for (int y = 32; y < 48; ++y) {
        for (int d = 0; d < 10; ++d)
            for (int x = 0; x < 8; ++x)
                set(32 + 8 * d + x, y, SystemIndex::Digit + d);
        for (int x = 0; x < 8; ++x)
            set(112 + x, y, SystemIndex::Colon);
        for (int x = 0; x < 32; ++x)
            set(128 + x, y, x == 0 ? 0 : SystemIndex::VehicleShadow + x / 16);
    }
    for (int n = 0; n < 20; ++n)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool sampled = x >= 2 && x < 14 && y >= 4 && y < 16;
                set((n % 10) * 16 + x, 48 + (n / 10) * 16 + y,
                    sampled ? SystemIndex::TextColor + n : SystemIndex::TextColorBorder);
            }
    return p;
}

inline std::vector<std::uint8_t> System2Pixels() {
    std::vector<std::uint8_t> p(80 * 96, 0);
    const auto set = [&](int x, int y, int index) { p[y * 80 + x] = static_cast<std::uint8_t>(index); };
    for (int frame = 0; frame < 3; ++frame)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                set(16 * frame + x, y, System2Index::IconA + frame);
                set(16 * frame + x, 16 + y, System2Index::IconB + frame);
            }
    for (int type = 0; type < 3; ++type)
        for (int cell = 0; cell < 5; ++cell)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    set(16 * cell + x, 32 + 16 * type + y, System2Index::Gauge + 5 * type + cell);
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                set(8 * d + x, 80 + y, System2Index::Digit + d);
    return p;
}

// Writes the two pictures as PNG files into a scratch folder and loads them.
class TSystemFixture {
public:
    explicit TSystemFixture(int shadow = SystemIndex::Shadow) {
        const auto palette = TestPalette();
        const auto system = EncodePng8(160, 80, palette, SystemPixels(shadow));
        const auto system2 = EncodePng8(80, 96, palette, System2Pixels());
        SystemPath = Folder.Write("System/Test.png", std::string(system.begin(), system.end()));
        System2Path = Folder.Write("System2/Test2.png", std::string(system2.begin(), system2.end()));
        Graphic.LoadSystemGraphicFiles(SystemPath, System2Path, std::nullopt);
    }

    TTempFolder Folder;
    std::string SystemPath, System2Path;
    TLcfSystemGraphic Graphic;
};

} // namespace tavrel::test
