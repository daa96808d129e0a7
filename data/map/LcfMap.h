// Map files: size, tile set, the two tile layers, panorama, generator settings and events.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/map/LcfEvent.h"

namespace tavrel {

inline constexpr const char* MapFileHeader = "XRUDTRQGTL";
// Far above any real map; a file asking for more is damaged. Checked in 64 bits before any
// layer is sized.
inline constexpr std::int32_t MaxMapSide = 10000;
inline constexpr std::int64_t MaxMapTiles = std::int64_t{1} << 24;

inline constexpr std::uint16_t LowerFillTile = 0;
inline constexpr std::uint16_t UpperFillTile = 10000;

class TLcfMap;

// One tile layer in memory: 16-bit tile ids row by row.
class TLcfMapLayer {
public:
    int Width = 0;
    int Height = 0;
    bool LoopHorizontally = false;
    bool LoopVertically = false;
    std::uint16_t FillTile = 0;
    std::vector<std::uint16_t> Tiles;
    TLcfMap* Owner = nullptr;

    // Positions outside wrap on a looping axis; a position still outside gives -1.
    int TileAt(int x, int y) const;
    // Ignores positions outside the layer.
    void SetTileAt(int x, int y, std::uint16_t tileId);
    // Keeps the overlapping part at the same positions and fills the rest with FillTile.
    void ResizeLayer(int width, int height);
};

// Raises the stream read error for a size outside 1 to MaxMapSide or above MaxMapTiles.
void CheckMapSize(std::int32_t width, std::int32_t height);

// Map units are numbered records; the map's Id is its map id.
class TLcfBaseMapUnit : public TCatalogItem {};

class TLcfMap : public TLcfBaseMapUnit {
public:
    std::int32_t MapChipSet;
    std::int32_t MapWidth;
    std::int32_t MapHeight;
    // 0 no looping, 1 vertical, 2 horizontal, 3 both.
    std::uint8_t ScrollKind;
    std::uint8_t PanoramaEnabled;
    std::string PanoramaGraphic;
    std::uint8_t PanoramaLoopH;
    std::uint8_t PanoramaLoopV;
    std::uint8_t PanoramaAutoH;
    std::int32_t PanoramaSpeedH;
    std::uint8_t PanoramaAutoV;
    std::int32_t PanoramaSpeedV;
    std::uint8_t GenerateMap;
    std::int32_t GeneratorMode;
    std::uint8_t GeneratorFlag;
    std::int32_t GeneratorParam1;
    std::int32_t GeneratorParam2;
    std::int32_t GeneratorParam3;
    std::int32_t GeneratorParam4;
    std::int32_t GeneratorParam5;
    std::int32_t GeneratorWidePaths;
    std::int32_t GeneratorRoomWidth;
    std::int32_t GeneratorRoomHeight;
    std::uint8_t GeneratorClearBorder;
    std::uint8_t GeneratorTallWalls;
    std::uint8_t GeneratorFloorVariant1;
    std::uint8_t GeneratorFloorVariant2;
    std::uint8_t GeneratorObject2;
    std::uint8_t GeneratorObject3;
    // The generator's 55 tiles; chunk 62 holds entries 0 to 17, 60 holds 19 to 36, 61 holds 37
    // to 54; entry 18 is not stored and stays 0.
    std::array<std::uint16_t, 55> GeneratorTiles;
    TLcfMapLayer LowerLayer;
    TLcfMapLayer UpperLayer;
    TLcfEvent MapEvents;
    std::int32_t MapSaveCount;

    TLcfMap();
    TLcfMap(const TLcfMap&) = delete;
    TLcfMap& operator=(const TLcfMap&) = delete;
    const TChunkSchema& Schema() const override;
    // Values of the field list, both layers 20 x 15 of their fill tiles, no events.
    void Reset() override;
    void ReadChunks(TLcfReader& in) override;

    // The whole file: header, then the map's chunks.
    // With a path, a read error names the file (see ReadNamedFile).
    void ReadFile(std::span<const std::uint8_t> bytes, std::string_view path = {});
    std::vector<std::uint8_t> WriteFile();
    // Reads "Map%.4d.lmu" of the game folder and takes mapId as the map's Id.
    void LoadMap(std::int32_t mapId);
    void LoadMapFrom(const std::string& path, std::int32_t mapId);
    static std::string MapFileName(std::int32_t mapId);

    TLcfEventItem& GetEventAt(int index) const { return MapEvents.GetAt(index); }
    TLcfEventItem& GetEventById(std::int32_t id) const { return MapEvents.GetById(id); }

private:
    void SetLoops();
};

} // namespace tavrel
