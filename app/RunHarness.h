// The run's own hooks on every frame: the input replay, screenshots and the frame limit.
#pragma once

#include "gfx/VendelDraw.h"
#include "platform/Options.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrel {

// What the run's hooks saw, for the end of the run.
class TRunHarness {
public:
    struct TState {
        std::vector<std::pair<std::int64_t, std::string>> Screenshots;
        std::vector<bool> Taken;
        std::int64_t FramesRun = 0; // frames that reached their end, 0 to FramesRun - 1
    };
    TRunHarness() : State_(std::make_shared<TState>()) {}
    explicit TRunHarness(std::shared_ptr<TState> state) : State_(std::move(state)) {}
    // One line per --screenshot whose frame the run never reached; empty when all were taken.
    std::vector<std::string> Unreached() const;

private:
    std::shared_ptr<TState> State_;
};

// Installs the frame hook on the display for the options' --input, --screenshot, --frames
// and --log; raises ETavrelError for a replay that cannot be read.
TRunHarness InstallRunHarness(TVendelDraw& display, const TOptions& options);

// The screenshot key: the board as the first free "tavrel-NNNN.png" in the pictures folder,
// and where it went on standard output.
void InstallScreenshotKey(TVendelDraw& display);

// The display board as a PNG file.
void WriteScreenshot(const TVendelBoard& board, const std::string& path);

} // namespace tavrel
