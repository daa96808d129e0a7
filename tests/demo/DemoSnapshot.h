// Draws a whole demo map (tiles, events, party, vehicles) with the game's tile and character graphics.
#pragma once

#include "demo/generator/DemoMapPlan.h"
#include "gfx/VendelBoard.h"

#include <string>

namespace tavrel {

// Pictures are read from the generated game folder; counter is the animation frame count.
TVendelBoard DrawDemoMap(const std::string& gameFolder, const TDemoWorld& world, const TDemoMapPlan& map,
                         int counter);

void WriteBoardPng(const TVendelBoard& board, const std::string& path);

} // namespace tavrel
