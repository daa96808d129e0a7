// What a map character needs from the map it stands on: size, looping, passage, tiles, terrain, the
// character list, the display position and the graphics caches. The runtime map implements it.
#pragma once

namespace tavrel {

class TLcfgCharacter;
class TLcfCharSetGraphic;
class TLcfChipSetGraphic;

class IWorldMap {
public:
    virtual ~IWorldMap() = default;

    // The map id of the map being shown (the player's map).
    virtual int MapId() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool LoopsH() const = 0;
    virtual bool LoopsV() const = 0;
    virtual bool InBounds(int x, int y) const = 0;
    virtual int WrapX(int x) const = 0;
    virtual int WrapY(int y) const = 0;

    // directionIndex: 0 down, 1 left, 2 right, 3 up, 4 all directions.
    virtual bool IsPassable(int x, int y, int excludeId, int directionIndex) = 0;
    // Passage flags of the tile set (bits of TPassageFlag) for a lower tile id and for an upper one.
    virtual int LowerPassageOfTile(int tileId) const = 0;
    virtual int UpperPassageOfTile(int tileId) const = 0;
    // Tile ids with the substitutions applied.
    virtual int LowerTileAt(int x, int y) const = 0;
    virtual int UpperTileAt(int x, int y) const = 0;
    // The tile (10000 + index) of the last below-layer tile-drawn event on (x, y) other than excludeId; 0 for
    // none.
    virtual int TileEventAt(int x, int y, int excludeId) const = 0;
    // Terrain id of the lower tile at (x, y).
    virtual int TerrainAt(int x, int y) const = 0;
    // Steps between random encounters on this map (0: none).
    virtual int EncounterSteps() const = 0;

    // Events in list order, then the player, then the vehicles on this map (boat, ship, flying vehicle).
    virtual int CharacterCount() const = 0;
    virtual TLcfgCharacter& CharacterAt(int index) = 0;
    // The characters of the list standing on (x, y), in list order: start with cursor -1; each call gives
    // the next one after the cursor and moves the cursor on, or nullptr at the end. Positions are those at
    // the call, so one that moved meanwhile is found where it stands now.
    virtual TLcfgCharacter* NextCharacterOn(int x, int y, int& cursor);

    // Display position of the screen's top-left corner, in 1/16 pixel.
    virtual int DisplayX() const = 0;
    virtual int DisplayY() const = 0;
    virtual void SetDisplayX(int value) = 0;
    virtual void SetDisplayY(int value) = 0;
    // Each reports whether the display position changed.
    virtual bool ScrollRight(int amount) = 0;
    virtual bool ScrollLeft(int amount) = 0;
    virtual bool ScrollDown(int amount) = 0;
    virtual bool ScrollUp(int amount) = 0;
    // The panorama takes the display position after the player was placed without a step.
    virtual void DisplayMoved() {}
    // Builds the map of the player's map id (a map change, a new game, a load).
    virtual void EnterMap(bool reset) = 0;

    virtual TLcfCharSetGraphic& Sprites() = 0;
    virtual TLcfChipSetGraphic& Tiles() = 0;
};

// The map characters act on (Services().WorldMap); none until a map is set.
IWorldMap* CurrentWorldMap();
// Raises an assertion failure when no map is set.
IWorldMap& WorldMap();

} // namespace tavrel
