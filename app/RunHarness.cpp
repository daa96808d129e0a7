/*
 * Attaches the automated parts of a run to the display's callbacks: replayed input, timed
 * screenshots, log frame numbers and the frame limit. The display must already have its window,
 * because the replay's first buttons are applied at once. The screenshot key and the timed
 * screenshots share one writer.
 */
#include "app/RunHarness.h"

#include "gfx/ImageWriter.h"
#include "platform/AssetLookup.h"
#include "platform/FileIo.h"
#include "platform/InputReplay.h"
#include "platform/RunLog.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace tavrel {

void WriteScreenshot(const TVendelBoard& board, const std::string& path) {
    // Treats the board as one unbroken block of width times height pixels, with no padding between
    // rows.
    std::span<const std::uint16_t> pixels(board.Pixels(),
                                          static_cast<std::size_t>(board.Width()) * board.Height());
    WriteFileAtomically(path, EncodePngRgb565(board.Width(), board.Height(), pixels));
}

void InstallScreenshotKey(TVendelDraw& display) {
    display.OnScreenshotKey = [&display] {
        std::string folder = GetPicturesFolder();
        // Takes the lowest free number: with 0001 and 0003 present it writes 0002. One attempt is
        // made per key press, whether or not the write succeeds, and nothing is written once 9999
        // is taken.
        for (int n = 1; n < 10000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "tavrel-%04d.png", n);
            if (FileExists(folder + name)) continue;
            try {
                WriteScreenshot(display.Board(), folder + name);
                std::cout << "Screenshot: " << folder << name << std::endl;
            } catch (const ETavrelError& e) {
                std::cerr << e.what() << std::endl;
            }
            return;
        }
    };
}

void InstallRunHarness(TVendelDraw& display, const TOptions& options) {
    std::shared_ptr<TInputReplay> replay;
    if (!options.InputFile.empty()) {
        replay = std::make_shared<TInputReplay>(TInputReplay::Load(options.InputFile));
        // The hook prepares the buttons for the frame after the one just ended, so those of frame
        // 0 have to be applied here.
        replay->Apply(0, *display.Window());
    }
    if (!options.LogFile.empty()) OpenRunLog(options.LogFile);
    auto screenshots = options.Screenshots;
    std::int64_t frames = options.Frames;
    if (frames == 0) display.PostClose();
    // The list and replay are captured by value and outlive the options passed in. Screenshots
    // come before the limit check: with "--frames 3" the hook for frame 2 still writes its picture
    // and then closes, as 2 + 1 reaches 3. A negative limit means no limit.
    display.OnFrame = [&display, replay, screenshots, frames](std::int64_t frame) {
        for (const auto& [at, path] : screenshots)
            if (at == frame) WriteScreenshot(display.Board(), path);
        SetRunLogFrame(frame + 1);
        if (frames >= 0 && frame + 1 >= frames) display.PostClose();
        if (replay) replay->Apply(frame + 1, *display.Window());
    };
}

} // namespace tavrel
