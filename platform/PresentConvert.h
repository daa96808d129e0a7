// Turning the 16-bit board into the window's 32-bit pixels, doubled when zoomed.
#pragma once

#include <cstdint>

namespace tavrel {

enum class TPixelLayout {
    Xrgb8888, // red in bits 16 to 23
    Xbgr8888, // red in bits 0 to 7
};

// Converts a width by height RGB565 board into 32-bit pixels at dst (pitch in bytes), each
// board pixel becoming factor by factor pixels (factor 1 or 2). Channels are widened by
// repeating their top bits, so white stays white and black black.
void ConvertBoardToScreen(const std::uint16_t* src, int width, int height, void* dst, int dstPitchBytes,
                          int factor, TPixelLayout layout);

} // namespace tavrel
