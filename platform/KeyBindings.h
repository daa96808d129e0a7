// The player's own keys and pad buttons, from the [Keys] and [Controller] sections of the settings file.
#pragma once

#include "platform/KeyState.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// As many as the input's buttons (TButton); kept here so the input can take bindings.
inline constexpr int BoundButtons = 25;
// Pad buttons as the window reports them: a game controller's A, B, X, Y, left and right
// shoulder, back, start, left and right stick, guide in bits 0 to 10; a plain joystick's own
// buttons in their order.
inline constexpr int PadButtonCount = 32;

struct TKeyBindings {
    // Virtual-key codes per button; none: the built-in keys of that button.
    std::array<std::optional<std::vector<int>>, BoundButtons> Keys;
    // Pad buttons per game button; none: the built-in ones (buttons 1 and 3 decide, 2 cancels,
    // 4 to 6 are Shift).
    std::array<std::optional<std::vector<int>>, BoundButtons> PadButtons;
    // Held, these make the game run faster in a window; the game itself has no use for them.
    std::vector<int> FastForwardKeys{Vk::Tab};
    // SDL game-controller mapping strings, and a file of them (SDL_GAMECONTROLLERCONFIG and
    // SDL_GAMECONTROLLERCONFIG_FILE are read by SDL itself as well).
    std::vector<std::string> ControllerMappings;
    std::string ControllerMappingFile;
};

// Reads the two sections of the settings file's text (the rest is left alone). Every name
// that cannot be used becomes one line in `problems`, with the file, the line and the section;
// a button whose line gives no usable name keeps its built-in keys.
TKeyBindings ReadKeyBindings(std::string_view text, std::string_view fileName,
                             std::vector<std::string>& problems);

// The virtual-key code of one of SDL's key names ("Space", "Return", "Left Shift", "Keypad 0",
// "A", "F5"; letter case does not matter), 0 when SDL does not know it or the player does not
// read that key. "Comma" and "Semicolon" stand for "," and ";".
int VirtualKeyOfKeyName(std::string_view name);
// The pad button of one of SDL's game-controller button names ("a", "b", "x", "y",
// "leftshoulder", "rightshoulder", "back", "start", "leftstick", "rightstick", "guide"); -1 for
// any other.
int PadButtonOfName(std::string_view name);

// Gives SDL the bindings' game-controller mappings (the file, then each string); one line for
// each that SDL refuses.
std::vector<std::string> AddControllerMappings(const TKeyBindings& bindings);

// Whether a text has the shape of an SDL game-controller mapping: "GUID,name,binding:value,...",
// the GUID 32 hexadecimal digits.
bool LooksLikeControllerMapping(std::string_view mapping);

} // namespace tavrel
