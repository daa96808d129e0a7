/*
 * Divides the desktop room left after the frame by the picture size.
 */
#include "platform/WindowScale.h"

#include <algorithm>

namespace tavrel {

int FitWindowScale(int wanted, const TDesktopRoom& room) {
    // Also keeps the clamp's upper bound from falling below its lower one.
    wanted = std::max(1, wanted);
    if (room.UsableWidth <= 0 || room.UsableHeight <= 0) return wanted;
    const int byWidth = (room.UsableWidth - room.FrameWidth) / PictureWidth;
    const int byHeight = (room.UsableHeight - room.FrameHeight) / PictureHeight;
    return std::clamp(std::min(byWidth, byHeight), 1, wanted);
}

} // namespace tavrel
