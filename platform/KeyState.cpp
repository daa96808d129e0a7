/*
 * Stores the input state in atomic words and reports real changes to the hooks. The setters swap
 * in the new value and get the old one back in the same step, so they can tell whether anything
 * changed without a lock. Only the hook list is guarded by a mutex.
 */
#include "platform/KeyState.h"

namespace tavrel {

void TKeyState::SetKey(int vk, bool down) {
    if (vk < 0 || vk >= 256) return;
    // The 256 key codes are spread over four words of 64 bits: code 112 is word 1, bit 48. Codes
    // outside that range are ignored here and read as up.
    std::uint64_t bit = std::uint64_t{1} << (vk % 64);
    const std::uint64_t old = down ? Keys_[vk / 64].fetch_or(bit, std::memory_order_relaxed)
                                   : Keys_[vk / 64].fetch_and(~bit, std::memory_order_relaxed);
    // The window's key repeat sets a held key again; that is no change.
    if (((old & bit) != 0) != down) Changed();
}

bool TKeyState::KeyDown(int vk) const {
    if (vk < 0 || vk >= 256) return false;
    return (Keys_[vk / 64].load(std::memory_order_relaxed) >> (vk % 64)) & 1;
}

void TKeyState::SetMouseButton(int button, bool down) {
    if (button < 0 || button > 31) return;
    const std::uint32_t bit = 1u << button;
    const std::uint32_t old = down ? Mouse_.fetch_or(bit, std::memory_order_relaxed)
                                   : Mouse_.fetch_and(~bit, std::memory_order_relaxed);
    if (((old & bit) != 0) != down) Changed();
}

bool TKeyState::MouseButton(int button) const {
    if (button < 0 || button > 31) return false;
    return (Mouse_.load(std::memory_order_relaxed) >> button) & 1;
}

void TKeyState::SetJoystick(bool present, int x, int y, std::uint32_t buttons) {
    // Each exchange runs whatever the earlier ones found, since |= does not cut short. The fields
    // are stored one by one, so a reader may meet a new X with an old Y; the hooks run once, after
    // the last store.
    bool changed = JoystickX_.exchange(x, std::memory_order_relaxed) != x;
    changed |= JoystickY_.exchange(y, std::memory_order_relaxed) != y;
    changed |= JoystickButtons_.exchange(buttons, std::memory_order_relaxed) != buttons;
    changed |= JoystickPresent_.exchange(present, std::memory_order_relaxed) != present;
    if (changed) Changed();
}

void TKeyState::SetAppActive(bool active) {
    if (AppActive_.exchange(active, std::memory_order_relaxed) != active) Changed();
}

// Also called by the constructor, when there are no hooks yet. Later calls tell the hooks once,
// however many keys were down.
void TKeyState::ReleaseAll() {
    bool changed = false;
    for (auto& word : Keys_)
        changed |= word.exchange(0, std::memory_order_relaxed) != 0;
    changed |= Mouse_.exchange(0, std::memory_order_relaxed) != 0;
    if (changed) Changed();
}

std::uint32_t TKeyState::AddChangeHook(std::function<void()> hook) {
    std::lock_guard guard(HooksLock_);
    const std::uint32_t id = NextHook_++;
    Hooks_.emplace_back(id, std::move(hook));
    return id;
}

void TKeyState::RemoveChangeHook(std::uint32_t id) {
    std::lock_guard guard(HooksLock_);
    std::erase_if(Hooks_, [id](const auto& entry) { return entry.first == id; });
}

void TKeyState::Changed() {
    // The hooks run with the lock held, which is what makes removal wait for them. A hook must
    // therefore not add or remove hooks, or call a setter that changes something: the mutex is not
    // recursive and the thread would block itself.
    std::lock_guard guard(HooksLock_);
    for (const auto& [id, hook] : Hooks_)
        hook();
}

TKeyState& KeyState() {
    // Made on the first call; the language makes that safe even when two threads come first
    // together.
    static TKeyState state;
    return state;
}

} // namespace tavrel
