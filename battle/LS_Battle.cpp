#include "battle/LS_Battle.h"

#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"

namespace tavrel {

void TLcfBattleScene::Update() {
    TLcfgSystem& system = System();
    system.PlayMusic(system.MusicBeforeBattle, false);
    SetActiveScene(SceneMap);
}

void TLcfBattleScene::Draw() {
    Display().Board().Clear();
}

} // namespace tavrel
