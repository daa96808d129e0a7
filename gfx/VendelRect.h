// Rectangle of the graphics kit: left and top inclusive, right and bottom exclusive.
#pragma once

#include <algorithm>
#include <climits>

namespace tavrel {

struct TVendelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TVendelRect FromSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    // Extents of rectangles from data are kept to the int range rather than overflowing.
    constexpr int Width() const { return Extent(Left, Right); }
    constexpr int Height() const { return Extent(Top, Bottom); }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TVendelRect Intersect(const TVendelRect& other) const {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }
    constexpr bool operator==(const TVendelRect&) const = default;

private:
    static constexpr int Extent(int low, int high) {
        const long long extent = static_cast<long long>(high) - low;
        return extent > INT_MAX ? INT_MAX : (extent < INT_MIN ? INT_MIN : static_cast<int>(extent));
    }
};

} // namespace tavrel
