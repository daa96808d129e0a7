// Wide (sixteen-pixel) forms of the board's row loops, used on processors that have them. Private to the
// graphics kit.
#pragma once

#include "gfx/VendelSpan.h"

#include <cstddef>
#include <cstdint>

namespace tavrel::span {

// True when the wide loops may run.
bool HaveWideRuns();

// The same pixels as Run<Transparent, Opaque>.
void WideRun(bool transparent, bool opaque, std::uint16_t* out, const std::uint16_t* colours,
             const std::uint8_t* indices, int n, std::uint32_t weight);

// Room for n pixels gathered from a sheet before they are drawn as a run (their colours and their indices),
// kept per thread between draws and valid until the next call.
struct TScratchRow {
    std::uint16_t* Colours;
    std::uint8_t* Indices;
};
TScratchRow ScratchRow(std::size_t n);

// n pixels of a sheet along a straight line through it, the source position stepping in 16.16 fixed point
// from (u, v) by (du, dv), written to the scratch row: pixel k is the one at (u + k du) >> 16, (v + k dv) >>
// 16, its index from indices and its colour from colours, both laid out stride apart row by row. Every
// position the line reaches must lie on the sheet.
void GatherLine(const std::uint8_t* indices, const std::uint16_t* colours, std::size_t stride,
                std::uint32_t u, std::uint32_t v, std::uint32_t du, std::uint32_t dv, int n, TScratchRow to);

// n pixels of one sheet row, pixel k the one at column columns[k]: its index from indices and its colour from
// colours (the row's converted colours), written to the scratch row.
void GatherColumns(const std::uint8_t* indices, const std::uint16_t* colours, const int* columns, int n,
                   TScratchRow to);

// A run of any length: the wide loops where it is long enough for them, the plain ones otherwise.
inline void AnyRun(bool transparent, bool opaque, std::uint16_t* out, const std::uint16_t* colours,
                   const std::uint8_t* indices, int n, std::uint32_t weight) {
    if (n >= 16 && (transparent || !opaque) && HaveWideRuns()) {
        WideRun(transparent, opaque, out, colours, indices, n, weight);
    } else if (transparent) {
        opaque ? Run<true, true>(out, colours, indices, n, weight)
               : Run<true, false>(out, colours, indices, n, weight);
    } else {
        opaque ? Run<false, true>(out, colours, indices, n, weight)
               : Run<false, false>(out, colours, indices, n, weight);
    }
}

} // namespace tavrel::span
