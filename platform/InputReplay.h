// Input replays: the buttons held from each frame on, fed in as key state.
#pragma once

#include "platform/Errors.h"
#include "platform/GameWindow.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class EReplayError : public ETavrelError {
public:
    explicit EReplayError(const std::string& message) : ETavrelError(message) {}
};

// One line per change: "FRAME NAME..." with button names as in the button table (and the
// display's keys F1 to F12 and Alt); an empty list releases everything. Blank lines and
// lines starting with "#" are ignored. Frames never go back.
class TInputReplay {
public:
    struct TChange {
        std::int64_t Frame = 0;
        std::vector<int> Keys; // key codes (Vk) held from this frame on
        bool MouseLeft = false, MouseRight = false;
    };

    // Raises EReplayError naming the file and line of the first bad line.
    static TInputReplay Parse(std::span<const std::uint8_t> bytes, std::string_view fileName);
    static TInputReplay Load(const std::string& path);

    const std::vector<TChange>& Changes() const { return Changes_; }

    // Puts the key state of the given frame into the window (key state and key events),
    // pressing and releasing only what differs from the frame before.
    void Apply(std::int64_t frame, IGameWindow& window);

private:
    std::vector<TChange> Changes_;
    std::size_t Next_ = 0;
    std::vector<int> Held_;
    bool MouseLeft_ = false, MouseRight_ = false;
};

} // namespace tavrel
