// The 50 pictures: showing and moving, the transparency of each half, rotation and wave with their
// stopping rules, pictures that move with the map, numbers outside the table, and what they draw.
#include <gtest/gtest.h>

#include <cmath>

#include "../party/TestGameFolder.h"
#include "gfx/VendelBoard.h"
#include "platform/Errors.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"

namespace tavrel {
namespace {

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen().Reset();
        Pictures().Clear();
        Pictures().CreateAll();
        // 40 by 20: colour 1 everywhere but a column of colour 2 at x = 30, index 0 in the corner pixel.
        Game.AddPicture("Picture", "Card", 40, 20,
                        [](int x, int y) { return x == 0 && y == 0 ? 0 : (x == 30 ? 2 : 1); });
    }
    void TearDown() override {
        Pictures().Clear();
        Pictures().CreateAll();
    }
    // Shown at the board's centre with the given settings and no effect.
    TLcfgPictureItem& Show(int n, bool transparentColor, int top, int bottom, int effect = 0, int speed = 0) {
        TLcfgPictureItem& picture = Pictures().Item(n);
        picture.ShowPicture("Card", 160, 120, false, 100, top, bottom, transparentColor, 100, 100, 100, 100,
                            effect, speed);
        return picture;
    }

    test::TTestGameFolder Game{"pictures"};
};

TEST_F(PicturesTest, EachHalfTakesItsOwnTransparencyOnlyWithTheTransparentColour) {
    struct TCase {
        bool TransparentColor;
        int Top, Bottom;
        bool UpperShown, LowerShown;
    };
    const TCase cases[] = {
        {true, 0, 100, true, false},
        {true, 100, 0, false, true},
        {false, 0, 100, true, true}, // the whole picture is the top sheet
        {false, 100, 0, false, false},
    };
    for (const TCase& c : cases) {
        Show(1, c.TransparentColor, c.Top, c.Bottom);
        TVendelBoard board;
        const std::uint16_t background = 0x1234;
        board.Clear(background);
        Pictures().DrawAll(board);
        // The picture spans x 140..179 and y 110..129.
        EXPECT_EQ(board.Pixel(150, 112) != background, c.UpperShown) << c.TransparentColor << " " << c.Top;
        EXPECT_EQ(board.Pixel(150, 127) != background, c.LowerShown) << c.TransparentColor << " " << c.Top;
        // Index 0 is left out only with the transparent colour.
        EXPECT_EQ(board.Pixel(140, 110) == background, c.TransparentColor || !c.UpperShown);
    }
}

TEST_F(PicturesTest, TheWholePictureDrawsAsItsTwoHalvesWould) {
    struct TCase {
        int Effect, Speed, Transparency, Bottom;
        double Angle, Magnification;
    };
    // Equal transparencies, and halves of their own (the lower half drawn with its opacity in the same draw).
    const TCase cases[] = {{0, 0, 0, 0, 0, 100},     {0, 0, 40, 40, 0, 150},  {0, 0, 70, 70, 37, 100},
                           {1, 6, 30, 30, 90, 120},  {2, 5, 50, 50, 0, 100},  {2, 9, 0, 0, 0, 230},
                           {0, 0, 0, 60, 0, 100},    {0, 0, 20, 100, 0, 170}, {0, 0, 80, 10, 37, 100},
                           {1, 6, 100, 30, 90, 120}, {2, 5, 50, 0, 0, 100},   {2, 9, 10, 45, 0, 230}};
    for (const TCase& c : cases) {
        TLcfgPictureItem& picture = Show(10, true, c.Transparency, c.Bottom, c.Effect, c.Speed);
        picture.Angle = c.Angle;
        picture.Magnification = c.Magnification;
        picture.WavePhase = 24;
        TVendelBoard once, halves;
        once.Clear(0x3333);
        halves.Clear(0x3333);
        picture.Draw(once);
        // Without the whole picture at hand the two halves are drawn one after the other.
        TVendelSheet whole = picture.WholeSheet;
        picture.WholeSheet.Release();
        picture.Draw(halves);
        picture.WholeSheet = whole;
        int differing = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                differing += once.Pixel(x, y) != halves.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "effect " << c.Effect << " transparency " << c.Transparency << " and "
                                << c.Bottom;
    }
}

TEST_F(PicturesTest, MovesAreLinearAndAMapMovingPictureAddsWhatWasNotTravelled) {
    TLcfgPictureItem& picture = Show(2, false, 0, 0);
    picture.MovePicture(200, 100, 200, 50, 0, 0, 100, 100, 100, 0, 0, 4);
    for (int frame = 1; frame <= 4; ++frame) {
        picture.Update();
        EXPECT_DOUBLE_EQ(picture.CurrentX, 160 + 10.0 * frame);
        EXPECT_DOUBLE_EQ(picture.Magnification, 100 + 25.0 * frame);
        EXPECT_DOUBLE_EQ(picture.Red, 100 - 25.0 * frame);
    }
    picture.Update();
    EXPECT_DOUBLE_EQ(picture.CurrentX, 200);

    picture.MovesWithMap = 1;
    picture.MovePicture(100, 100, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10);
    picture.Update();
    picture.MovePicture(150, 100, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10);
    EXPECT_DOUBLE_EQ(picture.OriginX, 190);
    EXPECT_DOUBLE_EQ(picture.TargetX, 150 + 100 - 190);
    // Negative frames act as 0: the move lands at once.
    picture.MovePicture(10, 20, 100, 0, 0, 100, 100, 100, 100, 0, 0, -30);
    picture.Update();
    EXPECT_DOUBLE_EQ(picture.CurrentY, 20);
}

TEST_F(PicturesTest, APictureMovingWithTheMapFollowsItsScrolls) {
    TLcfgPictureItem& moving = Pictures().Item(3);
    moving.ShowPicture("Card", 100, 50, true, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
    TLcfgPictureItem& fixed = Show(4, false, 0, 0);
    Pictures().ScrollRight(32);
    EXPECT_DOUBLE_EQ(moving.CurrentX, 98);
    EXPECT_DOUBLE_EQ(moving.TargetX, 98);
    EXPECT_DOUBLE_EQ(moving.OriginX, 98);
    EXPECT_DOUBLE_EQ(fixed.CurrentX, 160);
    Pictures().ScrollDown(8);
    EXPECT_DOUBLE_EQ(moving.CurrentY, 49.5);
    Pictures().ScrollLeft(16);
    Pictures().ScrollUp(8);
    EXPECT_DOUBLE_EQ(moving.CurrentX, 99);
    EXPECT_DOUBLE_EQ(moving.CurrentY, 50);
}

TEST_F(PicturesTest, ARotationToldToStopFinishesItsTurnOrKeepsTurningWhileTheMoveIsLong) {
    struct TCase {
        int Frames;
    };
    // Speed 8 turns once in 32 frames.
    for (const TCase& c : {TCase{10}, TCase{100}}) {
        TLcfgPictureItem& picture = Show(5, false, 0, 0, 1, 8);
        for (int i = 0; i < 5; ++i)
            picture.Update(); // angle 40
        picture.MovePicture(160, 120, 100, 0, 0, 100, 100, 100, 100, 0, 0, c.Frames);
        EXPECT_EQ(picture.Effect, 0);
        int last = 0;
        for (int update = 1; update <= 200; ++update) {
            const double before = picture.Angle;
            picture.Update();
            if (picture.Angle != before) last = update;
        }
        EXPECT_EQ(picture.Angle, 0.0) << c.Frames;
        if (c.Frames == 10) {
            // From 40 the turn completes at 256: 27 updates, the last of which rests at 0.
            EXPECT_EQ(last, 27);
        } else {
            // It keeps turning while more than 32 frames of the move remain, then finishes that turn.
            EXPECT_GT(last, 100 - 32);
            EXPECT_LE(last, 100);
        }
    }
}

TEST_F(PicturesTest, AWaveToldToStopShrinksOverTheMove) {
    TLcfgPictureItem& picture = Show(6, false, 0, 0, 2, 10);
    EXPECT_EQ(picture.EffectPower, 10.0);
    picture.MovePicture(160, 120, 100, 0, 0, 100, 100, 100, 100, 0, 0, 5);
    EXPECT_EQ(picture.Effect, 2);
    for (int i = 0; i < 5; ++i) {
        picture.Update();
        EXPECT_DOUBLE_EQ(picture.EffectPower, 10 - 2.0 * (i + 1));
    }
    EXPECT_EQ(picture.WavePhase, 40);
    // A new effect starts at full power.
    picture.MovePicture(160, 120, 100, 0, 0, 100, 100, 100, 100, 1, 7, 5);
    EXPECT_EQ(picture.Effect, 1);
    EXPECT_EQ(picture.EffectPower, 7.0);
}

TEST_F(PicturesTest, NumbersOutsideTheTableAreAnInternalError) {
    for (int n : {0, 51, -1, 1000000}) {
        try {
            Pictures().Item(n);
            ADD_FAILURE() << n;
        } catch (const EAssertionFailure& failure) {
            EXPECT_STREQ(failure.what(), "Assertion failure (LGD_Picture, line 526)");
        }
    }
    EXPECT_EQ(Pictures().Item(50).Id, 50);
}

TEST_F(PicturesTest, ErasingKeepsTheNumbersAndAMissingFileIsRaised) {
    TLcfgPictureItem& picture = Show(7, false, 30, 0);
    picture.ErasePicture();
    EXPECT_TRUE(picture.PictureName.empty());
    EXPECT_EQ(picture.BottomSheet.Width(), 0);
    EXPECT_EQ(picture.TopTransparency, 30.0);
    TVendelBoard board;
    Pictures().DrawAll(board);
    EXPECT_EQ(board.Pixel(160, 120), 0);
    EXPECT_THROW(picture.ShowPicture("Nowhere", 0, 0, false, 100, 0, 0, false, 100, 100, 100, 100, 0, 0),
                 ETavrelError);
    EXPECT_EQ(picture.PictureName, "Nowhere");
}

TEST_F(PicturesTest, ZoomRotationAndWaveDrawWhereTheySay) {
    TVendelBoard plain, zoomed, turned, waved, broken;
    Show(8, false, 0, 0);
    Pictures().DrawAll(plain);
    EXPECT_NE(plain.Pixel(179, 120), 0);
    EXPECT_EQ(plain.Pixel(180, 120), 0);
    EXPECT_EQ(plain.Pixel(170, 115), plain.Pixel(170, 125)); // the stripe at x = 30 of the picture

    TLcfgPictureItem& picture = Show(8, false, 0, 0);
    picture.Magnification = 200;
    Pictures().DrawAll(zoomed);
    EXPECT_NE(zoomed.Pixel(199, 120), 0);
    EXPECT_EQ(zoomed.Pixel(200, 120), 0);

    // A quarter turn stands the picture up: 20 wide and 40 tall about the centre.
    Show(8, false, 0, 0, 1, 0).Angle = 64;
    Pictures().DrawAll(turned);
    EXPECT_NE(turned.Pixel(160, 101), 0);
    EXPECT_EQ(turned.Pixel(175, 120), 0);

    TLcfgPictureItem& wave = Show(8, false, 0, 0, 2, 5);
    wave.WavePhase = 64;
    Pictures().DrawAll(waved);
    int shifted = 0;
    for (int y = 110; y < 130; ++y)
        shifted += waved.Pixel(140, y) == 0 ? 1 : 0;
    EXPECT_GT(shifted, 0); // rows move sideways

    // Values from a broken save: a huge zoom, an angle far beyond a turn, no numbers at all.
    TLcfgPictureItem& wild = Show(8, false, 0, 0);
    wild.Magnification = 1e300;
    wild.Angle = 1e300;
    wild.CurrentX = std::nan("");
    wild.TopTransparency = -1e9;
    wild.Red = 1e12;
    Pictures().DrawAll(broken);
    wild.Effect = 2;
    wild.EffectPower = 1e300;
    wild.Update();
    Pictures().DrawAll(broken);
    SUCCEED();
}

TEST_F(PicturesTest, ANegativeAngleDrawsAsItsPositiveEquivalent) {
    struct TCase {
        int Effect;
        double Negative, Positive;
    };
    // Rounded first (a half to even), then taken modulo a turn towards minus infinity.
    const TCase cases[] = {{0, -1, 255},  {0, -37.4, 219}, {0, -128.5, 128}, {0, -256, 0},      {1, -64, 192},
                           {1, -200, 56}, {1, -300, 212},  {1, -512.2, 0},   {1, -1e9 - 3, 253}};
    for (const TCase& c : cases) {
        TLcfgPictureItem& picture = Show(11, true, 0, 40, c.Effect, c.Effect == 1 ? 4 : 0);
        picture.Magnification = 130;
        TVendelBoard negative, positive, upright;
        for (TVendelBoard* board : {&negative, &positive, &upright})
            board->Clear(0x2222);
        picture.Angle = c.Negative;
        Pictures().DrawAll(negative);
        picture.Angle = c.Positive;
        Pictures().DrawAll(positive);
        picture.Angle = 0;
        Pictures().DrawAll(upright);
        int differing = 0, turned = 0;
        for (int y = 0; y < negative.Height(); ++y)
            for (int x = 0; x < negative.Width(); ++x) {
                differing += negative.Pixel(x, y) != positive.Pixel(x, y);
                turned += negative.Pixel(x, y) != upright.Pixel(x, y);
            }
        EXPECT_EQ(differing, 0) << c.Effect << " " << c.Negative;
        // Only a whole number of turns draws the picture upright.
        EXPECT_EQ(turned == 0, std::fmod(std::nearbyint(c.Negative), 256.0) == 0) << c.Negative;
    }
}

TEST_F(PicturesTest, PicturesTakeTheirOwnToneAndTheScreensFlash) {
    Screen().SetTint(0, 0, 0, 100, 0); // the screen's tone is not theirs
    TLcfgPictureItem& picture = Show(9, false, 0, 0);
    TVendelBoard plain;
    Pictures().DrawAll(plain);
    EXPECT_GT(plain.Pixel(150, 115) >> 11, 25);
    picture.Red = 0;
    picture.Green = 0;
    Screen().SetFlash(0, 31, 0, 31, 10, FlashOnce);
    TVendelBoard flashed;
    Pictures().DrawAll(flashed);
    const std::uint16_t p = flashed.Pixel(150, 115);
    EXPECT_LE(p >> 11, 1);
    EXPECT_GE((p >> 5) & 63, 60);
}

} // namespace
} // namespace tavrel
