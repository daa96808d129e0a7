// The game's uniform random generator R(n), seeded from the clock or from --seed, and the screen effects'
// stream of their own, seeded from the same seed.
#pragma once

#include <cstdint>

namespace tavrel {

class TRandom {
public:
    explicit TRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    // Uniform 0 to n - 1; 0 when n <= 0.
    int R(int n);
    std::uint32_t Next32();

private:
    std::uint64_t State_ = 0;
};

// The process-wide generator: encounters, routes, battles, variables and everything else the rules draw.
TRandom& Random();

// The weather's particles and the fog's noise draw here instead, so that a rainy map moves no encounter:
// how many draws the weather takes depends on the weather, the frames drawn and the strength.
TRandom& EffectsRandom();

// Seeds both generators from one seed; the effects' seed is mixed from it, so the two sequences differ.
void SeedRandom(std::uint32_t seed);

// Seeds both from the wall clock; the one place the game's randomness depends on it (--seed replaces it).
void SeedRandomFromClock();

} // namespace tavrel
