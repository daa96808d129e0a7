// Division that rounds toward minus infinity, and the remainder that goes with it: positions left of or
// above an origin fall in the cell before it, and wrapped coordinates never come out negative.
#pragma once

namespace tavrel {

constexpr int FloorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

constexpr int FloorMod(int value, int divisor) {
    return value - FloorDiv(value, divisor) * divisor;
}

} // namespace tavrel
