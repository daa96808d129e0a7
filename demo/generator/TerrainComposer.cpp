/*
 * Renders small maps of '#' terrain and other ground pixel by pixel, then cuts tiles from them.
 * RenderTerrainWorld works out the rounded outline, measures where each pixel lies relative to it
 * and lets the painter choose the colour. The two compose functions supply maps that show each
 * needed neighbourhood and copy out the inner cells. As the pieces share one shape and painter,
 * their edges follow the same rules.
 */
#include "demo/generator/TerrainComposer.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

// Zero inside the square. Beside it one axis is zero and the distance is straight; past a corner
// both count, which makes outlines around a missing tile circular.
double DistanceToRect(double px, double py, int left, int top, int size) {
    const double dx = std::max({left - px, 0.0, px - (left + size)});
    const double dy = std::max({top - py, 0.0, py - (top + size)});
    return std::sqrt(dx * dx + dy * dy);
}

TDemoCanvas ExtractTile(const TDemoCanvas& world, int tx, int ty) {
    TDemoCanvas tile(16, 16);
    tile.Blit(world, tx * 16, ty * 16, 16, 16, 0, 0);
    return tile;
}

} // namespace

// The width comes from the first row, so the rows must be equally long. Each character becomes 16
// by 16 pixels.
TDemoCanvas RenderTerrainWorld(const std::vector<std::string>& rows, const TTerrainShape& shape,
                               const TTerrainPainter& painter, int frame) {
    const int th = static_cast<int>(rows.size());
    const int tw = th > 0 ? static_cast<int>(rows[0].size()) : 0;
    const int w = tw * 16, h = th * 16;
    // Tiles beyond the map count as missing, so terrain at the border gets an edge. The callers
    // cut just inner cells, which keeps that border out of their tiles.
    auto terrain = [&](int tx, int ty) {
        return tx >= 0 && ty >= 0 && tx < tw && ty < th && rows[ty][tx] == '#';
    };
    // Erode by margin + round, then grow back by round: edges sit at the margin, convex corners are
    // rounded, concave ones follow a circle around the missing tile's corner.
    const int inset = shape.Margin + shape.Round;
    std::vector<char> core(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!terrain(x / 16, y / 16)) continue;
            // Looking at the eight neighbours is enough while the inset is at most 16, as farther
            // tiles are more than that away. With no missing neighbour the huge start value makes
            // the pixel core.
            double nearest = 1e9;
            for (int ty = y / 16 - 1; ty <= y / 16 + 1; ++ty)
                for (int tx = x / 16 - 1; tx <= x / 16 + 1; ++tx)
                    if (!terrain(tx, ty))
                        nearest = std::min(nearest, DistanceToRect(x + 0.5, y + 0.5, tx * 16, ty * 16, 16));
            // With margin 1 and round 2 the inset is 3. Pixel centres at 0.5, 1.5 and 2.5 from a
            // straight edge are dropped, and growing back by 2 leaves one pixel missing, the
            // margin.
            core[static_cast<std::size_t>(y) * w + x] = nearest >= inset ? 1 : 0;
        }
    std::vector<char> inside(core.size(), 0);
    const int r = shape.Round;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool in = false;
            for (int j = -r; j <= r && !in; ++j)
                for (int i = -r; i <= r && !in; ++i) {
                    // Adding r makes the disc about half a pixel wider than r, so it looks
                    // rounder: for r = 2 the limit is 6, which admits (2, 1) but not (2, 2). For r
                    // = 0 just the pixel itself remains.
                    if (i * i + j * j > r * r + r) continue;
                    const int qx = x + i, qy = y + j;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    in = core[static_cast<std::size_t>(qy) * w + qx] != 0;
                }
            inside[static_cast<std::size_t>(y) * w + x] = in ? 1 : 0;
        }
    // Coordinates past the picture repeat its border pixel, so the picture's end is not taken for
    // a terrain edge.
    auto in = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return inside[static_cast<std::size_t>(y) * w + x] != 0;
    };
    TDemoCanvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TTerrainPixel p;
            p.X = x;
            p.Y = y;
            p.Frame = frame;
            p.Inside = in(x, y);
            // Searches growing square rings for a pixel on the other side of the outline, and the
            // first ring with a hit gives the distance. The limit d * d + 1 trims the corners:
            // ring 2 accepts (2, 1) but not (2, 2). The distance stays 0 when nothing is found
            // within three pixels.
            for (int d = 1; d <= 3 && p.EdgeDistance == 0; ++d)
                for (int j = -d; j <= d && p.EdgeDistance == 0; ++j)
                    for (int i = -d; i <= d; ++i)
                        if ((std::abs(i) == d || std::abs(j) == d) && i * i + j * j <= d * d + 1 &&
                            in(x + i, y + j) != p.Inside) {
                            p.EdgeDistance = d;
                            break;
                        }
            if (p.Inside) {
                // Each flag looks straight in one direction, up to three pixels, so a pixel near a
                // corner can have two set.
                for (int k = 1; k <= 3; ++k) {
                    p.EdgeAbove = p.EdgeAbove || !in(x, y - k);
                    p.EdgeBelow = p.EdgeBelow || !in(x, y + k);
                    p.EdgeLeft = p.EdgeLeft || !in(x - k, y);
                    p.EdgeRight = p.EdgeRight || !in(x + k, y);
                }
            } else {
                // Ground looks upwards for terrain, so the shadow falls below it; the nearest hit
                // wins, from 1 to 3.
                for (int k = 1; k <= 3 && p.ShadowDistance == 0; ++k)
                    if (in(x, y - k)) p.ShadowDistance = k;
            }
            out.Set(x, y, painter(p));
        }
    return out;
}

// The block is three cells wide and four high. The top row holds a lone tile, plain ground and the
// inner corners; the 3 by 3 patch with its outer edges fills the rest.
TDemoCanvas ComposeAutotileBlock(const TTerrainShape& shape, const TTerrainPainter& painter, int frame) {
    TDemoCanvas block(48, 64);
    const TDemoCanvas patch =
        RenderTerrainWorld({".....", ".###.", ".###.", ".###.", "....."}, shape, painter, frame);
    block.Blit(patch, 16, 16, 48, 48, 0, 16);
    const TDemoCanvas single = RenderTerrainWorld({"...", ".#.", "..."}, shape, painter, frame);
    block.Blit(single, 16, 16, 16, 16, 0, 0);
    const TDemoCanvas ground = RenderTerrainWorld({"...", "...", "..."}, shape, painter, frame);
    block.Blit(ground, 16, 16, 16, 16, 16, 0);
    // The centre has terrain on its four sides but none on the diagonals, so its cell shows all
    // four concave corners at once.
    const TDemoCanvas corners = RenderTerrainWorld({".#.", "###", ".#."}, shape, painter, frame);
    block.Blit(corners, 16, 16, 16, 16, 32, 0);
    return block;
}

std::array<TDemoCanvas, 5> ComposeWaterTiles(const TTerrainShape& shape, const TTerrainPainter& painter,
                                             int frame) {
    // The order is the meaning of the index: lone tile, vertical strip, horizontal strip, crossing
    // with four concave corners, and full water. In each map the middle tile is the one cut out.
    return {
        ExtractTile(RenderTerrainWorld({"...", ".#.", "..."}, shape, painter, frame), 1, 1),
        ExtractTile(RenderTerrainWorld({".#.", ".#.", ".#."}, shape, painter, frame), 1, 1),
        ExtractTile(RenderTerrainWorld({"...", "###", "..."}, shape, painter, frame), 1, 1),
        ExtractTile(RenderTerrainWorld({".#.", "###", ".#."}, shape, painter, frame), 1, 1),
        ExtractTile(RenderTerrainWorld({"###", "###", "###"}, shape, painter, frame), 1, 1),
    };
}

} // namespace tavrel
