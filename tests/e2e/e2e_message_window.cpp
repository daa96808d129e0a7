// The message window drawn onto the board with the demo game's System picture and faces: a face on
// the left with coloured text and choices, a face on the right with the gold window and a number
// entry, and a page waiting for its key. Probe pixels check what must show; the pictures stay in the
// build folder (e2e-message-window/) for a person to look at.
#include "gfx/ImageWriter.h"
#include "platform/FileIo.h"
#include "tests/ui/MessageFixture.h"

#include <filesystem>

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The demo game is generated in the build tree, so the folder can be absent; SetUp probes for one
// of its files before anything is loaded.
fs::path DemoGame() {
    return fs::path(TAVREL_BINARY_DIR) / "demo-game";
}

// Draws the window onto a board of its own and compares the pixels with the sheets they came from.
// The probes read only the board, so a test has to call Shot after its last step and before its
// first probe, or it looks at an older picture.
class E2eMessageWindow : public test::MessageTest {
protected:
    void SetUp() override {
        test::MessageTest::SetUp();
        // A skip inside SetUp also keeps the test body from running, so no test goes on with
        // graphics that were not loaded.
        if (!fs::exists(DemoGame() / "System" / "Harbour.png")) GTEST_SKIP() << "no demo game built";
        Graphic().LoadSystemGraphicFiles((DemoGame() / "System" / "Harbour.png").string(),
                                         (DemoGame() / "System2" / "Gauges.png").string(), std::nullopt);
        Environment.Face.SetSize(48, 48);
        Environment.Face.SetTransparent(true);
        Content.Names = {{1, "Aren"}};
        Content.Party = {1};
    }
    TLcfSystemGraphic& Graphic() { return Environment.System.Graphic; }

    // The sheet has four faces in a row, 48 pixels square: index 5 gives column 1, row 1, so its
    // cell starts at (48, 48).
    void Face(int index) {
        Environment.Face.LoadFromFile((DemoGame() / "FaceSet" / "Faces.xyz").string(), (index % 4) * 48,
                                      (index / 4) * 48, true);
        Environment.FaceOn = true;
    }

    TVendelBoard& Shot(const std::string& name) {
        // The plain fill wipes the previous shot; without it an arrow or cursor that has gone
        // could still be found on the board.
        Board.FillColor(Board.BoundsRect(), 0x3A6B35);
        Window.Draw(Board);
        const fs::path folder = fs::path(TAVREL_BINARY_DIR) / "e2e-message-window";
        fs::create_directories(folder);
        // The pixel range is fixed at 320 by 240, so the board's Width and Height have to agree
        // with it.
        WriteFileAtomically(
            (folder / (name + ".png")).string(),
            EncodePngRgb565(Board.Width(), Board.Height(), {Board.Pixels(), Board.Pixels() + 320 * 240}));
        return Board;
    }

    // The board shows the face cell at (x, y): every opaque face pixel in its colour.
    void ExpectFaceAt(int x, int y) {
        int opaque = 0, matching = 0;
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 48; ++i) {
                const std::uint8_t index = Environment.Face.Pixel(i, j);
                // Index 0 is the transparent colour: the background shows there, so such a pixel
                // proves nothing about the face.
                if (index == 0) continue;
                ++opaque;
                matching += Board.Pixel(x + i, y + j) == Environment.Face.Colors()[index];
            }
        // Of the cell's 2304 pixels more than 500 must be opaque; otherwise an empty face would
        // pass the next check with 0 of 0.
        EXPECT_GT(opaque, 500);
        EXPECT_EQ(matching, opaque);
    }

    // Board pixels in a rectangle that carry text colour n (any shade of its cell).
    int ColourPixels(const TVendelRect& rect, int color) {
        const TVendelSheet& system = Graphic().SystemSheet();
        std::vector<std::uint16_t> shades;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                // Ten colour cells stand in a row, 16 pixels apart, from y 48 on. Colour 4 is
                // sampled from x 66 and y 52, 12 pixels each way.
                const std::uint8_t index =
                    system.Pixel((color % 10) * 16 + 2 + j, 48 + (color / 10) * 16 + 4 + i);
                shades.push_back(system.Colors()[index]);
            }
        // The rectangle is in board coordinates, with right and bottom excluded. Pixels match by
        // colour value alone, whatever drew them, so callers keep the rectangle tight and ask for
        // a minimum count.
        int found = 0;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                found += std::find(shades.begin(), shades.end(), Board.Pixel(x, y)) != shades.end();
        return found;
    }

    // The top-left corner of the selection cursor (either blink frame) sits at the rectangle's corner.
    bool CursorAlong(const TVendelRect& rect) {
        const TVendelSheet& system = Graphic().SystemSheet();
        // The two blink frames lie 32 pixels apart on the sheet. Either one counts, so callers
        // need not know the phase of the blink. Eight pixels of the cursor's second row are
        // compared.
        for (int frame = 0; frame < 2; ++frame) {
            int checked = 0, matching = 0;
            for (int k = 0; k < 8; ++k) {
                const std::uint8_t index = system.Pixel(64 + 32 * frame + k, 1);
                if (index == 0) continue;
                ++checked;
                // Cursor rectangles are relative to the window, unlike those for ColourPixels, so
                // the window's position is added here.
                matching +=
                    Board.Pixel(Window.X + rect.Left + k, Window.Y + rect.Top + 1) == system.Colors()[index];
            }
            if (checked > 0 && matching == checked) return true;
        }
        return false;
    }

    // Holds the last shot until the next one; the probes above read it.
    TVendelBoard Board;
};

TEST_F(E2eMessageWindow, FaceOnTheLeftWithColouredTextAndChoices) {
    Face(4);
    Environment.Position = 0;
    Window.OpenMessage();
    Window.AddLine("\\C[1]Mila\\C[0]: Good morning, \\N[0]!");
    Window.AddLine("The \\C[4]fountain\\C[0] sings again today.");
    Window.AddChoice("Ask about the well");
    Window.AddChoice("Say goodbye");
    // Down only moves the cursor and no choice is confirmed, so the handler has nothing to do.
    Window.ChoiceResult = [](int) {};
    TypeOut();
    Tap(Vk::Down);
    Steps(3);
    Shot("face-left-choices");

    EXPECT_EQ(Window.Y, 0);
    ExpectFaceAt(16, 16);
    // Letters are 6 pixels wide and the text starts at x 80 beside the face: the four of the name
    // end at 104, and the word in colour 4 below also starts at 104, after "The ".
    EXPECT_GT(ColourPixels({80, 8, 104, 24}, 1), 20) << "the name in colour 1";
    EXPECT_EQ(ColourPixels({0, 8, 78, 72}, 1), 0) << "no text under the face";
    EXPECT_GT(ColourPixels({104, 24, 158, 40}, 4), 20) << "the fountain in colour 4";
    // The second choice is the fourth line: 8 + 3 * 16 = 56.
    EXPECT_GT(ColourPixels({92, 56, 160, 72}, 0), 20) << "the second choice";
    EXPECT_EQ(Window.CursorIndex, 1);
    EXPECT_TRUE(CursorAlong(Window.GetCursorRect(1)));
    // The row without the cursor must fail, which shows that the probe can tell the rows apart.
    EXPECT_FALSE(CursorAlong(Window.GetCursorRect(0)));
}

TEST_F(E2eMessageWindow, FaceOnTheRightWithTheGoldWindowAndANumberEntry) {
    Face(5);
    Environment.FaceRight = true;
    Environment.Position = 2;
    Content.GoldAmount = 4210;
    Content.Unit = "G";
    Window.OpenMessage();
    Window.AddLine("\\$The lock has three dials.");
    Window.SetNumberEntry(3, 12);
    TypeOut();
    Steps(10); // the gold window opens in 7 steps
    // Two steps up make the first digit 2; one to the right and one up make the second 1. The
    // third stays 0, which gives 210 and leaves the cursor on digit 1.
    Tap(Vk::Up);
    Tap(Vk::Up);
    Tap(Vk::Right);
    Tap(Vk::Up);
    EXPECT_EQ(Window.NumberValue, 210);
    Shot("face-right-number");

    EXPECT_EQ(Window.Y, 160);
    // Mirrored from the left side: 320 - 16 - 48 = 256, and 16 below the window's top at 160.
    ExpectFaceAt(256, 176);
    EXPECT_TRUE(Window.GoldWindow.IsReady());
    EXPECT_GT(ColourPixels({232, 0, 320, 32}, 0), 20) << "the amount";
    EXPECT_GT(ColourPixels({232, 0, 320, 32}, 1), 5) << "the currency unit";
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(ColourPixels({20 + 12 * i, 160 + 24, 26 + 12 * i, 160 + 40}, 0), 5) << "digit " << i;
    EXPECT_TRUE(CursorAlong(Window.GetCursorRect(1)));
    // The 25 letters of the line end near x 158 and the face begins at 256, so this strip between
    // them has to stay free of text.
    EXPECT_EQ(ColourPixels({170, 160 + 8, 252, 160 + 72}, 0), 0) << "nothing between the text and the face";
}

TEST_F(E2eMessageWindow, APageWaitingForItsKeyBlinksTheArrow) {
    Environment.Position = 1;
    Window.OpenMessage();
    Window.AddLine("Several pages of news today.");
    Window.AddLine("\\S[3]Slowly now\\.\\.\\. \\C[2]there.");
    TypeOut();
    const TVendelSheet& system = Graphic().SystemSheet();
    // Compares the board with the arrow's 16 by 8 cell, centred on the window's lower edge. It
    // sees the last shot, so a new Shot comes before each call.
    const auto arrowShown = [&] {
        int checked = 0, matching = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint8_t index = system.Pixel(40 + x, 16 + y);
                if (index == 0) continue;
                ++checked;
                matching += Board.Pixel(160 - 8 + x, 80 + 72 + y) == system.Colors()[index];
            }
        return checked > 0 && matching == checked;
    };
    Shot("waiting-arrow");
    EXPECT_EQ(Window.Y, 80);
    EXPECT_TRUE(arrowShown());
    EXPECT_GT(ColourPixels({8, 80 + 24, 320, 80 + 40}, 2), 20);
    // Twenty steps reach the other half of the blink, and twenty more bring the arrow back.
    Steps(20);
    Shot("waiting-arrow-off");
    EXPECT_FALSE(arrowShown());
    Steps(20);
    Shot("waiting-arrow");
    EXPECT_TRUE(arrowShown());
}

} // namespace
} // namespace tavrel
