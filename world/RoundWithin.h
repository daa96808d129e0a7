// Rounding and truncating reals from game data to ints kept to a range, so that a value no conversion
// can hold (a huge or broken number from a file) never reaches a cast.
#pragma once

#include <cmath>

namespace tavrel {

// Nearest integer, halves to even, kept to lo..hi; a value that is no number gives lo.
inline int RoundWithin(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return static_cast<int>(std::nearbyint(value));
}

// Cut toward zero, kept to lo..hi; a value that is no number gives lo.
inline int TruncWithin(double value, int lo, int hi) {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return static_cast<int>(std::trunc(value));
}

} // namespace tavrel
