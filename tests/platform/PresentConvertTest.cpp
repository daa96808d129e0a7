#include "platform/PresentConvert.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavrel {
namespace {

std::uint32_t Expected(std::uint16_t p, bool bgr) {
    std::uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    // Bit replication, the same widening as the screenshots': 0 stays 0 and full stays 255.
    r = (r << 3) | (r >> 2), g = (g << 2) | (g >> 4), b = (b << 3) | (b >> 2);
    return 0xFF000000u | (bgr ? (b << 16) | (g << 8) | r : (r << 16) | (g << 8) | b);
}

TEST(PresentConvertTest, EveryColourWidensExactlyInBothLayouts) {
    // 65536 pixels as a 13 by 5041 board (+3): the odd width exercises the row tails too.
    std::vector<std::uint16_t> board(13 * 5042);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>(i);
    for (bool bgr : {false, true}) {
        std::vector<std::uint32_t> screen(board.size());
        ConvertBoardToScreen(board.data(), 13, 5042, screen.data(), 13 * 4, 1,
                             bgr ? TPixelLayout::Xbgr8888 : TPixelLayout::Xrgb8888);
        int wrong = 0;
        for (std::size_t i = 0; i < board.size(); ++i)
            wrong += screen[i] != Expected(board[i], bgr);
        EXPECT_EQ(wrong, 0) << bgr;
    }
}

TEST(PresentConvertTest, ZoomDoublesEveryPixelIntoTheScreenPitch) {
    const int width = 19, height = 3, pitch = (2 * width + 5) * 4;
    std::vector<std::uint16_t> board(width * height);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>(i * 977);
    std::vector<std::uint32_t> screen(pitch / 4 * 2 * height, 0x12345678);
    ConvertBoardToScreen(board.data(), width, height, screen.data(), pitch, 2, TPixelLayout::Xrgb8888);
    for (int y = 0; y < 2 * height; ++y) {
        for (int x = 0; x < 2 * width; ++x)
            ASSERT_EQ(screen[y * pitch / 4 + x], Expected(board[(y / 2) * width + x / 2], false))
                << x << "," << y;
        EXPECT_EQ(screen[y * pitch / 4 + 2 * width], 0x12345678u); // the pitch's padding is left alone
    }
}

} // namespace
} // namespace tavrel
