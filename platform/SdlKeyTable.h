// The one table from SDL scancodes to the virtual-key codes the game's key table uses, and the pad buttons'
// order.
#pragma once

#include <SDL.h>

namespace tavrel {

// The virtual-key code of a scancode, 0 when the game has no use for the key.
int VirtualKeyOfScancode(SDL_Scancode scancode);

// A game controller's buttons in the order of the pad-button bits (see KeyBindings.h).
const SDL_GameControllerButton* PadButtonOrder(int& count);

} // namespace tavrel
