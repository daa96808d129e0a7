// Wide (sixteen-pixel) forms of the board's row loops, used on processors that have them. Private to the
// graphics kit.
#pragma once

#include <cstdint>

namespace tavrel::span {

// True when the wide loops may run.
bool HaveWideRuns();

// The same pixels as Run<Transparent, Opaque>.
void WideRun(bool transparent, bool opaque, std::uint16_t* out, const std::uint16_t* colours,
             const std::uint8_t* indices, int n, std::uint32_t weight);

} // namespace tavrel::span
