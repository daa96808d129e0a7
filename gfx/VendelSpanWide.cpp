/*
 * Collects pixels of a sheet into a per-thread scratch row and draws rows of pixels onto the board
 * sixteen at a time. A caller takes a row from ScratchRow, fills it with GatherLine or
 * GatherColumns, and can then pass its colours and indices to a run. On x86 builds the AVX2 loops
 * sit beside plain ones and HaveWideRuns decides at run time whether they may execute; elsewhere
 * the same entry points use the plain loops. Both paths must give identical pixels, so a change to
 * one has to be matched in the other.
 */
#include "gfx/VendelSpanWide.h"

#include "gfx/VendelSpan.h"

#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAVREL_WIDE_RUNS 1
#endif

namespace tavrel::span {

// Both buffers grow together, so testing the colours alone covers the indices. They never shrink:
// after a request for 300 pixels, one for 100 gets the same memory with its old contents. A larger
// request may move the buffers and leave earlier pointers dangling.
TScratchRow ScratchRow(std::size_t n) {
    thread_local std::vector<std::uint16_t> colours;
    thread_local std::vector<std::uint8_t> indices;
    if (colours.size() < n) {
        colours.resize(n);
        indices.resize(n);
    }
    return {colours.data(), indices.data()};
}

namespace {

// The upper 16 bits of u and v are the pixel, the lower 16 the fraction. From u = 0x28000 (2.5)
// with du = 0x8000 (0.5) the columns read are 2, 3, 3, 4. A backward step relies on unsigned
// wrap-around: du = 0xFFFF0000 moves one column left.
void GatherLinePlain(const std::uint8_t* __restrict indices, const std::uint16_t* __restrict colours,
                     std::size_t stride, std::uint32_t u, std::uint32_t v, std::uint32_t du, std::uint32_t dv,
                     int n, TScratchRow to) {
    std::uint16_t* __restrict outColours = to.Colours;
    std::uint8_t* __restrict outIndices = to.Indices;
    for (int k = 0; k < n; ++k) {
        const std::size_t at = std::size_t{v >> 16} * stride + (u >> 16);
        outIndices[k] = indices[at];
        outColours[k] = colours[at];
        u += du;
        v += dv;
    }
}

#if defined(TAVREL_WIDE_RUNS)
// Eight positions at a time are worked out in vector lanes, then read one by one.
__attribute__((target("avx2"))) void GatherLineWide(const std::uint8_t* __restrict indices,
                                                    const std::uint16_t* __restrict colours,
                                                    std::size_t stride, std::uint32_t u, std::uint32_t v,
                                                    std::uint32_t du, std::uint32_t dv, int n,
                                                    TScratchRow to) {
    std::uint16_t* __restrict outColours = to.Colours;
    std::uint8_t* __restrict outIndices = to.Indices;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane j starts at u + j du. The multiplication keeps the low 32 bits, the same wrap-around
    // the plain loop uses for backward steps.
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(du))));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dv))));
    const __m256i du8 = _mm256_set1_epi32(static_cast<int>(du * 8)),
                  dv8 = _mm256_set1_epi32(static_cast<int>(dv * 8));
    const __m256i rows = _mm256_set1_epi32(static_cast<int>(stride));
    alignas(32) std::uint32_t at[8];
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(at),
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vs, 16), rows), _mm256_srli_epi32(us, 16)));
        for (int j = 0; j < 8; ++j) {
            outIndices[k + j] = indices[at[j]];
            outColours[k + j] = colours[at[j]];
        }
        us = _mm256_add_epi32(us, du8);
        vs = _mm256_add_epi32(vs, dv8);
    }
    // At most seven pixels are left. They restart from pixel k, since u and v themselves were not
    // advanced: with n = 20 the loop covers 16 and the last four begin at u + 16 du.
    GatherLinePlain(indices, colours, stride, u + static_cast<std::uint32_t>(k) * du,
                    v + static_cast<std::uint32_t>(k) * dv, du, dv, n - k, {outColours + k, outIndices + k});
}
#endif

} // namespace

void GatherLine(const std::uint8_t* indices, const std::uint16_t* colours, std::size_t stride,
                std::uint32_t u, std::uint32_t v, std::uint32_t du, std::uint32_t dv, int n, TScratchRow to) {
#if defined(TAVREL_WIDE_RUNS)
    // Rows below 65536 keep every position inside 32 bits.
    if (n >= 16 && stride < 65536 && HaveWideRuns()) {
        GatherLineWide(indices, colours, stride, u, v, du, dv, n, to);
        return;
    }
#endif
    GatherLinePlain(indices, colours, stride, u, v, du, dv, n, to);
}

// Columns may repeat, skip or run backwards, which stretches, shrinks or mirrors the row; each
// must lie within the row.
void GatherColumns(const std::uint8_t* __restrict indices, const std::uint16_t* __restrict colours,
                   const int* __restrict columns, int n, TScratchRow to) {
    std::uint16_t* __restrict outColours = to.Colours;
    std::uint8_t* __restrict outIndices = to.Indices;
    for (int k = 0; k < n; ++k) {
        const auto at = static_cast<std::size_t>(columns[k]);
        outIndices[k] = indices[at];
        outColours[k] = colours[at];
    }
}

#if defined(TAVREL_WIDE_RUNS)

namespace {

// A channel c blended with itself becomes c * 257 >> 8, which is c again for values up to 63. The
// largest sum, 63 * 257 = 16191, fits a 16-bit lane. The target attribute matches that of Wide so
// that the function can be inlined there.
__attribute__((target("avx2"))) inline __m256i Blend16(__m256i source, __m256i board, __m256i weight,
                                                       __m256i keep) {
    const __m256i low5 = _mm256_set1_epi16(31), low6 = _mm256_set1_epi16(63);
    const __m256i r =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(source, 11), weight),
                                           _mm256_mullo_epi16(_mm256_srli_epi16(board, 11), keep)),
                          8);
    const __m256i g = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(source, 5), low6), weight),
                         _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(board, 5), low6), keep)),
        8);
    const __m256i b =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(source, low5), weight),
                                           _mm256_mullo_epi16(_mm256_and_si256(board, low5), keep)),
                          8);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
}

template <bool Transparent, bool Opaque>
__attribute__((target("avx2"))) void Wide(std::uint16_t* out, const std::uint16_t* colours,
                                          const std::uint8_t* indices, int n, std::uint32_t weight) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i k = _mm256_set1_epi16(static_cast<short>(257 - weight));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m256i* to = reinterpret_cast<__m256i*>(out + i);
        [[maybe_unused]] __m256i keepBoard;
        if constexpr (Transparent) {
            // Widening the indices to 16 bits makes each comparison result as wide as a pixel, so
            // both bytes of a pixel are chosen alike in the bytewise blend below.
            const __m256i wide =
                _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)));
            keepBoard = _mm256_cmpeq_epi16(wide, _mm256_setzero_si256());
            // Sixteen pixels of index 0 leave the board as it is.
            if (_mm256_testc_si256(keepBoard, _mm256_set1_epi16(-1))) continue;
        }
        __m256i drawn = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + i));
        if constexpr (Transparent || !Opaque) {
            const __m256i board = _mm256_loadu_si256(to);
            if constexpr (!Opaque) drawn = Blend16(drawn, board, w, k);
            if constexpr (Transparent) drawn = _mm256_blendv_epi8(drawn, board, keepBoard);
        }
        _mm256_storeu_si256(to, drawn);
    }
    // With n = 27 one pass handles 16 pixels and Run gets the other 11.
    Run<Transparent, Opaque>(out + i, colours + i, indices + i, n - i, weight);
}

} // namespace

// The processor is asked once and the answer kept. WideRun does not ask, so call it only after
// this has returned true; AVX2 instructions fault on a processor without them.
bool HaveWideRuns() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

void WideRun(bool transparent, bool opaque, std::uint16_t* out, const std::uint16_t* colours,
             const std::uint8_t* indices, int n, std::uint32_t weight) {
    if (transparent)
        opaque ? Wide<true, true>(out, colours, indices, n, weight)
               : Wide<true, false>(out, colours, indices, n, weight);
    else
        opaque ? Wide<false, true>(out, colours, indices, n, weight)
               : Wide<false, false>(out, colours, indices, n, weight);
}

#else

// AnyRun therefore takes the plain loops here, and a direct call of WideRun ends in those same
// loops.
bool HaveWideRuns() {
    return false;
}

void WideRun(bool transparent, bool opaque, std::uint16_t* out, const std::uint16_t* colours,
             const std::uint8_t* indices, int n, std::uint32_t weight) {
    if (transparent)
        opaque ? Run<true, true>(out, colours, indices, n, weight)
               : Run<true, false>(out, colours, indices, n, weight);
    else
        opaque ? Run<false, true>(out, colours, indices, n, weight)
               : Run<false, false>(out, colours, indices, n, weight);
}

#endif

} // namespace tavrel::span
