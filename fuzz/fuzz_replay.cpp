// Input replays from any bytes: a clear error or a replay, never a crash.
#include "platform/InputReplay.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tavrel::TInputReplay replay = tavrel::TInputReplay::Parse(std::span(data, size), "fuzz");
        std::unique_ptr<tavrel::IGameWindow> window = tavrel::CreateHeadlessWindow();
        for (const auto& change : replay.Changes())
            replay.Apply(change.Frame, *window);
    } catch (const tavrel::EReplayError&) {
    }
    return 0;
}
