// The map layer generator: a dungeon made anew from the map's generator settings each time the map is
// entered (paths, rooms and corridors, a maze or an open field), walls above its floor, floor variants and,
// in the open field, 2 x 2 objects on the upper layer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "data/map/TileShapes.h"
#include "platform/Random.h"

namespace tavrel {

enum TGeneratorMode : int {
    GeneratorPaths = 0,
    GeneratorRooms = 1,
    GeneratorMaze = 2,
    GeneratorOpenField = 3
};

// Entries of the generator tile list.
namespace GeneratorTile {
enum : int {
    Solid = 0,
    Wall = 1,
    UpperWall = 2,
    Floor = 3,
    FloorVariant1 = 4,
    FloorVariant2 = 5,
    Object1 = 6, // each object: top-left, top-right, bottom-left, bottom-right
    Object2 = 10,
    Object3 = 14,
    Count = 18
};
}

// What one generation reads of the map record.
struct TGeneratorSettings {
    int Mode = 0;
    int WidePaths = 0;
    int RoomWidth = 4;
    int RoomHeight = 1;
    bool ClearBorder = true;
    bool TallWalls = true;
    bool FloorVariant1 = true;
    bool FloorVariant2 = true;
    bool Object2 = true;
    bool Object3 = true;
    std::array<std::uint16_t, GeneratorTile::Count> Tiles{};
};

TGeneratorSettings GeneratorSettingsOf(const TLcfMap& map);

struct TGeneratorPoint {
    int X = 0;
    int Y = 0;
};

// What decides where the points of a generation lie besides the random draws.
struct TGeneratorPlaces {
    int MapId = 0;
    // The map's events, in table order.
    std::span<const TGeneratorPoint> Events;
    // Start positions of the vehicles (the map tree's); none leaves them out.
    const TLcfMapStartPosition* Starts = nullptr;
    // The party's tile; -1 for none (the upper layer).
    int PlayerX = -1;
    int PlayerY = -1;
};

// The number of points of a map: its events plus one for each 100 tiles of width and height, plus 5.
std::int64_t GeneratorPointCount(int width, int height, std::size_t eventCount);

// The points of a generation in the order paths join them: the events' (moved off the outermost columns
// and rows), random ones, the vehicles' start positions on this map and the party's, shuffled.
std::vector<TGeneratorPoint> GeneratorPoints(int width, int height, const TGeneratorPlaces& places,
                                             TRandom& random);

// The maze's row step, and the column (or row) of the walkers that start at the far side.
int MazeRowStep(const TGeneratorSettings& settings);
int MazeFarStart(int side);

// Fills one layer around the given points (brought into the grid first).
std::size_t GenerateLayerAround(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                                const TLinkedKinds& linked, std::vector<TGeneratorPoint> points,
                                TRandom& random);

// Fills one layer and answers the bytes of working data it held at its peak. The working data is sized
// from the layer's sides, which must be a size the map reader accepts; a layer of another size is left as
// it is.
std::size_t GenerateLayer(TLcfMapLayer& layer, bool upper, const TGeneratorSettings& settings,
                          const TLinkedKinds& linked, const TGeneratorPlaces& places, TRandom& random);

// Both layers of a map marked GenerateMap: the upper one first, then the lower one around the party's tile.
void GenerateMapLayers(TLcfMap& map, const TLcfMapStartPosition* starts, const TLinkedKinds& linked,
                       int playerX, int playerY, TRandom& random);

} // namespace tavrel
