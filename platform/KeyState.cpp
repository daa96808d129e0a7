#include "platform/KeyState.h"

namespace tavrel {

void TKeyState::SetKey(int vk, bool down) {
    if (vk < 0 || vk >= 256) return;
    std::uint64_t bit = std::uint64_t{1} << (vk % 64);
    if (down)
        Keys_[vk / 64].fetch_or(bit, std::memory_order_relaxed);
    else
        Keys_[vk / 64].fetch_and(~bit, std::memory_order_relaxed);
}

bool TKeyState::KeyDown(int vk) const {
    if (vk < 0 || vk >= 256) return false;
    return (Keys_[vk / 64].load(std::memory_order_relaxed) >> (vk % 64)) & 1;
}

void TKeyState::SetMouseButton(int button, bool down) {
    if (button < 0 || button > 31) return;
    if (down)
        Mouse_.fetch_or(1u << button, std::memory_order_relaxed);
    else
        Mouse_.fetch_and(~(1u << button), std::memory_order_relaxed);
}

bool TKeyState::MouseButton(int button) const {
    if (button < 0 || button > 31) return false;
    return (Mouse_.load(std::memory_order_relaxed) >> button) & 1;
}

void TKeyState::SetJoystick(bool present, int x, int y, std::uint32_t buttons) {
    JoystickX_.store(x, std::memory_order_relaxed);
    JoystickY_.store(y, std::memory_order_relaxed);
    JoystickButtons_.store(buttons, std::memory_order_relaxed);
    JoystickPresent_.store(present, std::memory_order_relaxed);
}

void TKeyState::ReleaseAll() {
    for (auto& word : Keys_)
        word.store(0, std::memory_order_relaxed);
    Mouse_.store(0, std::memory_order_relaxed);
}

TKeyState& KeyState() {
    static TKeyState state;
    return state;
}

} // namespace tavrel
