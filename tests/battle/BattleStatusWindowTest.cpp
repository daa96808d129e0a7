// The battle status window of layout 1: the time gauge lies under the SP label and figure, which stay
// readable over it whether windows are opaque or translucent, and the gauge still shows.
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

} // namespace
} // namespace tavrel::test
