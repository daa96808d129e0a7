// The tiles of the demo's generated caves on the dungeon sheet: rough floor and its variants, the rock
// wall, the three 2 x 2 objects of the open cave and the ladder out.
#pragma once

#include "demo/generator/ChipSetSheet.h"

namespace tavrel {

void PutGeneratedCaveTiles(TChipSetSheet& sheet);

} // namespace tavrel
