// The weather of the screen: rain, snow, fog and sandstorm, their particles and how they are drawn.
#include <algorithm>
#include <array>
#include <cmath>

#include "gfx/VendelAngle.h"
#include "gfx/VendelBoard.h"
#include "platform/FloorDivision.h"
#include "platform/Random.h"
#include "world/LGD_Screen.h"

namespace tavrel {

namespace {

constexpr int RainSlots = 100;
constexpr int FirstGrainSlot = 3;
constexpr std::array<int, 3> FogOpacities1{32, 64, 96};
constexpr std::array<int, 3> FogOpacities2{64, 80, 160};
// The fog and sand drawings repeat with these periods of their counters (the slowest, the second layer's
// wave, turns once in 32 * 256 frames), so wrapping them there changes nothing on the screen.
constexpr int FogCounterPeriod = 32 * 256;

constexpr TVendelRect StreakRect{0, 0, 6, 24};
constexpr TVendelRect FlakeRect{0, 24, 2, 26};

} // namespace

int TLcfgScreen::StrengthIndex() const {
    return std::clamp(WeatherStrength, 0, 2);
}

void TLcfgScreen::SetWeather(int kind, int strength) {
    WeatherKind = kind;
    WeatherStrength = std::clamp(strength, 0, 2);
    ApplyWeatherPalette();
}

void TLcfgScreen::ApplyWeatherPalette() {
    if (WeatherKind == WeatherFog) {
        NoiseSheet_.SetPaletteEntry(1, 255, 255, 255);
        NoiseSheet_.SetPaletteEntry(2, 240, 240, 240);
        NoiseSheet_.SetPaletteEntry(3, 230, 230, 230);
    } else if (WeatherKind == WeatherSand) {
        static constexpr int Sand[7][3] = {{240, 240, 180}, {230, 230, 170}, {220, 220, 160}, {255, 255, 240},
                                           {255, 255, 32},  {255, 180, 32},  {255, 32, 32}};
        for (int i = 0; i < 7; ++i)
            NoiseSheet_.SetPaletteEntry(i + 1, Sand[i][0], Sand[i][1], Sand[i][2]);
    } else {
        return;
    }
    FogOpacity1 = FogOpacities1[static_cast<std::size_t>(StrengthIndex())];
    FogOpacity2 = FogOpacities2[static_cast<std::size_t>(StrengthIndex())];
    NoiseSheet_.UpdateColors();
    FogStrip_.SetPalette(NoiseSheet_.Palette());
    FogStrip_.UpdateColors();
}

void TLcfgScreen::UpdateParticles() {
    TRandom& random = EffectsRandom();
    switch (WeatherKind) {
    case WeatherRain:
        for (int slot = 1; slot <= RainSlots; ++slot) {
            TWeatherParticle& p = Particle(slot);
            if (p.Life > 0) {
                --p.Life;
                p.X -= 1;
                p.Y += 4;
            } else if (random.R(10) == 0) {
                p.Life = 12;
                p.X = random.R(FieldWidth);
                p.Y = random.R(FieldHeight);
            }
        }
        break;
    case WeatherSnow:
        for (int slot = 1; slot <= RainSlots; ++slot) {
            TWeatherParticle& p = Particle(slot);
            if (p.Life > 0) {
                --p.Life;
                p.X -= random.R(2);
                p.Y += random.R(2) + 2;
            } else if (random.R(20) == 0) {
                p.Life = 30;
                p.X = random.R(FieldWidth);
                p.Y = random.R(FieldHeight);
            }
        }
        break;
    case WeatherSand:
        for (int slot = FirstGrainSlot; slot <= ParticleSlots; ++slot) {
            TWeatherParticle& p = Particle(slot);
            if (p.Life > 0) {
                --p.Life;
                p.AccumX += p.StepX;
                p.AccumY += p.StepY;
                p.X += static_cast<int>(std::trunc(p.AccumX));
                p.Y += static_cast<int>(std::trunc(p.AccumY));
                p.Alpha += 2;
            } else if (random.R(10) == 0) {
                // Two separate draws: the grain's direction is not a point on one circle.
                const double c = CosOfAngle(random.R(127) + 1);
                const double s = SinOfAngle(random.R(127) + 1);
                const int r = random.R(80) + 16;
                p.Life = 80;
                p.X = static_cast<int>(std::trunc(r * c * 2)) + 160;
                p.Y = static_cast<int>(std::trunc(r * s));
                p.Alpha = 180;
                p.AccumX = p.AccumY = 0;
                p.StepX = 2 * c;
                p.StepY = 2 * s;
            }
        }
        break;
    default:
        break;
    }
}

void TLcfgScreen::DrawCopies(TVendelBoard& board, const TVendelRect& source, TVendelSheet& sheet, int x,
                             int y) {
    // The field repeats 3 across and 4 down so that it covers the screen at any scroll; copies wholly off
    // the board are skipped.
    const int baseX = WeatherScrollX / 16 + x + ShakeX;
    const int baseY = WeatherScrollY / 16 + y + ShakeY;
    for (int j = -1; j <= 2; ++j) {
        const int cy = baseY + FieldHeight * j;
        if (cy + source.Height() <= 0 || cy >= board.Height()) continue;
        for (int k = -1; k <= 1; ++k) {
            const int cx = baseX + FieldWidth * k;
            if (cx + source.Width() <= 0 || cx >= board.Width()) continue;
            board.DrawSheet(cx, cy, source, sheet);
        }
    }
}

void TLcfgScreen::DrawWeather(TVendelBoard& board) {
    const int strength = StrengthIndex();
    const int drawn = 20 + 40 * strength;
    switch (WeatherKind) {
    case WeatherRain:
        ApplyColor(StreakSheet_);
        for (int slot = 1; slot <= drawn; ++slot) {
            const TWeatherParticle& p = Particle(slot);
            if (p.Life < 1 || p.Life > 12) continue;
            StreakSheet_.SetOpacity(p.Life * (strength + 5));
            DrawCopies(board, StreakRect, StreakSheet_, p.X, p.Y);
        }
        break;
    case WeatherSnow:
        ApplyColor(StreakSheet_);
        for (int slot = 1; slot <= drawn; ++slot) {
            const TWeatherParticle& p = Particle(slot);
            if (p.Life < 1 || p.Life > 30) continue;
            StreakSheet_.SetOpacity(p.Life * (strength + 7));
            DrawCopies(board, FlakeRect, StreakSheet_, p.X, p.Y);
        }
        break;
    case WeatherFog:
        ApplyColor(NoiseSheet_);
        DrawFog(board);
        break;
    case WeatherSand:
        ApplyColor(NoiseSheet_);
        DrawFog(board);
        DrawGrains(board);
        break;
    default:
        break;
    }
}

void TLcfgScreen::DrawFogLayer(TVendelBoard& board, int opacity, int firstRow, int lastRow, int firstColumn,
                               int lastColumn, int left, int top) {
    // The 16 by 16 pieces of a row lie side by side, so the visible ones are drawn as one run of the strip
    // that repeats the noise: the same pixels as piece by piece, at a fraction of the draws.
    FogStrip_.SetOpacity(opacity);
    const int width = board.Width(), height = board.Height();
    const int visibleFirst = std::max(firstColumn, FloorDiv(-16 - left, 16) + 1);
    const int visibleLast = std::min(lastColumn, FloorDiv(width - 1 - left, 16));
    for (int i = firstRow; i <= lastRow; ++i) {
        const int y = 16 * i + top;
        if (y + 16 <= 0 || y >= height) continue;
        for (int j = visibleFirst; j <= visibleLast; j += FogStripPieces) {
            const int pieces = std::min(FogStripPieces, visibleLast - j + 1);
            board.DrawSheet(16 * j + left, y, TVendelRect{0, 0, 16 * pieces, 16}, FogStrip_);
        }
    }
}

void TLcfgScreen::DrawFog(TVendelBoard& board) {
    FogCounter1 = (FogCounter1 + 1) % FogCounterPeriod;
    FogCounter2 = (FogCounter2 + 1) % FogCounterPeriod;
    const int wave = static_cast<int>(std::trunc(SinOfAngle((FogCounter1 / 32) % 256) * 8));
    ApplyColor(FogStrip_);
    DrawFogLayer(board, FogOpacity1, 0, 14, -16, 19, ShakeX + (FogCounter1 / 4) % 16, ShakeY);
    DrawFogLayer(board, FogOpacity2, -16, 15, 0, 20, ShakeX - (FogCounter2 / 8) % 16, ShakeY + wave - 4);
}

void TLcfgScreen::DrawGrains(TVendelBoard& board) {
    // Every grain of the strength is drawn whatever its life: one that ran out stays where it stopped, fully
    // opaque, until it is born again.
    const int last = FirstGrainSlot - 1 + 125 + 64 * StrengthIndex();
    for (int slot = FirstGrainSlot; slot <= last; ++slot) {
        const TWeatherParticle& p = Particle(slot);
        NoiseSheet_.SetOpacity(std::min(255, p.Alpha));
        board.DrawSheet(p.X + ShakeX, p.Y + ShakeY, TVendelRect::FromSize(slot % 4, 16, 1, 2), NoiseSheet_);
    }
}

} // namespace tavrel
