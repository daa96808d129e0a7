/*
 * Holds the current map in play: tiles and passage, the characters on a tile, the display
 * position, the panorama and the making of the events. EnterMap loads the file of the player's map
 * with its tile set, places the display, sets up the panorama and creates the events last;
 * AttachSavedEvents can instead join saved events to their file entries. Overrides of tile set,
 * panorama and encounter steps win over the map's own values. Searches by tile use Index_, whose
 * slots run events, player, vehicles.
 */
#include "world/LGD_Map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "data/ChunkSchema.h"
#include "data/LD_Database.h"
#include "data/LookupMessages.h"
#include "data/map/MapGenerator.h"
#include "data/map/MapTree.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LGD_Ship.h"

namespace tavrel {

namespace {

// Passage bits as IsPassable reads them: the low four stand for one direction each, StarBit on an
// upper tile leaves the answer to the lower tile, and WallEdgeBit lets a lower tile pass at
// certain shapes.
constexpr int StarBit = 0x10;
constexpr int WallEdgeBit = 0x20;
constexpr int DirectionBits = 0x0F;

// Positive remainder, so looping coordinates of any size wrap in one step.
int FloorMod(int value, int size) {
    if (size <= 0) return value;
    // The remainder takes the sign of the value: -1 in a size of 20 gives -1, which becomes 19.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

int WithinInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// The shape is a lower tile id's place in its group of 50, as IsPassable works it out: id 4071
// gives 21, which passes.
bool WallEdgePassable(int shape) {
    switch (shape) {
    case 20:
    case 21:
    case 22:
    case 23:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 42:
    case 43:
    case 45:
    case 46:
        return true;
    default:
        return false;
    }
}

// With false, RefileCharacters returns at once. A second map that filed characters would take over
// the TileSlot of the player and vehicles, which all maps share.
TLcfgMap::TLcfgMap(bool keepsTileIndex) : KeepsTileIndex_(keepsTileIndex) {
    TLcfgMap::Reset();
}

const TChunkSchema& TLcfgMap::Schema() const {
    using Self = TLcfgMap;
    static const TChunkSchema schema{
        LCF_INT(1, DisplayX_, 0),
        LCF_INT(2, DisplayY_, 0),
        LCF_INT(3, EncounterStepsOverride, -1),
        LCF_INT(5, TileSetOverride, 0),
        LCF_TABLE(11, Events),
        LCF_FIXED(21, LowerSubst),
        LCF_FIXED(22, UpperSubst),
        LCF_STRING(32, PanoramaOverride, true),
        LCF_FLAG(33, PanLoopH, 0),
        LCF_FLAG(34, PanLoopV, 0),
        LCF_FLAG(35, PanAutoH, 0),
        LCF_INT(36, PanSpeedH, 0),
        LCF_FLAG(37, PanAutoV, 0),
        LCF_INT(38, PanSpeedV, 0),
    };
    return schema;
}

void TLcfgMap::Reset() {
    TCatalogBaseItem::Reset();
    // Each entry starts as its own number, so a tile stands for itself until ChangeTile alters the
    // table.
    for (int i = 0; i < SubstCount; ++i) {
        LowerSubst[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        UpperSubst[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
}

bool TLcfgMap::InBounds(int x, int y) const {
    // A looping axis has no outside, so any coordinate on it counts as in; WrapX and WrapY bring
    // it into range.
    const bool xIn = LoopsH() || (x >= 0 && x < Width());
    const bool yIn = LoopsV() || (y >= 0 && y < Height());
    return xIn && yIn;
}

int TLcfgMap::WrapX(int x) const {
    return LoopsH() ? FloorMod(x, Width()) : x;
}
int TLcfgMap::WrapY(int y) const {
    return LoopsV() ? FloorMod(y, Height()) : y;
}

int TLcfgMap::LowerPassageOfTile(int tileId) const {
    // Without a tile set the passage is 0, which has no direction bit, so IsPassable refuses every
    // tile.
    return TileSet ? TileSet->LowerPassageOfTile(tileId) : 0;
}
int TLcfgMap::UpperPassageOfTile(int tileId) const {
    return TileSet ? TileSet->UpperPassageOfTile(tileId) : 0;
}

int TLcfgMap::LowerTileAt(int x, int y) const {
    const int t = MapFile_.LowerLayer.TileAt(x, y);
    // If entry 3 holds 7, tile 5003 reads as 5007. Ids outside the table's range pass unchanged.
    if (t >= 5000 && t < 5000 + SubstCount) return 5000 + LowerSubst[static_cast<std::size_t>(t - 5000)];
    return t;
}

int TLcfgMap::UpperTileAt(int x, int y) const {
    const int t = MapFile_.UpperLayer.TileAt(x, y);
    // Upper ids from data can lie beyond the table; the substitution only knows its 144 entries.
    if (t >= 10000 && t < 10000 + SubstCount) return 10000 + UpperSubst[static_cast<std::size_t>(t - 10000)];
    return t;
}

// An event on layer 0 without a graphic name stands for an upper tile: index 5 gives 10005. With
// several on the tile the last in list order counts, and 0 means none.
int TLcfgMap::TileEventAt(int x, int y, int excludeId) const {
    int tile = 0;
    int cursor = -1;
    while (const TLcfgEventItem* event = NextEventOn(x, y, cursor))
        if (!event->Through && event->Layer == 0 && event->GraphicName.empty() && event->Id != excludeId)
            tile = 10000 + event->GraphicIndex;
    return tile;
}

// The upper tile is asked first. Without the direction's bit it refuses; with the bit and no
// StarBit it allows, whatever lies below; with both, the lower tile decides. Upper 0x1F over a
// plain lower 0x01 passes for d 0 and is refused for d 1. A d of 4 asks whether any direction is
// open, and other values are refused.
bool TLcfgMap::IsPassable(int x, int y, int excludeId, int d) {
    const int lowerId = LowerTileAt(x, y);
    const int lower = LowerPassageOfTile(lowerId);
    int upper = UpperPassageOfTile(UpperTileAt(x, y));
    const int tileEvent = TileEventAt(x, y, excludeId);
    // A tile event takes the place of the map's upper tile only when it has no StarBit; otherwise
    // the map's own tile still counts.
    if (tileEvent > 0 && (UpperPassageOfTile(tileEvent) & StarBit) == 0)
        upper = UpperPassageOfTile(tileEvent);
    const bool wallEdge = (lower & WallEdgeBit) != 0 && WallEdgePassable(FloorMod(lowerId, 50));
    if (d == 4) {
        if ((upper & DirectionBits) == 0) return false;
        if ((upper & StarBit) == 0) return true;
        return (lower & DirectionBits) != 0 || wallEdge;
    }
    if (d < 0 || d > 3) return false;
    const int bit = 1 << d;
    if ((upper & bit) == 0) return false;
    if ((upper & StarBit) == 0) return true;
    return (lower & bit) != 0 || wallEdge;
}

int TLcfgMap::TerrainAt(int x, int y) const {
    return TileSet ? TileSet->TerrainOfTile(LowerTileAt(x, y)) : 0;
}

int TLcfgMap::EncounterSteps() const {
    // Only -1 means no override, so an override of 0 is returned as it is.
    if (EncounterStepsOverride != -1) return EncounterStepsOverride;
    const TXRUDTRQGTLItem* entry = MapTree().FindById(PlayerCharacter().MapId);
    return entry ? entry->EncounterSteps : 0;
}

namespace {
// The character list is walked for every step any character tries, so the vehicles are looked up once.
const std::array<TLcfgShip*, 3>& MapVehicles() {
    static const std::array<TLcfgShip*, 3> vehicles{&Vehicle(1), &Vehicle(2), &Vehicle(3)};
    return vehicles;
}
} // namespace

// Must count the same characters that CharacterAt hands out, or a walk over the list would miss
// one or run past its end.
int TLcfgMap::CharacterCount() const {
    int count = Events.Count() + 1;
    const int mapId = PlayerCharacter().MapId;
    for (const TLcfgShip* vehicle : MapVehicles())
        if (vehicle->MapId == mapId) ++count;
    return count;
}

// The order is events, player, then the vehicles on the player's map. With 10 events, 10 is the
// player and 11 the first vehicle present, whichever of the three that is. An index outside the
// list ends in the assertion.
TLcfgCharacter& TLcfgMap::CharacterAt(int index) {
    const int events = Events.Count();
    if (index >= 0 && index < events) return *Events.ItemAt(index);
    if (index == events) return PlayerCharacter();
    int rest = index - events - 1;
    const int mapId = PlayerCharacter().MapId;
    for (TLcfgShip* vehicle : MapVehicles())
        if (vehicle->MapId == mapId && rest-- == 0) return *vehicle;
    AssertionFailure("LGD_Map", __LINE__);
}

// All three vehicles have a slot at all times, but one on another map is not in the character
// list. Events and the player always are.
bool TLcfgMap::Listed(int slot) const {
    return slot <= Events.Count() ||
           Slotted_[static_cast<std::size_t>(slot)]->MapId == PlayerCharacter().MapId;
}

// Turns a slot cursor into a place in the character list. With 10 events, the first vehicle
// elsewhere and the second here, cursor 12 covers 12 listed slots, so the list goes on at index
// 12.
int TLcfgMap::ListIndexAfter(int cursor) const {
    int index = 0;
    for (int slot = 0; slot <= cursor && slot < static_cast<int>(Slotted_.size()); ++slot)
        if (Listed(slot)) ++index;
    return index;
}

TLcfgCharacter* TLcfgMap::NextCharacterOn(int x, int y, int& cursor) {
    if (!IndexInStep()) return IWorldMap::NextCharacterOn(x, y, cursor);
    // The walk starts afresh on each call and skips slots up to the cursor, so it does not depend
    // on where the character returned last has been filed since.
    int slot = Index_.First(x, y);
    while (slot != TCharacterIndex::None && (slot <= cursor || !Listed(slot)))
        slot = Index_.Next(slot);
    TLcfgCharacter* found =
        slot == TCharacterIndex::None ? nullptr : Slotted_[static_cast<std::size_t>(slot)];
#ifndef NDEBUG
    // A position changed behind the index's back would give another answer than the list.
    int scanCursor = ListIndexAfter(cursor) - 1;
    if (IWorldMap::NextCharacterOn(x, y, scanCursor) != found) AssertionFailure("LGD_Map", __LINE__);
#endif
    // At the end the cursor goes past the last slot, so a further call finds nothing.
    cursor = slot == TCharacterIndex::None ? static_cast<int>(Slotted_.size()) : slot;
    return found;
}

TLcfgEventItem* TLcfgMap::NextEventOn(int x, int y, int& cursor) const {
    const int events = Events.Count();
    TLcfgEventItem* found = nullptr;
    if (!IndexInStep()) {
        for (int i = cursor + 1; i < events && !found; ++i) {
            TLcfgEventItem* event = Events.ItemAt(i);
            if (event->X == x && event->Y == y) {
                found = event;
                cursor = i;
            }
        }
        if (!found) cursor = events;
        return found;
    }
    int slot = Index_.First(x, y);
    while (slot != TCharacterIndex::None && slot <= cursor)
        slot = Index_.Next(slot);
    // Events have the lowest slots, so the player's or a vehicle's slot means that no event is
    // left here. This counts on the index giving a tile's slots in rising order.
    if (slot != TCharacterIndex::None && slot < events) found = Events.ItemAt(slot);
#ifndef NDEBUG
    TLcfgEventItem* expected = nullptr;
    for (int i = cursor + 1; i < events && !expected; ++i)
        if (Events.ItemAt(i)->X == x && Events.ItemAt(i)->Y == y) expected = Events.ItemAt(i);
    if (expected != found) AssertionFailure("LGD_Map", __LINE__);
#endif
    cursor = found ? slot : events;
    return found;
}

void TLcfgMap::RebuildIndex() {
    const int events = Events.Count();
    Slotted_.clear();
    Slotted_.reserve(static_cast<std::size_t>(events) + 4);
    for (int i = 0; i < events; ++i)
        Slotted_.push_back(Events.ItemAt(i));
    // The player must come right after the events and the vehicles after the player, since Listed
    // tells them apart by slot number alone.
    Slotted_.push_back(&PlayerCharacter());
    for (TLcfgShip* vehicle : MapVehicles())
        Slotted_.push_back(vehicle);
    // The record count and the index are brought up to date before RefileCharacters, which calls
    // back here as long as they are out of step.
    FiledMade_ = Events.RecordsMade();
    Index_.Reset(static_cast<int>(Slotted_.size()));
    RefileCharacters();
}

void TLcfgMap::RefileCharacters() {
    if (!KeepsTileIndex_) return;
    if (!IndexInStep()) {
        RebuildIndex();
        return;
    }
    for (std::size_t slot = 0; slot < Slotted_.size(); ++slot) {
        TLcfgCharacter& character = *Slotted_[slot];
        character.TileSlot.Index = &Index_;
        character.TileSlot.Slot = static_cast<int>(slot);
        Index_.File(static_cast<int>(slot), character.X, character.Y);
    }
}

void TLcfgMap::SetDisplayX(int value) {
    // Display positions count 256 to a tile, and 5120 is 20 tiles. A map 30 wide that does not
    // loop allows 0 to 2560; one narrower than 20 stays at 0, as the upper bound must not fall
    // below the lower.
    const int span = 256 * Width();
    if (LoopsH())
        DisplayX_ = FloorMod(value, span);
    else
        DisplayX_ = std::clamp(value, 0, std::max(0, span - 5120));
}

void TLcfgMap::SetDisplayY(int value) {
    // Here 3840 is 15 tiles, so a map 10 high that does not loop stays at 0.
    const int span = 256 * Height();
    if (LoopsV())
        DisplayY_ = FloorMod(value, span);
    else
        DisplayY_ = std::clamp(value, 0, std::max(0, span - 3840));
}

// The weather, the pictures and the panorama follow every scroll that moved the display.
// A saved display position or pan may be anything, so the sum is kept within the int range.
bool TLcfgMap::ScrollRight(int amount) {
    const int before = DisplayX_;
    SetDisplayX(WithinInt(static_cast<std::int64_t>(DisplayX_) + amount));
    // At the edge of a map that does not loop the display stays put. The others must then stay
    // too, and false tells the caller that nothing scrolled.
    if (DisplayX_ == before) return false;
    Screen().ScrollRight(amount);
    Pictures().ScrollRight(amount);
    Panorama().ScrollRight(amount);
    return true;
}
bool TLcfgMap::ScrollLeft(int amount) {
    const int before = DisplayX_;
    SetDisplayX(WithinInt(static_cast<std::int64_t>(DisplayX_) - amount));
    if (DisplayX_ == before) return false;
    Screen().ScrollLeft(amount);
    Pictures().ScrollLeft(amount);
    Panorama().ScrollLeft(amount);
    return true;
}
bool TLcfgMap::ScrollDown(int amount) {
    const int before = DisplayY_;
    SetDisplayY(WithinInt(static_cast<std::int64_t>(DisplayY_) + amount));
    if (DisplayY_ == before) return false;
    Screen().ScrollDown(amount);
    Pictures().ScrollDown(amount);
    Panorama().ScrollDown(amount);
    return true;
}
bool TLcfgMap::ScrollUp(int amount) {
    const int before = DisplayY_;
    SetDisplayY(WithinInt(static_cast<std::int64_t>(DisplayY_) - amount));
    if (DisplayY_ == before) return false;
    Screen().ScrollUp(amount);
    Pictures().ScrollUp(amount);
    Panorama().ScrollUp(amount);
    return true;
}

void TLcfgMap::ChangeTile(int layer, int from, int to) {
    auto& subst = layer == 0 ? LowerSubst : UpperSubst;
    // Compares what the entries hold now, not the tile they belong to. After 3 to 7, a change of 7
    // to 9 turns both tiles 3 and 7 into 9.
    for (std::uint8_t& entry : subst)
        if (entry == from) entry = static_cast<std::uint8_t>(to);
}

int TLcfgMap::EventIdAt(int x, int y) const {
    int id = 0;
    int cursor = -1;
    // The walk goes on to the end, so of two events on the tile the later in the list gives the
    // id; 0 means none.
    while (const TLcfgEventItem* event = NextEventOn(x, y, cursor))
        id = event->Id;
    return id;
}

int TLcfgMap::TileSetId() const {
    return TileSetOverride != 0 ? TileSetOverride : MapFile_.MapChipSet;
}

void TLcfgMap::SetTileSet(int id) {
    TileSetOverride = id;
    // Looked up through TileSetId, so an id of 0 goes back to the map file's own set. TileSet and
    // Tiles_ change together to keep passage and tile sheet on one set.
    TileSet = &Database().ChipSets.GetById(TileSetId());
    Tiles_.SetChipSet(TileSet);
}

bool TLcfgMap::PanoramaUsed() const {
    return !PanoramaOverride.empty() || MapFile_.PanoramaEnabled;
}

std::string TLcfgMap::PanoramaName() const {
    return PanoramaOverride.empty() ? MapFile_.PanoramaGraphic : PanoramaOverride;
}

bool TLcfgMap::PanoramaLoopH() const {
    // An override brings its own loop, scroll and speed values. The Pan fields count only while
    // PanoramaOverride is set, and the two sources are not mixed.
    return (PanoramaOverride.empty() ? MapFile_.PanoramaLoopH : PanLoopH) != 0;
}
bool TLcfgMap::PanoramaLoopV() const {
    return (PanoramaOverride.empty() ? MapFile_.PanoramaLoopV : PanLoopV) != 0;
}
bool TLcfgMap::PanoramaAutoH() const {
    return (PanoramaOverride.empty() ? MapFile_.PanoramaAutoH : PanAutoH) != 0;
}
bool TLcfgMap::PanoramaAutoV() const {
    return (PanoramaOverride.empty() ? MapFile_.PanoramaAutoV : PanAutoV) != 0;
}
int TLcfgMap::PanoramaSpeedH() const {
    return PanoramaOverride.empty() ? MapFile_.PanoramaSpeedH : PanSpeedH;
}
int TLcfgMap::PanoramaSpeedV() const {
    return PanoramaOverride.empty() ? MapFile_.PanoramaSpeedV : PanSpeedV;
}

void TLcfgMap::SetupPanorama() {
    Panorama().Setup(PanoramaName(), PanoramaUsed(), PanoramaLoopH(), PanoramaLoopV(), PanoramaAutoH(),
                     PanoramaAutoV(), LoopsH(), LoopsV(), false, true, PanoramaSpeedH(), PanoramaSpeedV(),
                     Width(), Height());
}

// The Pan fields must be set before this call, as SetupPanorama reads them here. New settings take
// effect even under the same name, but the picture is loaded again only when the name differs. An
// empty name goes back to the map file's panorama.
void TLcfgMap::SetPanorama(const std::string& name) {
    const std::string previous = PanoramaOverride;
    PanoramaOverride = name;
    SetupPanorama();
    if (name != previous) Panorama().LoadPicture();
}

void TLcfgMap::DisplayMoved() {
    Panorama().FollowDisplay(DisplayX_, DisplayY_);
}

void TLcfgMap::EnterMap(bool reset) {
    if (reset) Reset();
    TLcfgParty& player = PlayerCharacter();
    // Map id 0 stands for no map, so it is refused before any file is read.
    if (player.MapId == 0) throw ETavrelError(std::string(LookupMessage::Map));
    LoadMapFile(player.MapId);
    // The marks are cleared just before the purge, so it finds no sprite marked as used. The
    // player's graphic is refreshed after it.
    Sprites_.ClearUsedMarks();
    Sprites_.PurgeUnused();
    player.RefreshGraphic();
    player.PanX = player.PanTargetX = DefaultPanX;
    player.PanY = player.PanTargetY = DefaultPanY;
    // Puts the player DefaultPanX from the display's left edge, unless the map's edge holds the
    // display back. It needs the new map's width, so the file must be loaded by now.
    SetDisplayX(256 * player.X - DefaultPanX);
    SetDisplayY(256 * player.Y - DefaultPanY);
    SetupPanorama();
    Panorama().LoadPicture();
    Panorama().FollowDisplay(DisplayX_, DisplayY_);
    CreateEvents();
}

void TLcfgMap::LoadMapFile(int mapId) {
    MapFile_.LoadMap(mapId);
    // The tile sheet first: which autotile blocks continue each other shapes the generated tiles.
    TileSet = Database().ChipSets.FindById(TileSetId());
    Tiles_.SetChipSet(TileSet);
    if (!MapFile_.GenerateMap) return;
    TLinkedKinds linked = NoLinkedKinds;
    for (int record = 0; record < static_cast<int>(linked.size()); ++record) {
        const int block = Tiles_.LinkedBlock(record);
        // A negative block means no link and has to stay -1; adding 6 to it would give 5, which
        // reads as a real kind.
        linked[static_cast<std::size_t>(record)] = block >= 0 ? block + 6 : -1;
    }
    const TLcfgParty& player = PlayerCharacter();
    // The layers are made at every load with random draws, so the same map may look different at
    // the next visit.
    GenerateMapLayers(MapFile_, &MapTree().StartPosition, linked, player.X, player.Y, Random());
}

void TLcfgMap::CreateEvents() {
    Events.Clear();
    const TLcfEvent& sources = MapFile_.MapEvents;
    for (int i = 0; i < sources.Count(); ++i) {
        const TLcfEventItem& source = *sources.ItemAt(i);
        Events.FindOrCreate(source.Id).SetupFromSource(MapFile_.Id, source);
    }
    // Comes last, when each event has its record and its start tile. Slotted_ holds plain pointers
    // to the records, so it must not outlive the cleared ones.
    RefileCharacters();
}

// The map file must be loaded first. Without keepSaved the saved events are dropped and made new
// from the file.
void TLcfgMap::AttachSavedEvents(bool keepSaved) {
    if (!keepSaved) {
        CreateEvents();
        return;
    }
    for (TLcfgEventItem& event : Events)
        event.AttachSource(MapFile_.MapEvents.FindById(event.Id));
    RefileCharacters();
}

TLcfgMap& GameMap() {
    // Made at the first call. As this map files characters by tile, the TileSlot of the player and
    // vehicles points to its index.
    static TLcfgMap map(true);
    return map;
}

} // namespace tavrel
