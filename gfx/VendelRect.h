// Rectangle of the graphics kit: left and top inclusive, right and bottom exclusive.
#pragma once

#include <algorithm>

namespace tavrel {

struct TVendelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TVendelRect FromSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TVendelRect Intersect(const TVendelRect& other) const {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }
    constexpr bool operator==(const TVendelRect&) const = default;
};

} // namespace tavrel
