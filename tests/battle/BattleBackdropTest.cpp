// A terrain's layered backdrop: two panoramas that scroll by themselves in thirty-seconds of a pixel along
// the axes they loop, a growing offset moving the picture left or up, the second laid over the first
// through its transparent colour, an empty name giving a blank picture.
#include "tests/battle/BattleSceneRun.h"

namespace tavrel::test {
namespace {

constexpr int Terrain = 1;

class BattleBackdrop : public TBattleSceneRun {
protected:
    BattleBackdrop() {
        // Every column of "Clouds" a colour of its own; "Mist" only its columns 16 to 19 (index 0 is
        // see-through).
        Frame("Clouds", 64, 32, [](int x) { return 1 + x; });
        Frame("Mist", 32, 32, [](int x) { return x >= 16 && x < 20 ? 100 : 0; });
        Scene.Request.Start.BackdropName.clear();
        Scene.Request.Start.TerrainId = Terrain;
    }
    // Index i is red (i mod 32) x 8 and green (i div 32) x 8, so that no two indexes look alike.
    void Frame(const std::string& name, int width, int height, const std::function<int(int x)>& column) {
        std::vector<std::uint32_t> palette(256);
        for (std::uint32_t i = 0; i < 256; ++i)
            palette[i] = (i % 32 * 8) << 16 | (i / 32 * 8) << 8;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<std::uint8_t>(column(x)));
        std::filesystem::create_directories(Game.Path / "Frame");
        WriteFileAtomically((Game.Path / "Frame" / (name + ".png")).string(),
                            EncodePng8(width, height, palette, pixels));
    }
    TLcfGroundItem& Layers() {
        TLcfGroundItem& terrain = Database().Terrains.FindOrCreate(Terrain);
        terrain.BackgroundKind = 1;
        terrain.Layer1Graphic = "Clouds";
        return terrain;
    }
    void Prepare() {
        Scene.PrepareBattle();
        Scene.Battle.MonstersMayAct = false;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Scene.BattleStep();
    }
    std::uint16_t Pixel(int x, int y) {
        Scene.Draw();
        return Display().Board().Pixels()[y * Display().Board().Width() + x];
    }
};

TEST_F(BattleBackdrop, LayersScrollByThemselvesInThirtySecondsOfAPixelAlongTheAxesTheyLoop) {
    struct TCase {
        const char* Name;
        bool Scrolls;
        int Speed, Frames;
        int Expected; // offset, 1/32 pixel, of a 64-pixel picture (2048 to a turn)
    };
    const TCase cases[] = {
        {"speed -2: four a frame", true, -2, 10, 40},
        {"speed 3: back nine a frame", true, 3, 10, 2048 - 90},
        {"speed 8: two pixels back a frame", true, 8, 10, 2048 - 640},
        {"speed -8 wraps at the picture's width", true, -8, 40, 2560 - 2048},
        {"speed 12 from broken data runs at 8", true, 12, 10, 2048 - 640},
        {"an axis that does not loop stands still", false, -5, 10, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLcfGroundItem& terrain = Layers();
        terrain.Layer1ScrollH = c.Scrolls;
        terrain.Layer1SpeedH = c.Speed;
        // The second layer, 32 pixels high (1024 to a turn), on the vertical axis at the same speed.
        terrain.Layer2Enabled = 1;
        terrain.Layer2Graphic = "Mist";
        terrain.Layer2ScrollV = c.Scrolls;
        terrain.Layer2SpeedV = c.Speed;
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.TerrainId = Terrain;
        Prepare();
        ASSERT_TRUE(Scene.Layered);
        Steps(c.Frames);
        EXPECT_EQ(Scene.Layer1.OffsetX, c.Expected);
        EXPECT_EQ(Scene.Layer1.OffsetY, 0);
        EXPECT_EQ(Scene.Layer2.OffsetY, c.Expected % 1024);
        EXPECT_EQ(Scene.Layer2.OffsetX, 0);
    }
}

TEST_F(BattleBackdrop, AGrowingOffsetMovesTheFirstLayerLeftUnderTheSecondsOpaquePixels) {
    TLcfGroundItem& terrain = Layers();
    terrain.Layer1ScrollH = 1;
    terrain.Layer1SpeedH = -8; // two pixels a frame
    terrain.Layer2Enabled = 1;
    terrain.Layer2Graphic = "Mist";
    Prepare();
    std::vector<std::uint16_t> before;
    for (int x = 0; x < 80; ++x)
        before.push_back(Pixel(x, 8));
    const std::uint16_t mist = before[16];
    EXPECT_NE(before[0], before[1]);
    EXPECT_EQ(before[48], mist) << "the mist repeats every 32 pixels";
    Steps(3);
    for (int x : {0, 5, 20, 30, 40})
        EXPECT_EQ(Pixel(x, 8), before[static_cast<std::size_t>(x + 6)])
            << "six pixels further left, at " << x;
    EXPECT_EQ(Pixel(58, 8), before[64]) << "the picture's column 63 is followed by its column 0";
    EXPECT_EQ(Pixel(16, 8), mist) << "the second layer stands";
}

TEST_F(BattleBackdrop, AnEmptyLayerNameGivesABlankPictureAndADisabledSecondLayerDrawsNothing) {
    TLcfGroundItem& terrain = Layers();
    terrain.Layer1Graphic.clear();
    terrain.Layer1ScrollH = 1;
    terrain.Layer1SpeedH = -4;
    terrain.Layer2Enabled = 0;
    terrain.Layer2Graphic = "Mist";
    Prepare();
    EXPECT_EQ(Scene.Layer1.PanoramaWidth, 16);
    EXPECT_EQ(Scene.Layer1.PanoramaHeight, 16);
    EXPECT_FALSE(Scene.Layer2.Draws());
    Steps(3);
    EXPECT_EQ(Scene.Layer1.OffsetX, 48);
    EXPECT_EQ(Pixel(0, 8), Pixel(200, 8));
}

} // namespace
} // namespace tavrel::test
