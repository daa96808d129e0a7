/*
 * Gives the three vehicles their behaviour on top of TLcfgCharacter: where they start, which tiles
 * they may enter, how they animate and how they are drawn in flight. The objects live in one array
 * behind Vehicle(), and Kind_, 1 to 3, selects the start position, terrain flag and database
 * graphic. The first Vehicle() call builds and resets all three from the map tree and the
 * database, so data loaded later shows only after another Reset or, for graphics, RefreshGraphic.
 * While the player is aboard, FollowPlayer copies the player's position instead of letting the
 * vehicle move itself.
 */
#include "world/LGD_Ship.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "party/LGD_System.h"
#include "platform/Errors.h"
#include "world/LGD_Party.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

constexpr int StarFlag = 0x10;

bool TerrainLets(int kind, int terrainId) {
    const TLcfGroundItem* terrain = Database().Terrains.FindById(terrainId);
    // A terrain id the database does not have blocks every kind of vehicle.
    if (!terrain) return false;
    switch (kind) {
    case 1:
        return terrain->Vehicle1Pass != 0;
    case 2:
        return terrain->Vehicle2Pass != 0;
    default:
        return terrain->Vehicle3Pass != 0;
    }
}

} // namespace

// Kind_ must be set before Reset runs, because the start position, speed and graphic depend on it.
TLcfgShip::TLcfgShip(int kind) : Kind_(kind) {
    TLcfgShip::Reset();
}

const TChunkSchema& TLcfgShip::Schema() const {
    using Self = TLcfgShip;
    // Built once, by whichever vehicle asks first, and shared by all three, so nothing in it may
    // depend on the object. The character's entries come first and the vehicle's own are added to
    // them.
    static const TChunkSchema schema = [this] {
        std::vector<TChunkEntry> entries = TLcfgCharacter::Schema().Entries();
        const std::vector<TChunkEntry> own{
            LCF_INT(101, VehicleKind, 0),
            LCF_INT(106, Ascent, 0),
            LCF_INT(107, Descent, 0),
            LCF_STRING(111, GraphicOverride, true),
            LCF_INT(112, GraphicIndexOverride, 0),
        };
        entries.insert(entries.end(), own.begin(), own.end());
        return TChunkSchema(std::move(entries));
    }();
    return schema;
}

void TLcfgShip::DescribeChunk(std::int32_t id, TCatalogVarData& data, bool reading) {
    TLcfgCharacter::DescribeChunk(id, data, reading);
    // After Reset the two numbers agree, so this applies only once something else, such as a file,
    // has put a different kind into VehicleKind.
    if (id == 101 && VehicleKind != Kind_) data.KeepDefault = true;
}

void TLcfgShip::Reset() {
    TLcfgCharacter::Reset();
    VehicleKind = Kind_;
    const TLcfMapStartPosition& start = MapTree().StartPosition;
    MapId = start.StartMap(Kind_);
    PlaceAt(start.StartX(Kind_), start.StartY(Kind_));
    MoveSpeed = IsAirship() ? 5 : 4;
    FaceLeft();
    Ascent = 0;
    Descent = 0;
    GraphicOverride.clear();
    GraphicIndexOverride = 0;
    // Must follow the clearing of the override, or the old graphic would be chosen again instead
    // of the database's.
    RefreshGraphic();
}

bool TLcfgShip::IsOnScreen() {
    // Coordinates mean nothing across maps, so a vehicle on another map than the player's is off
    // screen whatever its position.
    return MapId == PlayerCharacter().MapId && TLcfgCharacter::IsOnScreen();
}

bool TLcfgShip::CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel) {
    // The player never blocks a vehicle; FollowPlayer even puts both on the same tile.
    if (&other == &PlayerCharacter()) return false;
    return TLcfgCharacter::CollidesWith(other, againstPlayerLevel);
}

// Checks go from general to special: map bounds, Through, characters on the tile, terrain, then
// the water test. An airship skips the characters and the water test, so terrain alone decides for
// it.
bool TLcfgShip::CanMove(int fromX, int fromY, int toX, int toY) {
    (void)fromX;
    (void)fromY;
    IWorldMap& map = WorldMap();
    if (!map.InBounds(toX, toY)) return false;
    if (Through) return true;
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    if (!IsAirship()) {
        int cursor = -1;
        while (TLcfgCharacter* other = map.NextCharacterOn(toX, toY, cursor)) {
            if (other == this) continue;
            // The other character gets its update first, as it may leave the tile by it. That is
            // why its position is compared again before it counts as an obstacle.
            other->Update();
            if (other->X == toX && other->Y == toY && CollidesWith(*other, false)) return false;
        }
    }
    const bool terrainLets = TerrainLets(Kind_, map.TerrainAt(toX, toY));
    if (IsAirship() || !terrainLets) return terrainLets;
    // Water is a tile whose upper layer is drawn above characters (a below-layer tile event counts as
    // the upper tile unless it is such a tile itself).
    int upper = map.UpperPassageOfTile(map.UpperTileAt(toX, toY));
    const int eventTile = map.TileEventAt(toX, toY, Id);
    if (eventTile > 0) {
        const int eventFlags = map.UpperPassageOfTile(eventTile);
        // An event tile without the flag hides the water: upper 0x1F with event 0x0F gives 0x0F,
        // and the move is refused. An event tile of 0x10 leaves upper at 0x1F, and the move is
        // allowed.
        if ((eventFlags & StarFlag) == 0) upper = eventFlags;
    }
    return (upper & StarFlag) != 0;
}

void TLcfgShip::AdvanceMove(int amount) {
    TLcfgCharacter::AdvanceMove(amount);
}

void TLcfgShip::UpdateAnimation() {
    // An airship on the ground holds frame 1, and its counter stands still.
    if (IsAirship() && !Flying) {
        AnimFrame = 1;
        return;
    }
    ++AnimCount;
    // The frame changes on the 12th call while moving and on the 16th while standing, so a full
    // cycle takes 48 or 64 calls.
    if ((StopCount == 0 && AnimCount > 11) || (StopCount > 0 && AnimCount > 15)) {
        // The double remainder keeps the frame within 0 to 3 even if it was negative: 3 goes to 0,
        // and -6 goes to 3.
        AnimFrame = ((AnimFrame + 1) % 4 + 4) % 4;
        AnimCount = 0;
    }
    if (Jumping) AnimFrame = 1;
}

void TLcfgShip::UpdateSelfMovement() {
    // Only a forced route moves the vehicle here; the character's own version of this method is
    // not called.
    RunMoveRoute(ForcedRoute, RouteIndex, true);
}

void TLcfgShip::Draw(TVendelBoard& board) {
    if (!Active) return;
    if (!Flying) {
        TLcfgCharacter::Draw(board);
        return;
    }
    const int sx = ScreenX();
    const int sy = ScreenY() - JumpHeight();
    // Serves as both shadow strength and height, and a descent takes precedence over an ascent.
    // Ascent 256 gives 0, on the ground; 128 gives 128, or 8 pixels up; 0 gives 256, the full 16
    // pixels. Descent 64 gives 4 pixels.
    const int strength = Descent > 0 ? Descent : 256 - Ascent;
    // Drawn before the sprite so that it lies underneath, and without the lift, so it stays at
    // ground level.
    System().SystemGraphic().DrawVehicleShadow(board, sx - 8, sy - 16, strength);
    if (!GraphicName.empty()) DrawSprite(board, sx, sy - strength / 16, false);
}

void TLcfgShip::FaceLeft() {
    MoveDirection = DirLeft;
    Facing = DirLeft;
}

// MoveRemaining is copied along with the tile, so partway through a step the vehicle has the same
// distance left as the player. The animation still runs on the vehicle's own counters, and any
// route of its own is ended.
void TLcfgShip::FollowPlayer(TLcfgParty& player) {
    UpdatedThisFrame = 1;
    MapId = player.MapId;
    PlaceAt(player.X, player.Y);
    MoveDirection = player.MoveDirection;
    Facing = player.Facing;
    MoveRemaining = player.MoveRemaining;
    UpdateAnimation();
    EndMoveRoute();
}

void TLcfgShip::SetVehicleGraphic(const std::string& name, int index) {
    const TLcfSystem& system = Database().System;
    const std::string& baseName =
        Kind_ == 1 ? system.Vehicle1Graphic : (Kind_ == 2 ? system.Vehicle2Graphic : system.Vehicle3Graphic);
    const int baseIndex =
        Kind_ == 1 ? system.Vehicle1Index : (Kind_ == 2 ? system.Vehicle2Index : system.Vehicle3Index);
    // Choosing the database's own graphic removes the override, so the vehicle follows the
    // database again and a save carries no copy of the name.
    if (name == baseName && index == baseIndex) {
        GraphicOverride.clear();
        GraphicIndexOverride = 0;
    } else {
        GraphicOverride = name;
        GraphicIndexOverride = index;
    }
    RefreshGraphic();
}

void TLcfgShip::RefreshGraphic() {
    // An empty name means no override, and the override index is then ignored.
    if (!GraphicOverride.empty()) {
        GraphicName = GraphicOverride;
        GraphicIndex = GraphicIndexOverride;
        return;
    }
    const TLcfSystem& system = Database().System;
    switch (Kind_) {
    case 1:
        GraphicName = system.Vehicle1Graphic;
        GraphicIndex = system.Vehicle1Index;
        break;
    case 2:
        GraphicName = system.Vehicle2Graphic;
        GraphicIndex = system.Vehicle2Index;
        break;
    default:
        GraphicName = system.Vehicle3Graphic;
        GraphicIndex = system.Vehicle3Index;
        break;
    }
}

TLcfgShip& Vehicle(int kind) {
    static std::array<TLcfgShip, 3> vehicles{TLcfgShip(1), TLcfgShip(2), TLcfgShip(3)};
    // Kinds outside 1 to 3 must not reach the index below, where 0 would become -1.
    if (kind < 1 || kind > 3) AssertionFailure("LGD_Ship", __LINE__);
    return vehicles[static_cast<std::size_t>(kind - 1)];
}

} // namespace tavrel
