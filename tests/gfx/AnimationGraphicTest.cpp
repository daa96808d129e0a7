// Battle animation graphics: the timing tables, the mirrored cells, a frame's cells with zoom, tone and
// transparency, the frame's sounds, and animation data beyond its own tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "gfx/ImageWriter.h"
#include "gfx/LcfAnimationGraphic.h"
#include "gfx/VendelBoard.h"
#include "platform/FileIo.h"

namespace tavrel {
namespace {

// Checks a battle animation graphic from a small picture drawn in memory to the pixels and sounds
// that come out. The fixture writes the picture to a temporary folder and describes an animation
// of three frames, each with one cell. A test adds timings or alters cells, hands the animation to
// SetAnimation, then reads the flash and shake tables or draws frames onto blank boards and probes
// single pixels. Frames and timings are numbered from 1 in the animation data but from 0 in the
// calls to the graphic, so timing frame 3 is read back as frame 2.
constexpr int Cell = TLcfAnimationGraphic::SmallCell;

// A 5 by 1 row of 96-pixel cells. Cell p is filled with colour p + 1, and its leftmost 10 columns with
// colour 9, so that a mirrored cell shows the stripe on its right. Index 0 stays only in the top row.
std::vector<std::uint8_t> CellPicture() {
    const int width = 5 * Cell, height = Cell;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
    for (int y = 1; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>(x % Cell < 10 ? 9 : x / Cell + 1);
    std::vector<std::uint32_t> palette(256, 0);
    // The greys run from 0x202020 to 0xA0A0A0, so no channel carries into the next, and a higher
    // cell number gives a lighter grey. Colour 9 is pure red, which lets a test compare the stripe
    // exactly after conversion to 16 bits.
    for (int i = 1; i <= 5; ++i)
        palette[static_cast<std::size_t>(i)] = 0x202020u * static_cast<std::uint32_t>(i);
    palette[9] = 0xFF0000;
    return EncodePng8(width, height, palette, indices);
}

class AnimationGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = CellPicture();
        Path = Folder.Write("Battle/Cells.png", std::string(bytes.begin(), bytes.end()));
        Animation.AnimationGraphic = "Cells";
        Animation.AnimationFrames.Resize(3);
        for (int f = 1; f <= 3; ++f) {
            TLcfAnimationCell& cells = Animation.AnimationFrames.GetById(f).FrameCells;
            cells.Resize(1);
            // Frame f shows cell f - 1, painted with colour f: the first frame is the darkest
            // grey, 0x202020, and the third is 0x606060. Tests that compare brightness rely on
            // this pairing.
            cells.GetById(1).CellPattern = f - 1;
        }
    }
    // The finder builds a path without checking that the file exists, so a wrong name fails only
    // when the picture is read. It counts its calls in the fixture, which shows whether a picture
    // was looked up again, and it captures the fixture, so the graphic must not outlive the test.
    TLcfAnimationGraphic MakeGraphic() {
        return TLcfAnimationGraphic([this](std::string_view name, std::string_view folder) {
            ++Finds;
            return std::optional<std::string>(Folder.Path() + std::string(folder) + "/" + std::string(name) +
                                              ".png");
        });
    }
    // Returns the new timing so that a test can set a further field in the same statement, such as
    // a sound name or a flash colour.
    TLcfAnimationTimingItem& AddTiming(int frame, int scope, int strength, int shake = 0) {
        TLcfAnimationTimingItem& timing = Animation.AnimationTimings.AddNext();
        timing.TimingFrame = frame;
        timing.TimingFlashScope = static_cast<std::uint8_t>(scope);
        timing.TimingFlashStrength = strength;
        timing.TimingShake = shake;
        return timing;
    }

    test::TTempFolder Folder;
    std::string Path;
    TLcfAnimationItem Animation;
    int Finds = 0;
};

TEST_F(AnimationGraphic, TimingTablesFadeEachFlashOverSixFrames) {
    AddTiming(1, FlashScreen, 31, 3);
    AddTiming(2, FlashTarget, 12);
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, false, false);
    // Strength falls by sixths from 7/6 and is capped at 31: 31 * 7 / 6 = 36 becomes 31, then 31 *
    // 6 / 6 = 31, 31 * 5 / 6 = 25, 20, 15 and 10. The seventh frame is outside the fade, hence 0.
    const std::vector<int> screen = {31, 31, 25, 20, 15, 10, 0};
    for (int frame = 0; frame < 7; ++frame)
        EXPECT_EQ(graphic.ScreenFlashAt(frame).Strength, screen[static_cast<std::size_t>(frame)]) << frame;
    // The later timing overwrites the shake of the frames they share, whatever its scope.
    EXPECT_EQ(graphic.ShakeAt(0), 3);
    EXPECT_EQ(graphic.ShakeAt(1), 0);
    EXPECT_EQ(graphic.TargetFlashAt(1).Strength, 14); // 12 * 7 / 6, under the cap
    EXPECT_EQ(graphic.TargetFlashAt(2).Strength, 12);
    EXPECT_EQ(graphic.TargetFlashAt(6).Strength, 4);
    EXPECT_EQ(graphic.TargetFlashAt(0).Strength, 0);
    // The tables cover the frames and ten more; nothing beyond.
    EXPECT_EQ(graphic.ScreenFlashAt(-1), TAnimationFlash{});
    EXPECT_EQ(graphic.ScreenFlashAt(13), TAnimationFlash{});

    // With the last argument true, the same timings leave neither screen flash nor shake, where
    // frame 0 had 31 and 3 before.
    graphic.SetAnimation(&Animation, false, true);
    EXPECT_EQ(graphic.ScreenFlashAt(0).Strength, 0);
    EXPECT_EQ(graphic.ShakeAt(0), 0);
}

TEST_F(AnimationGraphic, TimingLengthAndTimingsFromDamagedData) {
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, false, false);
    EXPECT_EQ(graphic.TimingLength(), 0);
    AddTiming(7, FlashScreen, -5);
    graphic.SetAnimation(&Animation, false, false);
    EXPECT_EQ(graphic.TimingLength(), 7);
    EXPECT_EQ(graphic.ScreenFlashAt(6).Strength, 0); // a negative strength is no flash
    AddTiming(INT32_MAX, FlashTarget, 31);
    AddTiming(INT32_MIN, FlashTarget, 31);
    graphic.SetAnimation(&Animation, false, false);
    // The expected lengths match the last timing added, held between 0 and 20: 7 stays 7,
    // INT32_MIN gives 0 and 35 gives 20. The largest frame does not decide, or INT32_MAX would not
    // end in 0 here.
    EXPECT_EQ(graphic.TimingLength(), 0);
    AddTiming(35, FlashScreen, 500);
    graphic.SetAnimation(&Animation, false, false);
    EXPECT_EQ(graphic.TimingLength(), 20);
    EXPECT_EQ(graphic.ScreenFlashAt(34).Strength, 0); // past the tables
}

TEST_F(AnimationGraphic, MirroredCellsTurnInPlaceAndTheirOffsetsChangeSign) {
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, true, false);
    ASSERT_EQ(graphic.MirroredCellSheet().Width(), 5 * Cell);
    const TVendelSheet& plain = graphic.CellSheet();
    const TVendelSheet& mirrored = graphic.MirroredCellSheet();
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(mirrored.Pixel(cell * Cell + Cell - 1, 50), 9) << cell; // the stripe now on the right
        EXPECT_EQ(mirrored.Pixel(cell * Cell, 50), cell + 1) << cell;     // cells keep their order
        EXPECT_EQ(plain.Pixel(cell * Cell, 50), 9);
        EXPECT_EQ(mirrored.Pixel(cell * Cell + 3, 0), 0); // index 0 travels with its cell
    }
    // Cell 0 offset 30 to the right: the plain draw centres it at x + 30, the mirrored one at x - 30.
    Animation.AnimationFrames.GetById(1).FrameCells.GetById(1).CellX = 30;
    TVendelBoard plainBoard, mirroredBoard;
    // The mirrored board has to be drawn before SetAnimation is called again, because drawing
    // follows the most recent mirror setting. The offset was changed after SetAnimation and still
    // counts, so cell data is read at drawing time.
    graphic.DrawFrame(mirroredBoard, 160, 120, 0);
    graphic.SetAnimation(&Animation, false, false);
    graphic.DrawFrame(plainBoard, 160, 120, 0);
    const std::uint16_t stripe = Rgb565(255, 0, 0);
    // The 96-pixel cell centred at 190 covers columns 142 to 237 with its stripe at the left end;
    // mirrored and centred at 130 it covers 82 to 177 with the stripe at the right end.
    EXPECT_EQ(plainBoard.Pixel(160 + 30 - 48, 100), stripe);
    EXPECT_NE(plainBoard.Pixel(160 + 30 + 47, 100), stripe);
    EXPECT_EQ(mirroredBoard.Pixel(160 - 30 + 47, 100), stripe);
    EXPECT_NE(mirroredBoard.Pixel(160 - 30 - 48, 100), stripe);
    EXPECT_EQ(Finds, 1); // the same picture is not read again
    EXPECT_EQ(graphic.PictureLoads(), 1);
}

TEST_F(AnimationGraphic, CellsDrawWithTheirZoomToneAndTransparency) {
    TLcfAnimationCellItem& cell = Animation.AnimationFrames.GetById(2).FrameCells.GetById(1);
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, false, false);
    struct TCase {
        const char* Name;
        int Zoom, Transparency, Red;
        int ProbeX;
        bool Covered;
    };
    // At zoom 100 the cell covers columns 112 to 207, so 207 is painted and 208 is not; at zoom
    // 200 it covers 64 to 255. Each case sets all three fields, so nothing carries over from the
    // case before.
    const TCase cases[] = {
        {"plain", 100, 0, 100, 160 + 47, true},   {"plain edge", 100, 0, 100, 160 + 48, false},
        {"zoomed", 200, 0, 100, 160 + 95, true},  {"zoomed edge", 200, 0, 100, 160 + 96, false},
        {"no zoom", 0, 0, 100, 160, false},       {"huge zoom", 100000, 0, 100, 319, true},
        {"invisible", 100, 100, 100, 160, false}, {"half", 100, 50, 100, 160, true},
        {"red", 100, 0, 200, 160, true},
    };
    TVendelBoard reference;
    graphic.DrawFrame(reference, 160, 120, 1);
    // The centre lies in column 48 of the cell, clear of the 10-column stripe, so this is the
    // plain grey that the half and red cases are measured against.
    const std::uint16_t colour = reference.Pixel(160, 120);
    for (const TCase& c : cases) {
        cell.CellZoom = c.Zoom;
        cell.CellTransparency = c.Transparency;
        cell.CellRed = c.Red;
        TVendelBoard board;
        graphic.DrawFrame(board, 160, 120, 1);
        EXPECT_EQ(board.Pixel(c.ProbeX, 120) != 0, c.Covered) << c.Name;
        if (std::string(c.Name) == "half") {
            EXPECT_LT(board.Pixel(160, 120) & 31, colour & 31);
        }
        if (std::string(c.Name) == "red") {
            EXPECT_GT(board.Pixel(160, 120) >> 11, colour >> 11);
        }
    }
    // A pattern past the picture's 25 cells, or a frame the animation does not have, draws nothing.
    cell = TLcfAnimationCellItem();
    cell.CellPattern = 25;
    TVendelBoard board;
    graphic.DrawFrame(board, 160, 120, 1);
    graphic.DrawFrame(board, 160, 120, 3);
    graphic.DrawFrame(board, 160, 120, -1);
    EXPECT_EQ(board.Pixel(160, 120), 0);
}

TEST_F(AnimationGraphic, TargetAndScreenFlashColourTheCells) {
    // Only green is taken out; red and blue keep their defaults, which must be strong for the
    // magenta limits below to hold.
    AddTiming(3, FlashScreen, 31).TimingFlashGreen = 0;
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, false, false);
    TVendelBoard plain, flashed, targeted;
    graphic.DrawFrame(plain, 160, 120, 0);
    graphic.DrawFrame(flashed, 160, 120, 2);
    graphic.DrawFrameWithFlash(targeted, 160, 120, 0, 0, 31, 0, 31.4);
    const std::uint16_t p = plain.Pixel(160, 120), f = flashed.Pixel(160, 120), t = targeted.Pixel(160, 120);
    // A pixel holds 5 bits of red, 6 of green and 5 of blue, so full green is 63 while full red or
    // blue is 31. The shift binds tighter than the mask, so f >> 5 & 63 is the green part.
    EXPECT_GE(f >> 11, 29); // the magenta screen flash of the third frame
    EXPECT_GE(f & 31, 29);
    EXPECT_LE(f >> 5 & 63, 4);
    EXPECT_LE(p >> 11, 8);      // the first frame's grey cell without it
    EXPECT_GE(t >> 5 & 63, 58); // the green target flash
    EXPECT_LE(t >> 11, 2);
}

TEST_F(AnimationGraphic, OnAFlashingScreenCellsTakeItsFlashWhereTheFrameHasNoneOfItsOwn) {
    AddTiming(3, FlashScreen, 31).TimingFlashGreen = 0; // magenta on frames 2 and later
    TLcfAnimationGraphic graphic = MakeGraphic();
    graphic.SetAnimation(&Animation, false, false);
    const TAnimationFlash green{0, 31, 0, 31};
    TVendelBoard first, third, calm;
    graphic.DrawFrameOnScreen(first, 160, 120, 0, green);
    graphic.DrawFrameOnScreen(third, 160, 120, 2, green);
    graphic.DrawFrameOnScreen(calm, 160, 120, 0, TAnimationFlash{});
    const std::uint16_t f = first.Pixel(160, 120), t = third.Pixel(160, 120), c = calm.Pixel(160, 120);
    EXPECT_GE(f >> 5 & 63, 58) << "the screen's green on a frame without a flash of its own";
    EXPECT_LE(f >> 11, 2);
    EXPECT_GE(t >> 11, 29) << "the frame's own magenta wins";
    EXPECT_LE(t >> 5 & 63, 4);
    EXPECT_LE(c >> 11, 8) << "no flash at all: the grey cell";
    EXPECT_LE(c >> 5 & 63, 16);
}

TEST_F(AnimationGraphic, EachFrameSoundPlaysOnItsFrame) {
    AddTiming(1, 0, 0).TimingSound.SoundName = "Hit";
    // A second timing on the same frame, named (OFF), must be passed over without stopping the
    // Boom that follows it.
    AddTiming(3, 0, 0).TimingSound.SoundName = "(OFF)";
    AddTiming(3, 0, 0).TimingSound.SoundName = "Boom";
    TLcfAnimationGraphic graphic = MakeGraphic();
    std::vector<std::string> played;
    graphic.SoundPlayer = [&](const TLcfSound& sound) { played.push_back(sound.SoundName); };
    graphic.SetAnimation(&Animation, false, false);
    for (int frame = 0; frame < 4; ++frame)
        graphic.PlayFrameSounds(frame);
    EXPECT_EQ(played, (std::vector<std::string>{"Hit", "Boom"}));
}

TEST_F(AnimationGraphic, AMissingPictureFailsAndIsTriedAgainNextTime) {
    Animation.AnimationGraphic = "Nowhere";
    TLcfAnimationGraphic graphic = MakeGraphic();
    EXPECT_THROW(graphic.SetAnimation(&Animation, false, false), ETavrelError);
    // The second attempt must throw as well: a failed picture must not be remembered as loaded, or
    // this call would quietly succeed.
    EXPECT_THROW(graphic.SetAnimation(&Animation, false, false), ETavrelError);
    // An empty name is not an error: it leaves an empty cell sheet, even right after a failed
    // load.
    Animation.AnimationGraphic = "";
    graphic.SetAnimation(&Animation, false, false);
    EXPECT_EQ(graphic.CellSheet().Width(), 0);
}

} // namespace
} // namespace tavrel
