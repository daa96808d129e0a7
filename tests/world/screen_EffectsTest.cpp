// The screen's tone, flash, shake and weather particles, update by update, and what the weather draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/VendelBoard.h"
#include "platform/Random.h"
#include "world/LGD_Screen.h"

namespace tavrel {
namespace {

class ScreenEffects : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(7);
        Screen().Reset();
    }
    void TearDown() override { Screen().Reset(); }
    TLcfgScreen& S = Screen();
};

TEST_F(ScreenEffects, TintLandsOnTheTargetAtOnceOrAfterItsLastFrame) {
    S.SetTint(50, 150, 0, 200, 0);
    EXPECT_DOUBLE_EQ(S.CurrentRed, 50);
    EXPECT_DOUBLE_EQ(S.CurrentSaturation, 200);

    S.SetTint(100, 100, 100, 100, 20);
    for (int update = 1; update <= 20; ++update) {
        S.Update();
        // Linear: (target - start) * k / 20 on the way.
        EXPECT_NEAR(S.CurrentRed, 50 + 50.0 * update / 20, 1e-9) << update;
        EXPECT_NEAR(S.CurrentBlue, 100.0 * update / 20, 1e-9) << update;
    }
    EXPECT_EQ(S.CurrentRed, 100.0);
    EXPECT_EQ(S.CurrentGreen, 100.0);
    EXPECT_EQ(S.CurrentBlue, 100.0);
    EXPECT_EQ(S.CurrentSaturation, 100.0);
    EXPECT_EQ(S.ToneFrames, 0);

    // Values beyond the tone's range and a negative duration act as the nearest sane ones.
    S.SetTint(-40, 900, 100, 100, -5);
    EXPECT_DOUBLE_EQ(S.CurrentRed, 0);
    EXPECT_DOUBLE_EQ(S.CurrentGreen, 200);
}

TEST_F(ScreenEffects, FlashFadesLinearlyAndARepeatingOneStartsOver) {
    S.SetFlash(31, 31, 31, 31, 10, FlashOnce);
    std::vector<double> levels;
    for (int update = 0; update < 11; ++update) {
        S.Update();
        levels.push_back(S.FlashLevel);
    }
    EXPECT_NEAR(levels[0], 27.9, 1e-9);
    EXPECT_NEAR(levels[4], 15.5, 1e-9);
    EXPECT_EQ(levels[9], 0.0);
    EXPECT_EQ(levels[10], 0.0);

    S.SetFlash(31, 0, 0, 31, 10, FlashRepeating);
    for (int update = 1; update <= 9; ++update)
        S.Update();
    EXPECT_NEAR(S.FlashLevel, 3.1, 1e-9);
    S.Update(); // where it would reach 0
    EXPECT_EQ(S.FlashLevel, 31.0);
    EXPECT_EQ(S.FlashFrames, 10);
    S.Update();
    EXPECT_NEAR(S.FlashLevel, 27.9, 1e-9);

    // Stopping it lets the level fall to 0 at the next update, for good.
    S.StopFlash();
    S.Update();
    EXPECT_EQ(S.FlashLevel, 0.0);
    for (int update = 0; update < 30; ++update)
        S.Update();
    EXPECT_EQ(S.FlashLevel, 0.0);
}

TEST_F(ScreenEffects, FlashValuesFromDataAreKeptToTheirRanges) {
    S.SetFlash(40, -3, 31, 99, -8, FlashOnce);
    EXPECT_EQ(S.FlashRed, 31);
    EXPECT_EQ(S.FlashGreen, 0);
    EXPECT_EQ(S.FlashLevel, 31.0);
    EXPECT_EQ(S.FlashFrames, 0);
    EXPECT_EQ(S.FlashStrengthNow(), 31);
    // A save may hold a negative duration: no division by zero, the flash has simply run out.
    S.FlashLevel = 20;
    S.FlashFrames = -1;
    S.Update();
    EXPECT_EQ(S.FlashLevel, 0.0);
}

TEST_F(ScreenEffects, ShakeMovesAtMostItsStepAndStopsAtOnce) {
    struct TCase {
        int Power, Speed, Frames;
        std::vector<int> X;
    };
    const TCase cases[] = {
        // Worked by hand: l = trunc(sin[(F * (speed + 2) * 4) mod 256] * (2 power + 1)), step
        // power*speed/4+1.
        {1, 1, 10, {1, 2, 2, 2, 2, 2, 2, 1, 0, 0, 0}},
        // A strong shake at low speed is held to 3 pixels a frame.
        {9, 1, 100, {-3, -6, -5}},
    };
    for (const TCase& c : cases) {
        S.Reset();
        S.SetShake(c.Power, c.Speed, c.Frames, 0);
        for (std::size_t i = 0; i < c.X.size(); ++i) {
            S.Update();
            EXPECT_EQ(S.ShakeX, c.X[i]) << "power " << c.Power << " update " << i + 1;
            EXPECT_EQ(S.ShakeY, 0);
        }
    }
    S.SetShake(5, 5, 65535, 1);
    for (int update = 0; update < 5; ++update)
        S.Update();
    EXPECT_NE(S.ShakeX, 0);
    S.StopShake();
    S.Update();
    EXPECT_EQ(S.ShakeX, 0);
}

// A black board 320 by 160 (one copy of the weather field) with the particles of the given slots placed in
// two bands, 6 pixels apart, so that every drawn particle shows on its own.
int LitPixels(const TVendelBoard& board) {
    int lit = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            lit += board.Pixel(x, y) != 0 ? 1 : 0;
    return lit;
}

TEST_F(ScreenEffects, EachWeatherDrawsAsManyParticlesAsItsStrengthAllows) {
    struct TCase {
        int Kind, Strength, Drawn;
    };
    const TCase cases[] = {
        {WeatherRain, 0, 20},  {WeatherRain, 1, 60},  {WeatherRain, 2, 100}, {WeatherSnow, 0, 20},
        {WeatherSnow, 1, 60},  {WeatherSnow, 2, 100}, {WeatherSand, 0, 125}, {WeatherSand, 1, 189},
        {WeatherSand, 2, 253}, {WeatherFog, 2, 0},    {WeatherNone, 2, 0},
    };
    for (const TCase& c : cases) {
        S.Reset();
        S.SetWeather(c.Kind, c.Strength);
        // No fog layers over the grains: a layer of opacity 0 leaves the board as it was.
        S.FogOpacity1 = S.FogOpacity2 = 0;
        int pixelsEach = 0;
        for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot) {
            TWeatherParticle& p = S.Particle(slot);
            if (c.Kind == WeatherSand) {
                p = {0, slot, 60, 255};
                pixelsEach = 2;
            } else {
                p = {c.Kind == WeatherRain ? 12 : 30, 6 * (slot % 50), slot <= 50 ? 10 : 80, 0};
                pixelsEach = c.Kind == WeatherRain ? 24 : 4;
            }
        }
        TVendelBoard board(320, 160);
        S.DrawWeather(board);
        EXPECT_EQ(LitPixels(board), c.Drawn * pixelsEach) << "kind " << c.Kind << " strength " << c.Strength;
    }
}

TEST_F(ScreenEffects, EachWeatherMovesItsOwnSlotsWhateverItsStrength) {
    struct TCase {
        int Kind, First, Last;
    };
    // The strength chooses how many particles are drawn, never which ones live.
    const TCase cases[] = {{WeatherRain, 1, 100},
                           {WeatherSnow, 1, 100},
                           {WeatherSand, 3, 255},
                           {WeatherFog, 0, -1},
                           {WeatherNone, 0, -1}};
    for (const TCase& c : cases) {
        for (int strength = 0; strength <= 2; ++strength) {
            S.Reset();
            S.SetWeather(c.Kind, strength);
            for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot)
                S.Particle(slot) = {5, 100, 50, 0};
            S.Update();
            for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot) {
                const bool moved = slot >= c.First && slot <= c.Last;
                EXPECT_EQ(S.Particle(slot).Life, moved ? 4 : 5)
                    << "kind " << c.Kind << " strength " << strength << " slot " << slot;
            }
        }
    }
}

TEST_F(ScreenEffects, NewestSnowFlakesAtFullStrengthAndDeadSandGrainsDrawOpaquely) {
    S.SetWeather(WeatherSnow, 2);
    for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot)
        S.Particle(slot).Life = 0;
    S.Particle(1) = {30, 100, 50, 0};
    S.Particle(2) = {29, 120, 50, 0};
    S.Particle(3) = {28, 140, 50, 0};
    TVendelBoard board(320, 160);
    S.DrawWeather(board);
    EXPECT_EQ(board.Pixel(100, 50), 0xFFFF);
    EXPECT_EQ(board.Pixel(121, 51), 0xFFFF);
    EXPECT_NE(board.Pixel(140, 50), 0xFFFF); // 28 * 9 = 252 still blends
    EXPECT_NE(board.Pixel(140, 50), 0);

    // A grain out of life keeps its place and, its alpha past 255, is drawn fully opaque.
    S.Reset();
    S.SetWeather(WeatherSand, 0);
    S.FogOpacity1 = S.FogOpacity2 = 0;
    for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot)
        S.Particle(slot) = {0, -50, -50, 0};
    S.Particle(5) = {0, 70, 30, 340};
    TVendelBoard sand(320, 160);
    S.DrawWeather(sand);
    const std::uint16_t red5 = Rgb565(255, 255, 32); // piece 5 mod 4 = 1: column 1, palette entry 5
    EXPECT_EQ(sand.Pixel(70, 30), red5 & 0xFFFF);
    EXPECT_EQ(sand.Pixel(70, 31), red5 & 0xFFFF);
}

TEST_F(ScreenEffects, ParticlesMoveAsTheirWeatherSays) {
    S.SetWeather(WeatherRain, 2);
    S.Particle(4) = {5, 100, 20, 0};
    S.Update();
    EXPECT_EQ(S.Particle(4).Life, 4);
    EXPECT_EQ(S.Particle(4).X, 99);
    EXPECT_EQ(S.Particle(4).Y, 24);
    // Rain stays in slots 1 to 100.
    S.Particle(101) = {5, 100, 20, 0};
    S.Update();
    EXPECT_EQ(S.Particle(101).Life, 5);

    S.SetWeather(WeatherSand, 1);
    S.Particle(3) = {2, 160, 0, 180, 0, 0, 1.5, 0.5};
    S.Update();
    EXPECT_EQ(S.Particle(3).X, 161); // trunc(1.5)
    EXPECT_EQ(S.Particle(3).Alpha, 182);
    S.Update();
    EXPECT_EQ(S.Particle(3).X, 164); // accumulated 3.0: the grains speed up
    EXPECT_EQ(S.Particle(3).Y, 1);
    EXPECT_EQ(S.Particle(3).Life, 0);
    // Once dead it waits where it is until it is born again at life 80.
    for (int update = 0; update < 200; ++update) {
        const TWeatherParticle before = S.Particle(3);
        S.Update();
        const TWeatherParticle& now = S.Particle(3);
        if (before.Life == 0 && now.Life == 0) {
            EXPECT_EQ(now.X, before.X);
            EXPECT_EQ(now.Alpha, before.Alpha);
        }
        if (before.Life == 0 && now.Life != 0) {
            EXPECT_EQ(now.Life, 80);
            EXPECT_EQ(now.Alpha, 180);
            EXPECT_GE(now.Y, 0); // a half ellipse below the top centre
            break;
        }
    }
}

TEST_F(ScreenEffects, FogPaletteAndOpacitiesFollowTheStrength) {
    struct TCase {
        int Kind, Strength, Opacity1, Opacity2;
    };
    for (const TCase& c : {TCase{WeatherFog, 0, 32, 64}, TCase{WeatherFog, 2, 96, 160},
                           TCase{WeatherSand, 1, 64, 80}, TCase{WeatherSand, 7, 96, 160}}) {
        S.SetWeather(c.Kind, c.Strength);
        EXPECT_EQ(S.FogOpacity1, c.Opacity1);
        EXPECT_EQ(S.FogOpacity2, c.Opacity2);
    }
    EXPECT_EQ(S.WeatherStrength, 2); // kept to the three-entry tables
    EXPECT_EQ(S.NoiseSheet().Palette()[7].Red, 255);
    EXPECT_EQ(S.NoiseSheet().Palette()[7].Green, 32);
}

TEST_F(ScreenEffects, WeatherScrollWrapsTheField) {
    S.ScrollRight(32);
    EXPECT_EQ(S.WeatherScrollX, 5088);
    S.ScrollLeft(64);
    EXPECT_EQ(S.WeatherScrollX, 32);
    S.ScrollUp(2600);
    EXPECT_EQ(S.WeatherScrollY, 40);
    S.ScrollDown(41);
    EXPECT_EQ(S.WeatherScrollY, 2559);
}

// Each weather's particles as they stand after 50 updates and draws from a fresh seed.
std::vector<int> WeatherAfterFiftyFrames(TLcfgScreen& screen, std::uint32_t seed, int kind) {
    SeedRandom(seed);
    screen.Reset();
    screen.SetWeather(kind, 2);
    TVendelBoard board(320, 240);
    std::vector<int> state;
    for (int update = 0; update < 50; ++update) {
        screen.Update();
        screen.DrawWeather(board);
    }
    for (int slot = 1; slot <= TLcfgScreen::ParticleSlots; ++slot) {
        const TWeatherParticle& p = screen.Particle(slot);
        state.insert(state.end(), {p.Life, p.X, p.Y, p.Alpha});
    }
    state.insert(state.end(), {screen.FogCounter1, screen.FogCounter2});
    return state;
}

TEST_F(ScreenEffects, TheSameSeedGivesTheSameWeatherAndAnotherSeedAnother) {
    for (int kind : {WeatherRain, WeatherSnow, WeatherFog, WeatherSand}) {
        EXPECT_EQ(WeatherAfterFiftyFrames(S, 99, kind), WeatherAfterFiftyFrames(S, 99, kind)) << kind;
        EXPECT_NE(WeatherAfterFiftyFrames(S, 99, kind), WeatherAfterFiftyFrames(S, 100, kind)) << kind;
    }
}

// The weather draws from a stream of its own: the draws the rules take next (an encounter's chance, its
// troop, a route's step) are the same whatever the weather did in between.
TEST_F(ScreenEffects, WeatherLeavesTheGamesDrawsAsTheyWere) {
    auto nextDraws = [] {
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(Random().R(65536));
        return draws;
    };
    SeedRandom(5);
    const std::vector<int> calm = nextDraws();
    for (int kind : {WeatherRain, WeatherSnow, WeatherFog, WeatherSand}) {
        WeatherAfterFiftyFrames(S, 5, kind);
        EXPECT_EQ(nextDraws(), calm) << kind;
    }
    // And the two streams are not one sequence twice.
    SeedRandom(5);
    EXPECT_NE(nextDraws(), [] {
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(EffectsRandom().R(65536));
        return draws;
    }());
}

} // namespace
} // namespace tavrel
