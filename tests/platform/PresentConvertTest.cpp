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

// Rows that start on 16 bytes are written with streaming stores, others with plain ones; both
// ways run in each test (odd widths also exercise the row tails).
TEST(PresentConvertTest, EveryColourWidensExactlyInBothLayouts) {
    std::vector<std::uint16_t> board(65536 + 16);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>(i);
    for (int width : {13, 16}) {
        const int height = static_cast<int>(board.size()) / width;
        for (bool bgr : {false, true}) {
            std::vector<std::uint32_t> screen(board.size());
            ConvertBoardToScreen(board.data(), width, height, screen.data(), width * 4, 1,
                                 bgr ? TPixelLayout::Xbgr8888 : TPixelLayout::Xrgb8888);
            int wrong = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
                wrong += screen[i] != Expected(board[i], bgr);
            EXPECT_EQ(wrong, 0) << width << " " << bgr;
        }
    }
}

TEST(PresentConvertTest, ZoomDoublesEveryPixelIntoTheScreenPitch) {
    const int width = 19, height = 3;
    std::vector<std::uint16_t> board(width * height);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>(i * 977);
    for (int pitch : {(2 * width + 5) * 4, (2 * width + 6) * 4}) {
        std::vector<std::uint32_t> screen(pitch / 4 * 2 * height, 0x12345678);
        ConvertBoardToScreen(board.data(), width, height, screen.data(), pitch, 2, TPixelLayout::Xrgb8888);
        for (int y = 0; y < 2 * height; ++y) {
            for (int x = 0; x < 2 * width; ++x)
                ASSERT_EQ(screen[y * pitch / 4 + x], Expected(board[(y / 2) * width + x / 2], false))
                    << x << "," << y << " pitch " << pitch;
            // the pitch's padding is left alone
            EXPECT_EQ(screen[y * pitch / 4 + 2 * width], 0x12345678u) << pitch;
        }
    }
}

} // namespace
} // namespace tavrel
