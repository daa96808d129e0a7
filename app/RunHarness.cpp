/*
 * Ties a run to its frame count: a hook at the end of each frame takes screenshots, moves the
 * log's frame number, stops at the limit and feeds the replay. The hook and the returned
 * TRunHarness share one TState, so after the run Unreached can tell which requests were not met.
 * The screenshot key is a separate callback with no part in that state.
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
    std::span<const std::uint16_t> pixels(board.Pixels(),
                                          static_cast<std::size_t>(board.Width()) * board.Height());
    WriteFileAtomically(path, EncodePngRgb565(board.Width(), board.Height(), pixels));
}

void InstallScreenshotKey(TVendelDraw& display) {
    display.OnScreenshotKey = [&display] {
        std::string folder = GetPicturesFolder();
        // Tries the numbers 0001 to 9999 in turn. Folder and name are joined without a separator,
        // so the folder has to end in one. A failed write is printed and not tried under another
        // number.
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

std::vector<std::string> TRunHarness::Unreached() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < State_->Screenshots.size(); ++i) {
        if (State_->Taken[i]) continue;
        // When frame 99 was the last to end, FramesRun is 100, and a request for frame 100 is
        // listed.
        const auto& [frame, path] = State_->Screenshots[i];
        lines.push_back("--screenshot " + std::to_string(frame) + ":" + path + ": frame " +
                        std::to_string(frame) + " was never reached (the run ended after " +
                        std::to_string(State_->FramesRun) + " frames, counted from 0)");
    }
    return lines;
}

TRunHarness InstallRunHarness(TVendelDraw& display, const TOptions& options) {
    std::shared_ptr<TInputReplay> replay;
    if (!options.InputFile.empty()) {
        replay = std::make_shared<TInputReplay>(TInputReplay::Load(options.InputFile));
        // Frame 0 gets its buttons here, since the hook runs only after a frame and then sets
        // those of the next.
        replay->Apply(0, *display.Window());
    }
    if (!options.LogFile.empty()) OpenRunLog(options.LogFile);
    auto state = std::make_shared<TRunHarness::TState>();
    state->Screenshots = options.Screenshots;
    state->Taken.assign(state->Screenshots.size(), false);
    std::int64_t frames = options.Frames;
    // The hook would come only after one frame had run, so a limit of 0 asks for the close here. A
    // negative limit means none.
    if (frames == 0) display.PostClose();
    display.OnFrame = [&display, replay, state, frames](std::int64_t frame) {
        for (std::size_t i = 0; i < state->Screenshots.size(); ++i)
            if (state->Screenshots[i].first == frame) {
                WriteScreenshot(display.Board(), state->Screenshots[i].second);
                state->Taken[i] = true;
            }
        state->FramesRun = frame + 1;
        SetRunLogFrame(frame + 1);
        if (frames >= 0 && frame + 1 >= frames) display.PostClose();
        if (replay) replay->Apply(frame + 1, *display.Window());
    };
    return TRunHarness(state);
}

} // namespace tavrel
