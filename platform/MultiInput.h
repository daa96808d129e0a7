// The 25 abstract buttons the game reads, sampled from keyboard, mouse and joystick.
#pragma once

#include "platform/KeyBindings.h"
#include "platform/KeyState.h"
#include "platform/TimerService.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrel {

enum class TButton : int {
    Down = 0,
    Left,
    Right,
    Up,
    Decision,
    Cancel,
    MouseLeft,
    MouseRight,
    Shift,
    Ctrl,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Plus,
    Minus,
    Multiply,
    Divide,
    Point,
};
inline constexpr int ButtonCount = 25;
static_assert(ButtonCount == BoundButtons);

// The button's name as written in input replays ("Down", "Decision", "Digit0", ...).
std::string_view ButtonName(TButton button);
std::optional<TButton> ButtonFromName(std::string_view name);

// A set of buttons: button n is bit n.
class TButtonSet {
public:
    constexpr TButtonSet() = default;
    constexpr explicit TButtonSet(std::uint32_t bits) : Bits_(bits) {}
    constexpr TButtonSet(std::initializer_list<TButton> buttons) {
        for (TButton b : buttons)
            Bits_ |= Bit(b);
    }
    constexpr bool Has(TButton b) const { return (Bits_ & Bit(b)) != 0; }
    constexpr bool Empty() const { return Bits_ == 0; }
    constexpr std::uint32_t Bits() const { return Bits_; }
    constexpr bool operator==(const TButtonSet&) const = default;
    static constexpr std::uint32_t Bit(TButton b) { return std::uint32_t{1} << static_cast<int>(b); }

private:
    std::uint32_t Bits_ = 0;
};

class TMultiInput {
public:
    static constexpr int RepeatInterval = 4;
    static constexpr std::uint32_t SamplePeriodMs = 10;
    static constexpr int SlotsPerButton = 8;

    // Fills the key table (the built-in keys, with the buttons the bindings name replaced),
    // calibrates the joystick and starts the 10 ms sampler; raises EOutOfResources when the
    // timer cannot be had.
    TMultiInput(TKeyState& keys, ITimerService& timers, const TKeyBindings& bindings = {});
    // Stops the sampler before anything goes away.
    ~TMultiInput();
    TMultiInput(const TMultiInput&) = delete;
    TMultiInput& operator=(const TMultiInput&) = delete;

    // Once per frame: takes the sampled state into Held, Pressed, Repeated and Direction.
    void Update();
    // Drops every pending press (Update twice).
    void ClearInput();

    TButtonSet Held() const { return Held_; }
    TButtonSet Pressed() const { return Pressed_; }
    TButtonSet Repeated() const { return Repeated_; }
    // 0 none, 2 down, 4 left, 6 right, 8 up (as on the numeric keypad).
    int Direction() const { return Direction_; }

    // One sample of the devices; the timer calls it on its 10 ms grid, at the first point
    // after each change of the key state.
    void Sample();

    // The key table: key codes (Vk) per button, 0 for an empty slot.
    const std::array<std::array<std::uint8_t, SlotsPerButton>, ButtonCount>& KeyTable() const {
        return KeyTable_;
    }

    // Game buttons per pad button (see KeyBindings.h for the pad buttons' order).
    const std::array<std::uint32_t, PadButtonCount>& PadTable() const { return PadTable_; }

private:
    TKeyState& Keys_;
    ITimerService& Timers_;
    std::uint32_t TimerId_ = 0;
    std::uint32_t HookId_ = 0;
    std::array<std::array<std::uint8_t, SlotsPerButton>, ButtonCount> KeyTable_{};
    std::array<std::uint32_t, PadButtonCount> PadTable_{};

    bool NoJoystick_ = true;
    int XLow_ = 0, XHigh_ = 0, YLow_ = 0, YHigh_ = 0;

    // The only words shared with the timer thread.
    std::atomic<std::uint32_t> Sampled_{0};
    std::atomic<std::uint32_t> Accumulated_{0};

    TButtonSet Held_, Pressed_, Repeated_;
    int RepeatButton_ = 0;
    int RepeatCounter_ = 0;
    int Direction_ = 0;
    int LastAxis_ = 0; // 0 vertical, 1 horizontal
};

// The process-wide input object. CreateInput makes it on the process key state and timer
// service with the run's key bindings (Options()); it is made on first use otherwise;
// DestroyInput stops and frees it.
TMultiInput& Input();
void CreateInput();
void DestroyInput();

} // namespace tavrel
