/*
 * Runs the player's character on the map: walking by input, starting events, boarding and leaving
 * vehicles, random encounters and the camera. UpdateSelfMovement decides what a free frame is used
 * for, AdvanceMove lets the display follow the step, and Update then settles boarding, carries the
 * vehicle along and moves the pan. Aboard, VehicleKind and the flight counters are shared with the
 * vehicles and have to change together. The display aims at 256 units a tile times the player's
 * tile, minus the pan, so every change of position or pan has a matching scroll.
 */
#include "world/LGD_Party.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "data/LD_ChipSet.h"
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfScene.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/StartupFlags.h"
#include "world/FieldServices.h"
#include "world/LGD_Ship.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

constexpr std::array<int, 6> PanSpeeds{4, 8, 16, 32, 64, 128};
// Upper-tile flag: the action key reaches across the tile.
constexpr int CounterFlag = 0x40;

// Brings v into low .. low + span - 1; span must be above 0, which the callers check first.
std::int64_t WrapInto(std::int64_t v, std::int64_t low, std::int64_t span) {
    std::int64_t m = (v - low) % span;
    if (m < 0) m += span;
    return low + m;
}

// Passage index of the side a step in the direction leaves by.
int LeavingIndex(int direction) {
    switch (direction) {
    case DirUp:
        return PassIndexUp;
    case DirRight:
        return PassIndexRight;
    case DirDown:
        return PassIndexDown;
    default:
        return PassIndexLeft;
    }
}

// Passage index of the side a step in the direction enters by.
int EnteringIndex(int direction) {
    // The opposite side to LeavingIndex: a step up comes in over the lower side of the next tile.
    switch (direction) {
    case DirUp:
        return PassIndexDown;
    case DirRight:
        return PassIndexLeft;
    case DirDown:
        return PassIndexUp;
    default:
        return PassIndexRight;
    }
}

void PlayWithoutFadeIn(const TLcfMusic& music) {
    // Works on a copy so that the stored music keeps its own fade-in.
    TLcfMusic copy;
    copy.Assign(music);
    copy.MusicFadeIn = 0;
    System().PlayMusic(copy, false);
}

int WithinInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The display position that shows tile t at offset pan; saved coordinates may be far off the map.
int DisplayFor(int t, int pan) {
    // With a pan of 2304, tile 30 gives 7680 - 2304 = 5376, which puts the tile nine tiles from
    // the screen's left edge.
    return WithinInt(256 * static_cast<std::int64_t>(t) - pan);
}

// amount × (a − b) within the int range.
int Scaled(int amount, int a, int b) {
    return WithinInt(static_cast<std::int64_t>(amount) * (static_cast<std::int64_t>(a) - b));
}

const TLcfGroundItem* TerrainRecord(int id) {
    return Database().Terrains.FindById(id);
}

} // namespace

double EncounterChance(std::int64_t counter, int steps, int rate) {
    // The factor grows with the counter, measured in multiples of steps. With 25 steps and a rate
    // of 100, a counter of 100 is below 500, so the chance is 100 * (1/16 / 25) / 100 = 0.0025; at
    // 2500 the factor is 2 and the chance 0.08. From 180 times steps on it stays 16. Steps must
    // not be 0.
    const std::int64_t s = steps;
    double f = 16;
    if (counter < 20 * s)
        f = 1.0 / 16;
    else if (counter < 40 * s)
        f = 1.0 / 8;
    else if (counter < 60 * s)
        f = 1.0 / 4;
    else if (counter < 100 * s)
        f = 1.0 / 2;
    else if (counter < 140 * s)
        f = 2;
    else if (counter < 160 * s)
        f = 4;
    else if (counter < 180 * s)
        f = 8;
    return rate * (f / steps) / 100.0;
}

int PanSpeedOf(int speed) {
    // Speeds outside 1 to 6 take the nearest end: 3 gives 16 units a frame, or one pixel, and 9
    // gives 128.
    return PanSpeeds[static_cast<std::size_t>(std::clamp(speed, 1, 6) - 1)];
}

TLcfgParty::TLcfgParty() {
    TLcfgParty::Reset();
}

const TChunkSchema& TLcfgParty::Schema() const {
    using Self = TLcfgParty;
    // Built on the first call and then shared. The base character's entries are copied in front,
    // so a change to them also reaches the player's record.
    static const TChunkSchema schema = [this] {
        std::vector<TChunkEntry> entries = TLcfgCharacter::Schema().Entries();
        const std::vector<TChunkEntry> own{
            LCF_FLAG(101, Boarding, 0),
            LCF_FLAG(102, Aboard, 0),
            LCF_INT(103, VehicleKind, 0),
            LCF_FLAG(104, Leaving, 0),
            LCF_INT(105, SpeedOnFoot, 4),
            LCF_FLAG(108, MenuRequested, 0),
            LCF_FLAG(111, CameraFollows, 1),
            LCF_INT(112, PanX, DefaultPanX),
            LCF_INT(113, PanY, DefaultPanY),
            LCF_INT(114, PanTargetX, DefaultPanX),
            LCF_INT(115, PanTargetY, DefaultPanY),
            LCF_INT(121, PanSpeed, 16),
            LCF_INT(124, EncounterCounter, 0),
            LCF_FLAG(125, EncounterPending, 0),
            LCF_INT(131, MapSaveCount, 0),
            LCF_INT(132, DatabaseSaveCount, 0),
        };
        entries.insert(entries.end(), own.begin(), own.end());
        return TChunkSchema(std::move(entries));
    }();
    return schema;
}

void TLcfgParty::Reset() {
    TLcfgCharacter::Reset();
    // Set after the base reset, so that the player starts with the same 4 that SpeedOnFoot has as
    // its default.
    MoveSpeed = 4;
}

TLcfgShip* TLcfgParty::RiddenVehicle() const {
    // Goes by VehicleKind and not by Aboard, so it also finds the vehicle while the player is
    // still stepping onto it. A kind out of range, as a save may hold, gives null.
    if (VehicleKind < VehicleBoat || VehicleKind > VehicleAirship) return nullptr;
    return &Vehicle(VehicleKind);
}

bool TLcfgParty::PassThroughHeld() {
    return StartupFlags().TestPlayMode && Input().Held().Has(TButton::Ctrl);
}

bool TLcfgParty::CollidesWith(TLcfgCharacter& other, bool againstPlayerLevel) {
    // The airship is boarded from its own tile, so it must not keep the player from walking there.
    if (&other == &Vehicle(VehicleAirship)) return false;
    return TLcfgCharacter::CollidesWith(other, againstPlayerLevel);
}

bool TLcfgParty::CanMove(int fromX, int fromY, int toX, int toY) {
    // Aboard, the vehicle's own rules decide; the walking rules remain the fallback when
    // VehicleKind names no vehicle.
    if (Aboard)
        if (TLcfgShip* vehicle = RiddenVehicle()) return vehicle->CanMove(fromX, fromY, toX, toY);
    return TLcfgCharacter::CanMove(fromX, fromY, toX, toY);
}

void TLcfgParty::MoveStep(int direction) {
    // Comparing MoveRemaining before and after tells a step that began from one that was blocked
    // or already under way, so the terrain acts once a step.
    const bool wasMoving = MoveRemaining > 0;
    TLcfgCharacter::MoveStep(direction);
    if (!wasMoving && MoveRemaining > 0 && !InFlyingVehicle()) ApplyTerrainEffects();
}

void TLcfgParty::ApplyTerrainEffects() {
    const TLcfGroundItem* terrain = TerrainRecord(TerrainId());
    if (!terrain) return;
    IFieldServices& field = FieldServices();
    bool damaged = false;
    if (terrain->TerrainDamage != 0) {
        // The service is called first, so a negative value reaches it too, but just a positive one
        // can count as damage for the flash and the sound below.
        damaged = field.TerrainDamage(terrain->TerrainDamage) && terrain->TerrainDamage > 0;
        if (damaged) field.FlashScreen(31, 10, 10, 20, 6);
    }
    if (terrain->FootstepSound.SoundName != "(OFF)" && (!terrain->FootstepOnDamageOnly || damaged))
        System().PlaySound(terrain->FootstepSound);
}

void TLcfgParty::AdvanceMove(int amount) {
    // Read before the base call, which may end the jump; the landing frame still has to scroll as
    // a jump.
    const bool wasJumping = Jumping != 0;
    TLcfgCharacter::AdvanceMove(amount);
    if (!CameraFollows) return;
    ScrollWithStep(amount, wasJumping);
    // A step that has just ended starts the events on its tile, unless a forced route is moving
    // the player.
    if (!RouteForced && MoveRemaining == 0) {
        TriggerHere(1, false);
        TriggerHere(2, false);
    }
}

void TLcfgParty::ScrollWithStep(int amount, bool wasJumping) {
    IWorldMap* map = CurrentWorldMap();
    if (!map) return;
    // How far the display is from where it should stand: at X 30 with a pan of 2304 and a display
    // of 5120, dx is 256, so it lags one tile to the left.
    std::int64_t dx = 256 * static_cast<std::int64_t>(X) - map->DisplayX() - PanX;
    std::int64_t dy = 256 * static_cast<std::int64_t>(Y) - map->DisplayY() - PanY;
    // Takes the shorter way round a looping map. On a map 50 tiles wide, stepping right from tile
    // 49 to tile 0 gives dx -12544, which wraps to 256 and so still scrolls right.
    if (map->LoopsH() && map->Width() > 0) dx = WrapInto(dx, -128LL * map->Width(), 256LL * map->Width());
    if (map->LoopsV() && map->Height() > 0) dy = WrapInto(dy, -128LL * map->Height(), 256LL * map->Height());
    if (wasJumping) {
        // Each axis moves by the amount times the tiles jumped on it: an amount of 32 in a jump
        // three tiles to the right scrolls 96.
        if (dy > 0 && JumpStartY < Y) map->ScrollDown(Scaled(amount, Y, JumpStartY));
        if (dx < 0 && X < JumpStartX) map->ScrollLeft(Scaled(amount, JumpStartX, X));
        if (dx > 0 && JumpStartX < X) map->ScrollRight(Scaled(amount, X, JumpStartX));
        if (dy < 0 && Y < JumpStartY) map->ScrollUp(Scaled(amount, JumpStartY, Y));
        if (MoveRemaining == 0) {
            // Landing puts the screen back on whole tiles.
            map->SetDisplayX(256 * static_cast<int>(std::nearbyint(map->DisplayX() / 256.0)));
            map->SetDisplayY(256 * static_cast<int>(std::nearbyint(map->DisplayY() / 256.0)));
        }
        return;
    }
    const int sx = DirectionDx(MoveDirection);
    const int sy = DirectionDy(MoveDirection);
    // Scrolls just when the display lags in the direction of the step. Near a map edge it stands
    // still: with a display of 0, a pan of 2304 and X at 3, dx is -1536, so walking right moves
    // the player alone until X passes 9.
    if (sx > 0 && dx > 0) map->ScrollRight(amount);
    if (sx < 0 && dx < 0) map->ScrollLeft(amount);
    if (sy < 0 && dy < 0) map->ScrollUp(amount);
    if (sy > 0 && dy > 0) map->ScrollDown(amount);
}

void TLcfgParty::UpdateSelfMovement() {
    // During takeoff and landing UpdateFlight returns true and nothing else happens, not even the
    // route.
    if (Flying && UpdateFlight()) return;
    RunMoveRoute(ForcedRoute, RouteIndex, true);
    IFieldServices& field = FieldServices();
    if (field.InterpreterRunning()) {
        // Drops the request, so the menu does not open by itself once the events are done.
        MenuRequested = 0;
        return;
    }
    if (Locked || RouteForced || field.MessageShown()) return;
    if (EncounterPending) {
        MenuRequested = 0;
        StartEncounter();
        // StartEncounter may find no troop; then no battle scene is active and the frame goes on
        // as usual.
        if (ActiveScene() == SceneBattle) return;
    }
    if (MenuRequested) {
        MenuRequested = 0;
        SetActiveScene(SceneMenu);
        ResetPattern();
        System().PlaySound(System().DecisionSound());
        return;
    }
    TriggerHere(2, false);
    // An event that has just been started must run before the player can walk off its tile.
    if (field.EventsWaiting()) return;

    // Set for this one step; afterwards the flag goes back to what the route asked for.
    Through = (ThroughByRoute || PassThroughHeld()) ? 1 : 0;
    int direction = -1;
    switch (Input().Direction()) {
    case 2:
        direction = DirDown;
        break;
    case 4:
        direction = DirLeft;
        break;
    case 6:
        direction = DirRight;
        break;
    case 8:
        direction = DirUp;
        break;
    default:
        break;
    }
    if (direction >= 0) MoveStep(direction);
    Through = ThroughByRoute;

    // A step that got under way uses up the frame: it counts for the party and may bring an
    // encounter, and the action key is not looked at.
    if (MoveRemaining > 0) {
        PartyInfo().CountStep();
        field.StepEffects();
        StepEncounter();
        return;
    }
    // The step was blocked, so walking against the tile ahead can start its events.
    if (direction >= 0) {
        TriggerAhead(1, false);
        TriggerAhead(2, false);
    }
    // Boarding or leaving a vehicle comes first; if it succeeds, the same key press starts no
    // event.
    if (Input().Pressed().Has(TButton::Decision) && !BoardOrLeave()) {
        TriggerAhead(1, true);
        TriggerAhead(2, true);
        TriggerHere(0, true);
        TriggerAhead(0, true);
    }
}

void TLcfgParty::SetGraphic(const std::string& name, int index) {
    if (Aboard)
        if (TLcfgShip* vehicle = RiddenVehicle()) {
            vehicle->SetVehicleGraphic(name, index);
            return;
        }
    TLcfgCharacter::SetGraphic(name, index);
}

void TLcfgParty::SetPosition(int map, int x, int y) {
    // Read before the base call replaces MapId, since it decides below between moving the display
    // and entering a map.
    const int oldMap = MapId;
    TLcfgCharacter::SetPosition(map, x, y);
    EncounterCounter = 0;
    MenuRequested = 0;
    if (Aboard)
        if (TLcfgShip* vehicle = RiddenVehicle()) vehicle->SetPosition(map, x, y);
    IWorldMap* world = CurrentWorldMap();
    if (map == oldMap) {
        if (world) {
            world->SetDisplayX(DisplayFor(X, PanX));
            world->SetDisplayY(DisplayFor(Y, PanY));
            world->DisplayMoved();
        }
    } else {
        ResetPattern();
        if (world) world->EnterMap(true);
        const TXRUDTRQGTL& tree = MapTree();
        const TInheritedMusic music = tree.InheritedMusic(map);
        if (music.Kind == TInheritedMusic::Play && music.Music) {
            // Aboard, the vehicle's music plays on and the new map's music is kept for the moment
            // the player gets off.
            if (Aboard)
                System().MusicBeforeVehicle.Assign(*music.Music);
            else
                System().PlayMusic(*music.Music, false);
        }
        // An empty result leaves the current setting as it is; the same holds for the two below.
        if (auto allowed = tree.InheritedPermission(map, TPermission::Teleport))
            System().TeleportAllowed = *allowed;
        if (auto allowed = tree.InheritedPermission(map, TPermission::Escape))
            System().EscapeAllowed = *allowed;
        if (auto allowed = tree.InheritedPermission(map, TPermission::Save)) System().SaveAllowed = *allowed;
        const TInheritedBackdrop backdrop = tree.InheritedBackdrop(map);
        // An empty name lets StartEncounter use the terrain's own backdrop.
        if (backdrop.Kind == TInheritedBackdrop::Terrain) System().BattleBackdrop.clear();
        if (backdrop.Kind == TInheritedBackdrop::Picture) System().BattleBackdrop = backdrop.Name;
    }
    RefreshGraphic();
}

void TLcfgParty::Update() {
    if (!Active || UpdatedThisFrame) return;
    TLcfgCharacter::Update();
    // BoardOrLeave sets Boarding and starts the step; the player counts as aboard, at the
    // vehicle's speed, once that step has ended.
    if (Boarding && MoveRemaining == 0) {
        Boarding = 0;
        Aboard = 1;
        Facing = DirLeft;
        if (TLcfgShip* vehicle = RiddenVehicle()) MoveSpeed = vehicle->MoveSpeed;
    }
    if (Leaving && MoveRemaining == 0) Leaving = 0;
    // Runs after the base update, so the vehicle takes the position the player has reached in this
    // frame.
    if (Aboard)
        if (TLcfgShip* vehicle = RiddenVehicle()) vehicle->FollowPlayer(*this);
    UpdatePan();
    IFieldServices& field = FieldServices();
    // Just noted here; UpdateSelfMovement opens the menu when it next finds the player free.
    if (Input().Pressed().Has(TButton::Cancel) && System().MenuAllowed && !field.MessageShown() &&
        !field.InterpreterRunning())
        MenuRequested = 1;
}

void TLcfgParty::UpdatePan() {
    IWorldMap* map = CurrentWorldMap();
    if (!map) return;
    // A save may hold any pan, target and speed: the steps are worked out in 64 bits and kept within the
    // int range, as the display position from saved coordinates is.
    const std::int64_t speed = PanSpeed;
    // A smaller pan shows more of the right, so the display scrolls right by the same amount. The
    // last step is cut short: from 2050 to a target of 2048 at speed 16 it is 2.
    if (PanTargetX < PanX) {
        const int old = PanX;
        PanX = WithinInt(std::max<std::int64_t>(old - speed, PanTargetX));
        // If the map does not scroll, the pan goes back, so that pan and display keep matching.
        if (!map->ScrollRight(WithinInt(static_cast<std::int64_t>(old) - PanX))) PanX = old;
    }
    if (PanX < PanTargetX) {
        const int old = PanX;
        PanX = WithinInt(std::min<std::int64_t>(old + speed, PanTargetX));
        if (!map->ScrollLeft(WithinInt(static_cast<std::int64_t>(PanX) - old))) PanX = old;
    }
    if (PanTargetY < PanY) {
        const int old = PanY;
        PanY = WithinInt(std::max<std::int64_t>(old - speed, PanTargetY));
        if (!map->ScrollDown(WithinInt(static_cast<std::int64_t>(old) - PanY))) PanY = old;
    }
    if (PanY < PanTargetY) {
        const int old = PanY;
        PanY = WithinInt(std::min<std::int64_t>(old + speed, PanTargetY));
        if (!map->ScrollUp(WithinInt(static_cast<std::int64_t>(PanY) - old))) PanY = old;
    }
}

void TLcfgParty::Draw(TVendelBoard& board) {
    if (Aboard || Hidden) return;
    TLcfgCharacter::Draw(board);
}

void TLcfgParty::RefreshGraphic() {
    const TLeaderLook look = FieldServices().LeaderLook();
    if (!look.Present) {
        GraphicName.clear();
        GraphicIndex = 0;
        Transparency = 0;
        return;
    }
    GraphicName = look.GraphicName;
    GraphicIndex = look.GraphicIndex;
    // The leader's yes or no becomes a level of 3 or 0.
    Transparency = look.Transparent ? 3 : 0;
    if (!GraphicName.empty())
        if (IWorldMap* map = CurrentWorldMap()) map->Sprites().GetCharSet(GraphicName);
}

void TLcfgParty::ResetPattern() {
    AnimFrame = 1;
    AnimCount = 0;
}

bool TLcfgParty::TriggerHere(int trigger, bool byKey) {
    if (InFlyingVehicle()) return false;
    if (!FieldServices().StartEventsAt(X, Y, trigger, byKey, false)) return false;
    // The event takes precedence, and an encounter drawn for this step is dropped, not put off.
    EncounterPending = 0;
    return true;
}

bool TLcfgParty::TriggerAhead(int trigger, bool byKey) {
    if (InFlyingVehicle()) return false;
    IWorldMap* map = CurrentWorldMap();
    if (!map) return false;
    const int dx = DirectionDx(MoveDirection);
    const int dy = DirectionDy(MoveDirection);
    int x = X;
    int y = Y;
    // The action key reaches across counter tiles, up to four tiles in all.
    for (int reach = 0; reach < 4; ++reach) {
        if (!map->InBounds(x + dx, y + dy)) return false;
        x = map->WrapX(x + dx);
        y = map->WrapY(y + dy);
        if (FieldServices().StartEventsAt(x, y, trigger, byKey, true)) {
            EncounterPending = 0;
            return true;
        }
        // Other triggers reach just the next tile. With trigger 0, counters on the first three
        // tiles still let the fourth be asked.
        if (trigger != 0 || (map->UpperPassageOfTile(map->UpperTileAt(x, y)) & CounterFlag) == 0)
            return false;
    }
    return false;
}

bool TLcfgParty::BoardOrLeave() {
    IWorldMap* map = CurrentWorldMap();
    if (!map) return false;
    // Values above 3 are none of the four sides the passage test knows, so the facing takes their
    // place.
    if (MoveDirection > 3) MoveDirection = Facing;
    const int direction = MoveDirection;
    const int frontX = X + DirectionDx(direction);
    const int frontY = Y + DirectionDy(direction);
    TLcfgShip& airship = Vehicle(VehicleAirship);
    IFieldServices& field = FieldServices();

    if (InFlyingVehicle()) {
        if (airship.InTransit()) return false;
        Facing = DirLeft;
        // Starts the descent; UpdateFlight counts it down and decides at its end whether the
        // airship can land here.
        airship.Descent = 256;
        return true;
    }
    if (Aboard) {
        if (!map->InBounds(frontX, frontY)) return false;
        const int fx = map->WrapX(frontX);
        const int fy = map->WrapY(frontY);
        // The tile ahead must let a walker in from this side and hold no event in the way.
        if (!map->IsPassable(fx, fy, Id, EnteringIndex(direction)) || field.PageEventAt(fx, fy, true))
            return false;
        if (TLcfgShip* vehicle = RiddenVehicle()) vehicle->FaceLeft();
        // Cleared before MoveStep, or CanMove would still ask the vehicle. Through is set for the
        // step because the tile ahead was tested above and the vehicle's own tile need not be
        // walkable.
        Aboard = 0;
        Leaving = 1;
        MoveSpeed = SpeedOnFoot;
        Through = 1;
        MoveStep(direction);
        Through = ThroughByRoute;
        VehicleKind = VehicleNone;
        PlayWithoutFadeIn(System().MusicBeforeVehicle);
        return true;
    }
    if (airship.MapId == MapId && IsOnTileOf(airship)) {
        VehicleKind = VehicleAirship;
        Aboard = 1;
        Facing = DirLeft;
        airship.Ascent = 256;
        Flying = 1;
        airship.Flying = 1;
        // The walking speed and the current music are saved before the airship's replace them;
        // landing brings both back.
        SpeedOnFoot = MoveSpeed;
        MoveSpeed = airship.MoveSpeed;
        System().MusicBeforeVehicle.Assign(System().CurrentMusic);
        System().PlayMusic(System().Vehicle3Music(), false);
        return true;
    }
    // Just the player's own tile is tested: the one ahead need not be walkable, as long as a boat
    // or ship lies there.
    if (!map->IsPassable(X, Y, Id, LeavingIndex(direction))) return false;
    if (!map->InBounds(frontX, frontY)) return false;
    const int fx = map->WrapX(frontX);
    const int fy = map->WrapY(frontY);
    int kind = VehicleNone;
    for (int k : {VehicleBoat, VehicleShip}) {
        const TLcfgShip& v = Vehicle(k);
        // If both lie on the tile, the later one in the list, the ship, is taken.
        if (v.MapId == MapId && v.X == fx && v.Y == fy) kind = k;
    }
    if (kind == VehicleNone) return false;
    VehicleKind = kind;
    Through = 1;
    MoveStep(direction);
    Through = (Hidden || ThroughByRoute) ? 1 : 0;
    // Aboard waits until the step is over; Update then makes the change.
    Boarding = 1;
    SpeedOnFoot = MoveSpeed;
    System().MusicBeforeVehicle.Assign(System().CurrentMusic);
    System().PlayMusic(kind == VehicleBoat ? System().Vehicle1Music() : System().Vehicle2Music(), false);
    return true;
}

void TLcfgParty::LeaveVehicleNow() {
    if (!Aboard) return;
    TLcfgShip& airship = Vehicle(VehicleAirship);
    airship.Descent = 0;
    Aboard = 0;
    // Needs VehicleKind, so it has to come before the kind is cleared; Aboard does not matter to
    // it.
    if (TLcfgShip* vehicle = RiddenVehicle()) vehicle->FaceLeft();
    VehicleKind = VehicleNone;
    MoveSpeed = SpeedOnFoot;
    Flying = 0;
    airship.Flying = 0;
    PlayWithoutFadeIn(System().MusicBeforeVehicle);
}

bool TLcfgParty::UpdateFlight() {
    TLcfgShip& airship = Vehicle(VehicleAirship);
    if (airship.Ascent >= 1) {
        // From 256 in steps of 8, takeoff lasts 32 frames, and so does the descent.
        airship.Ascent = std::max(airship.Ascent - 8, 0);
        return true;
    }
    if (airship.Descent < 1) return false;
    airship.Descent = std::max(airship.Descent - 8, 0);
    if (airship.Descent > 0) return true;
    if (CanLand()) {
        Aboard = 0;
        Facing = DirDown;
        VehicleKind = VehicleNone;
        MoveSpeed = SpeedOnFoot;
        Flying = 0;
        airship.Flying = 0;
        airship.FaceLeft();
        PlayWithoutFadeIn(System().MusicBeforeVehicle);
    } else {
        // No landing here: the airship climbs again, and the player stays aboard with speed and
        // music unchanged.
        airship.Ascent = 256;
    }
    return true;
}

bool TLcfgParty::CanLand() {
    IWorldMap* map = CurrentWorldMap();
    if (!map) return false;
    const TLcfGroundItem* terrain = TerrainRecord(TerrainId());
    if (!terrain || !terrain->Vehicle3Land) return false;
    if (FieldServices().PageEventAt(X, Y, false)) return false;
    for (int k : {VehicleBoat, VehicleShip}) {
        const TLcfgShip& v = Vehicle(k);
        if (v.MapId == MapId && v.X == X && v.Y == Y) return false;
    }
    // Both layers need at least one of the low four passage bits; a tile with none of them set
    // refuses the landing.
    return (map->UpperPassageOfTile(map->UpperTileAt(X, Y)) & 0x0F) != 0 &&
           (map->LowerPassageOfTile(map->LowerTileAt(X, Y)) & 0x0F) != 0;
}

void TLcfgParty::StepEncounter() {
    if (PassThroughHeld() || InFlyingVehicle()) return;
    IWorldMap* map = CurrentWorldMap();
    if (!map) return;
    const int steps = map->EncounterSteps();
    // 0 turns encounters off and would be a divisor in EncounterChance.
    if (steps == 0) return;
    const TLcfGroundItem* terrain = TerrainRecord(TerrainId());
    const int rate = terrain ? terrain->EncounterRate : 100;
    // A long walk over heavy terrain must not run the counter past its range.
    const std::int64_t counter = std::clamp<std::int64_t>(static_cast<std::int64_t>(EncounterCounter) + rate,
                                                          0, std::numeric_limits<std::int32_t>::max());
    EncounterCounter = static_cast<std::int32_t>(counter);
    // The terrain's rate counts twice: it makes the counter grow faster and scales the chance
    // itself.
    const double chance = EncounterChance(counter, steps, rate);
    // A chance of 0.0025 gives 163.84, so draws of 0 to 163 out of 65536 bring an encounter. It is
    // just marked here; UpdateSelfMovement starts it.
    if (chance * 65536 > Random().R(65536)) {
        EncounterCounter = 0;
        EncounterPending = 1;
    }
}

void TLcfgParty::StartEncounter() {
    // Cleared first, so a place without a fitting troop uses up the encounter instead of trying
    // again each frame.
    EncounterPending = 0;
    IFieldServices& field = FieldServices();
    const int terrainId = TerrainId();
    const std::vector<std::int32_t> troops = MapTree().EncounterCandidates(
        MapId, X, Y, [&](std::int32_t troop) { return field.TroopMayAppear(troop, terrainId); });
    if (troops.empty()) return;
    TEncounterBattle battle;
    battle.TroopId = troops[static_cast<std::size_t>(Random().R(static_cast<int>(troops.size())))];
    // A backdrop that has been set wins over the terrain's, and the terrain id is then passed as
    // 0.
    if (!System().BattleBackdrop.empty()) {
        battle.Backdrop = System().BattleBackdrop;
        battle.TerrainId = 0;
    } else {
        if (const TLcfGroundItem* terrain = TerrainRecord(terrainId))
            battle.Backdrop = terrain->TerrainBackdrop;
        battle.TerrainId = terrainId;
    }
    battle.FirstStrike = Random().R(32) == 0;
    field.StartEncounterBattle(battle);
}

void TLcfgParty::SetPan(int direction, int tiles, int speed) {
    // A script may ask for any number of tiles, again and again: the target is kept to a range far beyond
    // any map (a million tiles either way) instead of overflowing.
    constexpr std::int64_t Limit = std::int64_t(256) * 1000000;
    const std::int64_t amount = std::int64_t(256) * tiles;
    // Adds to the old target, not to the current pan, so requests made during a pan add up. Two
    // tiles in direction 1 lower PanTargetX by 512, which moves the view right.
    auto moved = [&](std::int32_t target, std::int64_t by) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(target + by, -Limit, Limit));
    };
    switch (direction) {
    case 0:
        PanTargetY = moved(PanTargetY, amount);
        break;
    case 1:
        PanTargetX = moved(PanTargetX, -amount);
        break;
    case 2:
        PanTargetY = moved(PanTargetY, -amount);
        break;
    case 3:
        PanTargetX = moved(PanTargetX, amount);
        break;
    default:
        break;
    }
    PanSpeed = PanSpeedOf(speed);
}

void TLcfgParty::ResetPan(int speed) {
    // Changes the target alone; UpdatePan brings the view back over the next frames.
    PanTargetX = DefaultPanX;
    PanTargetY = DefaultPanY;
    PanSpeed = PanSpeedOf(speed);
}

int TLcfgParty::PanFramesLeft() const {
    // A saved speed of 0 or less would divide by zero.
    const std::int64_t speed = std::max(PanSpeed, 1);
    // Rounds up, as a last short step takes a whole frame: 100 units at speed 16 need 7. Both axes
    // move in the same frames, so the longer one counts.
    auto frames = [speed](std::int64_t distance) { return (std::llabs(distance) + speed - 1) / speed; };
    return static_cast<int>(std::max(frames(static_cast<std::int64_t>(PanTargetX) - PanX),
                                     frames(static_cast<std::int64_t>(PanTargetY) - PanY)));
}

void TLcfgParty::SetPanX(int value) {
    // Pan and target are set together, so UpdatePan has nothing left to scroll; the display itself
    // is not moved here.
    PanX = value;
    PanTargetX = value;
}

void TLcfgParty::SetPanY(int value) {
    PanY = value;
    PanTargetY = value;
}

TLcfgParty& PlayerCharacter() {
    static TLcfgParty player;
    return player;
}

} // namespace tavrel
