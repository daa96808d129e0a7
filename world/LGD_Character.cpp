/*
 * Moves, animates and draws one map character. Update runs once per frame: it lets a standing
 * character choose an action through UpdateSelfMovement, which a derived class supplies, then
 * advances the step, jump or pause and the animation. Steps and jumps both write the destination
 * into X and Y at once and set MoveRemaining to 256; ScreenX, ScreenY and JumpHeight turn what is
 * left of that count into the drawn offset. Move routes are run command by command and paced by
 * StopCount against MaxStopCount. Passage tests go through the current world map, which also lends
 * the shared sprite and tile graphics for drawing.
 */
#include "world/LGD_Character.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/LD_Database.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "gfx/VendelBoard.h"
#include "party/LGD_System.h"
#include "platform/Random.h"
#include "world/FieldServices.h"
#include "world/LGD_Party.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

// Indexed by speed 1 to 6 through TableAt. A tile is 256 units, so speed 4 walks 32 units a frame
// and crosses a tile in 8 frames; a jump at that speed takes 24 a frame and lands in 11.
constexpr std::array<int, 6> WalkUnits{4, 8, 16, 32, 64, 128};
constexpr std::array<int, 6> JumpUnits{8, 12, 16, 24, 32, 64};
constexpr std::array<int, 6> StepAnim{12, 10, 8, 6, 5, 4};
constexpr std::array<int, 6> StopAnim{16, 12, 10, 8, 7, 6};
constexpr std::array<int, 6> Spin{24, 16, 12, 8, 6, 4};
constexpr std::array<int, 8> FrequencyWaits{256, 128, 64, 32, 16, 8, 4, 0};

// Speeds and frequencies come from game data and saves; the stored value stays as read.
template <std::size_t N> int TableAt(const std::array<int, N>& table, int oneBased) {
    // Clamping before the subtraction keeps the index inside the array: in a six-entry table a
    // speed of 0 reads the first entry and 9 reads the last.
    const int i = std::clamp(oneBased, 1, static_cast<int>(N)) - 1;
    return table[static_cast<std::size_t>(i)];
}

// The numeric order matters. Codes 0 to 7 are the directions themselves, everything up to
// CodeStepForward is a step, and CodeFaceUp to CodeFaceLeft follow the order of the four straight
// directions, so code - CodeFaceUp gives the direction.
enum TMoveCode : int {
    CodeStepRandom = 8,
    CodeStepToPlayer = 9,
    CodeStepFromPlayer = 10,
    CodeStepForward = 11,
    CodeFaceUp = 12,
    CodeFaceLeft = 15,
    CodeTurnRight = 16,
    CodeTurnLeft = 17,
    CodeTurnAround = 18,
    CodeTurnLeftOrRight = 19,
    CodeFaceRandom = 20,
    CodeFacePlayer = 21,
    CodeFaceAwayFromPlayer = 22,
    CodeWait = 23,
    CodeBeginJump = 24,
    CodeEndJump = 25,
    CodeLockFacing = 26,
    CodeUnlockFacing = 27,
    CodeSpeedUp = 28,
    CodeSpeedDown = 29,
    CodeFrequencyUp = 30,
    CodeFrequencyDown = 31,
    CodePassThroughOn = 36,
    CodePassThroughOff = 37,
    CodeStopAnimation = 38,
    CodeResumeAnimation = 39,
    CodeMoreTransparent = 40,
    CodeLessTransparent = 41,
};

} // namespace

int WalkUnitsPerFrame(int speed) {
    return TableAt(WalkUnits, speed);
}
int JumpUnitsPerFrame(int speed) {
    return TableAt(JumpUnits, speed);
}
int StepAnimFrames(int speed) {
    return TableAt(StepAnim, speed);
}
int StopAnimFrames(int speed) {
    return TableAt(StopAnim, speed);
}
int SpinFrames(int speed) {
    return TableAt(Spin, speed);
}
int FrequencyWait(int frequency) {
    return TableAt(FrequencyWaits, frequency);
}

int DirectionDx(int direction) {
    switch (direction) {
    case DirRight:
    case DirUpRight:
    case DirDownRight:
        return 1;
    case DirLeft:
    case DirDownLeft:
    case DirUpLeft:
        return -1;
    default:
        return 0;
    }
}

int DirectionDy(int direction) {
    switch (direction) {
    case DirDown:
    case DirDownRight:
    case DirDownLeft:
        return 1;
    case DirUp:
    case DirUpRight:
    case DirUpLeft:
        return -1;
    default:
        return 0;
    }
}

TLcfgCharacter::TLcfgCharacter() {
    // Qualified because an override in a derived class cannot be reached while the base is still
    // being constructed.
    TLcfgCharacter::Reset();
}

const TChunkSchema& TLcfgCharacter::Schema() const {
    using Self = TLcfgCharacter;
    // Built once and shared by all characters. The number of each entry ties the field to its
    // chunk in saved data, so a new field needs an unused number and an existing one must keep its
    // own.
    static const TChunkSchema schema{
        LCF_FLAG(1, Active, 1),
        LCF_INT(11, MapId, 0).Always(),
        LCF_INT(12, X, 0).Always(),
        LCF_INT(13, Y, 0).Always(),
        LCF_FIXED(21, MoveDirection, LcfFill(2)),
        LCF_FIXED(22, Facing, LcfFill(2)),
        LCF_INT(23, AnimFrame, 1),
        LCF_INT(24, Transparency, 0),
        LCF_INT(31, MoveRemaining, 0),
        LCF_INT(32, MoveFrequency, 2),
        LCF_FIXED(33, Layer, LcfFill(1)),
        LCF_FLAG(34, ForbidOverlap, 0),
        LCF_FIXED(35, AnimType, LcfFill(0)),
        LCF_FLAG(36, FacingLocked, 0),
        LCF_INT(37, MoveSpeed, 3).Always(),
        LCF_RECORD(41, ForcedRoute),
        LCF_FLAG(42, RouteForced, 0),
        LCF_INT(43, RouteIndex, 0),
        LCF_FLAG(44, RouteDone, 0),
        LCF_FLAG(46, Hidden, 0),
        LCF_FLAG(47, ThroughByRoute, 0),
        LCF_FLAG(48, AnimPaused, 0),
        LCF_FLAG(51, Through, 0),
        LCF_INT(52, StopCount, 0),
        LCF_INT(53, AnimCount, 0),
        LCF_INT(54, MaxStopCount, 0),
        LCF_FLAG(61, Jumping, 0),
        LCF_INT(62, JumpStartX, 0),
        LCF_INT(63, JumpStartY, 0),
        LCF_FLAG(71, Locked, 0),
        LCF_FLAG(72, Flying, 0),
        LCF_STRING(73, GraphicName, true),
        LCF_INT(74, GraphicIndex, 0),
        LCF_FLAG(75, UpdatedThisFrame, 0),
        LCF_INT(81, FlashRed, 100),
        LCF_INT(82, FlashGreen, 100),
        LCF_INT(83, FlashBlue, 100),
        LCF_REAL(84, FlashLevel, 0.0),
        LCF_INT(85, FlashFrames, 0),
    };
    return schema;
}

void TLcfgCharacter::Reset() {
    TCatalogBaseItem::Reset();
    // Goes through PlaceAt so that a character already filed in a tile index is moved there as
    // well.
    PlaceAt(0, 0);
    // Not part of the schema, so it is brought into line by hand once MoveFrequency has been
    // reset.
    SavedFrequency = MoveFrequency;
}

bool TLcfgCharacter::IsOnScreen() {
    return IsOnScreenAt(ScreenX(), ScreenY());
}

bool TLcfgCharacter::IsOnScreenAt(int screenX, int screenY) {
    // Allows a margin of 32 pixels around a 320 by 240 picture, both ends included, so a sprite
    // partly over the edge still counts.
    return screenX >= -32 && screenX <= 352 && screenY >= -32 && screenY <= 272;
}

// The order of the tests is the rule: inactive, flying or pass-through characters block nobody;
// two characters with positive ids collide on any layers if either forbids overlap; after that
// only equal layers collide. The last line lets a mover whose own tile graphic blocks also hit
// characters on layer 1.
bool TLcfgCharacter::CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel) {
    if (!Active || !other.Active || Flying || other.Flying || Through || other.Through) return false;
    if (Id > 0 && other.Id > 0 && (ForbidOverlap || other.ForbidOverlap)) return true;
    if (other.Layer == Layer) return true;
    return againstPlayerLevel && other.Layer == 1;
}

int TLcfgCharacter::DirectionBit(int fromX, int fromY, int toX, int toY) const {
    int dx = toX - fromX;
    int dy = toY - fromY;
    // Undoes the jump in coordinates at the seam of a map. With width 20, going from x 19 to x 0
    // gives dx -19, which becomes 1 and reads as a step right.
    if (IWorldMap* map = CurrentWorldMap()) {
        if (dx < -1) dx += map->Width();
        if (dx > 1) dx -= map->Width();
        if (dy < -1) dy += map->Height();
        if (dy > 1) dy -= map->Height();
    }
    // True when both differences are zero or both are not, so staying in place and diagonals have
    // no single direction.
    if ((dx != 0) == (dy != 0)) return PassIndexAll;
    if (dy > 0) return PassIndexDown;
    if (dy < 0) return PassIndexUp;
    return dx > 0 ? PassIndexRight : PassIndexLeft;
}

// Tests one move without making it, though characters met on the target tile may be updated. The
// map bounds come before Through, so even a pass-through character stays on the map. With NoOrigin
// the tile being left is not tested, and just the landing tile and those on it count.
bool TLcfgCharacter::CanMove(int fromX, int fromY, int toX, int toY) {
    IWorldMap& map = WorldMap();
    if (!map.InBounds(toX, toY)) return false;
    if (Through) return true;
    bool ownTileBlocks = false;
    if (fromX != NoOrigin) {
        fromX = map.WrapX(fromX);
        fromY = map.WrapY(fromY);
        const int d = DirectionBit(fromX, fromY, toX, toY);
        // A character on layer 0 without a sheet is drawn as a tile, so the passage flags of that
        // tile decide whether it is solid in the direction of the move.
        if (Layer == 0 && GraphicName.empty())
            ownTileBlocks = (map.UpperPassageOfTile(10000 + GraphicIndex) & (1 << d)) == 0;
        if (!map.IsPassable(fromX, fromY, Id, d)) return false;
    }
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    int cursor = -1;
    while (TLcfgCharacter* other = map.NextCharacterOn(toX, toY, cursor)) {
        if (other == this) continue;
        // One about to leave the tile moves first.
        other->Update();
        // The position is compared again because the update just above may have taken the other
        // character off this tile.
        if (other->X == toX && other->Y == toY && CollidesWith(*other, ownTileBlocks)) return false;
    }
    // The target is asked about the side being entered, hence the swapped arguments: a step to the
    // right enters through the target's left side.
    const int entry = fromX == NoOrigin ? PassIndexAll : DirectionBit(toX, toY, fromX, fromY);
    return map.IsPassable(toX, toY, Id, entry);
}

// Starts one step, or does nothing while another is under way. The character turns even when the
// way is blocked; callers tell success from MoveRemaining being above zero afterwards.
void TLcfgCharacter::MoveStep(int direction) {
    if (MoveRemaining > 0 || direction < 0 || direction > 7) return;
    MoveDirection = static_cast<std::uint8_t>(direction);
    UpdateFacing();
    IWorldMap& map = WorldMap();
    const int dx = DirectionDx(direction);
    const int dy = DirectionDy(direction);
    bool allowed;
    if (direction < 4) {
        allowed = CanMove(X, Y, X + dx, Y + dy);
    } else {
        // A diagonal needs one of the two L-shaped ways to be open. From (5,5) to up-right that is
        // through (5,4) or through (6,5), with both halves passable.
        allowed = (CanMove(X, Y, X, Y + dy) && CanMove(X, Y + dy, X + dx, Y + dy)) ||
                  (CanMove(X, Y, X + dx, Y) && CanMove(X + dx, Y, X + dx, Y + dy));
    }
    if (!allowed) return;
    // The destination is occupied from the first frame of the step, so others test against it
    // while the sprite is still on its way.
    PlaceAt(map.WrapX(X + dx), map.WrapY(Y + dy));
    MoveRemaining = 256;
}

void TLcfgCharacter::AdvanceMove(int amount) {
    MoveRemaining -= amount;
    if (MoveRemaining <= 0) {
        MoveRemaining = 0;
        Jumping = 0;
        // A forced route whose last command was a step or jump ends here, on landing. A repeating
        // route keeps RouteDone set and starts over; otherwise EndMoveRoute gives the old
        // frequency back and clears RouteDone again.
        if (RouteForced && RouteIndex >= ForcedRoute.Commands.Count()) {
            RouteDone = 1;
            RouteIndex = 0;
            if (!ForcedRoute.RouteRepeat) EndMoveRoute();
        }
    }
    // Zero marks a character that moved this frame; pauses between route commands and the standing
    // animation are counted from here.
    StopCount = 0;
}

void TLcfgCharacter::UpdateAnimation() {
    const int step = StepAnimFrames(MoveSpeed);
    const int stop = StopAnimFrames(MoveSpeed);
    const bool standing = AnimFrame == 1 || AnimFrame == 3;
    switch (AnimType) {
    case 0:
    case 2:
        if (Jumping) break;
        // On a standing frame the count waits one short of a step. At speed 4 it rests at 5, below
        // the stop limit of 8, so the legs stay still, and the first frame of walking makes it 6
        // and changes the picture at once. A character stopped in mid-stride counts on to 8 and
        // reaches a standing frame.
        if (StopCount > 0 && standing) {
            if (AnimCount < step - 1) ++AnimCount;
        } else {
            ++AnimCount;
        }
        break;
    case 1:
    case 3:
        if (!Jumping) ++AnimCount;
        break;
    case 5:
        ++AnimCount;
        break;
    default:
        break;
    }
    if (AnimType <= 3) {
        if ((StopCount == 0 && AnimCount >= step) || (StopCount > 0 && AnimCount >= stop)) {
            // The second modulo brings a negative stored frame into 0 to 3 as well: -3 becomes 2.
            AnimFrame = ((AnimFrame + 1) % 4 + 4) % 4;
            AnimCount = 0;
        }
        // Frame 1 is a standing frame, held for the whole jump or as long as the animation is
        // paused.
        if (Jumping || AnimPaused) {
            AnimFrame = 1;
            AnimCount = 0;
        }
    } else if (AnimType == 5 && AnimCount >= SpinFrames(MoveSpeed)) {
        // Spinning turns Facing alone and leaves MoveDirection as it was; at speed 4 it makes a
        // quarter turn every 8 frames.
        Facing = static_cast<std::uint8_t>((Facing + 1) % 4);
        AnimCount = 0;
    }
}

void TLcfgCharacter::UpdateFacing() {
    if (FacingLocked) return;
    if (MoveDirection < 4) {
        Facing = MoveDirection;
        return;
    }
    if (MoveDirection > 7) return;
    const int vertical = DirectionDy(MoveDirection) < 0 ? DirUp : DirDown;
    const int horizontal = DirectionDx(MoveDirection) > 0 ? DirRight : DirLeft;
    // There are no diagonal pictures, so a facing that is one half of the diagonal is kept.
    // Otherwise it flips along its own axis: facing down and moving up-right ends facing up.
    if (Facing == vertical || Facing == horizontal) return;
    Facing = static_cast<std::uint8_t>((Facing == DirUp || Facing == DirDown) ? vertical : horizontal);
}

void TLcfgCharacter::SetGraphic(const std::string& name, int index) {
    // An empty name means the character is drawn as a tile, so there is no sheet to fetch. Without
    // a current map the name is just stored, and DrawSpriteOnce fetches the sheet when it is first
    // drawn.
    if (!name.empty())
        if (IWorldMap* map = CurrentWorldMap()) map->Sprites().GetCharSet(name);
    GraphicName = name;
    GraphicIndex = index;
}

void TLcfgCharacter::SetPosition(int map, int x, int y) {
    MapId = map;
    PlaceAt(x, y);
    // Drops any step in progress, which would otherwise be drawn sliding into the new place.
    MoveRemaining = 0;
}

void TLcfgCharacter::PlaceAt(int x, int y) {
    X = x;
    Y = y;
    // An unfiled character has no index, and a slot beyond the index's count is ignored; X and Y
    // are set in either case.
    if (TileSlot.Index && TileSlot.Slot >= 0 && TileSlot.Slot < TileSlot.Index->Count())
        TileSlot.Index->File(TileSlot.Slot, x, y);
}

void TLcfgCharacter::Update() {
    if (!Active || UpdatedThisFrame) return;
    // Set before anything moves, because CanMove updates the characters in the way and could come
    // back to this one. The flag must be cleared before the next frame, or the character stands
    // still.
    UpdatedThisFrame = 1;
    // Runs ahead of the advance below, so a step begun here already covers its first units in the
    // same frame.
    if (MoveRemaining == 0) UpdateSelfMovement();
    if (FlashFrames > 0) --FlashFrames;
    // The level falls in equal parts and reaches zero with the frames. From level 30 with 3 frames
    // it goes to 20, 10 and 0, as the divisor is 3, 2 and 1.
    FlashLevel -= FlashLevel / (FlashFrames + 1);
    if (MoveRemaining > 0) {
        AdvanceMove(Jumping ? JumpUnitsPerFrame(MoveSpeed) : WalkUnitsPerFrame(MoveSpeed));
    } else if (RouteForced ||
               (!Locked && (!FieldServices().InterpreterRunning() || System().EventsKeepMoving)) ||
               StopCount == 0) {
        // Stops at the largest value instead of overflowing. A count of zero is raised even for a
        // locked character, so that UpdateAnimation sees it has stopped.
        if (StopCount < std::numeric_limits<std::int32_t>::max()) ++StopCount;
    }
    UpdateAnimation();
}

void TLcfgCharacter::Draw(TVendelBoard& board) {
    if (!Active) return;
    IFieldServices& field = FieldServices();
    // A character far off the board is drawn nowhere; its place is kept within a range where the offsets
    // of the drawing cannot overflow, whatever position a script gave it.
    auto far = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20));
    };
    const int x = far(std::int64_t{ScreenX()} + field.ShakeX());
    const int y = far(std::int64_t{ScreenY()} + field.ShakeY() - JumpHeight());
    // ScreenX and ScreenY give the middle of the bottom edge, while a tile is placed by its top
    // left corner, hence 8 left and 16 up.
    if (GraphicName.empty())
        DrawAsTile(board, x - 8, y - 16);
    else
        DrawSprite(board, x, y, true);
}

void TLcfgCharacter::DrawAsTile(TVendelBoard& board, int x, int y) {
    TLcfChipSetGraphic& tiles = WorldMap().Tiles();
    tiles.SetTileTransparency(std::clamp(Transparency, 0, 7));
    tiles.DrawLayerTile(board, x, System().GlobalFrameCount, 10000 + GraphicIndex, 16, y);
    // The tile graphic is shared with the map, so the transparency is taken back or it would carry
    // over to tiles drawn next.
    tiles.SetTileTransparency(0);
}

void TLcfgCharacter::DrawSpriteOnce(TVendelBoard& board, int x, int y, bool withFlash) {
    TLcfCharSetGraphic& sprites = WorldMap().Sprites();
    // The cache never holds two names that differ only in case, so a sheet of exactly this name is the
    // one a lookup would find.
    int sheetIndex = SheetHint_;
    if (sheetIndex < 0 || sheetIndex >= sprites.Count() || sprites.NameAt(sheetIndex) != GraphicName) {
        sheetIndex = sprites.FindCharSet(GraphicName);
        if (sheetIndex < 0) sheetIndex = sprites.GetCharSet(GraphicName);
        SheetHint_ = sheetIndex;
    }
    TVendelSheet& sheet = sprites.SheetAt(sheetIndex);
    // Characters with the same sheet share its colour settings, so the flash is written on each
    // draw, as zero when not wanted; otherwise one character's flash would show on the next.
    if (withFlash)
        sheet.OwnColor().SetFlash(std::clamp(FlashRed, 0, 31), std::clamp(FlashGreen, 0, 31),
                                  std::clamp(FlashBlue, 0, 31),
                                  std::clamp(static_cast<int>(std::nearbyint(FlashLevel)), 0, 32));
    else
        sheet.OwnColor().SetFlash(0, 0, 0, 0);
    int red, green, blue, saturation;
    FieldServices().ScreenTone(red, green, blue, saturation);
    sheet.ScreenColor().SetTone(red, green, blue, saturation);
    sprites.CharTransparency = std::clamp(Transparency, 0, 7);
    sprites.DrawCharacter(board, x, CurrentBushDepth(), AnimFrame, Facing, GraphicIndex, sheetIndex, y);
    sprites.CharTransparency = 0;
}

void TLcfgCharacter::DrawSprite(TVendelBoard& board, int x, int y, bool withFlash) {
    IWorldMap& map = WorldMap();
    DrawSpriteOnce(board, x, y, withFlash);
    const int w = map.Width();
    const int h = map.Height();
    // On a looping map hardly larger than the picture, a sprite at one edge can also be seen at
    // the opposite one. A map 20 tiles wide repeats every 320 pixels, so a sprite at x 4 is drawn
    // again at 324.
    const bool copyRight = map.LoopsH() && w <= 21;
    const bool copyDown = map.LoopsV() && h <= 16;
    if (copyRight) DrawSpriteOnce(board, x + 16 * w, y, withFlash);
    if (copyRight && copyDown) DrawSpriteOnce(board, x + 16 * w, y + 16 * h, withFlash);
    if (copyDown) DrawSpriteOnce(board, x, y + 16 * h, withFlash);
}

// ---- move routes

void TLcfgCharacter::SetMoveRoute(const TLcfMoveCommandList& commands, int frequency, bool repeat,
                                  bool skipBlocked) {
    // Kept only when no forced route is running; a second route given during the first would
    // otherwise save the first one's frequency and lose the character's own.
    if (!RouteForced) SavedFrequency = MoveFrequency;
    Locked = 0;
    RouteIndex = 0;
    RouteForced = 1;
    RouteDone = 0;
    // Above the longest wait of 256, so the first command need not wait. A step already under way
    // still finishes first, since RunMoveRoute returns while MoveRemaining is above zero.
    StopCount = 65535;
    MoveFrequency = frequency;
    if (MoveFrequency != SavedFrequency) MaxStopCount = FrequencyWait(frequency);
    ForcedRoute.RouteRepeat = repeat ? 1 : 0;
    ForcedRoute.RouteSkippable = skipBlocked ? 1 : 0;
    ForcedRoute.Commands = commands;
    ForcedRoute.RouteLength = static_cast<std::int32_t>(commands.Bytes().size());
    // An empty route is ended at once, which puts back the frequency just replaced.
    if (commands.Count() == 0) EndMoveRoute();
}

void TLcfgCharacter::EndMoveRoute() {
    // The frequency is restored only if a route was in force, so calling this without one leaves
    // the pace alone.
    if (RouteForced) {
        MoveFrequency = SavedFrequency;
        MaxStopCount = FrequencyWait(MoveFrequency);
    }
    RouteForced = 0;
    RouteDone = 0;
}

// Runs commands until one takes time. Changes of speed, switches or graphics follow each other in
// the same call, while steps, turns and waits make the test at the top of the loop return until
// enough frames have passed.
void TLcfgCharacter::RunMoveRoute(const TLcfMoveRoute& route, std::int32_t& index, bool isForced) {
    if (isForced && !RouteForced) return;
    const int length = route.Commands.Count();
    if (length == 0) return;
    if (index < 0) index = 0;
    const int start = index;
    for (;;) {
        if (MoveRemaining > 0 || StopCount < MaxStopCount) return;
        if (index >= length) {
            if (isForced) RouteDone = 1;
            if (!route.RouteRepeat) {
                if (isForced) EndMoveRoute();
                // A route that does not repeat and is not forced keeps its index at the end, so
                // later calls stop here again.
                return;
            }
            index = 0;
            if (start == 0) return;
        }
        const int c = index;
        bool stop = false;
        RunMoveCommand(route, index, isForced, start, stop);
        // An unchanged index means a blocked command that is tried again next frame. Being back at
        // the starting index means one full round, which keeps a repeating route of instant
        // commands from looping without end.
        if (stop || index == c || index == start) return;
    }
}

void TLcfgCharacter::RunMoveCommand(const TLcfMoveRoute& route, std::int32_t& index, bool isForced, int start,
                                    bool& stop) {
    (void)isForced;
    (void)start;
    const TLcfMoveRouteItem command = route.Commands.CommandAt(index);
    const int code = command.Code;
    const std::uint8_t oldDirection = MoveDirection;
    const std::uint8_t oldFacing = Facing;
    if (code >= 0 && code <= CodeStepForward) {
        if (code <= 7)
            MoveDirection = static_cast<std::uint8_t>(code);
        else if (code == CodeStepRandom)
            FaceRandom();
        else if (code == CodeStepToPlayer)
            FaceTowardPlayer();
        else if (code == CodeStepFromPlayer)
            FaceAwayFromPlayer();
        MoveStep(MoveDirection);
        const bool started = MoveRemaining > 0;
        // A blocked step keeps the index, and so is repeated, unless the route may skip it.
        if (started || route.RouteSkippable) ++index;
        if (!started && route.RouteSkippable) {
            // MoveStep has already turned the character, so a skipped step takes the turn back; a
            // step that will be retried leaves it facing the obstacle.
            MoveDirection = oldDirection;
            Facing = oldFacing;
        }
        if (code == CodeStepForward) Facing = oldFacing;
        MaxStopCount = FrequencyWait(MoveFrequency);
        return;
    }
    if (code >= CodeFaceUp && code <= CodeFaceAwayFromPlayer) {
        // Turns start from the shown facing, which is one of four, because after a diagonal step
        // MoveDirection would be 4 to 7 and the turns would all give down.
        MoveDirection = Facing;
        switch (code) {
        case CodeTurnRight:
            TurnRight();
            break;
        case CodeTurnLeft:
            TurnLeft();
            break;
        case CodeTurnAround:
            TurnAround();
            break;
        case CodeTurnLeftOrRight:
            TurnLeftOrRight();
            break;
        case CodeFaceRandom:
            FaceRandom();
            break;
        case CodeFacePlayer:
            FaceTowardPlayer();
            break;
        case CodeFaceAwayFromPlayer:
            FaceAwayFromPlayer();
            break;
        default:
            MoveDirection = static_cast<std::uint8_t>(code - CodeFaceUp);
            break;
        }
        Facing = MoveDirection;
        ++index;
        // Half the pause after a step: at frequency 3 a turn waits 32 frames and a step 64.
        MaxStopCount = FrequencyWait(MoveFrequency) / 2;
        StopCount = 0;
        return;
    }
    switch (code) {
    case CodeWait:
        ++index;
        // The added 20 frames keep the wait noticeable at frequency 8, where the table gives 0; at
        // frequency 3 it comes to 52.
        MaxStopCount = FrequencyWait(MoveFrequency) / 2 + 20;
        StopCount = 0;
        return;
    case CodeBeginJump: {
        const int beginAt = index;
        ++index;
        RunJumpCommands(route, index, stop);
        if (stop) return;
        // The landing tile was blocked. A skippable route goes on after the jump with the old
        // direction; otherwise the index returns to the start of the jump so that the whole of it
        // is tried again.
        if (!Jumping) {
            if (route.RouteSkippable) {
                MoveDirection = oldDirection;
                Facing = oldFacing;
            } else {
                index = beginAt;
            }
        }
        return;
    }
    case CodeLockFacing:
        FacingLocked = 1;
        break;
    case CodeUnlockFacing:
        // Animation types 2 to 4 keep their facing locked whatever the route says.
        if (AnimType < 2 || AnimType > 4) FacingLocked = 0;
        break;
    case CodeSpeedUp:
        MoveSpeed = std::min(MoveSpeed + 1, 6);
        break;
    case CodeSpeedDown:
        MoveSpeed = std::max(MoveSpeed - 1, 1);
        break;
    case CodeFrequencyUp:
        MoveFrequency = std::min(MoveFrequency + 1, 8);
        break;
    case CodeFrequencyDown:
        MoveFrequency = std::max(MoveFrequency - 1, 1);
        break;
    case MoveSwitchOn:
    case MoveSwitchOff:
        System().SetSwitch(command.Param, code == MoveSwitchOn);
        // Advanced before the refresh, which may reset the index to 0; advancing afterwards would
        // skip the first command of the new page. This case therefore returns without reaching the
        // shared increment below.
        ++index;
        FieldServices().RefreshEventPages();
        // The running page changed and took its route index back to its start.
        if (index == 0) stop = true;
        return;
    case MoveChangeGraphic:
        SetGraphic(command.Name, command.Index);
        break;
    case MovePlaySound: {
        TLcfSound sound;
        sound.SoundName = command.Name;
        sound.SoundVolume = command.Volume;
        sound.SoundTempo = command.Tempo;
        sound.SoundBalance = command.Balance;
        System().PlaySound(sound);
        break;
    }
    case CodePassThroughOn:
        // Remembered apart from Through so that SetHidden can put Through back to what the route
        // asked for.
        ThroughByRoute = 1;
        Through = 1;
        break;
    case CodePassThroughOff:
        ThroughByRoute = 0;
        Through = 0;
        break;
    case CodeStopAnimation:
        AnimPaused = 1;
        break;
    case CodeResumeAnimation:
        AnimPaused = 0;
        break;
    case CodeMoreTransparent:
        Transparency = std::min(Transparency + 1, 7);
        break;
    case CodeLessTransparent:
        Transparency = std::max(Transparency - 1, 0);
        break;
    // Unknown codes do nothing, but the index still moves on, so they cannot stall the route.
    default:
        break;
    }
    ++index;
}

// Adds up the steps between begin and end into one landing place without moving. From (5,5),
// right, right and up give (7,4). Turns alter the direction that later forward steps use, and
// other commands in between are passed over.
void TLcfgCharacter::RunJumpCommands(const TLcfMoveRoute& route, std::int32_t& index, bool& stop) {
    const int length = route.Commands.Count();
    int x = X;
    int y = Y;
    for (;;) {
        // Without an end command there is no jump; the index is left at the end of the route for
        // the next call to deal with.
        if (index >= length) {
            stop = true;
            return;
        }
        const int code = route.Commands.CodeAt(index);
        if (code == CodeEndJump) break;
        if (code >= 0 && code <= 7) {
            MoveDirection = static_cast<std::uint8_t>(code);
        } else if (code == CodeStepRandom || code == CodeFaceRandom) {
            FaceRandom();
        } else if (code == CodeStepToPlayer || code == CodeFacePlayer) {
            FaceTowardPlayer();
        } else if (code == CodeStepFromPlayer || code == CodeFaceAwayFromPlayer) {
            FaceAwayFromPlayer();
        } else if (code >= CodeFaceUp && code <= CodeFaceLeft) {
            MoveDirection = static_cast<std::uint8_t>(code - CodeFaceUp);
        } else if (code == CodeTurnRight) {
            TurnRight();
        } else if (code == CodeTurnLeft) {
            TurnLeft();
        } else if (code == CodeTurnAround) {
            TurnAround();
        } else if (code == CodeTurnLeftOrRight) {
            TurnLeftOrRight();
        }
        if (code >= 0 && code <= CodeStepForward) {
            x += DirectionDx(MoveDirection);
            y += DirectionDy(MoveDirection);
        }
        ++index;
    }
    ++index;
    MaxStopCount = FrequencyWait(MoveFrequency);
    JumpTo(x, y);
}

// ---- turning and jumping

void TLcfgCharacter::JumpTo(int x, int y) {
    FaceToward(x, y);
    // A jump on the spot needs no passage test and leaves Facing as it is, though FaceToward sets
    // MoveDirection to down. For any other target the character turns even if the landing is
    // blocked and the jump does not start.
    if (x != X || y != Y) {
        if (!FacingLocked) Facing = MoveDirection;
        if (!CanMove(NoOrigin, 0, x, y)) return;
    }
    IWorldMap& map = WorldMap();
    // Shifts the start by the same amount as the wrapped target, so the flight is drawn across the
    // seam. With width 20, a jump from x 19 to 21 lands on 1 and starts from -1, still two tiles
    // to the right.
    JumpStartX = X + (map.WrapX(x) - x);
    JumpStartY = Y + (map.WrapY(y) - y);
    Jumping = 1;
    MoveRemaining = 256;
    PlaceAt(map.WrapX(x), map.WrapY(y));
}

void TLcfgCharacter::FaceToward(int tx, int ty) {
    if (IWorldMap* map = CurrentWorldMap()) {
        // On looping maps the target is moved by one map size when the way across the seam is
        // shorter. With width 20, from x 1 towards 18, the target becomes -2, so the character
        // turns left.
        if (map->LoopsH()) {
            const int w = map->Width();
            if (std::abs(X - (tx + w)) < std::abs(X - tx)) tx += w;
            if (std::abs(X + w - tx) < std::abs(X - tx)) tx -= w;
        }
        if (map->LoopsV()) {
            const int h = map->Height();
            if (std::abs(Y - (ty + h)) < std::abs(Y - ty)) ty += h;
            if (std::abs(Y + h - ty) < std::abs(Y - ty)) ty -= h;
        }
    }
    // Equal distances are settled on the vertical axis, and a target on the same tile gives down.
    if (std::abs(Y - ty) < std::abs(X - tx))
        MoveDirection = tx < X ? DirLeft : DirRight;
    else
        MoveDirection = ty < Y ? DirUp : DirDown;
}

void TLcfgCharacter::FaceTowardPlayer() {
    const TLcfgParty& player = PlayerCharacter();
    FaceToward(player.X, player.Y);
}

void TLcfgCharacter::FaceAwayFromPlayer() {
    FaceTowardPlayer();
    TurnAround();
}

void TLcfgCharacter::TurnRight() {
    // The four directions are numbered clockwise from up, so adding 1 turns right and left wraps
    // round to up; a diagonal has no such neighbour and becomes down.
    MoveDirection =
        MoveDirection < 4 ? static_cast<std::uint8_t>((MoveDirection + 1) % 4) : std::uint8_t{DirDown};
}

void TLcfgCharacter::TurnLeft() {
    // Adding 3 is one step back in a circle of four, without going through a negative number: up
    // becomes left.
    MoveDirection =
        MoveDirection < 4 ? static_cast<std::uint8_t>((MoveDirection + 3) % 4) : std::uint8_t{DirDown};
}

void TLcfgCharacter::TurnAround() {
    MoveDirection =
        MoveDirection < 4 ? static_cast<std::uint8_t>((MoveDirection + 2) % 4) : std::uint8_t{DirDown};
}

void TLcfgCharacter::TurnLeftOrRight() {
    if (Random().R(2) == 1)
        TurnRight();
    else
        TurnLeft();
}

void TLcfgCharacter::FaceRandom() {
    // The order decides which direction each drawn number gives, so rearranging it changes the
    // outcome of the same random sequence.
    static constexpr std::array<std::uint8_t, 4> ByDraw{DirUp, DirRight, DirLeft, DirDown};
    MoveDirection = ByDraw[static_cast<std::size_t>(Random().R(4))];
}

// ---- where and how it is shown

namespace {

// Positions come from saves too: worked out in 64 bits, so far coordinates cannot overflow.
int ToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t WrapInto64(std::int64_t v, std::int64_t low, std::int64_t span) {
    // The remainder of a negative number is negative in C++, hence the correction. With low -8 and
    // span 320, -20 gives -12, then 308, and the result is 300. The span must not be zero; callers
    // check the map size first.
    std::int64_t m = (v - low) % span;
    if (m < 0) m += span;
    return low + m;
}

} // namespace

int TLcfgCharacter::ScreenX() const {
    IWorldMap* map = CurrentWorldMap();
    const std::int64_t dispX = map ? map->DisplayX() / 16 : 0;
    const std::int64_t r = MoveRemaining;
    std::int64_t sx = 16 * static_cast<std::int64_t>(X) - dispX + 8;
    if (r > 0) {
        if (Jumping) {
            // Blends start and landing by the units left: from 5 to 7 with 128 left gives 96
            // pixels, which is tile 6. Multiplying before dividing keeps single pixels.
            sx = ((256 - r) * X + r * JumpStartX) / 16 - dispX + 8;
        } else {
            const int dx = DirectionDx(MoveDirection);
            // X is already the destination, so the sprite is drawn behind it by what remains.
            // Rounding up here and down for leftward steps rounds the position the same way in
            // both: with 4 units left, one pixel short going right and none going left.
            if (dx > 0) sx -= (r + 15) / 16;
            if (dx < 0) sx += r / 16;
        }
    }
    if (map && map->LoopsH() && map->Width() > 0) {
        const std::int64_t span = 16 * static_cast<std::int64_t>(map->Width());
        // Positions from -8 up to span + 8 are left alone, so a sprite halfway over an edge does
        // not leap to the other side; those farther out come round by whole map widths.
        if (sx < -8)
            sx = WrapInto64(sx, -8, span);
        else if (sx >= span + 8)
            sx = WrapInto64(sx, 8, span);
    }
    return ToInt(sx);
}

int TLcfgCharacter::ScreenY() const {
    IWorldMap* map = CurrentWorldMap();
    const std::int64_t dispY = map ? map->DisplayY() / 16 : 0;
    const std::int64_t r = MoveRemaining;
    std::int64_t sy = 16 * static_cast<std::int64_t>(Y) - dispY + 16;
    if (r > 0) {
        if (Jumping) {
            sy = ((256 - r) * Y + r * JumpStartY) / 16 - dispY + 16;
        } else {
            const int dy = DirectionDy(MoveDirection);
            if (dy < 0) sy += r / 16;
            // Rounded up for downward steps and down for upward ones, as ScreenX does for right
            // and left.
            if (dy > 0) sy -= (r + 15) / 16;
        }
    }
    if (map && map->LoopsV() && map->Height() > 0) {
        const std::int64_t span = 16 * static_cast<std::int64_t>(map->Height());
        if (sy < 0 || sy >= span) sy = WrapInto64(sy, 0, span);
    }
    return ToInt(sy);
}

int TLcfgCharacter::JumpHeight() const {
    if (!Jumping) return 0;
    // A parabola over the 256 units of a jump: 0 at both ends, 12 pixels with 192 or 64 left, and
    // 16 at the middle.
    const std::int64_t a = std::abs(static_cast<std::int64_t>(MoveRemaining) - 128);
    return ToInt(16 - a * a / 1024);
}

int TLcfgCharacter::TerrainId() const {
    IWorldMap* map = CurrentWorldMap();
    return map ? map->TerrainAt(X, Y) : 0;
}

int TLcfgCharacter::CurrentBushDepth() const {
    // Sinking into the ground applies to characters standing on layer 1; a terrain id without a
    // record gives no depth.
    if (Jumping || Flying || Layer != 1) return 0;
    const TLcfGroundItem* terrain = Database().Terrains.FindById(TerrainId());
    return terrain ? terrain->BushDepth : 0;
}

bool TLcfgCharacter::IsOnTileOf(const TLcfgCharacter& other) const {
    // Both must have finished their steps, since X and Y name the destination while the sprite is
    // still between tiles.
    return X == other.X && Y == other.Y && MoveRemaining == 0 && other.MoveRemaining == 0;
}

void TLcfgCharacter::SetFlash(int red, int green, int blue, double level, int frames) {
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = frames;
}

void TLcfgCharacter::SetHidden(bool hidden) {
    Hidden = hidden ? 1 : 0;
    // Set when hiding and when showing alike, so any other change to Through ends here and the
    // route's own setting is what stays.
    Through = ThroughByRoute;
}

} // namespace tavrel
