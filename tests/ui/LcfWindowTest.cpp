/*
 * Drives TLcfWindow, mostly through a small numbered list, and checks cursor movement, scrolling,
 * blinking, opening and closing, and the pixels drawn. MakeList brings the list to a usable state,
 * then Tap and Steps from the fixture feed it keys and frames, one Update per frame. Results are
 * read from the window's public fields, from its sheets, or from a board that Draw has filled.
 * Since blinking, scrolling and opening are counted in updates, the number of steps before an
 * expectation is part of the test.
 */
#include "ui/LcfWindow.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GameWindows.h"

#include <string>

namespace tavrel {
namespace {

using test::WindowTest;

// A list whose item i reads "Item i".
class TNumberedList : public TLcfWindow {
public:
    // The colour cycles through 0, 1 and 2 with the index, so a row drawn in the wrong place
    // differs in colour as well as in its number.
    void DrawItem(int x, int y, int index) override {
        DrawText(x, y, false, index % 3, "Item " + std::to_string(index));
        ++Drawn;
    }
    // Runs on over the whole life of the list; MakeList does not clear it.
    int Drawn = 0;
};

// Copies the sheet as one byte per pixel, width times height without gaps between rows, so that
// two sheets can be compared with a single ==. The cast makes the product a std::size_t rather
// than an int.
std::vector<std::uint8_t> PixelsOf(const TVendelSheet& sheet) {
    return {sheet.Pixels(), sheet.Pixels() + static_cast<std::size_t>(sheet.Width()) * sheet.Height()};
}

class ListTest : public WindowTest {
protected:
    void MakeList(int width, int height, int items, int columns = 1) {
        // Columns has to be set before Setup, which computes the layout from it and fails on 0.
        List.Columns = columns;
        List.Setup(10, 20, width, height, false);
        List.ItemCount = items;
        List.Refresh();
        List.SetInputEnabled(true);
    }
    TNumberedList List;
};

TEST_F(ListTest, FittingListWrapsAroundBothWays) {
    MakeList(120, 80, 4);
    ASSERT_EQ(List.VisibleRows, 4);
    std::vector<int> seen;
    for (int k = 0; k < 5; ++k) {
        Tap(List, Vk::Down);
        seen.push_back(List.CursorIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    Tap(List, Vk::Up);
    Tap(List, Vk::Up);
    EXPECT_EQ(List.CursorIndex, 3);
    // Five moves down and two up, wraps included, give one sound each.
    EXPECT_EQ(Environment.CursorSounds, 7);
    EXPECT_EQ(List.TopRow, 0);
}

TEST_F(ListTest, LongListStopsAtTheEndsAndScrollsInFourSteps) {
    MakeList(120, 80, 10);
    // With rows hidden there is no wrap: Up on item 0 neither moves the cursor nor plays a sound.
    Tap(List, Vk::Up);
    EXPECT_EQ(List.CursorIndex, 0);
    EXPECT_EQ(Environment.CursorSounds, 0);
    for (int k = 0; k < 3; ++k)
        Tap(List, Vk::Down);
    EXPECT_EQ(List.CursorIndex, 3);
    EXPECT_EQ(List.ScrollOffset, 0);
    // The key is held for a single frame instead of tapped, because Tap runs two updates and would
    // skip the first scroll offset.
    KeyState().SetKey(Vk::Down, true);
    Steps(List, 1);
    KeyState().SetKey(Vk::Down, false);
    EXPECT_EQ(List.CursorIndex, 4);
    EXPECT_EQ(List.TopRow, 1);
    // Cursor and top row jump at once; only the picture lags. The first offset, -12, already
    // belongs to the step that moved the cursor, and each later step brings it 4 pixels closer to
    // 0.
    std::vector<int> offsets = {List.ScrollOffset};
    for (int k = 0; k < 3; ++k) {
        Steps(List, 1);
        offsets.push_back(List.ScrollOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{-12, -8, -4, 0}));
    // Held down, the cursor runs to the last item and stays there.
    KeyState().SetKey(Vk::Down, true);
    Steps(List, 200);
    KeyState().SetKey(Vk::Down, false);
    EXPECT_EQ(List.CursorIndex, 9);
    // Ten items with four visible rows leave 10 - 4 = 6 as the last top row.
    EXPECT_EQ(List.TopRow, 6);
    EXPECT_EQ(List.ScrollOffset, 0);
}

TEST_F(ListTest, ScrolledPictureMatchesAFreshlyDrawnOne) {
    // Through every slot of the ring down and back up, the composed window equals one drawn
    // from scratch at the same top row.
    MakeList(120, 80, 12);
    int compared = 0;
    const auto compare = [&](const char* way) {
        ++compared;
        // The fresh list never has input enabled, so it shows no cursor; the scrolled one can
        // match it only while its own cursor is absent.
        TNumberedList fresh;
        fresh.Setup(10, 20, 120, 80, false);
        fresh.ItemCount = 12;
        fresh.SetTopRow(List.TopRow);
        EXPECT_EQ(PixelsOf(List.FrameSheet), PixelsOf(fresh.FrameSheet)) << way << " top row " << List.TopRow;
    };
    KeyState().SetKey(Vk::Down, true);
    // The limit of 400 frames ends the loop if the cursor never arrives. Waiting for offset 0 as
    // well lets the last scroll finish, so its picture is still compared.
    for (int frame = 0; frame < 400 && (List.CursorIndex < 11 || List.ScrollOffset != 0); ++frame) {
        Steps(List, 1);
        // Just after a scroll ends the cursor is not yet back: the picture is comparable.
        if (List.ScrollOffset == 0 && List.BlinkCounter == 0 && List.TopRow > 0) compare("down");
    }
    KeyState().SetKey(Vk::Down, false);
    Steps(List, 8);
    KeyState().SetKey(Vk::Up, true);
    for (int frame = 0; frame < 400 && (List.CursorIndex > 0 || List.ScrollOffset != 0); ++frame) {
        Steps(List, 1);
        if (List.ScrollOffset == 0 && List.BlinkCounter == 0) compare("up");
    }
    KeyState().SetKey(Vk::Up, false);
    Steps(List, 8);
    EXPECT_EQ(List.TopRow, 0);
    // Twelve items with four visible give top rows 0 to 8: 1 to 8 are compared on the way down, 7
    // to 0 on the way up.
    EXPECT_EQ(compared, 16); // 8 rows down, 8 rows up
}

TEST_F(ListTest, GridMovesByRowsAndStopsAtTheEnds) {
    // Five items in two columns make the rows 0 1, 2 3 and 4, all of them visible.
    MakeList(240, 80, 5, 2);
    struct TStep {
        int Start, Vk, End;
    };
    const TStep steps[] = {
        {2, Vk::Down, 4},  // into the partial last row: lands on the last item
        {3, Vk::Down, 3},  // nothing below, and no row hidden: stays
        {4, Vk::Right, 4}, // the last item stays put
        {4, Vk::Down, 4},  {0, Vk::Left, 0}, {1, Vk::Up, 1}, // the first row cannot go up
        {3, Vk::Up, 1},    {1, Vk::Left, 0}, {0, Vk::Right, 1},
    };
    for (const auto& step : steps) {
        // The start is written straight into the field, so no case depends on where the one before
        // it ended.
        List.CursorIndex = step.Start;
        Tap(List, step.Vk);
        EXPECT_EQ(List.CursorIndex, step.End) << step.Start << " key " << step.Vk;
    }
}

TEST_F(ListTest, EmptyListKeepsItsCursorAtZeroAndStillShowsIt) {
    for (int columns : {1, 2}) {
        MakeList(120, 48, 0, columns);
        for (int vk : {Vk::Down, Vk::Up, Vk::Right, Vk::Left}) {
            Tap(List, vk);
            EXPECT_EQ(List.CursorIndex, 0) << columns;
        }
        EXPECT_EQ(List.TopRow, 0);
        EXPECT_EQ(List.ScrollOffset, 0);
        EXPECT_EQ(List.Drawn, 0);
        const TVendelRect rect = List.GetCursorRect(0);
        // Either blink picture will do, as the one showing depends on how many steps have run.
        const std::uint8_t corner = List.FrameSheet.Pixel(rect.Left + 1, rect.Top + 1);
        EXPECT_TRUE(corner == test::SystemIndex::CursorCell || corner == test::SystemIndex::CursorCell + 20);
        // With no items there is no last index to clamp to, so a request for 3 must end at 0 and
        // not at -1.
        List.SetCursor(3);
        EXPECT_EQ(List.CursorIndex, 0);
    }
}

TEST_F(ListTest, CursorBlinksOnlyWhileInputIsEnabled) {
    MakeList(120, 80, 4);
    const TVendelRect rect = List.GetCursorRect(0);
    std::vector<int> frames;
    // Sampling every ten steps catches the cursor after each change of picture, so the two
    // alternate.
    for (int k = 0; k < 4; ++k) {
        Steps(List, 10);
        frames.push_back(List.FrameSheet.Pixel(rect.Left + 1, rect.Top + 1) - test::SystemIndex::CursorCell);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 20, 0, 20}));
    List.SetActive(true);
    // The field is written directly, then the cell is drawn by hand: an active window without
    // input still shows a cursor, here the second picture. Making it inactive brings the blank
    // sheet's pixel back.
    List.InputEnabled = false;
    List.DrawCell(0, true);
    EXPECT_EQ(List.FrameSheet.Pixel(rect.Left + 1, rect.Top + 1), test::SystemIndex::CursorCell + 20);
    List.SetActive(false);
    EXPECT_EQ(List.FrameSheet.Pixel(rect.Left + 1, rect.Top + 1),
              List.BlankSheet.Pixel(rect.Left + 1, rect.Top + 1));
}

TEST_F(ListTest, SetCursorBringsTheRowIntoView) {
    MakeList(120, 80, 20);
    // The window scrolls just far enough: going down, 9 becomes the bottom row, so the top is 9 -
    // 3 = 6; going up, 2 becomes the top row itself. 50 is clamped to 19, which gives 19 - 3 = 16.
    List.SetCursor(9);
    EXPECT_EQ(List.TopRow, 6);
    List.SetCursor(2);
    EXPECT_EQ(List.TopRow, 2);
    List.SetCursor(50);
    EXPECT_EQ(List.CursorIndex, 19);
    EXPECT_EQ(List.TopRow, 16);
}

TEST_F(ListTest, ArrowsShowWhereRowsAreHiddenAndBlinkEveryTwentySteps) {
    MakeList(120, 80, 10);
    TLcfSystemGraphic& graphic = Environment.System.Graphic;
    const std::uint16_t up = graphic.SystemSheet().Colors()[test::SystemIndex::FrameCell + 1 + 4];
    const std::uint16_t down = graphic.SystemSheet().Colors()[test::SystemIndex::FrameCell + 1 + 8];
    const auto arrows = [&] {
        // Each call draws on a new board, so an arrow from an earlier call cannot linger.
        TVendelBoard board;
        List.Draw(board);
        return std::pair{board.Pixel(10 + 60 - 8 + 1, 20 + 1) == up,
                         board.Pixel(10 + 60 - 8 + 1, 20 + 80 - 8 + 1) == down};
    };
    EXPECT_EQ(arrows(), std::pair(false, true));
    Steps(List, 20);
    EXPECT_EQ(arrows(), std::pair(false, false));
    Steps(List, 20);
    EXPECT_EQ(arrows(), std::pair(false, true));
    List.SetCursor(9);
    EXPECT_EQ(arrows(), std::pair(true, false));
    // Item 5 lies just above top row 6, so the top becomes 5: rows 0 to 4 are hidden above and row
    // 9 below.
    List.SetCursor(5);
    EXPECT_EQ(arrows(), std::pair(true, true));
}

TEST_F(ListTest, OpeningAndClosingTakeSevenStepsEach) {
    List.Setup(0, 0, 100, 80, true);
    std::vector<bool> ready;
    std::vector<int> drawnRows;
    const auto rowsOnBoard = [&] {
        TVendelBoard board;
        List.Draw(board);
        int rows = 0;
        // Column 50 runs down the middle of the window, and a pixel of 0 counts as not drawn.
        for (int y = 0; y < 240; ++y)
            rows += board.Pixel(50, y) != 0;
        return rows;
    };
    for (int k = 0; k < 8; ++k) {
        ready.push_back(List.IsReady());
        drawnRows.push_back(rowsOnBoard());
        Steps(List, 1);
    }
    EXPECT_EQ(ready, (std::vector<bool>{false, false, false, false, false, false, false, true}));
    // Shrunk at top and bottom by trunc(80 * (1 - (phase - 1) / 7) / 2).
    EXPECT_EQ(drawnRows, (std::vector<int>{0, 12, 24, 36, 46, 58, 70, 80}));

    List.Close();
    EXPECT_FALSE(List.IsReady());
    // A closing window is no longer ready but stays set up until the seventh step.
    Steps(List, 6);
    EXPECT_TRUE(List.IsSetUp());
    Steps(List, 1);
    EXPECT_FALSE(List.IsSetUp());

    List.Setup(0, 0, 100, 80, false);
    EXPECT_TRUE(List.IsReady());
}

TEST_F(ListTest, ImmediateTextShowsWithoutRefresh) {
    TLcfWindow window;
    window.Setup(0, 0, 100, 32, false);
    // The third argument, true, puts the text on the frame sheet straight away; DrawItem passes
    // false and relies on the refresh.
    window.DrawText(8, 8, true, 1, "Ok");
    int text = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 100; ++x)
            text += window.FrameSheet.Pixel(x, y) == test::SystemIndex::TextColor + 1;
    EXPECT_GT(text, 10);
}

TEST_F(ListTest, TranslucentModeKeepsTheBackgroundApart) {
    Environment.Transparent = true;
    for (int scene : {MapSceneId, BattleSceneId, MenuSceneId}) {
        Environment.Scene = scene;
        TLcfWindow window;
        window.Setup(0, 0, 64, 48, false);
        const bool translucent = scene != MenuSceneId;
        // In the map and battle scenes the frame sheet is left 0 here and the background goes to
        // BackSheet, which has its own opacity. The menu stays opaque even with the option on.
        EXPECT_EQ(window.FrameSheet.Pixel(20, 20), translucent ? 0 : test::SystemIndex::Background(10, 13))
            << scene;
        if (translucent) {
            EXPECT_EQ(window.BackSheet.Pixel(20, 20), test::SystemIndex::Background(10, 13));
            EXPECT_EQ(window.BackSheet.Opacity(), 160);
        }
    }
}

TEST_F(ListTest, SmallBattleWindowsUseFifteenPixelRows) {
    Environment.Scene = BattleSceneId;
    Environment.Small = true;
    List.Setup(0, 0, 320, 68, false);
    EXPECT_EQ(List.RowHeight, 15);
    EXPECT_EQ(List.TopMargin, 3);
    EXPECT_EQ(List.CursorHeight, 14);
    EXPECT_EQ(List.VisibleRows, 3);
    // The content sheet is one row of 15 pixels taller than the window, which leaves a spare row
    // for scrolling.
    EXPECT_EQ(List.ContentSheet.Height(), 68 + 15);
}

TEST_F(ListTest, ImpossibleLayoutIsAnAssertionFailureOfGameWindows) {
    List.Columns = 0;
    // Caught by hand because the message is checked too, not just the type of the exception.
    try {
        List.Setup(0, 0, 100, 100, false);
        FAIL() << "no failure";
    } catch (const EAssertionFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("GameWindows"), std::string::npos);
    }
}

} // namespace
} // namespace tavrel
