// The demo's window skin, battle gauges, title and game-over pictures, backdrops, panorama,
// monsters and battle animation cells.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <string>
#include <vector>

namespace tavrel {

TDemoCanvas DrawSystemPicture();  // 160 by 80
TDemoCanvas DrawSystem2Picture(); // 80 by 96
TDemoCanvas DrawTitlePicture();   // 320 by 240
TDemoCanvas DrawGameOverPicture();
TDemoCanvas DrawFieldBackdrop(); // 320 by 160
TDemoCanvas DrawCaveBackdrop();
TDemoCanvas DrawShoreBackdrop();
TDemoCanvas DrawShoreSeaLayer();   // 320 by 240, repeats sideways
TDemoCanvas DrawShoreCloudLayer(); // 320 by 240, see-through
TDemoCanvas DrawStarPanorama(); // 320 by 240, repeats both ways
TDemoCanvas DrawCloudPanorama();
TDemoCanvas DrawRegionMap(); // 160 by 120, a parchment map shown as a picture

struct TMonsterPicture {
    std::string Name;
    TDemoCanvas Picture;
};
std::vector<TMonsterPicture> DrawMonsters();

// 480 by 480: 25 cells of 96; the cell numbers of each effect are given by the demo's animation records.
TDemoCanvas DrawBattleEffects();

} // namespace tavrel
