#include "gfx/GeneratedSheets.h"
#include "gfx/ImageFile.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "platform/FileIo.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A whole map frame drawn by the tile and character graphics, written as a PNG beside the build for looking
// at; checks the layers land where they should.
TEST(MapScreenshot, GeneratedMapFrame) {
    auto nowhere = [](std::string_view, std::string_view) { return std::optional<std::string>(); };
    TLcfChipSetGraphic chips(nowhere);
    chips.LoadChipSetBitmap("Generated", GenerateChipSetPicture());
    chips.SetChipSet(TChipSetLook{"Generated", 0, 0});
    TLcfCharSetGraphic chars(nowhere);
    const int walkers = chars.AddCharSetBitmap("Walkers", GenerateCharSetPicture());
    const TSampleMap map = GenerateSampleMap(20, 15);

    TVendelBoard board;
    chips.SetTransparent(false);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            chips.DrawLayerTile(board, x * 16, 30, map.Lower[static_cast<std::size_t>(y * 20 + x)], 16,
                                y * 16);
    chars.CharTransparent = true;
    for (int i = 0; i < 8; ++i)
        chars.DrawCharacter(board, 40 + 34 * i, i == 5 ? 2 : 0, i % 4, i % 4, i, walkers, 160 + (i % 2) * 16);
    chips.SetTransparent(true);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            chips.DrawLayerTile(board, x * 16, 0, map.Upper[static_cast<std::size_t>(y * 20 + x)], 16,
                                y * 16);
    TVendelSheet shade(320, 64);
    shade.FillRect(shade.BoundsRect(), 1);
    shade.SetPaletteEntry(1, 20, 30, 120);
    shade.UpdateColors();
    shade.SetOpacity(160);
    board.DrawSheet(0, 176, shade.BoundsRect(), shade);

    const std::vector<std::uint8_t> png =
        EncodePngRgb565(320, 240, {board.Pixels(), static_cast<std::size_t>(320 * 240)});
    WriteFileAtomically(std::string(TAVREL_BINARY_DIR) + "/gfx_sample_map.png", png);

    // Open water in the pond is blue, the meadow green, and the picture decodes back to the same pixels.
    const std::uint16_t water = board.Pixel(5 * 16 + 8, 4 * 16 + 8);
    EXPECT_GT(water & 31, (water >> 11) & 31);
    const std::uint16_t meadow = board.Pixel(18 * 16 + 4, 6 * 16 + 4);
    EXPECT_GT((meadow >> 5) & 63, 2 * ((meadow >> 11) & 31));
    const TVendelBitmap back = DecodeImage(png);
    ASSERT_EQ(back.BitsPerPixel, 24);
    const std::uint8_t* p = back.Row(100) + 3 * 200;
    const std::uint16_t pixel = board.Pixel(200, 100);
    EXPECT_EQ(p[2] >> 3, pixel >> 11);
    EXPECT_EQ(p[1] >> 2, (pixel >> 5) & 63);
    EXPECT_EQ(p[0] >> 3, pixel & 31);
}

// Maps too small for the sample's fixed features (the animated tiles along row 3) still come out whole,
// with those features left off: tests make such maps for edge cases.
TEST(MapScreenshot, SampleMapsOfAnySize) {
    for (auto [width, height] : {std::pair{1, 1}, {5, 2}, {13, 4}, {17, 3}, {20, 15}}) {
        const TSampleMap map = GenerateSampleMap(width, height);
        ASSERT_EQ(map.Lower.size(), static_cast<std::size_t>(width * height));
        const bool room = width > 16 && height > 3;
        EXPECT_EQ(room, map.Lower[static_cast<std::size_t>(room ? 3 * width + 16 : 0)] == 3100)
            << width << "x" << height;
    }
}

} // namespace
} // namespace tavrel
