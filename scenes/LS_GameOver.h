// The game-over scene: the game-over picture until a button is pressed, then a reset of the
// whole game, which leads back to the title.
#pragma once

#include "gfx/LcfScene.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TLcfGameOverScene : public TLcfScene {
public:
    void Reset() override;
    void Draw() override;
    void Update() override;

    TVendelSheet GameOverSheet;
    bool IsSetUp = false;
};

} // namespace tavrel
