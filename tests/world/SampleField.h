// The runtime map laid out as the generated sample map on open ground, for the field's tests and
// benchmarks: events cleared, every tile passable from every side, the generated tile sheet, the player
// reset onto it.
#pragma once

#include <string>

#include "data/LD_ChipSet.h"
#include "gfx/GeneratedSheets.h"
#include "party/LGD_System.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"

namespace tavrel::test {

inline void LaySampleField(TLcfChipSetItem& chipSet, int width, int height, const std::string& sheetName) {
    System().Reset();
    TLcfgMap& map = GameMap();
    map.Reset();
    map.Events.Clear();
    TLcfMap& file = map.MapFile();
    file.MapEvents.Clear();
    LaySampleMap(file, width, height);
    chipSet.LowerPassage.fill(0x0F);
    chipSet.UpperPassage.fill(0x0F);
    map.TileSet = &chipSet;
    map.Tiles().LoadChipSetBitmap(sheetName, GenerateChipSetPicture());
    map.Tiles().SetChipSet(TChipSetLook{sheetName, 0, 0});
    TLcfgParty& player = PlayerCharacter();
    player.Reset();
    player.MapId = 1;
}

} // namespace tavrel::test
