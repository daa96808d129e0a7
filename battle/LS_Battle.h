// The battle scene (scene 2). The battle itself is not played yet: the scene ends the battle it is
// given at once and returns to the map, so encounters and battle commands leave the game running.
#pragma once

#include "gfx/LcfScene.h"

namespace tavrel {

class TLcfBattleScene : public TLcfScene {
public:
    void Update() override;
    void Draw() override;
};

} // namespace tavrel
