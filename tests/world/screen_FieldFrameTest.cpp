// Map frames under the screen's effects: each weather, a tint and a flash, drawn by the field scene and
// written beside the build as pictures to look at (screen_*.png), checked at probe pixels.
#include "screen_FieldFixture.h"

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/e2e_spine_png.h"

namespace tavrel {
namespace {

using namespace test;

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

std::string AsPng(const TVendelBoard& board) {
    const auto png = EncodePngRgb565(320, 240, {board.Pixels(), static_cast<std::size_t>(320 * 240)});
    return std::string(png.begin(), png.end());
}

// The frame as the screenshots store it (RGB565 widened to 8 bits a channel).
TRgbImage AsScreenshot(const TVendelBoard& board) {
    return DecodeRgbPng(AsPng(board));
}

bool SamePixel(const TRgbImage& a, const TRgbImage& b, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * a.Width + x) * 3);
    return a.Rgb[at] == b.Rgb[at] && a.Rgb[at + 1] == b.Rgb[at + 1] && a.Rgb[at + 2] == b.Rgb[at + 2];
}

// The seeded effects stream makes each weather's frame the same on every run: it is compared with its
// golden picture (tests/fixtures/golden/weather_*.png; TAVREL_UPDATE_GOLDEN=1 rewrites them) at a grid of
// probe pixels, a good share of which the weather has changed from the clear map.
TEST_F(ScreenFieldFrame, EachWeatherMatchesItsGoldenFrameAtProbePixels) {
    const TRgbImage clear = AsScreenshot(Frame(1));
    const bool update = std::getenv("TAVREL_UPDATE_GOLDEN") && *std::getenv("TAVREL_UPDATE_GOLDEN") == '1';
    const std::filesystem::path goldenDir =
        std::filesystem::path(TAVREL_SOURCE_DIR) / "tests/fixtures/golden";
    struct TCase {
        int Kind, Strength;
        const char* Name;
        int MinChangedProbes;
    };
    const TCase cases[] = {
        {WeatherRain, 2, "rain", 40},
        {WeatherSnow, 2, "snow", 8},
        {WeatherFog, 1, "fog", 2000},
        {WeatherSand, 2, "sandstorm", 2000},
    };
    for (const TCase& c : cases) {
        SeedRandom(11);
        Screen().Reset();
        Screen().SetWeather(c.Kind, c.Strength);
        const TVendelBoard board = Frame(45);
        const std::filesystem::path golden = goldenDir / ("weather_" + std::string(c.Name) + ".png");
        const std::string png = AsPng(board);
        if (update)
            WriteFileAtomically(golden.string(),
                                {reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << ": run with TAVREL_UPDATE_GOLDEN=1";
        const TRgbImage shot = DecodeRgbPng(png), expected = DecodeRgbPng([&] {
                                                      const auto bytes = ReadWholeFile(golden.string());
                                                      return std::string(bytes.begin(), bytes.end());
                                                  }());
        int mismatched = 0, changed = 0;
        for (int y = 1; y < 240; y += 4)
            for (int x = 2; x < 320; x += 4) {
                mismatched += !SamePixel(shot, expected, x, y);
                changed += !SamePixel(shot, clear, x, y);
            }
        EXPECT_EQ(mismatched, 0) << c.Name;
        EXPECT_GE(changed, c.MinChangedProbes) << c.Name;
    }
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
