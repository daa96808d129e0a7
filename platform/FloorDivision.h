// Division that rounds toward minus infinity, and the remainder that goes with it: positions left of or
// above an origin fall in the cell before it, and wrapped coordinates never come out negative.
#pragma once

#include <cstdint>

namespace tavrel {

constexpr int FloorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

constexpr int FloorMod(int value, int divisor) {
    return value - FloorDiv(value, divisor) * divisor;
}

// The same for sums that may leave the int range (saved offsets plus a step).
constexpr std::int64_t FloorMod64(std::int64_t value, std::int64_t divisor) {
    const std::int64_t r = value % divisor;
    return r != 0 && (r < 0) != (divisor < 0) ? r + divisor : r;
}

} // namespace tavrel
