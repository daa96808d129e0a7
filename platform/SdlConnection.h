// Where an SDL window's events arrive from the window system.
#pragma once

struct SDL_Window;

namespace tavrel {

// The descriptor of the X server connection behind the window, or -1 under another video driver.
int SdlEventConnection(SDL_Window* window);

} // namespace tavrel
