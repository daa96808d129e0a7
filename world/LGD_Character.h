// The base of everything that stands and walks on the map (player, vehicles, map events): position and
// steps, direction and facing, speed and frequency, walking animation, jumps, passage and collision, the
// forced move route and its commands, and one character's update and drawing. Saved with the record's
// chunk list; reset for a new game.
#pragma once

#include <cstdint>
#include <string>

#include "data/CatalogItem.h"
#include "data/map/LcfMoveRoute.h"
#include "world/CharacterIndex.h"

namespace tavrel {

class TVendelBoard;

// Directions of MoveDirection and Facing.
enum TCharDirection : int {
    DirUp = 0,
    DirRight = 1,
    DirDown = 2,
    DirLeft = 3,
    DirUpRight = 4,
    DirDownRight = 5,
    DirDownLeft = 6,
    DirUpLeft = 7,
};

// Passage direction indexes (the bit 1 << index of the tile's passage flags); 4 is "no single direction".
enum TPassageIndex : int {
    PassIndexDown = 0,
    PassIndexLeft = 1,
    PassIndexRight = 2,
    PassIndexUp = 3,
    PassIndexAll = 4,
};

// The origin of a move that has none (a jump, a placement).
constexpr int NoOrigin = 2147483647;

// Per-frame tables; an index outside the table is taken as the nearest end.
int WalkUnitsPerFrame(int speed);
int JumpUnitsPerFrame(int speed);
int StepAnimFrames(int speed);
int StopAnimFrames(int speed);
int SpinFrames(int speed);
int FrequencyWait(int frequency);

// One step of the direction on each axis.
int DirectionDx(int direction);
int DirectionDy(int direction);

// Where a map's tile index files a character. A copy starts unfiled: the slot belongs to the original.
struct TTileSlot {
    TCharacterIndex* Index = nullptr;
    int Slot = TCharacterIndex::None;
    TTileSlot() = default;
    TTileSlot(const TTileSlot&) {}
    TTileSlot& operator=(const TTileSlot&) { return *this; }
};

class TLcfgCharacter : public TCatalogItem {
public:
    std::uint8_t Active;
    std::int32_t MapId;
    // Moves go through the character's operations (steps, jumps, SetPosition), which keep the map's tile
    // index up to date; a direct write (a save being read) is taken by the map at the next field frame.
    std::int32_t X;
    std::int32_t Y;
    std::uint8_t MoveDirection;
    std::uint8_t Facing;
    std::int32_t AnimFrame;
    std::int32_t Transparency;
    std::int32_t MoveRemaining;
    std::int32_t MoveFrequency;
    std::int32_t SavedFrequency = 2; // not saved
    std::uint8_t Layer;
    std::uint8_t ForbidOverlap;
    std::uint8_t AnimType;
    std::uint8_t FacingLocked;
    std::int32_t MoveSpeed;
    TLcfMoveRoute ForcedRoute;
    std::uint8_t RouteForced;
    std::int32_t RouteIndex;
    std::uint8_t RouteDone;
    std::uint8_t Hidden;
    std::uint8_t ThroughByRoute;
    std::uint8_t AnimPaused;
    std::uint8_t Through;
    std::int32_t StopCount;
    std::int32_t AnimCount;
    std::int32_t MaxStopCount;
    std::uint8_t Jumping;
    std::int32_t JumpStartX;
    std::int32_t JumpStartY;
    std::uint8_t Locked;
    std::uint8_t Flying;
    std::string GraphicName;
    std::int32_t GraphicIndex;
    std::uint8_t UpdatedThisFrame;
    std::int32_t FlashRed;
    std::int32_t FlashGreen;
    std::int32_t FlashBlue;
    double FlashLevel;
    std::int32_t FlashFrames;
    TTileSlot TileSlot; // not saved

    TLcfgCharacter();
    const TChunkSchema& Schema() const override;
    void Reset() override;

    // ---- the virtual operations
    virtual bool IsOnScreen();
    // The base class's test on a screen position.
    static bool IsOnScreenAt(int screenX, int screenY);
    virtual bool CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel);
    virtual bool CanMove(int fromX, int fromY, int toX, int toY);
    virtual void MoveStep(int direction);
    virtual void AdvanceMove(int amount);
    virtual void UpdateAnimation();
    virtual void UpdateSelfMovement() = 0;
    virtual void UpdateFacing();
    virtual void SetGraphic(const std::string& name, int index);
    virtual void SetPosition(int map, int x, int y);
    virtual void Update();
    virtual void Draw(TVendelBoard& board);

    // ---- move routes
    void SetMoveRoute(const TLcfMoveCommandList& commands, int frequency, bool repeat, bool skipBlocked);
    void EndMoveRoute();
    // index is read and advanced; isForced runs the forced route's bookkeeping.
    void RunMoveRoute(const TLcfMoveRoute& route, std::int32_t& index, bool isForced);

    // ---- turning and jumping
    void JumpTo(int x, int y);
    void FaceToward(int x, int y);
    void FaceTowardPlayer();
    void FaceAwayFromPlayer();
    void TurnLeft();
    void TurnRight();
    void TurnAround();
    void TurnLeftOrRight();
    void FaceRandom();

    // ---- where and how it is shown
    int ScreenX() const;
    int ScreenY() const;
    int JumpHeight() const;
    int CurrentBushDepth() const;
    int TerrainId() const;
    int DirectionBit(int fromX, int fromY, int toX, int toY) const;
    bool IsOnTileOf(const TLcfgCharacter& other) const;
    void SetFlash(int red, int green, int blue, double level, int frames);
    void SetHidden(bool hidden);

    bool IsMoving() const { return MoveRemaining > 0; }

protected:
    // Sets X and Y and tells the tile index.
    void PlaceAt(int x, int y);
    // The sprite at (x, y) (middle of the bottom edge), with the screen tone, transparency and, when
    // withFlash, the character's flash; plus the seam copies of looping maps.
    void DrawSprite(TVendelBoard& board, int x, int y, bool withFlash);
    void DrawSpriteOnce(TVendelBoard& board, int x, int y, bool withFlash);
    void DrawAsTile(TVendelBoard& board, int x, int y);

private:
    // Where the sprite cache held the sheet last time it was drawn (not saved).
    int SheetHint_ = -1;

    // One command of a route at index (a jump collects several).
    void RunMoveCommand(const TLcfMoveRoute& route, std::int32_t& index, bool isForced, int start,
                        bool& stop);
    void RunJumpCommands(const TLcfMoveRoute& route, std::int32_t& index, bool& stop);
};

} // namespace tavrel
