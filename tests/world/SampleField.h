// The runtime map for the field's tests and benchmarks: emptied and shaped, or laid out as the generated
// sample map on open ground (events cleared, every tile passable from every side, the generated tile
// sheet, the player reset onto it).
#pragma once

#include <string>

#include "data/LD_ChipSet.h"
#include "gfx/GeneratedSheets.h"
#include "party/LGD_System.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"

namespace tavrel::test {

// The current map's file as map 1 of width by height of the scroll kind (1 loops vertically, 2
// horizontally, 3 both), its layers of that size and looping as a read map's do.
inline TLcfMap& ShapeMapFile(int width, int height, int scrollKind) {
    TLcfMap& file = GameMap().MapFile();
    file.Id = 1;
    file.MapWidth = width;
    file.MapHeight = height;
    file.ScrollKind = static_cast<std::uint8_t>(scrollKind);
    for (TLcfMapLayer* layer : {&file.LowerLayer, &file.UpperLayer}) {
        layer->ResizeLayer(width, height);
        layer->LoopHorizontally = (scrollKind & 2) != 0;
        layer->LoopVertically = (scrollKind & 1) != 0;
    }
    return file;
}

// The current map without events (runtime or in its file), of that shape.
inline TLcfMap& ClearCurrentMap(int width, int height, int scrollKind = 0) {
    TLcfgMap& map = GameMap();
    map.Reset();
    map.Events.Clear();
    map.MapFile().MapEvents.Clear();
    return ShapeMapFile(width, height, scrollKind);
}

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
