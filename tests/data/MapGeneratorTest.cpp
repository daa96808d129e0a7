// The map layer generator's rules case by case: the points, the tile shapes, the walls over the gaps
// between floor, the maze's walkers and the objects of the open field.
#include <gtest/gtest.h>

#include "data/map/MapGenerator.h"

namespace tavrel {
namespace {

// Plain tiles, so that nothing is shaped: solid, wall, upper wall, floor, variants, then objects.
TGeneratorSettings PlainSettings(int mode) {
    TGeneratorSettings s;
    s.Mode = mode;
    for (int i = 0; i < GeneratorTile::Count; ++i)
        s.Tiles[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i < 6 ? 5100 + i : 10000 + i);
    return s;
}

constexpr int Solid = 5100, Wall = 5101, UpperWall = 5102, Floor = 5103;

TLcfMapLayer Layer(int width, int height, std::uint16_t fill, bool loopH = false, bool loopV = false) {
    TLcfMapLayer layer;
    layer.FillTile = fill;
    layer.ResizeLayer(width, height);
    layer.LoopHorizontally = loopH;
    layer.LoopVertically = loopV;
    return layer;
}

TEST(MapGenerator, PointsCountEventsAndMapSize) {
    EXPECT_EQ(GeneratorPointCount(20, 15, 3), 8);
    EXPECT_EQ(GeneratorPointCount(500, 500, 0), 15);
    EXPECT_EQ(GeneratorPointCount(60, 39, 1), 6);
    TRandom random(7);
    const std::vector<TGeneratorPoint> events = {{0, 5}, {19, 6}, {7, 0}};
    const auto points = GeneratorPoints(20, 15, {1, events, nullptr, -1, -1}, random);
    ASSERT_EQ(points.size(), 8u);
    auto has = [&](int x, int y) {
        return std::count_if(points.begin(), points.end(), [&](auto p) { return p.X == x && p.Y == y; }) > 0;
    };
    // Events on the first and last column (and row) give points one cell inwards.
    EXPECT_TRUE(has(1, 5));
    EXPECT_TRUE(has(18, 6));
    EXPECT_TRUE(has(7, 1));
    for (const auto& p : points) {
        EXPECT_GE(p.X, 1);
        EXPECT_LE(p.X, 18);
        EXPECT_GE(p.Y, 1);
        EXPECT_LE(p.Y, 13);
    }
}

TEST(MapGenerator, PointsTakeTheVehiclesOfThisMapAndTheParty) {
    TLcfMapStartPosition starts;
    starts.Vehicle1StartMap = 4;
    starts.Vehicle1StartX = 3;
    starts.Vehicle1StartY = 9;
    starts.Vehicle2StartMap = 5; // another map
    starts.Vehicle2StartX = 11;
    starts.Vehicle2StartY = 11;
    TRandom random(3);
    const std::vector<TGeneratorPoint> events = {{6, 6}};
    const auto points = GeneratorPoints(30, 20, {4, events, &starts, 17, 12}, random);
    auto count = [&](int x, int y) {
        return std::count_if(points.begin(), points.end(), [&](auto p) { return p.X == x && p.Y == y; });
    };
    EXPECT_GE(count(3, 9), 1);
    EXPECT_GE(count(17, 12), 1);
    EXPECT_GE(count(6, 6), 1);
    EXPECT_EQ(points.size(), 6u);
}

// A 3 x 3 layer around an autotile or a water tile, with the neighbours given as a picture row by row
// ('.' the same tile as the middle, 'x' a plain tile, 'd' deep water).
int PlacedMiddle(int middle, const char* around, int mask = EdgeBit::All) {
    TLcfMapLayer layer = Layer(3, 3, 0);
    for (int i = 0; i < 9; ++i) {
        const char c = around[i];
        const int tile = c == '.' ? middle : (c == 'x' ? 5000 : (c == 'd' ? 2000 : (c == 's' ? 0 : 4300)));
        layer.SetTileAt(i % 3, i / 3, static_cast<std::uint16_t>(tile));
    }
    PlaceTile(layer, 1, 1, mask, middle, NoLinkedKinds);
    return layer.TileAt(1, 1);
}

TEST(MapGenerator, PlaceTileShapesFollowTheNeighbours) {
    struct TCase {
        const char* Around;
        int Shape;
    } cases[] = {
        {"........."
         "",
         0},
        {"xx."
         "x.."
         "...",
         34}, // west and north differ, south-east the same
        {"xx."
         "x.."
         "..x",
         35}, // and south-east too
        {"x.."
         "..."
         "...",
         1},
        {"..."
         "..."
         "..x",
         4},
        {".x."
         "x.x"
         ".x.",
         46},
        {"..."
         "x.x"
         "...",
         32},
        {"x.x"
         "x.."
         "x.x",
         16 + 1 + 2}, // west side with both eastern corners
        {"xxx"
         "x.x"
         "...",
         42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacedMiddle(4000, c.Around), 4000 + c.Shape) << c.Around;
        // The same on another block, and from a tile that had another shape.
        EXPECT_EQ(PlacedMiddle(4150 + 33, c.Around) - 4150, c.Shape) << c.Around;
    }
    // Shape 49 is taken as the block's first tile and reshaped.
    EXPECT_EQ(PlacedMiddle(4049, "........."), 4000);
    // Plain tiles keep their id; ids no sheet rule covers are placed as they are.
    EXPECT_EQ(PlacedMiddle(5007, "xx.x....."), 5007);
    EXPECT_EQ(PlacedMiddle(4600, "xx.x....."), 4600);
    EXPECT_EQ(PlacedMiddle(3333, "xx.x....."), 3333);
}

TEST(MapGenerator, PlaceTileOnlyTakesTheMasksBits) {
    // The north side differs, but a mask of only the north-west bit leaves the shape's own corner bits.
    EXPECT_EQ(PlacedMiddle(4000 + 2,
                           ".x......."
                           "",
                           EdgeBit::NorthWest),
              4000 + 2);
    EXPECT_EQ(PlacedMiddle(4000 + 2, ".........", EdgeBit::NorthEast), 4000);
    EXPECT_EQ(PlacedMiddle(4000 + 34, ".........", EdgeBit::West), 4000 + 20 + 2);
}

TEST(MapGenerator, OutsideANonLoopingLayerCountsAsTheSameKind) {
    TLcfMapLayer layer = Layer(3, 3, 4000);
    PlaceTile(layer, 0, 0, EdgeBit::All, 4000, NoLinkedKinds);
    EXPECT_EQ(layer.TileAt(0, 0), 4000);
    TLcfMapLayer single = Layer(1, 1, 0);
    PlaceTile(single, 0, 0, EdgeBit::All, 4100, NoLinkedKinds);
    EXPECT_EQ(single.TileAt(0, 0), 4100);
    // On a layer that loops horizontally the west neighbour of column 0 is the last column.
    TLcfMapLayer loop = Layer(3, 3, 4000, true);
    loop.SetTileAt(2, 0, 5000);
    loop.SetTileAt(2, 1, 5000);
    loop.SetTileAt(2, 2, 5000);
    PlaceTile(loop, 3, 1, EdgeBit::All, 4000, NoLinkedKinds); // column 3 is column 0
    EXPECT_EQ(loop.TileAt(0, 1), 4000 + 16);
    // A cell outside a layer that does not loop is left alone.
    PlaceTile(layer, -1, 0, EdgeBit::All, 4050, NoLinkedKinds);
    PlaceTile(layer, 0, 3, EdgeBit::All, 4050, NoLinkedKinds);
    for (std::uint16_t t : layer.Tiles)
        EXPECT_EQ(t, 4000);
}

TEST(MapGenerator, LinkedBlocksAndWaterCountAsTheSameKind) {
    TLinkedKinds linked = NoLinkedKinds;
    linked[7] = 6; // block 1 continues block 0
    TLcfMapLayer layer = Layer(3, 3, 4050);
    PlaceTile(layer, 1, 1, EdgeBit::All, 4000, linked);
    EXPECT_EQ(layer.TileAt(1, 1), 4000);
    PlaceTile(layer, 1, 1, EdgeBit::All, 4000, NoLinkedKinds);
    EXPECT_EQ(layer.TileAt(1, 1), 4046);
    // Water and animated tiles border each other without an edge.
    TLcfMapLayer water = Layer(3, 3, 3050);
    PlaceTile(water, 1, 1, EdgeBit::All, 1000, NoLinkedKinds);
    EXPECT_EQ(water.TileAt(1, 1), 1000);
}

TEST(MapGenerator, WaterCornersWhereDeepAndShallowWaterMeet) {
    struct TCase {
        int Middle;
        const char* Around;
        int Expected;
    } cases[] = {
        // Shallow water with deep water north and west, shallow north-west: corner bit 1.
        {0, ".d.d.....", 50},
        {1000, ".d.d.....", 1050},
        // The north-west neighbour differs (a plain tile): no corner, but its edge shows.
        {0, "xd.d.....", 1},
        // Deep water all round: corners on all four.
        {0, "ddddddddd", 50 * 15},
        // Deep water with shallow water on every side and corner.
        {2000, "sssssssss", 2000 + 50 * 15},
        {2000, "sss......", 2000},
        {2000, "ss.s.....", 2050},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacedMiddle(c.Middle, c.Around), c.Expected) << c.Middle << " " << c.Around;
    // Outside the layer is no shallow water for deep water.
    TLcfMapLayer layer = Layer(1, 1, 2000);
    PlaceTile(layer, 0, 0, EdgeBit::All, 2000, NoLinkedKinds);
    EXPECT_EQ(layer.TileAt(0, 0), 2000);
}

TEST(MapGenerator, ShapeTablesAgree) {
    for (int s = 0; s <= 46; ++s)
        EXPECT_EQ(ShapeOfMask(MaskOfShape(s)), s) << s;
    EXPECT_EQ(MaskOfShape(47), 0);
    EXPECT_EQ(MaskOfShape(49), 0);
    for (int id : {0, 999, 1000, 2999, 3000, 3100, 4000, 4599, 5000, 5143, 10000})
        EXPECT_EQ(TileKind(KindBase(TileKind(id))), TileKind(id)) << id;
    EXPECT_EQ(TileKind(-1), -1);
    EXPECT_EQ(TileKind(3100), 5);
    EXPECT_EQ(TileKind(4550), 17);
    EXPECT_EQ(TileKind(5000), 18);
}

TEST(MapGenerator, PaintingALayerOfOneTileSettlesEveryCell) {
    for (int tile : {0, 1049, 2013, 2777, 3020, 3333, 4000, 4013, 4049, 4599, 4600, 5000, 5143, 9999, 65535}) {
        for (bool loop : {false, true}) {
            TLcfMapLayer layer = Layer(5, 4, static_cast<std::uint16_t>(tile), loop, loop);
            TLayerPainter painter(layer, NoLinkedKinds);
            painter.PaintTile = tile;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    painter.PaintCell(x, y);
            for (std::uint16_t t : layer.Tiles)
                ASSERT_EQ(t, SettledTile(tile)) << tile << " loop " << loop;
        }
    }
}

// The lower layer of a generation that marks nothing but the cells around the given points (a mode
// without a layout), with the border kept and no floor variants.
TLcfMapLayer AroundPoints(std::vector<TGeneratorPoint> points, bool tallWalls, int width = 12,
                          int height = 16) {
    TGeneratorSettings s = PlainSettings(9);
    s.TallWalls = tallWalls;
    s.ClearBorder = false;
    s.FloorVariant1 = s.FloorVariant2 = false;
    TLcfMapLayer layer = Layer(width, height, 0);
    TRandom random(1);
    GenerateLayerAround(layer, false, s, NoLinkedKinds, std::move(points), random);
    return layer;
}

std::vector<int> Column(const TLcfMapLayer& layer, int x, int fromY, int toY) {
    std::vector<int> column;
    for (int y = fromY; y <= toY; ++y)
        column.push_back(layer.TileAt(x, y));
    return column;
}

TEST(MapGenerator, WallsStandAboveFloorAndGapsBecomeFloor) {
    struct TCase {
        bool Tall;
        int SecondPointY; // the first point is at (5, 2): floor on rows 1 to 3
        std::vector<int> Rows4To8;
    } cases[] = {
        // Without tall walls: a one-cell gap becomes floor; a wider one gets a wall above the floor.
        {false, 6, {Floor, Floor, Floor, Floor, Solid}},
        {false, 7, {Solid, Wall, Floor, Floor, Floor}},
        {false, 8, {Solid, Solid, Wall, Floor, Floor}},
        // With tall walls: one- and two-cell gaps become floor; three cells get wall and upper wall.
        {true, 6, {Floor, Floor, Floor, Floor, Solid}},
        {true, 7, {Floor, Floor, Floor, Floor, Floor}},
        {true, 8, {Solid, UpperWall, Wall, Floor, Floor}},
        {true, 9, {Solid, Solid, UpperWall, Wall, Floor}},
    };
    for (const auto& c : cases) {
        const TLcfMapLayer layer = AroundPoints({{5, 2}, {5, c.SecondPointY}}, c.Tall);
        EXPECT_EQ(Column(layer, 5, 4, 8), c.Rows4To8) << c.Tall << " " << c.SecondPointY;
        // Above the first block (rows 1 to 3) the wall climbs out of the top of the map.
        EXPECT_EQ(layer.TileAt(5, 0), Wall);
    }
    // A floor cell directly below solid, without tall walls: the wall replaces the solid above it.
    const TLcfMapLayer low = AroundPoints({{5, 10}}, false);
    EXPECT_EQ(Column(low, 5, 7, 9), (std::vector<int>{Solid, Wall, Floor}));
    const TLcfMapLayer tall = AroundPoints({{5, 10}}, true);
    EXPECT_EQ(Column(tall, 5, 6, 9), (std::vector<int>{Solid, UpperWall, Wall, Floor}));
}

TEST(MapGenerator, MazeWalkersStartOnTheirColumnsAndRows) {
    EXPECT_EQ(MazeFarStart(22), 21);
    EXPECT_EQ(MazeFarStart(23), 21);
    EXPECT_EQ(MazeFarStart(26), 25);
    EXPECT_EQ(MazeFarStart(20), 17);
    TGeneratorSettings s;
    s.TallWalls = true;
    EXPECT_EQ(MazeRowStep(s), 8);
    s.WidePaths = 1;
    EXPECT_EQ(MazeRowStep(s), 6);
    s.TallWalls = false;
    EXPECT_EQ(MazeRowStep(s), 5);
    s.WidePaths = 0;
    EXPECT_EQ(MazeRowStep(s), 6);
}

TEST(MapGenerator, UpperLayerHoldsObjectsOnlyInTheOpenField) {
    for (int mode = 0; mode <= 4; ++mode)
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            TLcfMapLayer upper = Layer(40, 30, UpperFillTile);
            upper.Tiles.assign(upper.Tiles.size(), 10077); // what the map file held
            TRandom random(seed);
            const std::vector<TGeneratorPoint> events = {{4, 4}, {20, 20}};
            GenerateLayer(upper, true, PlainSettings(mode), NoLinkedKinds, {1, events, nullptr, -1, -1},
                          random);
            int objects = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    const int t = upper.TileAt(x, y);
                    if (t == UpperFillTile) continue;
                    ++objects;
                    // Objects stand on rows 2 (the tall walls' margin) to 28, columns 1 to 38, and as
                    // whole blocks: an object's top-left tile has its three others beside and below.
                    EXPECT_TRUE(y >= 2 && y <= 28 && x >= 1 && x <= 38) << x << "," << y;
                    EXPECT_FALSE((x == 4 && y == 4) || (x == 20 && y == 20)) << "on an event";
                    const int o = (t - 10006) / 4;
                    ASSERT_TRUE(t >= 10006 && t < 10018) << t;
                    if ((t - 10006) % 4 == 0) {
                        EXPECT_EQ(upper.TileAt(x + 1, y), 10006 + 4 * o + 1);
                        EXPECT_EQ(upper.TileAt(x, y + 1), 10006 + 4 * o + 2);
                        EXPECT_EQ(upper.TileAt(x + 1, y + 1), 10006 + 4 * o + 3);
                    }
                }
            if (mode == GeneratorOpenField)
                EXPECT_GT(objects, 0) << seed;
            else
                EXPECT_EQ(objects, 0) << mode;
        }
}

TEST(MapGenerator, ObjectsLeftOutStayOut) {
    TGeneratorSettings s = PlainSettings(GeneratorOpenField);
    s.Object2 = s.Object3 = false;
    TLcfMapLayer upper = Layer(60, 60, UpperFillTile);
    TRandom random(11);
    GenerateLayer(upper, true, s, NoLinkedKinds, {1, {}, nullptr, -1, -1}, random);
    for (std::uint16_t t : upper.Tiles)
        EXPECT_TRUE(t == UpperFillTile || (t >= 10006 && t < 10010)) << t;
}

TEST(MapGenerator, DamagedSettingsAndTinyMapsStayInsideTheLayers) {
    struct TCase {
        int Width, Height, Mode, RoomWidth, RoomHeight, WidePaths;
    } cases[] = {
        {1, 1, 0, 4, 1, 0},
        {1, 1, 2, 4, 1, 1},
        {2, 2, 1, 4, 1, 0},
        {2, 1, 2, 0, 0, 0},
        {1, 9, 2, 4, 1, 0},
        {9, 1, 1, 4, 1, 0},
        {3, 3, 3, 4, 1, 1},
        {20, 15, 1, 0, 0, 0},
        {20, 15, 1, 999, 999, 0},
        {20, 15, 1, -7, -3, 0},
        {20, 15, 1, 2147483647, -2147483647 - 1, 5},
        {20, 15, -1, 4, 1, -5},
        {20, 15, 2147483647, 4, 1, 2147483647},
    };
    for (const auto& c : cases)
        for (bool upper : {false, true}) {
            TGeneratorSettings s = PlainSettings(c.Mode);
            s.RoomWidth = c.RoomWidth;
            s.RoomHeight = c.RoomHeight;
            s.WidePaths = c.WidePaths;
            TLcfMapLayer layer = Layer(c.Width, c.Height, upper ? UpperFillTile : LowerFillTile);
            TRandom random(5);
            // Events far outside the map, and none.
            const std::vector<TGeneratorPoint> events = {{-40, 3}, {70000, -9}, {0, 0}};
            GenerateLayer(layer, upper, s, NoLinkedKinds, {1, events, nullptr, 1 << 30, -5}, random);
            GenerateLayer(layer, upper, s, NoLinkedKinds, {1, {}, nullptr, -1, -1}, random);
            EXPECT_EQ(layer.Tiles.size(), static_cast<std::size_t>(c.Width * c.Height));
        }
    // A layer that does not match its sides is left alone.
    TLcfMapLayer odd = Layer(5, 5, 0);
    odd.Tiles.resize(7, 123);
    TRandom random(1);
    EXPECT_EQ(GenerateLayer(odd, false, PlainSettings(0), NoLinkedKinds, {}, random), 0u);
    EXPECT_EQ(odd.Tiles.size(), 7u);
}

TEST(MapGenerator, MapLayersComeFromTheMapsSettings) {
    TLcfMap map;
    map.Id = 3;
    map.MapWidth = 30;
    map.MapHeight = 20;
    map.GenerateMap = 1;
    map.GeneratorMode = GeneratorOpenField;
    const TGeneratorSettings plain = PlainSettings(0);
    std::copy(plain.Tiles.begin(), plain.Tiles.end(), map.GeneratorTiles.begin());
    map.LowerLayer.ResizeLayer(30, 20);
    map.UpperLayer.ResizeLayer(30, 20);
    map.GeneratorFloorVariant1 = map.GeneratorFloorVariant2 = 0;
    map.MapEvents.Resize(1);
    map.MapEvents.GetById(1).EventX = 9;
    map.MapEvents.GetById(1).EventY = 9;
    TRandom random(2);
    GenerateMapLayers(map, nullptr, NoLinkedKinds, 15, 0, random);
    // The open field: floor from row 2 down, the party's tile floor even on the top row, wall and
    // upper wall above the field.
    EXPECT_EQ(map.LowerLayer.TileAt(15, 0), Floor);
    EXPECT_EQ(map.LowerLayer.TileAt(3, 1), Wall);
    EXPECT_EQ(map.LowerLayer.TileAt(3, 0), UpperWall);
    EXPECT_EQ(map.LowerLayer.TileAt(0, 10), Solid);
    EXPECT_EQ(map.LowerLayer.TileAt(9, 9), Floor);
    for (std::uint16_t t : map.UpperLayer.Tiles)
        EXPECT_TRUE(t == UpperFillTile || (t >= 10006 && t < 10018)) << t;
}

} // namespace
} // namespace tavrel
