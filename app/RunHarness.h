// The run's own hooks on every frame: the input replay, screenshots and the frame limit.
#pragma once

#include "gfx/VendelDraw.h"
#include "platform/Options.h"

namespace tavrel {

// Installs the frame hook on the display for the options' --input, --screenshot, --frames
// and --log; raises ETavrelError for a replay that cannot be read.
void InstallRunHarness(TVendelDraw& display, const TOptions& options);

// The screenshot key: the board as the first free "tavrel-NNNN.png" in the pictures folder,
// and where it went on standard output.
void InstallScreenshotKey(TVendelDraw& display);

// The display board as a PNG file.
void WriteScreenshot(const TVendelBoard& board, const std::string& path);

} // namespace tavrel
