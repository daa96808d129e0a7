// Inner loops shared by the board's drawing operations: one row of pixels, opaque or blended, with or
// without skipping index 0. Private to the graphics kit.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrel::span {

// weight = opacity + 1 (1-255); the board keeps 257 - weight.
inline std::uint16_t Blend(std::uint32_t source, std::uint32_t board, std::uint32_t weight) {
    const std::uint32_t keep = 257 - weight;
    const std::uint32_t r = ((source >> 11) * weight + (board >> 11) * keep) >> 8;
    const std::uint32_t g = (((source >> 5) & 63) * weight + ((board >> 5) & 63) * keep) >> 8;
    const std::uint32_t b = ((source & 31) * weight + (board & 31) * keep) >> 8;
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

#if defined(__SSE2__)
// Eight pixels at a time. Every product of a channel and a weight stays below 65536, so 16-bit lanes hold
// the blend exactly.
inline __m128i Blend8(__m128i source, __m128i board, __m128i weight, __m128i keep) {
    const __m128i low5 = _mm_set1_epi16(31), low6 = _mm_set1_epi16(63);
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(source, 11), weight),
                                                   _mm_mullo_epi16(_mm_srli_epi16(board, 11), keep)),
                                     8);
    const __m128i g =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(source, 5), low6), weight),
                                     _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(board, 5), low6), keep)),
                       8);
    const __m128i b = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(source, low5), weight),
                                                   _mm_mullo_epi16(_mm_and_si128(board, low5), keep)),
                                     8);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}

// All ones in the lanes whose index is 0.
inline __m128i ZeroIndexMask8(const std::uint8_t* indices) {
    const __m128i wide =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(indices)), _mm_setzero_si128());
    return _mm_cmpeq_epi16(wide, _mm_setzero_si128());
}
#endif

// A run of n source pixels, already converted (colours) with their indices alongside; the four kinds of
// draw are separate loops so the choice is made once per rectangle, not per pixel.
template <bool Transparent, bool Opaque>
inline void Run(std::uint16_t* __restrict out, const std::uint16_t* __restrict colours,
                const std::uint8_t* __restrict indices, int n, std::uint32_t weight) {
    if constexpr (Opaque && !Transparent) {
        // Tile rows are 8 or 16 pixels: copied inline, since a library call per row costs more than the copy.
#if defined(__SSE2__)
        if (n == 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), b);
            return;
        }
        if (n == 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours)));
            return;
        }
#endif
        std::memcpy(out, colours, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    [[maybe_unused]] const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    [[maybe_unused]] const __m128i k = _mm_set1_epi16(static_cast<short>(257 - weight));
    for (; i + 8 <= n; i += 8) {
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        __m128i drawn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        if constexpr (Transparent || !Opaque) {
            const __m128i board = _mm_loadu_si128(to);
            if constexpr (!Opaque) drawn = Blend8(drawn, board, w, k);
            if constexpr (Transparent) {
                const __m128i keepBoard = ZeroIndexMask8(indices + i);
                drawn = _mm_or_si128(_mm_and_si128(keepBoard, board), _mm_andnot_si128(keepBoard, drawn));
            }
        }
        _mm_storeu_si128(to, drawn);
    }
#endif
    for (; i < n; ++i) {
        if (Transparent && indices[i] == 0) continue;
        out[i] = Opaque ? colours[i] : Blend(colours[i], out[i], weight);
    }
}

// A run where destination column i reads source column map[i].
inline void MappedRun(std::uint16_t* __restrict out, const std::uint16_t* __restrict colours,
                      const std::uint8_t* __restrict indices, const int* __restrict map, int n,
                      bool transparent, int opacity) {
    const std::uint32_t weight = static_cast<std::uint32_t>(opacity) + 1;
    if (opacity > 254) {
        if (!transparent) {
            for (int i = 0; i < n; ++i)
                out[i] = colours[map[i]];
        } else {
            for (int i = 0; i < n; ++i)
                if (indices[map[i]] != 0) out[i] = colours[map[i]];
        }
    } else {
        for (int i = 0; i < n; ++i)
            if (!transparent || indices[map[i]] != 0) out[i] = Blend(colours[map[i]], out[i], weight);
    }
}

// One pixel of index p looked up in the colour table.
inline void Put(std::uint16_t& out, const std::uint16_t* table, std::uint8_t p, bool transparent,
                int opacity) {
    if (transparent && p == 0) return;
    out = opacity > 254 ? table[p] : Blend(table[p], out, static_cast<std::uint32_t>(opacity) + 1);
}

} // namespace tavrel::span
