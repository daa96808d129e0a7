// How large the game's window is: whole factors of the 320 by 240 picture, kept inside the desktop.
#pragma once

namespace tavrel {

inline constexpr int PictureWidth = 320, PictureHeight = 240;

// The room a window may take: the desktop's usable area, and what the window manager adds
// around the client area (title bar and borders; 0 when unknown).
struct TDesktopRoom {
    int UsableWidth = 0, UsableHeight = 0;
    int FrameWidth = 0, FrameHeight = 0;
};

// The largest whole factor, no greater than `wanted`, whose client area of factor times 320 by
// 240 fits the room with its frame; at least 1, since a window of one picture is always made.
// An empty room (the desktop's size is unknown) keeps `wanted`.
int FitWindowScale(int wanted, const TDesktopRoom& room);

} // namespace tavrel
