// The one table from SDL scancodes to the virtual-key codes the game's key table uses.
#pragma once

#include <SDL.h>

namespace tavrel {

// The virtual-key code of a scancode, 0 when the game has no use for the key.
int VirtualKeyOfScancode(SDL_Scancode scancode);

} // namespace tavrel
