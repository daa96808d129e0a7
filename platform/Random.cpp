#include "platform/Random.h"

#include <chrono>

namespace tavrel {

namespace {

// A fixed odd number the effects' seed is mixed with; any constant works, it only has to stay the same so
// that a seeded run repeats from one version to the next.
constexpr std::uint32_t EffectsStream = 0x5C7EE1F5u;

} // namespace

void TRandom::Seed(std::uint32_t seed) {
    State_ = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) << 1);
}

// splitmix64: small, fast, and the same sequence on every platform and library.
std::uint32_t TRandom::Next32() {
    std::uint64_t z = (State_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int TRandom::R(int n) {
    if (n <= 0) return 0;
    // Scales by the high half of the product instead of a remainder: for n = 6, a draw of
    // 0x80000000 gives 3 and the largest draw gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(Next32()) * static_cast<std::uint64_t>(n)) >> 32);
}

TRandom& Random() {
    static TRandom random;
    return random;
}

TRandom& EffectsRandom() {
    static TRandom random(TRandom(EffectsStream).Next32());
    return random;
}

void SeedRandom(std::uint32_t seed) {
    Random().Seed(seed);
    // One step of the mixer over the seed and the stream's constant: neighbouring seeds give effects' seeds
    // far apart.
    EffectsRandom().Seed(TRandom(seed ^ EffectsStream).Next32());
}

void SeedRandomFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

} // namespace tavrel
