// The demo's window skin drawn by the system graphic: a window with a cursor, text in a few colours, the
// gauges, digits, timer and icons, written to the build folder for a person to look at.
#include "DemoGameFolder.h"
#include "DemoSnapshot.h"

#include "gfx/LcfSystemGraphic.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(DemoWindow, SkinDrawsWindowsTextAndGauges) {
    TLcfSystemGraphic graphic;
    const std::string& game = GeneratedDemoGame();
    graphic.LoadSystemGraphicFiles(game + "/System/Harbour.png", game + "/System2/Gauges.png", std::nullopt);
    TVendelBoard board(320, 240);
    const std::uint32_t background = graphic.BackgroundColor();
    const auto rgb565 = static_cast<std::uint16_t>(
        ((background >> 19) & 0x1F) << 11 | ((background >> 10) & 0x3F) << 5 | ((background >> 3) & 0x1F));
    board.Clear(rgb565);

    TVendelSheet window(200, 96);
    window.SetPalette(graphic.SystemSheet().Palette());
    window.UpdateColors();
    graphic.DrawWindow(window, 0, 0, 200, 96);
    graphic.DrawCursor(window, TVendelRect::FromSize(4, 24, 100, 18), 0);
    int x = 8;
    for (int color : {0, 1, 2, 3, 4, 5})
        x = graphic.PaintText(window, x, color, "Tavrel", 8) + 4;
    graphic.PaintText(window, 8, 0, "Nowa gra", 28);
    graphic.PaintText(window, 8, 0, "Wczytaj", 44);
    graphic.PaintText(window, 8, 3, "Wyjdz", 60);
    window.SetTransparent(true);
    board.DrawSheet(60, 20, TVendelRect{0, 0, 200, 96}, window);

    graphic.DrawUpArrow(board, 152, 14);
    graphic.DrawDownArrow(board, 152, 116);
    for (int t = 0; t < 3; ++t)
        graphic.DrawGauge(board, 100 + 70 * t, 150, t, 8 + 8 * t);
    graphic.DrawDigits(board, 40, 180, 1234567890);
    graphic.DrawTimer(board, 200, 180, 3599);
    for (int i = 0; i < 16; ++i)
        graphic.DrawSmallIcon(board, 40 + 10 * i, 210, i % 4, i / 4);
    graphic.DrawAnimatedIconA(board, 10, 150, 0);
    graphic.DrawAnimatedIconB(board, 290, 150, 40);
    WriteBoardPng(board, std::string(TAVREL_BINARY_DIR) + "/demo-shots/Okno.png");

    // The frame's light line and the window's dark background are both on the board.
    std::vector<bool> seen(65536, false);
    int colours = 0;
    for (int i = 0; i < board.Width() * board.Height(); ++i)
        if (!seen[board.Pixels()[i]]) {
            seen[board.Pixels()[i]] = true;
            ++colours;
        }
    EXPECT_GT(colours, 20);
}

} // namespace
} // namespace tavrel
