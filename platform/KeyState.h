// The state of the keyboard, mouse buttons and joystick as the input sampler reads it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tavrel {

// The game's key codes: the numbers its key table and input replays use for keys (Vk::Return is 13).
namespace Vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                     Space = 32;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45;
inline constexpr int Digit0 = 48, LetterA = 65;
inline constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
inline constexpr int F1 = 112, F4 = 115, F5 = 116, F9 = 120, F10 = 121, F12 = 123;
} // namespace Vk

// Written on the main thread (the window's event handling, or the replay), read by the
// sampler on the timer thread: every field is a single atomic word. A setter that changes
// what a sampler could read tells the change hooks, after the new value is stored, so a
// sampler may sleep while nothing changes.
class TKeyState {
public:
    TKeyState() { ReleaseAll(); }

    void SetKey(int vk, bool down);
    bool KeyDown(int vk) const;

    // Button 0 is the left, 1 the right mouse button.
    void SetMouseButton(int button, bool down);
    bool MouseButton(int button) const;

    // The first joystick: axes in -32768..32767, buttons as bits (button 1 is bit 0).
    void SetJoystick(bool present, int x, int y, std::uint32_t buttons);
    bool JoystickPresent() const { return JoystickPresent_.load(std::memory_order_relaxed); }
    int JoystickX() const { return JoystickX_.load(std::memory_order_relaxed); }
    int JoystickY() const { return JoystickY_.load(std::memory_order_relaxed); }
    std::uint32_t JoystickButtons() const { return JoystickButtons_.load(std::memory_order_relaxed); }

    // Whether this program is the foreground application.
    void SetAppActive(bool active);
    bool AppActive() const { return AppActive_.load(std::memory_order_relaxed); }

    // Every key and button up (joystick and activity untouched).
    void ReleaseAll();

    // Hooks run on the thread that made the change; removing one waits for a call under way.
    std::uint32_t AddChangeHook(std::function<void()> hook);
    void RemoveChangeHook(std::uint32_t id);

private:
    void Changed();

    std::mutex HooksLock_;
    std::vector<std::pair<std::uint32_t, std::function<void()>>> Hooks_;
    std::uint32_t NextHook_ = 1;

    std::array<std::atomic<std::uint64_t>, 4> Keys_;
    std::atomic<std::uint32_t> Mouse_{0};
    std::atomic<bool> JoystickPresent_{false};
    std::atomic<int> JoystickX_{0};
    std::atomic<int> JoystickY_{0};
    std::atomic<std::uint32_t> JoystickButtons_{0};
    std::atomic<bool> AppActive_{true};
};

// The process-wide key state, fed by the window or by the input replay.
TKeyState& KeyState();

} // namespace tavrel
