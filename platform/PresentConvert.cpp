#include "platform/PresentConvert.h"

#include <cstring>

namespace tavrel {

namespace {

template <bool Bgr> inline std::uint32_t Widen(std::uint32_t p) {
    std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    if constexpr (Bgr)
        return 0xFF000000u | (b << 16) | (g << 8) | r;
    else
        return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Kept free of aliasing doubts (restrict, plain loops) so the compiler vectorises both.
template <bool Bgr> void Row1(const std::uint16_t* __restrict src, std::uint32_t* __restrict dst, int width) {
    for (int x = 0; x < width; ++x)
        dst[x] = Widen<Bgr>(src[x]);
}

template <bool Bgr> void Row2(const std::uint16_t* __restrict src, std::uint32_t* __restrict dst, int width) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t c = Widen<Bgr>(src[x]);
        dst[2 * x] = c;
        dst[2 * x + 1] = c;
    }
}

template <bool Bgr>
void Convert(const std::uint16_t* src, int width, int height, std::uint8_t* dst, int pitch, int factor) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * factor * pitch);
        const std::uint16_t* in = src + static_cast<std::ptrdiff_t>(y) * width;
        if (factor == 2) {
            Row2<Bgr>(in, row, width);
            std::memcpy(reinterpret_cast<std::uint8_t*>(row) + pitch, row,
                        static_cast<std::size_t>(width) * 8);
        } else {
            Row1<Bgr>(in, row, width);
        }
    }
}

} // namespace

void ConvertBoardToScreen(const std::uint16_t* src, int width, int height, void* dst, int dstPitchBytes,
                          int factor, TPixelLayout layout) {
    auto* out = static_cast<std::uint8_t*>(dst);
    if (factor != 2) factor = 1;
    if (layout == TPixelLayout::Xbgr8888)
        Convert<true>(src, width, height, out, dstPitchBytes, factor);
    else
        Convert<false>(src, width, height, out, dstPitchBytes, factor);
}

} // namespace tavrel
