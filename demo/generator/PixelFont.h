// A 5 by 7 capital-letter font for the words painted into the demo's title and game-over pictures.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrel {

// Each glyph cell is scale × 5 wide with scale pixels of spacing; rows of the ramp colour the letter from
// top to bottom. Characters without a glyph leave a gap.
void PaintWord(TDemoCanvas& canvas, int x, int y, std::string_view text, int scale,
               std::span<const std::uint8_t> ramp, std::uint8_t outline);
int WordWidth(std::string_view text, int scale);
// One 5 by 7 glyph as bit rows (bit 4 is the left column); all zero when the character has none.
const std::uint8_t* GlyphRows(char c);

} // namespace tavrel
