/*
 * Loads the game-over picture on the first update and shows it until Decision or Cancel, then
 * fades out and throws EVendelDrawReset to whoever runs the scene.
 */
#include "scenes/LS_GameOver.h"

#include "data/LD_Database.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelDraw.h"
#include "platform/MultiInput.h"

namespace tavrel {

void TLcfGameOverScene::Reset() {
    TLcfScene::Reset();
    IsSetUp = false;
    GameOverSheet.Release();
}

void TLcfGameOverScene::Update() {
    if (!IsSetUp) {
        GameOverSheet.SetSize(320, 240);
        GameOverSheet.LoadFile(
            FindPicture(GamePictureFinder(), Database().System.GameOverGraphic, "GameOver"), true);
        IsSetUp = true;
        FadeIn(1);
    }
    const TButtonSet pressed = Input().Pressed();
    if (pressed.Has(TButton::Decision) || pressed.Has(TButton::Cancel)) {
        FadeOut(1);
        // Has to come before the throw, which ends this call; a cleared IsSetUp makes the next
        // visit load the picture again.
        Reset();
        throw EVendelDrawReset();
    }
}

void TLcfGameOverScene::Draw() {
    if (!IsSetUp) return;
    TVendelBoard& board = Display().Board();
    board.Clear();
    board.DrawSheet(0, 0, GameOverSheet.BoundsRect(), GameOverSheet);
}

} // namespace tavrel
