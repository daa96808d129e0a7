// The map scene (scene 0): the per-frame order of everything on the map, the drawing order, map
// transfers, battles started from the map, the inn and the game-over check. Made once; reset with the
// game.
#pragma once

#include <cstdint>

#include "gfx/LcfScene.h"

namespace tavrel {

class TLcfFieldScene : public TLcfScene {
public:
    std::uint8_t Entered = 0;
    std::uint8_t TransferPending = 0;
    std::int32_t TransferMap = 0;
    std::int32_t TransferX = 0;
    std::int32_t TransferY = 0;
    // 0 keep, 1 up, 2 right, 3 down, 4 left.
    std::int32_t TransferDirection = 0;
    std::uint8_t MustDraw = 0;

    void Create() override;
    void Reset() override;
    void Update() override;
    void Draw() override;

    void RequestTransfer(int map, int x, int y, int direction);
    void DoTransfer();
    void StartBattle();
    void RunInn();
    void CheckGameOver();
    void UpdateAllEvents();

private:
    void DrawTiles(TVendelBoard& board, bool starPass, int firstColumn, int firstRow, int px, int py);
};

// The map scene object once it was made (nullptr before).
TLcfFieldScene* FieldScene();

} // namespace tavrel
