/*
 * Fills two 256-entry tables once, on the first request, and answers each later sine or cosine
 * from them.
 */
#include "gfx/VendelAngle.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tavrel {

namespace {

struct TAngleTables {
    std::array<double, 256> Sin{};
    std::array<double, 256> Cos{};
    TAngleTables() {
        for (int k = 0; k < 256; ++k) {
            Sin[k] = std::sin(k * std::numbers::pi / 128);
            Cos[k] = std::cos(k * std::numbers::pi / 128);
        }
    }
};

const TAngleTables& Tables() {
    static const TAngleTables tables;
    return tables;
}

} // namespace

// An angle of -64 wraps to 192, whose entry is sin(1.5 pi) = -1.
double SinOfAngle(int angle) {
    return Tables().Sin[static_cast<unsigned>(WrapAngle(angle))];
}
double CosOfAngle(int angle) {
    return Tables().Cos[static_cast<unsigned>(WrapAngle(angle))];
}

} // namespace tavrel
