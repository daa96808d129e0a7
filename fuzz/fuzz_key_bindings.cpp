// The settings file's [Keys] and [Controller] sections from any bytes: every name is taken or
// reported, the input built on the result samples without a fault.
#include "platform/KeyBindings.h"
#include "platform/MultiInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    std::vector<std::string> problems;
    const TKeyBindings bindings = ReadKeyBindings(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "settings.ini", problems);
    for (const auto& keys : bindings.Keys)
        if (keys && (keys->empty() || keys->size() > 8)) __builtin_trap();
    THeadlessTimerScope scope;
    TKeyState state;
    state.SetJoystick(true, 0, 0, 0xFFFFFFFFu);
    for (int vk = 1; vk < 256; vk += 7)
        state.SetKey(vk, true);
    TMultiInput input(state, TimerService(), bindings);
    AdvanceVirtualTime(10);
    input.Update();
    return 0;
}
