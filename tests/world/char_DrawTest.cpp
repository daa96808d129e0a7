// Where characters are drawn: the copies that hide the seam of small looping maps.
#include "tests/world/char_WorldFixture.h"

#include "gfx/VendelBitmap.h"
#include "gfx/VendelBoard.h"

namespace tavrel::test {
namespace {

class CharDraw : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TVendelBitmap sheet;
        sheet.Width = TLcfCharSetGraphic::SheetWidth;
        sheet.Height = TLcfCharSetGraphic::SheetHeight;
        sheet.Palette[1] = {255, 255, 255, 0};
        sheet.Pixels.assign(static_cast<std::size_t>(sheet.Width * sheet.Height), 1);
        Map.SpriteCache.AddCharSetBitmap("Solid", sheet);
    }
    // Lit pixels of a board row between two columns.
    static int LitBetween(const TVendelBoard& board, int y, int from, int to) {
        int lit = 0;
        for (int x = from; x < to; ++x)
            lit += board.Pixel(x, y) != 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(CharDraw, SmallLoopingMapDrawsTheCharacterAgainAcrossTheSeam) {
    for (bool loops : {false, true}) {
        Map.LoopH = loops;
        Map.Events.clear();
        auto& e = Map.AddEvent(1, 0, 5);
        e.GraphicName = "Solid";
        Map.DispX = 192; // the character's centre at pixel -4, half off the left edge
        ASSERT_EQ(e.ScreenX(), -4);
        TVendelBoard board;
        e.Draw(board);
        const int row = e.ScreenY() - 8;
        EXPECT_GT(LitBetween(board, row, 0, 8), 0);
        EXPECT_EQ(LitBetween(board, row, 300, 320) > 0, loops) << (loops ? "looping" : "not looping");
    }
}

TEST_F(CharDraw, WideLoopingMapDrawsNoCopy) {
    Map.Resize(22, 15);
    Map.LoopH = true;
    auto& e = Map.AddEvent(1, 0, 5);
    e.GraphicName = "Solid";
    Map.DispX = 192;
    TVendelBoard board;
    e.Draw(board);
    EXPECT_EQ(LitBetween(board, e.ScreenY() - 8, 300, 320), 0);
}

} // namespace
} // namespace tavrel::test
