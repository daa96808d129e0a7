// The one table from SDL scancodes to the game's key codes (Vk in platform/KeyState.h), and the pad
// buttons' order.
#pragma once

#include <SDL.h>

namespace tavrel {

// The game's key code of a scancode, 0 when the game has no use for the key.
int VirtualKeyOfScancode(SDL_Scancode scancode);

// A game controller's buttons in the order of the pad-button bits (see KeyBindings.h).
const SDL_GameControllerButton* PadButtonOrder(int& count);

} // namespace tavrel
