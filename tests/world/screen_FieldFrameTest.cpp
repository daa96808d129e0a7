// Map frames under the screen's effects: each weather, a tint and a flash, drawn by the field scene and
// written beside the build as pictures to look at (screen_*.png), checked at probe pixels.
#include <gtest/gtest.h>

#include <string>

#include "data/LD_Database.h"
#include "gfx/GeneratedSheets.h"
#include "gfx/ImageWriter.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "platform/FileIo.h"
#include "platform/Random.h"
#include "world/FieldWorld.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Screen.h"
#include "world/LS_Field.h"

namespace tavrel {
namespace {

int Red(std::uint16_t p) {
    return p >> 11;
}
int Green(std::uint16_t p) {
    return (p >> 5) & 63;
}
int Blue(std::uint16_t p) {
    return p & 31;
}
int Luma(std::uint16_t p) {
    return 2 * Red(p) + Green(p) + 2 * Blue(p);
}

class ScreenFieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        System().Reset();
        Random().Seed(3);
        Screen().Reset();
        TLcfgMap& map = GameMap();
        map.Reset();
        map.Events.Clear();
        TLcfMap& file = map.MapFile();
        file.MapEvents.Clear();
        file.Id = 1;
        file.MapWidth = 40;
        file.MapHeight = 30;
        file.ScrollKind = 0;
        const TSampleMap sample = GenerateSampleMap(40, 30);
        file.LowerLayer.ResizeLayer(40, 30);
        file.UpperLayer.ResizeLayer(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const auto i = static_cast<std::size_t>(y * 40 + x);
                file.LowerLayer.SetTileAt(x, y, static_cast<std::uint16_t>(sample.Lower[i]));
                file.UpperLayer.SetTileAt(x, y, static_cast<std::uint16_t>(sample.Upper[i]));
            }
        ChipSet.LowerPassage.fill(0x0F);
        ChipSet.UpperPassage.fill(0x0F);
        map.TileSet = &ChipSet;
        map.Tiles().LoadChipSetBitmap("ScreenTestTiles", GenerateChipSetPicture());
        map.Tiles().SetChipSet(TChipSetLook{"ScreenTestTiles", 0, 0});
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.X = 39;
        player.Y = 29;
        Scene.Create();
        Scene.Entered = 1;
    }
    void TearDown() override {
        Screen().Reset();
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
    }

    // Runs the screen for some frames, draws the map and keeps the frame.
    TVendelBoard Frame(int updates, const std::string& picture = {}) {
        for (int i = 0; i < updates; ++i) {
            Screen().Update();
            if (i + 1 < updates) Scene.Draw();
        }
        Scene.Draw();
        TVendelBoard board;
        board.CopyFrom(Display().Board());
        if (!picture.empty())
            WriteFileAtomically(
                std::string(TAVREL_BINARY_DIR) + "/screen_" + picture + ".png",
                EncodePngRgb565(320, 240, {board.Pixels(), static_cast<std::size_t>(320 * 240)}));
        return board;
    }

    static int Differing(const TVendelBoard& a, const TVendelBoard& b) {
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                n += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        return n;
    }

    TLcfChipSetItem ChipSet;
    TLcfFieldScene Scene;
};

TEST_F(ScreenFieldFrame, EachWeatherDrawsOverTheMap) {
    const TVendelBoard clear = Frame(1);
    struct TCase {
        int Kind;
        const char* Name;
        int MinChanged, MaxChanged;
    };
    const TCase cases[] = {
        // Rain and snow touch a few streaks and flakes, fog and sand lighten (or tint) nearly everything.
        {WeatherRain, "rain", 300, 20000},
        {WeatherSnow, "snow", 100, 8000},
        {WeatherFog, "fog", 60000, 76800},
        {WeatherSand, "sandstorm", 60000, 76800},
    };
    for (const TCase& c : cases) {
        Screen().Reset();
        Screen().SetWeather(c.Kind, 2);
        const TVendelBoard frame = Frame(40, c.Name);
        const int changed = Differing(frame, clear);
        EXPECT_GE(changed, c.MinChanged) << c.Name;
        EXPECT_LE(changed, c.MaxChanged) << c.Name;
    }
    // Fog lightens: the average pixel of a fogged frame is brighter than the clear one.
    Screen().Reset();
    Screen().SetWeather(WeatherFog, 2);
    const TVendelBoard fog = Frame(5);
    long long clearSum = 0, fogSum = 0;
    for (int y = 0; y < 240; y += 7)
        for (int x = 0; x < 320; x += 7) {
            clearSum += Luma(clear.Pixel(x, y));
            fogSum += Luma(fog.Pixel(x, y));
        }
    EXPECT_GT(fogSum, clearSum + clearSum / 4);
}

TEST_F(ScreenFieldFrame, TintAndFlashColourTheTiles) {
    const TVendelBoard clear = Frame(1);
    const int px = 200, py = 100;
    Screen().SetTint(200, 50, 50, 100, 0);
    const TVendelBoard red = Frame(1, "tinted");
    EXPECT_GT(Red(red.Pixel(px, py)), Red(clear.Pixel(px, py)));
    EXPECT_LE(Green(red.Pixel(px, py)), Green(clear.Pixel(px, py)));
    // A white flash of strength 31 over the tint: nearly white everywhere.
    Screen().SetFlash(31, 31, 31, 31, 10, FlashOnce);
    const TVendelBoard flashed = Frame(0, "tinted_flashing");
    EXPECT_GE(Red(flashed.Pixel(px, py)), 30);
    EXPECT_GE(Green(flashed.Pixel(px, py)), 60);
    EXPECT_GE(Blue(flashed.Pixel(px, py)), 29);
    // Halfway through, half as strong; once it ran out the tinted frame is back.
    const TVendelBoard half = Frame(5);
    EXPECT_LT(Blue(half.Pixel(px, py)), Blue(flashed.Pixel(px, py)));
    EXPECT_GT(Blue(half.Pixel(px, py)), Blue(red.Pixel(px, py)));
    EXPECT_EQ(Differing(Frame(5), red), 0);
}

TEST_F(ScreenFieldFrame, ShakeMovesTheMapSidewaysAndMapScrollsCarryTheWeather) {
    const TVendelBoard still = Frame(1);
    Screen().ShakeX = 4;
    Scene.Draw();
    EXPECT_EQ(Display().Board().Pixel(104, 50), still.Pixel(100, 50));
    Screen().ShakeX = 0;

    TLcfgMap& map = GameMap();
    EXPECT_TRUE(map.ScrollRight(32));
    EXPECT_EQ(Screen().WeatherScrollX, 5088);
    map.SetDisplayX(0);
    // A scroll that cannot move the display does not move the weather.
    EXPECT_FALSE(map.ScrollLeft(32));
    EXPECT_EQ(Screen().WeatherScrollX, 5088);
    EXPECT_TRUE(map.ScrollDown(48));
    EXPECT_EQ(Screen().WeatherScrollY, 2512);
}

TEST_F(ScreenFieldFrame, ATransferOnTheSameMapKeepsTheFlashAndTheWeather) {
    Screen().SetFlash(31, 0, 0, 20, 30, FlashRepeating);
    Screen().SetWeather(WeatherSnow, 1);
    // The same map keeps the flash.
    Scene.RequestTransfer(1, 5, 5, 0);
    Scene.DoTransfer();
    EXPECT_EQ(Screen().FlashLevel, 20.0);
    EXPECT_EQ(Screen().WeatherKind, WeatherSnow);
}

} // namespace
} // namespace tavrel
