// The map layer generator over many seeds, map sizes and settings, in every layout mode: the floor is
// one connected cave that holds every point, the border stays clear when asked, every tile is one of the
// generator's tiles or a shape of one, and a seed always gives the same layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>

#include "data/map/MapGenerator.h"

namespace tavrel {
namespace {

// Solid fill and one floor variant are autotiles, so that shapes are part of the check.
constexpr std::uint16_t Solid = 4250, Wall = 5005, UpperWall = 5006, Floor = 5000, Variant1 = 5001,
                        Variant2 = 4400;

TGeneratorSettings Settings(int mode, std::uint32_t seed) {
    TGeneratorSettings s;
    s.Mode = mode;
    s.Tiles = {Solid, Wall,  UpperWall, Floor, Variant1, Variant2, 10001, 10002, 10007,
               10008, 10003, 10004,     10009, 10010,    10000,    10005, 10011, 10012};
    s.WidePaths = static_cast<int>(seed % 3 == 0);
    s.TallWalls = seed % 2 == 0;
    s.ClearBorder = seed % 5 != 4;
    s.RoomWidth = static_cast<int>(seed % 7);
    s.RoomHeight = static_cast<int>(seed % 4);
    s.Object3 = seed % 4 != 1;
    return s;
}

bool IsFloor(int tile) {
    return tile == Floor || tile == Variant1 || TileKind(tile) == TileKind(Variant2);
}

bool IsGeneratorTile(int tile, bool upper, const TGeneratorSettings& s) {
    if (upper) {
        if (tile == UpperFillTile) return true;
        return std::find(s.Tiles.begin() + GeneratorTile::Object1, s.Tiles.end(), tile) != s.Tiles.end();
    }
    for (int entry = 0; entry <= GeneratorTile::FloorVariant2; ++entry) {
        const int t = s.Tiles[static_cast<std::size_t>(entry)];
        // An autotile in any of its 47 shapes.
        if (tile == t || (t >= 4000 && t < 4600 && TileKind(tile) == TileKind(t) && tile % 50 < 47))
            return true;
    }
    return false;
}

struct TSize {
    int Width, Height, Seeds;
};

// From the smallest map the readers accept to the largest the property is asked for.
constexpr TSize Sizes[] = {{1, 1, 12},   {1, 7, 12},   {7, 1, 12},   {2, 2, 12},    {3, 3, 20},
                           {3, 4, 20},   {4, 3, 20},   {5, 6, 20},   {20, 15, 40},  {21, 16, 40},
                           {22, 17, 40}, {33, 25, 30}, {64, 40, 20}, {100, 100, 8}, {500, 500, 2}};

class MapGeneratorProperty : public ::testing::TestWithParam<int> {};

TEST_P(MapGeneratorProperty, FloorIsOneCaveHoldingEveryPointWithinTheRules) {
    const int mode = GetParam();
    for (const TSize& size : Sizes)
        for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(size.Seeds); ++seed) {
            const TGeneratorSettings s = Settings(mode, seed);
            const int w = size.Width, h = size.Height;
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << w << "x" << h << " seed " << seed);
            // Events inside the map (some on its edges), and the party somewhere inside.
            std::vector<TGeneratorPoint> events;
            TRandom placer(seed * 7919);
            for (int i = 0; i < static_cast<int>(seed % 6); ++i)
                events.push_back({placer.R(w), placer.R(h)});
            const TGeneratorPlaces places{1, events, nullptr, placer.R(w), placer.R(h)};

            TRandom random(seed);
            TLcfMapLayer lower;
            lower.FillTile = LowerFillTile;
            lower.ResizeLayer(w, h);
            TLcfMapLayer upper;
            upper.FillTile = UpperFillTile;
            upper.ResizeLayer(w, h);
            // Some maps loop: the shapes then follow the neighbours across the edges.
            for (TLcfMapLayer* layer : {&lower, &upper}) {
                layer->LoopHorizontally = seed % 7 == 3;
                layer->LoopVertically = seed % 7 == 3 || seed % 11 == 5;
            }
            GenerateLayer(upper, true, s, NoLinkedKinds, {1, events, nullptr, -1, -1}, random);
            const std::vector<TGeneratorPoint> points = GeneratorPoints(w, h, places, random);
            GenerateLayerAround(lower, false, s, NoLinkedKinds, points, random);

            for (int i = 0; i < w * h; ++i) {
                ASSERT_TRUE(IsGeneratorTile(lower.Tiles[static_cast<std::size_t>(i)], false, s))
                    << "lower " << lower.Tiles[static_cast<std::size_t>(i)] << " at " << i % w << ","
                    << i / w;
                ASSERT_TRUE(IsGeneratorTile(upper.Tiles[static_cast<std::size_t>(i)], true, s))
                    << "upper " << upper.Tiles[static_cast<std::size_t>(i)];
            }
            auto floorAt = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < w && y < h && IsFloor(lower.TileAt(x, y));
            };
            auto isPoint = [&](int x, int y) {
                return std::any_of(points.begin(), points.end(), [&](auto p) {
                    return std::clamp(p.X, 0, w - 1) == x && std::clamp(p.Y, 0, h - 1) == y;
                });
            };
            int floorCells = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!floorAt(x, y)) continue;
                    ++floorCells;
                    const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    // Only points stand on a border kept clear, and the gaps between points above each
                    // other become floor as any gap does (on maps too narrow for inner cells).
                    auto gapBetweenPoints = [&] {
                        bool above = false, below = false;
                        for (int d = 1; d <= 3; ++d) {
                            above = above || isPoint(x, y - d);
                            below = below || isPoint(x, y + d);
                        }
                        return above && below;
                    };
                    // A point in a corner steps out of it along the border.
                    auto besideCorner = [&] {
                        return (isPoint(x - 1, y) || isPoint(x + 1, y)) && (y == 0 || y == h - 1) &&
                               (x == 1 || x == w - 2);
                    };
                    if (s.ClearBorder && border) {
                        ASSERT_TRUE(isPoint(x, y) || gapBetweenPoints() || besideCorner())
                            << "floor on the border " << x << "," << y;
                    }
                }
            for (const auto& p : points)
                ASSERT_TRUE(floorAt(std::clamp(p.X, 0, w - 1), std::clamp(p.Y, 0, h - 1)))
                    << p.X << "," << p.Y;
            // Every floor cell is reached from the first point by steps between floor cells.
            std::vector<char> reached(static_cast<std::size_t>(w * h), 0);
            std::deque<TGeneratorPoint> queue{
                {std::clamp(points[0].X, 0, w - 1), std::clamp(points[0].Y, 0, h - 1)}};
            reached[static_cast<std::size_t>(queue.front().Y * w + queue.front().X)] = 1;
            int count = 1;
            while (!queue.empty()) {
                const TGeneratorPoint c = queue.front();
                queue.pop_front();
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = c.X + dx, ny = c.Y + dy;
                    if (!floorAt(nx, ny) || reached[static_cast<std::size_t>(ny * w + nx)]) continue;
                    reached[static_cast<std::size_t>(ny * w + nx)] = 1;
                    ++count;
                    queue.push_back({nx, ny});
                }
            }
            // A map without inner cells has no room to join points without floor on its border.
            if (w < 3 || h < 4) continue;
            if (count != floorCells) {
                for (int y = 0; y < std::min(h, 40); ++y) {
                    std::string row;
                    for (int x = 0; x < std::min(w, 80); ++x)
                        row += floorAt(x, y) ? (reached[static_cast<std::size_t>(y * w + x)] ? '.' : 'o')
                                             : (isPoint(x, y) ? 'P' : '#');
                    std::cerr << row << "\n";
                }
            }
            ASSERT_EQ(count, floorCells) << "floor cut off from the points";
        }
}

TEST_P(MapGeneratorProperty, SameSeedSameLayers) {
    const int mode = GetParam();
    for (const TSize& size : Sizes)
        for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(size.Seeds); seed += 3) {
            const TGeneratorSettings s = Settings(mode, seed);
            const int w = size.Width, h = size.Height;
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << w << "x" << h << " seed " << seed);
            const std::vector<TGeneratorPoint> events = {{w / 2, h / 2}, {w - 1, 0}};
            const TGeneratorPlaces places{1, events, nullptr, w / 3, h / 3};
            TLcfMapLayer upper, lower;
            upper.FillTile = UpperFillTile;
            upper.ResizeLayer(w, h);
            lower.ResizeLayer(w, h);
            TRandom random(seed);
            GenerateLayer(upper, true, s, NoLinkedKinds, {1, events, nullptr, -1, -1}, random);
            GenerateLayer(lower, false, s, NoLinkedKinds, places, random);

            TRandom again(seed);
            TLcfMapLayer upper2 = upper, lower2 = lower;
            GenerateLayer(upper2, true, s, NoLinkedKinds, {1, events, nullptr, -1, -1}, again);
            GenerateLayer(lower2, false, s, NoLinkedKinds, places, again);
            ASSERT_EQ(upper2.Tiles, upper.Tiles);
            ASSERT_EQ(lower2.Tiles, lower.Tiles);
        }
}

std::string ModeName(const ::testing::TestParamInfo<int>& info) {
    static const char* names[] = {"Paths", "RoomsAndCorridors", "Maze", "OpenField"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MapGeneratorProperty, ::testing::Values(0, 1, 2, 3), ModeName);

} // namespace
} // namespace tavrel
