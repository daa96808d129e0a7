// The battle status window: in layout 1 the time gauge lies under the SP label and figure, which stay
// readable over it whether windows are opaque or translucent, and the gauge still shows; the small window
// still shows a whole party of four, with each gauge on its own line; layout 2's cursor over a column
// stays whole above the column's time gauge.
#include "tests/battle/BattleSceneRun.h"

namespace tavrel::test {
namespace {

class BattleStatusWindow : public TBattleSceneRun {};

TEST_F(BattleStatusWindow, LayoutOnesTimeGaugeShowsUnderTheSpFiguresThatStayOnTop) {
    SetLayout(1);
    Database().Vocabulary.SetTerm(130, "SP");
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent windows" : "opaque windows");
        Environment.Transparent = translucent;
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.PrepareBattle();
        Member(0).Sp = 7;
        Member(0).Gauge = MaxGauge / 2;
        TLcfBattleStatusWindow& window = Scene.StatusWindow;
        window.Refresh();
        ASSERT_TRUE(window.IsReady());

        TVendelBoard& board = Display().Board();
        const int w = board.Width();
        board.Clear();
        window.TLcfWindow::Draw(board);
        const std::vector<std::uint16_t> alone(board.Pixels(), board.Pixels() + w * board.Height());
        board.Clear();
        window.Draw(board);
        const std::uint16_t* drawn = board.Pixels();

        // The first line's SP label (x 206) and figure (218) to the gauge's right cap, in window x.
        const TVendelRect cell = window.GetCursorRect(0), item = window.GetItemRect(0);
        int text = 0, textKept = 0, gaugeShown = 0;
        for (int v = 0; v < 16; ++v)
            for (int u = 206; u < 240; ++u) {
                const int at = (window.Y + cell.Top + v) * w + window.X + u;
                if (window.ContentSheet.Pixel(item.Left + u - cell.Left, item.Top + v) != 0) {
                    ++text;
                    textKept += drawn[at] == alone[static_cast<std::size_t>(at)];
                } else {
                    gaugeShown += drawn[at] != alone[static_cast<std::size_t>(at)];
                }
            }
        EXPECT_GT(text, 20) << "the label and the figure are drawn";
        EXPECT_EQ(textKept, text) << "no gauge pixel over the SP text";
        EXPECT_GT(gaugeShown, 100) << "the gauge shows around the text";
    }
}

// Pixels of the board inside a rectangle that differ between two drawings.
int Differing(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, int w,
              const TVendelRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += a[static_cast<std::size_t>(y * w + x)] != b[static_cast<std::size_t>(y * w + x)];
    return n;
}

std::vector<std::uint16_t> Drawn(TLcfBattleStatusWindow& window, bool baseOnly) {
    TVendelBoard& board = Display().Board();
    board.Clear();
    if (baseOnly)
        window.TLcfWindow::Draw(board);
    else
        window.Draw(board);
    return {board.Pixels(), board.Pixels() + board.Width() * board.Height()};
}

TEST_F(BattleStatusWindow, SmallWindowShowsFourMembersWithTheGaugesOnTheirLines) {
    Database().BattleSettings.BattleWindowSmall = 1;
    Environment.Small = true;
    PartyOf(4);
    for (const int layout : {0, 1, 2}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        SetLayout(layout);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.PrepareBattle();
        for (int i = 0; i < 4; ++i)
            Member(i).Gauge = MaxGauge / 2;
        TLcfBattleStatusWindow& window = Scene.StatusWindow;
        window.Refresh();
        ASSERT_TRUE(window.IsReady());
        ASSERT_EQ(window.Height, 68);
        const int w = Display().Board().Width();

        // Every member's text (name, or layout 2's HP figure) stands in the window's text layer, and its
        // cell lies inside the window.
        for (int i = 0; i < 4; ++i) {
            const TVendelRect item = window.GetItemRect(i), cell = window.GetCursorRect(i);
            int ink = 0;
            for (int y = item.Top; y < item.Bottom; ++y)
                for (int x = item.Left; x < item.Right; ++x)
                    ink += window.ContentSheet.Pixel(x, y) != 0;
            EXPECT_GT(ink, 10) << "member " << i << "'s text is drawn";
            EXPECT_LE(cell.Bottom, window.Height) << "member " << i;
        }
        // No scroll arrow: the base window's drawing differs from a blank window only in its frame and
        // text, and with the frame gone in layout 2 the arrow's place under the columns stays empty.
        if (layout == 2) {
            window.FrameCounter = 0;
            const std::vector<std::uint16_t> base = Drawn(window, true);
            const std::vector<std::uint16_t> blank(base.size(), base[0]);
            const int ax = window.X + window.Width / 2 - 8, ay = window.Y + window.Height - 8;
            EXPECT_EQ(Differing(base, blank, w, {ax, ay, ax + 16, ay + 8}), 0) << "no down arrow";
            continue;
        }
        // The gauges: all that the full drawing adds to the window alone. The first rows it changes are
        // the first line's gauge, the last the fourth line's; each lies as far from its line's top as a
        // gauge's own first and last drawn rows lie from where it is put.
        const std::vector<std::uint16_t> alone = Drawn(window, true), full = Drawn(window, false);
        const int gaugeX = window.X + (layout == 0 ? 176 : 212);
        TVendelBoard& board = Display().Board();
        board.Clear();
        const std::vector<std::uint16_t> empty(board.Pixels(), board.Pixels() + w * board.Height());
        WindowEnvironment().SystemGraphic().DrawGauge(board, gaugeX, 0, 0, 12);
        const std::vector<std::uint16_t> gauge(board.Pixels(), board.Pixels() + w * board.Height());
        const auto rows = [&](const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b,
                              int from, int to) {
            std::pair<int, int> span{-1, -1};
            for (int y = from; y < to; ++y)
                if (Differing(a, b, w, {gaugeX, y, gaugeX + 25, y + 1}) > 0) {
                    if (span.first < 0) span.first = y;
                    span.second = y;
                }
            return span;
        };
        const auto [gaugeTop, gaugeBottom] = rows(empty, gauge, 0, 16);
        const auto [first, last] = rows(alone, full, window.Y, window.Y + window.Height);
        ASSERT_GE(gaugeTop, 0);
        EXPECT_EQ(first, window.Y + window.GetCursorRect(0).Top + gaugeTop) << "first line's gauge";
        EXPECT_EQ(last, window.Y + window.GetCursorRect(3).Top + gaugeBottom) << "fourth line's gauge";
    }
}

TEST_F(BattleStatusWindow, LayoutTwosCursorStaysWholeAboveTheTimeGauge) {
    PartyOf(4);
    SetLayout(2);
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small window" : "normal window");
        Database().BattleSettings.BattleWindowSmall = small;
        Environment.Small = small;
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.PrepareBattle();
        for (int i = 0; i < 4; ++i)
            Member(i).Gauge = MaxGauge;
        TLcfBattleStatusWindow& window = Scene.StatusWindow;
        window.Refresh();
        window.SetCursor(1);
        window.SetActive(true);
        ASSERT_TRUE(window.IsReady());
        const int w = Display().Board().Width();
        // The cursor ends where the column's time gauge begins, inside the screen; the gauge is drawn after
        // it and still shows, below it.
        const TVendelRect cell = window.GetCursorRect(1);
        const TLcfBattleStatusWindow::TColumnPlaces at = window.ColumnPlaces(1);
        EXPECT_LE(cell.Bottom, at.TimeY) << "the cursor stops above the time gauge";
        EXPECT_GE(cell.Bottom, at.SpY + 12) << "and holds the SP row";
        EXPECT_LE(window.Y + cell.Bottom, 240) << "inside the screen";
        const std::vector<std::uint16_t> alone = Drawn(window, true), full = Drawn(window, false);
        const std::vector<std::uint16_t> none(alone.size(), 0);
        const TVendelRect border{window.X + cell.Left, window.Y + cell.Bottom - 2, window.X + cell.Right,
                                 window.Y + cell.Bottom};
        EXPECT_GT(Differing(alone, none, w, border), cell.Width()) << "the cursor's bottom edge is drawn";
        const TVendelRect gauge{window.X + at.TimeX, window.Y + cell.Bottom, window.X + at.TimeX + 25,
                                window.Y + window.Height};
        EXPECT_GT(Differing(alone, full, w, gauge), 20) << "the time gauge shows";
    }
}

} // namespace
} // namespace tavrel::test
