/*
 * Fills a 256-entry colour table from the palette list at compile time and hands out a view of it,
 * valid for the whole run since the table is static.
 */
#include "demo/generator/DemoPalette.h"

#include <array>

namespace tavrel {

namespace {
constexpr std::array<std::uint32_t, 256> BuildPalette() {
    std::array<std::uint32_t, 256> colors{};
    std::size_t i = 0;
#define TAVREL_DEMO_PAL_VALUE(name, rgb) colors[i++] = rgb;
    TAVREL_DEMO_PALETTE(TAVREL_DEMO_PAL_VALUE)
#undef TAVREL_DEMO_PAL_VALUE
    return colors;
}
constexpr std::array<std::uint32_t, 256> Colors = BuildPalette();
static_assert(Pal::Count <= 256);
} // namespace

std::span<const std::uint32_t> DemoPalette() {
    return Colors;
}

} // namespace tavrel
