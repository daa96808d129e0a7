/*
 * Translates SDL's keys and pad buttons, by scancode or by name, into the key codes and pad button
 * numbers used by the rest of the program, and hands the user's controller mappings to SDL. Key
 * names are first turned into a scancode and then go through the same table as scancodes
 * themselves, so both routes agree on the code. Pad names are looked up in one fixed order whose
 * positions are the pad button numbers. Unknown keys give 0 and unknown pad buttons -1.
 */
#include "platform/SdlKeyTable.h"

#include "platform/KeyBindings.h"
#include "platform/KeyState.h"

#include <string>
#include <vector>

namespace tavrel {

// Runs that are contiguous in both numberings are mapped by offset, the rest one by one in the
// switch. Scancodes name positions on the keyboard, so the result does not depend on the active
// layout.
int VirtualKeyOfScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Vk::LetterA + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, while the key codes start at 0, so 0 is left to the switch here and on
    // the keypad. For example, SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and gives Vk::Digit0 + 3.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Vk::Digit0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Vk::F1 + (sc - SDL_SCANCODE_F1);
    // SDL's F13 does not directly follow its F12, so the upper function keys need a range of their
    // own.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return Vk::F12 + 1 + (sc - SDL_SCANCODE_F13);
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
        // Left and right modifiers share one code, so a binding cannot tell the two sides apart.
        return Vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return Vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return Vk::Menu;
    // The rest only a user's own key settings (or the screenshot key) read.
    case SDL_SCANCODE_PRINTSCREEN:
        return Vk::Snapshot;
    case SDL_SCANCODE_PAUSE:
        return 19;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_LGUI:
        return 91;
    case SDL_SCANCODE_RGUI:
        return 92;
    case SDL_SCANCODE_APPLICATION:
        return 93;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 144;
    case SDL_SCANCODE_SCROLLLOCK:
        return 145;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 226;
    default:
        // 0 means no key; TMultiInput also uses it for an empty slot and skips it when sampling.
        return 0;
    }
}

} // namespace tavrel

namespace tavrel {

// Returns 0 both for a name SDL does not know and for a key the table above leaves out. The copy
// into a string gives SDL the terminated text that a string_view does not promise.
int VirtualKeyOfKeyName(std::string_view name) {
    std::string text(name);
    // SDL names these two keys by their characters, so the spelled-out words, in any letter case,
    // are replaced before the lookup.
    if (SDL_strcasecmp(text.c_str(), "Comma") == 0) text = ",";
    if (SDL_strcasecmp(text.c_str(), "Semicolon") == 0) text = ";";
    // Scancode names first: they need no keyboard layout (and no video subsystem), and for
    // the keys the player reads they are the key names. A layout's own symbol comes second.
    SDL_Scancode scancode = SDL_GetScancodeFromName(text.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
        if (key != SDLK_UNKNOWN) scancode = SDL_GetScancodeFromKey(key);
    }
    // A failed lookup leaves an SDL error behind even when the second one succeeds; clearing it
    // keeps it out of later SDL_GetError reports.
    SDL_ClearError();
    return scancode == SDL_SCANCODE_UNKNOWN ? 0 : VirtualKeyOfScancode(scancode);
}

// A button's position here is its pad button number, which differs from SDL's own value: the left
// shoulder is 4 here but 9 in SDL. Reordering the list would change what PadButtonOfName returns.
// The array is static, so the pointer stays valid and must not be freed.
const SDL_GameControllerButton* PadButtonOrder(int& count) {
    static constexpr SDL_GameControllerButton Order[] = {SDL_CONTROLLER_BUTTON_A,
                                                         SDL_CONTROLLER_BUTTON_B,
                                                         SDL_CONTROLLER_BUTTON_X,
                                                         SDL_CONTROLLER_BUTTON_Y,
                                                         SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                         SDL_CONTROLLER_BUTTON_BACK,
                                                         SDL_CONTROLLER_BUTTON_START,
                                                         SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                         SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                         SDL_CONTROLLER_BUTTON_GUIDE};
    count = static_cast<int>(std::size(Order));
    return Order;
}

int PadButtonOfName(std::string_view name) {
    const std::string text(name);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
    int count = 0;
    const SDL_GameControllerButton* order = PadButtonOrder(count);
    // An unknown name yields SDL's invalid button, which is not in the list, and neither are the
    // directional pad's buttons; both end in -1, which TMultiInput ignores in its bindings.
    for (int i = 0; i < count; ++i)
        if (order[i] == button) return i;
    return -1;
}

// Returns one message per refused item and carries on after each, so a bad mapping does not block
// the ones after it. An empty result means nothing was refused.
std::vector<std::string> AddControllerMappings(const TKeyBindings& bindings) {
    std::vector<std::string> refused;
    if (!bindings.ControllerMappingFile.empty() &&
        SDL_GameControllerAddMappingsFromFile(bindings.ControllerMappingFile.c_str()) < 0)
        refused.push_back("the game-controller mappings in " + bindings.ControllerMappingFile +
                          " cannot be read: " + SDL_GetError());
    // Added after the file, so a single mapping replaces one the file gave for the same
    // controller. SDL returns 0 when it updates an existing mapping, so only negative results are
    // failures.
    for (const std::string& mapping : bindings.ControllerMappings)
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
            refused.push_back("the game-controller mapping \"" + mapping +
                              "\" is refused: " + SDL_GetError());
    return refused;
}

} // namespace tavrel
