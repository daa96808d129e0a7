// The game's one uniform random generator R(n), seeded from the clock or from --seed.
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

// The process-wide generator.
TRandom& Random();

// Seeds the process-wide generator from the wall clock; the one place the game's randomness
// depends on it (--seed replaces it).
void SeedRandomFromClock();

} // namespace tavrel
