// Clipping of a one-to-one copy against its target and its source. Private to the graphics kit.
#pragma once

#include "gfx/VendelRect.h"

#include <algorithm>
#include <cstdint>

namespace tavrel {

// Source and destination of a one-to-one copy after clipping to both surfaces.
struct TVendelClip {
    int X, Y, SourceX, SourceY, Width, Height;
};

// A target coordinate below 0 moves the source start by the same amount; then the extent is cut at the
// target's right and bottom, and the same against the source. Computed in 64 bits, since positions and
// rectangles from data may lie anywhere. False when nothing is left.
inline bool ClipCopy(int x, int y, const TVendelRect& source, int targetWidth, int targetHeight,
                     int sourceWidth, int sourceHeight, TVendelClip& clip) {
    std::int64_t tx = x, ty = y, sx = source.Left, sy = source.Top;
    std::int64_t w = std::int64_t{source.Right} - source.Left, h = std::int64_t{source.Bottom} - source.Top;
    if (tx < 0) {
        sx -= tx;
        w += tx;
        tx = 0;
    }
    if (ty < 0) {
        sy -= ty;
        h += ty;
        ty = 0;
    }
    w = std::min<std::int64_t>(w, targetWidth - tx);
    h = std::min<std::int64_t>(h, targetHeight - ty);
    if (sx < 0) {
        tx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        ty -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min<std::int64_t>(w, sourceWidth - sx);
    h = std::min<std::int64_t>(h, sourceHeight - sy);
    if (w <= 0 || h <= 0) return false;
    clip = {static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(sx),
            static_cast<int>(sy), static_cast<int>(w),  static_cast<int>(h)};
    return true;
}

} // namespace tavrel
