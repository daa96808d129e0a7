/*
 * Keeps a copy of the board last shown and compares each new one with it row by row, so that a
 * present handles just the runs of rows that differ. ConvertRowRuns writes those runs into the
 * picture and PlaceRowRuns gives their screen rectangles; both need the same runs and factor to
 * agree.
 */
#include "platform/ChangedRows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tavrel {

TRowPlan TChangedRows::Take(const std::uint16_t* board, int width, int height, const TPresentTarget& target) {
    Runs_.clear();
    if (width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
    // The copy is of use only while the target still holds that picture, so any difference here
    // refills it whole.
    if (!Known_ || width != Width_ || height != Height_ || !(target == Target_)) {
        Shown_.assign(board, board + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        Width_ = width;
        Height_ = height;
        Target_ = target;
        Known_ = true;
        Runs_.push_back({0, height});
        return {true, Runs_};
    }
    // Only the rows that differ are copied: standing still, most of the board stays as shown.
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* row = board + static_cast<std::ptrdiff_t>(y) * width;
        std::uint16_t* shown = Shown_.data() + static_cast<std::ptrdiff_t>(y) * width;
        if (std::memcmp(row, shown, rowBytes) == 0) continue;
        std::memcpy(shown, row, rowBytes);
        // With a run of row 2 alone, a change in row 7 leaves a gap of 7 - 3 = 4 rows and
        // stretches the run to 6 rows, 2 to 7. A change in row 8 would start a new run.
        if (!Runs_.empty() && y - (Runs_.back().First + Runs_.back().Count) <= MergeGap)
            Runs_.back().Count = y + 1 - Runs_.back().First;
        else
            Runs_.push_back({y, 1});
    }
    return {false, Runs_};
}

void ConvertRowRuns(const std::uint16_t* board, int width, std::span<const TRowRun> runs, void* dst,
                    int dstPitchBytes, int factor, TPixelLayout layout) {
    if (factor != 2) factor = 1;
    auto* out = static_cast<std::uint8_t*>(dst);
    for (const TRowRun& run : runs)
        ConvertBoardToScreen(board + static_cast<std::ptrdiff_t>(run.First) * width, width, run.Count,
                             out + static_cast<std::ptrdiff_t>(run.First) * factor * dstPitchBytes,
                             dstPitchBytes, factor, layout);
}

void PlaceRowRuns(std::span<const TRowRun> runs, int x, int y, int width, int factor,
                  std::vector<TPixelRect>& out) {
    out.clear();
    for (const TRowRun& run : runs)
        out.push_back({x, y + run.First * factor, width, run.Count * factor});
}

} // namespace tavrel
