// Where an SDL window's events arrive from the window system, and how losing it ends the game.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace tavrel {

// The descriptor of the X server connection behind the window, or -1 under another video driver.
int SdlEventConnection(SDL_Window* window);

// Under X11: errors about the window after something else destroyed it (xdotool windowclose, a
// client killer) are taken quietly and mark it gone, and losing the server altogether ends the
// program at once with status 0 (the run log closed first), instead of Xlib's report and exit
// in the middle of the frame with the other threads still running. The window also learns of
// its destruction from the window system's own events (see WindowDestroyed).
void GuardSdlConnection(SDL_Window* window);
// True once the guarded window is known to be destroyed.
bool SdlWindowGone();
// Whether a system event (SDL_SYSWMEVENT) tells of the guarded window's destruction.
bool WindowDestroyed(const SDL_Event& event);

} // namespace tavrel
