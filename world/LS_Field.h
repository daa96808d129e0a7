// The map scene (scene 0): the per-frame order of everything on the map, the drawing order, map
// transfers, battles started from the map, the inn and the game-over check. Made once; reset with the
// game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/LcfScene.h"
#include "world/FieldTileCache.h"
#include "world/FieldTileGather.h"

namespace tavrel {

class TLcfgCharacter;

// The battle the map starts, as the battle scene will find it.
struct TFieldBattle {
    int TroopId = 0;
    std::string Backdrop;
    int TerrainId = 0;
    bool FirstStrike = false;
    // 0 normal; a set-up that fixed another one keeps it.
    int Formation = 0;
    // The battle began on a dark screen, so it ends on one.
    bool ScreenWasDark = false;
    // Set by the battle command of an event; random encounters keep the defaults.
    int BackdropLayout = 0;
    bool CanEscape = true;
    bool DefeatHandled = false;
    bool FromEvent = false;
    // Where the event that started the battle expects the result (0 victory, 1 escape, 2 defeat, 3 aborted).
    std::function<void(int)> StoreResult;
};

// The special formation a terrain picks: formations 1 to 4 are tried in order, each when the terrain
// allows it and random(100) falls below its chance; 0 (normal) when none is taken.
int FormationForTerrain(int terrainId);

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

    // Set up by whoever starts a battle, completed by StartBattle.
    TFieldBattle Battle;
    // Heals every party member fully (the inn); empty until the actors are wired in.
    std::function<void()> HealParty;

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

    static constexpr int TileColumns = TFieldTileGather::Columns;
    static constexpr int TileRows = TFieldTileGather::Rows;

    // A character of a drawing list with its screen position.
    struct TDrawEntry {
        TLcfgCharacter* Character;
        int ScreenX;
        int ScreenY;
        bool IsPlayer;
    };

    // Off: every frame looks every visited tile up, clears the board and draws every tile below the
    // characters, as the kept tiles must look (a debugging aid, and what tests compare the kept tiles with).
    bool CachesTiles = true;

private:
    void DrawTiles(TVendelBoard& board, const TFieldTileGather::TPass& pass, int px, int py);
    // The level-1 characters, row by row.
    void DrawByRows(TVendelBoard& board, int py);
    void DrawTimers(TVendelBoard& board);

    TFieldTileGather Gather_;
    TFieldTileCache TileCache_;
    std::array<std::vector<TDrawEntry>, 3> Levels_;
};

// The map scene object once it was made (nullptr before).
TLcfFieldScene* FieldScene();

} // namespace tavrel
