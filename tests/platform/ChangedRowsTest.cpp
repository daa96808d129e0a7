#include "platform/ChangedRows.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavrel {
namespace {

constexpr int Width = 24, Height = 64;

std::vector<std::uint16_t> Board(std::uint32_t seed) {
    std::vector<std::uint16_t> board(Width * Height);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = static_cast<std::uint16_t>((i + seed) * 2654435761u >> 9);
    return board;
}

// A window surface with the picture placed inside it, away from its edges, and padding at the end
// of each row.
struct TSurface {
    int Factor = 1;
    int X = 5, Y = 3;
    int W = 0, H = 0, PitchPixels = 0;
    std::vector<std::uint32_t> Pixels;

    explicit TSurface(int factor) : Factor(factor) {
        W = Width * factor + 9;
        H = Height * factor + 7;
        PitchPixels = W + 3;
        Pixels.assign(static_cast<std::size_t>(PitchPixels) * H, 0xDEADBEEFu);
    }
    TPresentTarget Target(TPixelLayout layout = TPixelLayout::Xrgb8888) const {
        return {this, Pixels.data(), W, H, PitchPixels * 4, {X, Y, Width * Factor, Height * Factor}, layout};
    }
    std::uint32_t* Origin() { return Pixels.data() + Y * PitchPixels + X; }
    // What the window does with a plan.
    void Draw(const std::vector<std::uint16_t>& board, const TRowPlan& plan,
              TPixelLayout layout = TPixelLayout::Xrgb8888) {
        ConvertRowRuns(board.data(), Width, plan.Runs, Origin(), PitchPixels * 4, Factor, layout);
    }
    // The same surface with the whole board converted into it.
    std::vector<std::uint32_t> Expected(const std::vector<std::uint16_t>& board,
                                        TPixelLayout layout = TPixelLayout::Xrgb8888) const {
        TSurface copy = *this;
        ConvertBoardToScreen(board.data(), Width, Height, copy.Origin(), PitchPixels * 4, Factor, layout);
        return copy.Pixels;
    }
};

void ChangeRow(std::vector<std::uint16_t>& board, int row) {
    // Odd rows change in their last pixel, even ones in their first: no part of a row goes unseen.
    board[row * Width + (row % 2 ? Width - 1 : 0)] ^= 0x0821;
}

struct TRowsCase {
    std::string Name;
    std::vector<int> Changed;
    std::vector<TRowRun> Runs;
};

std::vector<int> AllRows() {
    std::vector<int> rows;
    for (int y = 0; y < Height; ++y)
        rows.push_back(y);
    return rows;
}

// The runs a board gives against the one shown, where on the screen they are sent, and that
// converting just them leaves the surface as converting the whole board would while writing
// nothing outside the rectangles sent.
TEST(ChangedRowsTest, OnlyTheChangedRowsAreConvertedAndSent) {
    const std::vector<TRowsCase> cases = {
        {"no row", {}, {}},
        {"one row", {7}, {{7, 1}}},
        {"first and last rows", {0, Height - 1}, {{0, 1}, {Height - 1, 1}}},
        // 40 and 45 lie four rows apart and are sent as one; 45 and 51 five apart are not.
        {"scattered rows", {3, 20, 21, 40, 45, 51, 60}, {{3, 1}, {20, 2}, {40, 6}, {51, 1}, {60, 1}}},
        {"every other row", {1, 3, 5, 7, 9}, {{1, 9}}},
        {"all rows", AllRows(), {{0, Height}}},
    };
    for (int factor : {1, 2}) {
        for (const TRowsCase& c : cases) {
            SCOPED_TRACE(c.Name + " factor " + std::to_string(factor));
            TSurface surface(factor);
            TChangedRows rows;
            const std::vector<std::uint16_t> first = Board(1);
            const TRowPlan initial = rows.Take(first.data(), Width, Height, surface.Target());
            surface.Draw(first, initial);
            std::vector<std::uint16_t> next = first;
            for (int row : c.Changed)
                ChangeRow(next, row);

            const std::vector<std::uint32_t> before = surface.Pixels;
            const TRowPlan plan = rows.Take(next.data(), Width, Height, surface.Target());
            EXPECT_FALSE(plan.Whole);
            EXPECT_EQ(std::vector<TRowRun>(plan.Runs.begin(), plan.Runs.end()), c.Runs);
            surface.Draw(next, plan);
            EXPECT_EQ(surface.Pixels, surface.Expected(next));

            std::vector<TPixelRect> sent;
            PlaceRowRuns(plan.Runs, surface.X, surface.Y, Width * factor, factor, sent);
            ASSERT_EQ(sent.size(), c.Runs.size());
            for (std::size_t i = 0; i < sent.size(); ++i)
                EXPECT_EQ(sent[i], (TPixelRect{surface.X, surface.Y + c.Runs[i].First * factor,
                                               Width * factor, c.Runs[i].Count * factor}));
            for (int y = 0; y < surface.H; ++y) {
                bool inside = false;
                for (const TPixelRect& r : sent)
                    inside |= y >= r.Y && y < r.Y + r.Height;
                for (int x = 0; x < surface.PitchPixels; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * surface.PitchPixels + x;
                    if (!inside || x < surface.X || x >= surface.X + Width * factor) {
                        ASSERT_EQ(surface.Pixels[at], before[at]) << x << "," << y;
                    }
                }
            }
        }
    }
}

// Whatever leaves the target's picture unknown makes the next present draw every row, even of a
// board equal to the one shown.
TEST(ChangedRowsTest, AnUnknownPictureIsDrawnWhole) {
    struct TCase {
        std::string Name;
        bool Whole;
        void (*Change)(TPresentTarget& target, TChangedRows& rows, int& height);
    };
    static int other = 0;
    const std::vector<TCase> cases = {
        {"nothing", false, [](TPresentTarget&, TChangedRows&, int&) {}},
        {"forgotten", true, [](TPresentTarget&, TChangedRows& rows, int&) { rows.Forget(); }},
        {"another surface", true, [](TPresentTarget& t, TChangedRows&, int&) { t.Object = &other; }},
        {"pixels moved", true, [](TPresentTarget& t, TChangedRows&, int&) { t.Pixels = &other; }},
        {"resized", true, [](TPresentTarget& t, TChangedRows&, int&) { t.Width += 1; }},
        {"another pitch", true, [](TPresentTarget& t, TChangedRows&, int&) { t.Pitch += 16; }},
        {"picture moved", true, [](TPresentTarget& t, TChangedRows&, int&) { t.Picture.Y += 1; }},
        {"scale changed", true,
         [](TPresentTarget& t, TChangedRows&, int&) {
             t.Picture.Width *= 2;
             t.Picture.Height *= 2;
         }},
        {"layout changed", true,
         [](TPresentTarget& t, TChangedRows&, int&) { t.Layout = TPixelLayout::Xbgr8888; }},
        {"board size changed", true, [](TPresentTarget&, TChangedRows&, int& height) { height -= 1; }},
    };
    const std::vector<std::uint16_t> board = Board(2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurface surface(1);
        TChangedRows rows;
        TPresentTarget target = surface.Target();
        const TRowPlan first = rows.Take(board.data(), Width, Height, target);
        EXPECT_TRUE(first.Whole);
        EXPECT_EQ(std::vector<TRowRun>(first.Runs.begin(), first.Runs.end()),
                  (std::vector<TRowRun>{{0, Height}}));
        int height = Height;
        c.Change(target, rows, height);
        const TRowPlan plan = rows.Take(board.data(), Width, height, target);
        EXPECT_EQ(plan.Whole, c.Whole);
        const std::vector<TRowRun> expected =
            c.Whole ? std::vector<TRowRun>{{0, height}} : std::vector<TRowRun>{};
        EXPECT_EQ(std::vector<TRowRun>(plan.Runs.begin(), plan.Runs.end()), expected);
    }
}

// A long stretch of presents of a few changed rows each, with the picture now and then lost
// (the window exposed), ends with the surface a full conversion of the last board would give.
TEST(ChangedRowsTest, PartialPresentsKeepTheSurfaceEqualToTheLastBoard) {
    for (TPixelLayout layout : {TPixelLayout::Xrgb8888, TPixelLayout::Xbgr8888}) {
        for (int factor : {1, 2}) {
            SCOPED_TRACE(factor);
            TSurface surface(factor);
            TChangedRows rows;
            std::vector<std::uint16_t> board = Board(3);
            std::uint32_t random = 12345;
            const auto next = [&](int n) {
                random = random * 1103515245u + 12345u;
                return static_cast<int>((random >> 16) % static_cast<std::uint32_t>(n));
            };
            for (int frame = 0; frame < 60; ++frame) {
                const int bands = next(4);
                for (int b = 0; b < bands; ++b) {
                    const int top = next(Height), count = 1 + next(12);
                    for (int y = top; y < std::min(Height, top + count); ++y)
                        board[y * Width + next(Width)] = static_cast<std::uint16_t>(random);
                }
                if (frame % 17 == 16) {
                    rows.Forget();
                    std::fill(surface.Pixels.begin(), surface.Pixels.end(), 0u);
                }
                const TRowPlan plan = rows.Take(board.data(), Width, Height, surface.Target(layout));
                surface.Draw(board, plan, layout);
                ASSERT_EQ(surface.Pixels, surface.Expected(board, layout)) << "frame " << frame;
            }
        }
    }
}

} // namespace
} // namespace tavrel
