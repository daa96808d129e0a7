// A battle animation played on the map: two game frames to an animation frame, its flashes and sounds,
// where it is drawn (on a character, the screen centre, the whole screen), and the lookups that fail.
#include "../platform/TempFolder.h"
#include "screen_FieldFixture.h"

#include <vector>

namespace tavrel {
namespace {

using namespace test;

constexpr int Cell = TLcfAnimationGraphic::SmallCell;

class ScreenMapAnimation : public ScreenFieldFrame {
protected:
    void SetUp() override {
        ScreenFieldFrame::SetUp();
        // One 96-pixel cell of colour 1 with a 1-pixel border of index 0, in a picture of 5 cells.
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(5 * Cell * Cell), 0);
        for (int y = 1; y < Cell - 1; ++y)
            for (int x = 1; x < Cell - 1; ++x)
                indices[static_cast<std::size_t>(y * 5 * Cell + x)] = 1;
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = 0xFFFFFF;
        const auto png = EncodePng8(5 * Cell, Cell, palette, indices);
        Folder.Write("Battle/Spark.png", std::string(png.begin(), png.end()));
        TLcfAnimationItem& animation = Database().Animations.FindOrCreate(1);
        animation.AnimationGraphic = "Spark";
        animation.AnimationFrames.Resize(3);
        for (int f = 1; f <= 3; ++f)
            animation.AnimationFrames.GetById(f).FrameCells.Resize(1);
        TLcfAnimationTimingItem& boom = animation.AnimationTimings.AddNext();
        boom.TimingFrame = 2;
        boom.TimingSound.SoundName = "Boom";
        boom.TimingFlashScope = FlashScreen;
        boom.TimingFlashStrength = 24;
        TLcfAnimationTimingItem& hit = animation.AnimationTimings.AddNext();
        hit.TimingFrame = 1;
        hit.TimingSound.SoundName = "Hit";
        hit.TimingFlashScope = FlashTarget;
        hit.TimingFlashStrength = 18;
        Screen().AnimationGraphic =
            TLcfAnimationGraphic([this](std::string_view name, std::string_view folder) {
                return std::optional<std::string>(Folder.Path() + std::string(folder) + "/" +
                                                  std::string(name) + ".png");
            });
        Screen().AnimationGraphic.SoundPlayer = [this](const TLcfSound& sound) {
            Played.push_back(std::to_string(Screen().AnimationCount) + " " + sound.SoundName);
        };
    }
    void TearDown() override {
        Screen().AnimationGraphic = TLcfAnimationGraphic();
        Database().Animations.Clear();
        ScreenFieldFrame::TearDown();
    }
    TLcfAnimationItem& Animation() { return Database().Animations.GetById(1); }

    TTempFolder Folder;
    std::vector<std::string> Played;
};

TEST_F(ScreenMapAnimation, EachFrameLastsTwoUpdatesAndItsSoundsPlayOnce) {
    TLcfgScreen& screen = Screen();
    screen.ShowMapAnimation(1, 10001, false);
    std::vector<int> screenFlash, playerFlash;
    for (int update = 0; update < 8; ++update) {
        screen.Update();
        screenFlash.push_back(static_cast<int>(screen.FlashLevel));
        playerFlash.push_back(static_cast<int>(PlayerCharacter().FlashLevel));
        EXPECT_EQ(screen.AnimationPlaying != 0, update < 5) << update;
    }
    EXPECT_EQ(Played, (std::vector<std::string>{"1 Hit", "3 Boom"}));
    // Counts 1..5 show frames 0, 1, 1, 2, 2; the count of 6 ends it. The screen flash is the frame's (24
    // at its first frame is 24 * 7 / 6) and fades by the next update once none is set; the player's is the
    // frame's target flash, left for the character's own update to fade.
    EXPECT_EQ(screenFlash, (std::vector<int>{0, 28, 28, 24, 24, 0, 0, 0}));
    EXPECT_EQ(playerFlash, (std::vector<int>{21, 18, 18, 15, 15, 15, 15, 15}));
}

TEST_F(ScreenMapAnimation, AMapAnimationEndsARepeatingFlash) {
    TLcfgScreen& screen = Screen();
    screen.SetFlash(31, 31, 31, 31, 4, FlashRepeating);
    screen.Update();
    screen.ShowMapAnimation(1, 10001, false);
    for (int update = 0; update < 20; ++update)
        screen.Update();
    EXPECT_EQ(screen.FlashMode, FlashOnce);
    EXPECT_EQ(screen.FlashLevel, 0.0);
}

TEST_F(ScreenMapAnimation, MissingAnimationsAndEventsAreTheLookupFailures) {
    TLcfgScreen& screen = Screen();
    try {
        screen.ShowMapAnimation(7, 10001, false);
        FAIL();
    } catch (const ETavrelError& failure) {
        EXPECT_STREQ(failure.what(), "Odwołanie do zdarzenia: Animacja walki - nie istnieje.");
    }
    try {
        screen.ShowMapAnimation(1, 55, false);
        FAIL();
    } catch (const ETavrelError& failure) {
        EXPECT_STREQ(failure.what(), "Odwołanie do zdarzenia: Zdarzenie - nie istnieje.");
    }
    // A save that names an animation the database lost ends it instead of refusing to load.
    screen.AnimationPlaying = 1;
    screen.AnimationId = 9;
    screen.RestoreMapAnimation();
    EXPECT_EQ(screen.AnimationPlaying, 0);
    screen.AnimationPlaying = 1;
    screen.AnimationId = 1;
    screen.RestoreMapAnimation();
    EXPECT_EQ(screen.AnimationPlaying, 1);
    EXPECT_EQ(screen.AnimationGraphic.FrameCount(), 3);
    // Counts from a file out of every range end in time.
    for (int count : {INT32_MIN, -1, INT32_MAX}) {
        screen.AnimationPlaying = 1;
        screen.AnimationCount = count;
        for (int update = 0; update < 7; ++update)
            screen.Update();
        EXPECT_EQ(screen.AnimationPlaying, 0) << count;
    }
}

// The white cell's bounding box on the board (left, top, right, bottom; right and bottom exclusive).
TVendelRect WhiteBox(const TVendelBoard& board) {
    TVendelRect box{320, 240, 0, 0};
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (board.Pixel(x, y) == 0xFFFF)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box;
}

TEST_F(ScreenMapAnimation, DrawnOnTheCharacterTheScreenCentreOrTheWholeScreen) {
    TLcfgScreen& screen = Screen();
    TLcfgParty& player = PlayerCharacter();
    player.X = 10;
    player.Y = 8;
    GameMap().SetDisplayX(0);
    GameMap().SetDisplayY(0);
    const int px = player.ScreenX(), py = player.ScreenY();
    struct TCase {
        int Scope, Position, CentreX, CentreY;
    };
    const TCase cases[] = {
        {0, 0, px, py - 24},
        {0, 1, px, py - 12},
        {0, 2, px, py},
        {1, 0, 160, 120},
    };
    for (const TCase& c : cases) {
        Animation().AnimationScope = static_cast<std::uint8_t>(c.Scope);
        Animation().AnimationPosition = static_cast<std::uint8_t>(c.Position);
        screen.ShowMapAnimation(1, 10001, false);
        screen.ShakeX = 3;
        TVendelBoard board;
        screen.DrawMapAnimation(board);
        // The cell is 94 white pixels wide inside its border, centred on the anchor.
        EXPECT_EQ(WhiteBox(board), TVendelRect::FromSize(c.CentreX + 3 - 47, c.CentreY - 47, 94, 94))
            << "scope " << c.Scope << " position " << c.Position;
    }
    screen.ShakeX = 0;
    screen.ShowMapAnimation(1, 10001, true);
    screen.WeatherScrollX = 16 * 100;
    TVendelBoard board;
    screen.DrawMapAnimation(board);
    // Copies 320 across and 160 down, from the weather field's scroll.
    EXPECT_EQ(board.Pixel(100 + 30, 30), 0xFFFF);
    EXPECT_EQ(board.Pixel(100 + 30, 160 + 30), 0xFFFF);
    EXPECT_EQ(board.Pixel(100 + 60, 100), 0);
    // Shown over the map by the field scene, after the weather.
    Screen().SetWeather(WeatherRain, 2);
    Animation().AnimationScope = 1;
    screen.ShowMapAnimation(1, 10001, false);
    Frame(0, "map_animation");
    EXPECT_EQ(WhiteBox(Display().Board()), TVendelRect::FromSize(160 - 47, 120 - 47, 94, 94));
}

} // namespace
} // namespace tavrel
