// The demo's two tile sheets: a town by the sea with its fields, and a dungeon.
#pragma once

#include "demo/generator/DemoCanvas.h"

namespace tavrel {

TDemoCanvas DrawTownChipSet();
TDemoCanvas DrawDungeonChipSet();

} // namespace tavrel
