// Which rows of the board changed since the picture last shown, so a present converts and sends only those.
#pragma once

#include "platform/PresentConvert.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

// Board rows First to First + Count - 1.
struct TRowRun {
    int First = 0, Count = 0;
    bool operator==(const TRowRun&) const = default;
};

// A rectangle of screen pixels.
struct TPixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TPixelRect&) const = default;
};

// What the picture is drawn into and how: when any of it differs from the last present, what the
// target holds is not known to be the last board.
struct TPresentTarget {
    const void* Object = nullptr; // the surface or texture
    const void* Pixels = nullptr;
    int Width = 0, Height = 0, Pitch = 0;
    TPixelRect Picture; // where the picture lies in it, scaled
    TPixelLayout Layout = TPixelLayout::Xrgb8888;
    bool operator==(const TPresentTarget&) const = default;
};

struct TRowPlan {
    // Every row is to be drawn because the target's picture is unknown; the whole window is then
    // sent, borders included.
    bool Whole = false;
    // Ascending, apart from each other; empty when the board equals the one shown. Valid until
    // the next Take.
    std::span<const TRowRun> Runs;
};

class TChangedRows {
public:
    // Runs of changed rows that lie at most this many rows apart are drawn and sent as one: the
    // rows between hold the shown picture already, and one request costs less than two.
    static constexpr int MergeGap = 4;

    // The rows of `board` to draw into `target`: those that differ from the board taken last, or
    // every row the first time, after Forget, when the target or the board's size differ from
    // last time. The board is then taken as shown; a caller that fails to show it calls Forget.
    TRowPlan Take(const std::uint16_t* board, int width, int height, const TPresentTarget& target);
    // The target's picture is no longer known (the window was exposed, resized, or a present
    // failed): the next Take draws everything.
    void Forget() { Known_ = false; }

private:
    std::vector<std::uint16_t> Shown_;
    int Width_ = 0, Height_ = 0;
    TPresentTarget Target_;
    bool Known_ = false;
    std::vector<TRowRun> Runs_;
};

// Converts the runs of board rows (stride `width`) into a picture at dst that holds the whole
// board scaled by factor (1 or 2), leaving its other rows as they are.
void ConvertRowRuns(const std::uint16_t* board, int width, std::span<const TRowRun> runs, void* dst,
                    int dstPitchBytes, int factor, TPixelLayout layout);

// The screen rectangles of the runs (replacing out's content) for a picture whose top left corner
// is at (x, y), `width` screen pixels wide, each board row `factor` screen rows high.
void PlaceRowRuns(std::span<const TRowRun> runs, int x, int y, int width, int factor,
                  std::vector<TPixelRect>& out);

} // namespace tavrel
