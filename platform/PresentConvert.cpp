/*
 * Converts a packed RGB565 board to 32-bit pixels, row by row, optionally doubling each pixel in
 * both directions. The entry point settles channel order, and ConvertTo decides from the alignment
 * whether streaming stores can be used; both become template parameters, so the pixel loops do not
 * test them. Rows are handled eight pixels at a time with SSE2, and a scalar loop finishes the
 * rest or does the whole row where SSE2 is absent. Both paths must produce the same colours.
 */
#include "platform/PresentConvert.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrel {

namespace {

template <bool Bgr> inline std::uint32_t Widen(std::uint32_t p) {
    std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    // Repeating the top bits stretches the range fully: red 31 gives 248 | 7 = 255, and red 16
    // gives 128 | 4 = 132. A plain shift would stop at 248.
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    if constexpr (Bgr)
        return 0xFF000000u | (b << 16) | (g << 8) | r;
    else
        return 0xFF000000u | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Eight board pixels as two vectors of four screen pixels.
template <bool Bgr> inline void Widen8(const std::uint16_t* src, __m128i& first, __m128i& second) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    // The shift brings in zeros from above, so red needs no mask, unlike green and blue.
    const __m128i r5 = _mm_srli_epi16(p, 11);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(p, 5), _mm_set1_epi16(63));
    const __m128i b5 = _mm_and_si128(p, _mm_set1_epi16(31));
    const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    // Each pixel is built as two 16-bit halves: green over the lowest channel here, opaque alpha
    // over the remaining channel in the other. Interleaving them low half first gives 0xAARRGGBB
    // (or the Bgr order) in little-endian memory, pixels 0 to 3 in first and 4 to 7 in second.
    const __m128i low = _mm_or_si128(_mm_slli_epi16(g8, 8), Bgr ? r8 : b8);
    const __m128i high = _mm_or_si128(_mm_set1_epi16(static_cast<short>(0xFF00)), Bgr ? b8 : r8);
    first = _mm_unpacklo_epi16(low, high);
    second = _mm_unpackhi_epi16(low, high);
}
#endif

#if defined(__SSE2__)
// The screen picture is written once and read by someone else (the window system, the renderer's
// upload): streaming stores spare reading every line into the cache before overwriting it.
template <bool Stream> inline void Store(std::uint32_t* at, __m128i v) {
    // The streaming store faults on an address that is not a multiple of 16.
    if constexpr (Stream)
        _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
    else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}
#endif

template <bool Bgr, bool Stream> void Row1(const std::uint16_t* src, std::uint32_t* dst, int width) {
    int x = 0;
#if defined(__SSE2__)
    // A width of 20 takes two passes here for pixels 0 to 15 and leaves 16 to 19 to the scalar
    // loop. Each pass advances 32 bytes, which keeps the alignment of the row start.
    for (; x + 8 <= width; x += 8) {
        __m128i a, b;
        Widen8<Bgr>(src + x, a, b);
        Store<Stream>(dst + x, a);
        Store<Stream>(dst + x + 4, b);
    }
#endif
    for (; x < width; ++x)
        dst[x] = Widen<Bgr>(src[x]);
}

// Both screen rows of a board row at once: a copy of the first row would read back what was just
// written.
template <bool Bgr, bool Stream>
void Row2(const std::uint16_t* src, std::uint32_t* dst, std::uint32_t* below, int width) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= width; x += 8) {
        __m128i a, b;
        Widen8<Bgr>(src + x, a, b);
        // Unpacking a vector with itself doubles its pixels: p0 p1 p2 p3 becomes p0 p0 p1 p1 in q0
        // and p2 p2 p3 p3 in q1.
        const __m128i q0 = _mm_unpacklo_epi32(a, a), q1 = _mm_unpackhi_epi32(a, a);
        const __m128i q2 = _mm_unpacklo_epi32(b, b), q3 = _mm_unpackhi_epi32(b, b);
        std::uint32_t* out = dst + 2 * x;
        std::uint32_t* under = below + 2 * x;
        Store<Stream>(out, q0);
        Store<Stream>(out + 4, q1);
        Store<Stream>(out + 8, q2);
        Store<Stream>(out + 12, q3);
        Store<Stream>(under, q0);
        Store<Stream>(under + 4, q1);
        Store<Stream>(under + 8, q2);
        Store<Stream>(under + 12, q3);
    }
#endif
    for (; x < width; ++x) {
        std::uint32_t c = Widen<Bgr>(src[x]);
        dst[2 * x] = c;
        dst[2 * x + 1] = c;
        below[2 * x] = c;
        below[2 * x + 1] = c;
    }
}

template <bool Bgr, bool Stream>
void Convert(const std::uint16_t* src, int width, int height, std::uint8_t* dst, int pitch, int factor) {
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, while the board has no padding.
        // The cast comes first so that the whole product is computed in pointer width.
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * factor * pitch);
        const std::uint16_t* in = src + static_cast<std::ptrdiff_t>(y) * width;
        if (factor == 2)
            Row2<Bgr, Stream>(in, row,
                              reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(row) + pitch),
                              width);
        else
            Row1<Bgr, Stream>(in, row, width);
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered; the fence puts them ahead of any later store, such as
    // one that announces the finished picture.
    if constexpr (Stream) _mm_sfence();
#endif
}

template <bool Bgr>
void ConvertTo(const std::uint16_t* src, int width, int height, std::uint8_t* dst, int pitch, int factor) {
    // Streaming stores need every row to start on 16 bytes.
    const bool aligned = reinterpret_cast<std::uintptr_t>(dst) % 16 == 0 && pitch % 16 == 0;
    // Rows lie whole pitches apart from dst, so these two tests also cover the lower row of each
    // doubled pair.
    if (aligned)
        Convert<Bgr, true>(src, width, height, dst, pitch, factor);
    else
        Convert<Bgr, false>(src, width, height, dst, pitch, factor);
}

} // namespace

void ConvertBoardToScreen(const std::uint16_t* src, int width, int height, void* dst, int dstPitchBytes,
                          int factor, TPixelLayout layout) {
    auto* out = static_cast<std::uint8_t*>(dst);
    // Any factor other than 2 is treated as 1.
    if (factor != 2) factor = 1;
    if (layout == TPixelLayout::Xbgr8888)
        ConvertTo<true>(src, width, height, out, dstPitchBytes, factor);
    else
        ConvertTo<false>(src, width, height, out, dstPitchBytes, factor);
}

} // namespace tavrel
