/*
 * Translates SDL scancodes, which name physical key positions, into the Windows virtual-key codes
 * that the key state and button table use. Runs of consecutive codes are mapped by offset, the
 * rest one by one.
 */
#include "platform/SdlKeyTable.h"

#include "platform/KeyState.h"

namespace tavrel {

int VirtualKeyOfScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Vk::LetterA + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, while the virtual codes start at 0, so the zero keys are handled in
    // the switch. Scancode 3 is two past 1 and gives Digit0 + 3.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Vk::Digit0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Vk::F1 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return Vk::Digit0;
    case SDL_SCANCODE_KP_0:
        return Vk::Numpad0;
    case SDL_SCANCODE_KP_MULTIPLY:
        return Vk::Multiply;
    case SDL_SCANCODE_KP_PLUS:
        return Vk::Add;
    case SDL_SCANCODE_KP_MINUS:
        return Vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD:
        return Vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE:
        return Vk::Divide;
    // Both Enter keys share one code, as do the left and right Shift, Ctrl and Alt keys below.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Vk::Return;
    case SDL_SCANCODE_SPACE:
        return Vk::Space;
    case SDL_SCANCODE_ESCAPE:
        return Vk::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Vk::Back;
    case SDL_SCANCODE_TAB:
        return Vk::Tab;
    case SDL_SCANCODE_INSERT:
        return Vk::Insert;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_LEFT:
        return Vk::Left;
    case SDL_SCANCODE_UP:
        return Vk::Up;
    case SDL_SCANCODE_RIGHT:
        return Vk::Right;
    case SDL_SCANCODE_DOWN:
        return Vk::Down;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return Vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return Vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return Vk::Menu;
    default:
        // Zero marks an empty slot in the button table, which the sampler skips, so an unmapped
        // key cannot press a button.
        return 0;
    }
}

} // namespace tavrel
