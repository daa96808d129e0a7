// The runtime state of the current map: display position, tile substitutions, the per-game overrides of
// panorama, tile set and encounter rate, the runtime events and the passage test every movement relies
// on. One for the whole game (GameMap()); rebuilt by EnterMap at every map change; saved as one record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogItem.h"
#include "data/LD_ChipSet.h"
#include "data/map/LcfMap.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "world/CharacterIndex.h"
#include "world/LGD_Event.h"
#include "world/WorldMapPort.h"

namespace tavrel {

// Autotile shapes (lower id mod 50) whose wall edge may be passed under a star tile.
bool WallEdgePassable(int shape);

class TLcfgMap : public TCatalogBaseItem, public IWorldMap {
public:
    static constexpr int SubstCount = 144;

    std::int32_t DisplayX_;
    std::int32_t DisplayY_;
    std::int32_t EncounterStepsOverride;
    std::int32_t TileSetOverride;
    TLcfgEvent Events;
    std::array<std::uint8_t, SubstCount> LowerSubst;
    std::array<std::uint8_t, SubstCount> UpperSubst;
    std::string PanoramaOverride;
    std::uint8_t PanLoopH;
    std::uint8_t PanLoopV;
    std::uint8_t PanAutoH;
    std::int32_t PanSpeedH;
    std::uint8_t PanAutoV;
    std::int32_t PanSpeedV;

    // The tile set in use (not saved).
    const TLcfChipSetItem* TileSet = nullptr;

    // Only the game's map files the characters by tile (they point to the index that files them); another
    // map (a save being checked) answers from its list.
    explicit TLcfgMap(bool keepsTileIndex = false);
    const TChunkSchema& Schema() const override;
    void Reset() override;

    // The map file of the current map (the current-map holder).
    TLcfMap& MapFile() { return MapFile_; }
    const TLcfMap& MapFile() const { return MapFile_; }

    // ---- IWorldMap
    int MapId() const override { return MapFile_.Id; }
    int Width() const override { return MapFile_.MapWidth; }
    int Height() const override { return MapFile_.MapHeight; }
    bool LoopsH() const override { return (MapFile_.ScrollKind & 2) != 0; }
    bool LoopsV() const override { return (MapFile_.ScrollKind & 1) != 0; }
    bool InBounds(int x, int y) const override;
    int WrapX(int x) const override;
    int WrapY(int y) const override;
    bool IsPassable(int x, int y, int excludeId, int directionIndex) override;
    int LowerPassageOfTile(int tileId) const override;
    int UpperPassageOfTile(int tileId) const override;
    int LowerTileAt(int x, int y) const override;
    int UpperTileAt(int x, int y) const override;
    int TileEventAt(int x, int y, int excludeId) const override;
    int TerrainAt(int x, int y) const override;
    int EncounterSteps() const override;
    int CharacterCount() const override;
    TLcfgCharacter& CharacterAt(int index) override;
    TLcfgCharacter* NextCharacterOn(int x, int y, int& cursor) override;
    int DisplayX() const override { return DisplayX_; }
    int DisplayY() const override { return DisplayY_; }
    void SetDisplayX(int value) override;
    void SetDisplayY(int value) override;
    bool ScrollRight(int amount) override;
    bool ScrollLeft(int amount) override;
    bool ScrollDown(int amount) override;
    bool ScrollUp(int amount) override;
    void EnterMap(bool reset) override;
    TLcfCharSetGraphic& Sprites() override { return Sprites_; }
    TLcfChipSetGraphic& Tiles() override { return Tiles_; }

    // ---- the rest of the map's operations
    void ChangeTile(int layer, int from, int to);
    int EventIdAt(int x, int y) const;
    void SetEncounterSteps(int steps) { EncounterStepsOverride = steps; }
    int TileSetId() const;
    void SetTileSet(int id);
    bool PanoramaUsed() const;
    std::string PanoramaName() const;
    // The map file's panorama settings, or the overrides an event chose.
    bool PanoramaLoopH() const;
    bool PanoramaLoopV() const;
    bool PanoramaAutoH() const;
    bool PanoramaAutoV() const;
    int PanoramaSpeedH() const;
    int PanoramaSpeedV() const;
    // The overrides' picture: the panorama is set up again, and loaded again when the name changed.
    void SetPanorama(const std::string& name);
    // The panorama set up from the current settings (it follows the map's display).
    void SetupPanorama();
    void DisplayMoved() override;
    // Reads the map file, takes its tile set and, on a map marked GenerateMap, generates both layers
    // around the party's tile (a save keeps no tiles: every entry, also from a save, makes them anew).
    void LoadMapFile(int mapId);
    // After the record was read from a save: the events take their map file events again, unless the
    // map file was edited since (then the fresh events stay).
    void AttachSavedEvents(bool keepSaved);

    // The runtime events on (x, y) in list order, walked as NextCharacterOn walks the characters.
    TLcfgEventItem* NextEventOn(int x, int y, int& cursor) const;
    // Files every character of the list under its tile again. Runs at the start of every field frame, so
    // that positions written directly (a save being read) and a replaced event list are taken.
    void RefileCharacters();

private:
    // The runtime events of the map file, fresh.
    void CreateEvents();
    // The tile index numbers the events in list order, then the player and the three vehicles; a vehicle
    // off the player's map stays filed but is not listed. Until the next refile after the event list
    // changed, the lookups scan the list instead.
    bool IndexInStep() const {
        return Slotted_.size() == static_cast<std::size_t>(Events.Count()) + 4 &&
               FiledMade_ == Events.RecordsMade();
    }
    bool Listed(int slot) const;
    void RebuildIndex();
    // The list index after which a scan goes on from where a walk of the index stands (debug check).
    int ListIndexAfter(int cursor) const;

    bool KeepsTileIndex_;
    std::vector<TLcfgCharacter*> Slotted_;
    std::uint64_t FiledMade_ = 0;
    TCharacterIndex Index_;

    TLcfMap MapFile_;
    TLcfCharSetGraphic Sprites_;
    TLcfChipSetGraphic Tiles_;
};

// The process-wide runtime map; it is also the map the characters stand on.
TLcfgMap& GameMap();

} // namespace tavrel
