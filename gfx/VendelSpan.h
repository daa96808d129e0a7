// Inner loops shared by the board's drawing operations: one row of pixels, opaque or blended, with or
// without skipping index 0. Private to the graphics kit.
#pragma once

#include <cstdint>
#include <cstring>

namespace tavrel::span {

// weight = opacity + 1 (1-255); the board keeps 257 - weight.
inline std::uint16_t Blend(std::uint32_t source, std::uint32_t board, std::uint32_t weight) {
    const std::uint32_t keep = 257 - weight;
    const std::uint32_t r = ((source >> 11) * weight + (board >> 11) * keep) >> 8;
    const std::uint32_t g = (((source >> 5) & 63) * weight + ((board >> 5) & 63) * keep) >> 8;
    const std::uint32_t b = ((source & 31) * weight + (board & 31) * keep) >> 8;
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

// A run of n source pixels, already converted (colours) with their indices alongside.
inline void Run(std::uint16_t* __restrict out, const std::uint16_t* __restrict colours,
                const std::uint8_t* __restrict indices, int n, bool transparent, int opacity) {
    if (opacity > 254) {
        if (!transparent) {
            std::memcpy(out, colours, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = indices[i] != 0 ? colours[i] : out[i];
        }
    } else {
        const std::uint32_t weight = static_cast<std::uint32_t>(opacity) + 1;
        if (!transparent) {
            for (int i = 0; i < n; ++i)
                out[i] = Blend(colours[i], out[i], weight);
        } else {
            for (int i = 0; i < n; ++i)
                out[i] = indices[i] != 0 ? Blend(colours[i], out[i], weight) : out[i];
        }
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
