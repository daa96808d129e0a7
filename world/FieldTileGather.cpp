/*
 * Collects the lower and upper tile ids around the visible part of a map and splits them into one
 * pass below the characters and one above. Gather has Read take a snapshot of what the passes
 * depend on, and runs Sort only when that differs from the last one or the caller asks for it.
 * Sort takes the ids from the stored snapshot, so the snapshots must be swapped before it runs.
 */
#include "world/FieldTileGather.h"

#include <algorithm>
#include <cstddef>

#include "gfx/LcfChipSetGraphic.h"
#include "platform/FloorDivision.h"
#include "world/LGD_Map.h"

namespace tavrel {

namespace {

constexpr int StarBit = 0x10;

// Reads the visited positions of one layer as TLcfMapLayer::TileAt does, wrapping each column and row
// once instead of at every tile.
void ReadLayer(const TLcfMapLayer& layer, int firstColumn, int firstRow,
               std::array<int, TFieldTileGather::Columns * TFieldTileGather::Rows>& ids) {
    constexpr int Columns = TFieldTileGather::Columns, Rows = TFieldTileGather::Rows;
    // Gives -1 for a place off the map. On a looping axis of size 20, -1 becomes 19 and 20 becomes
    // 0.
    auto place = [](int p, int size, bool loops) {
        if ((p < 0 || p >= size) && loops && size > 0) p = FloorMod(p, size);
        return p >= 0 && p < size ? p : -1;
    };
    std::array<int, Columns> columns{};
    for (int i = 0; i < Columns; ++i)
        columns[static_cast<std::size_t>(i)] = place(firstColumn + i, layer.Width, layer.LoopHorizontally);
    // Plain indexing needs an entry for every position of the layer; with fewer, each tile goes
    // through TileAt instead.
    const bool direct = layer.Tiles.size() >= static_cast<std::size_t>(std::max(layer.Width, 0)) *
                                                  static_cast<std::size_t>(std::max(layer.Height, 0));
    for (int row = 0; row < Rows; ++row) {
        int* out = ids.data() + static_cast<std::size_t>(row) * Columns;
        const int y = place(firstRow + row, layer.Height, layer.LoopVertically);
        if (y < 0) {
            std::fill(out, out + Columns, -1);
            continue;
        }
        if (!direct) {
            for (int i = 0; i < Columns; ++i)
                out[i] = layer.TileAt(firstColumn + i, firstRow + row);
            continue;
        }
        const std::uint16_t* tiles = layer.Tiles.data() + static_cast<std::size_t>(y) * layer.Width;
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] = columns[i] < 0 ? -1 : tiles[columns[i]];
    }
}

} // namespace

void TFieldTileGather::Read(const TLcfgMap& map, const TLcfChipSetGraphic& tiles, int firstColumn,
                            int firstRow, TSource& source) const {
    const TLcfMap& file = map.MapFile();
    ReadLayer(file.LowerLayer, firstColumn - 1, firstRow - 1, source.Lower);
    ReadLayer(file.UpperLayer, firstColumn - 1, firstRow - 1, source.Upper);
    source.LowerSubst = map.LowerSubst;
    source.UpperSubst = map.UpperSubst;
    source.TileSet = map.TileSet;
    // The snapshot object is reused and still holds an older reading, so each field is written
    // here, even without a tile set. Anything left over would make equal sources compare as
    // different.
    if (map.TileSet) {
        source.LowerPassage = map.TileSet->LowerPassage;
        source.UpperPassage = map.TileSet->UpperPassage;
    } else {
        source.LowerPassage.fill(0);
        source.UpperPassage.fill(0);
    }
    source.Graphic = &tiles;
    source.Generation = tiles.Generation();
    source.Transparent = tiles.Sheet().Transparent();
}

bool TFieldTileGather::Gather(const TLcfgMap& map, const TLcfChipSetGraphic& tiles, int firstColumn,
                              int firstRow, bool fresh) {
    Read(map, tiles, firstColumn, firstRow, Reading_);
    // False tells the caller that both passes are just as the last gather left them.
    if (Gathered_ && !fresh && Reading_ == Source_) return false;
    std::swap(Source_, Reading_);
    Gathered_ = true;
    Sort(map, tiles);
    return true;
}

void TFieldTileGather::Sort(const TLcfgMap& map, const TLcfChipSetGraphic& tiles) {
    for (std::size_t i = 0; i < Below_.size(); ++i) {
        TTilePair& below = Below_[i];
        TTilePair& above = Above_[i];
        // Positions skipped below must not keep the ids of the last gather.
        below = above = TTilePair{};
        // As the map's LowerTileAt and UpperTileAt substitute.
        int lower = Source_.Lower[i];
        // Nothing is drawn where the map has no lower tile, not even an upper one.
        if (lower < 0) continue;
        // The substitute index is added back to the range's base: 5003 with LowerSubst[3] equal to
        // 7 becomes 5007.
        if (lower >= 5000 && lower < 5000 + TLcfgMap::SubstCount)
            lower = 5000 + map.LowerSubst[static_cast<std::size_t>(lower - 5000)];
        // The star flag is read for the substituted id. Each layer is placed on its own, so one
        // position can have its lower tile below the characters and its upper tile above them.
        if (!tiles.DrawsNothing(lower))
            ((map.LowerPassageOfTile(lower) & StarBit) != 0 ? above : below).Lower = lower;
        int upper = Source_.Upper[i];
        if (upper >= 10000 && upper < 10000 + TLcfgMap::SubstCount)
            upper = 10000 + map.UpperSubst[static_cast<std::size_t>(upper - 10000)];
        if (!tiles.DrawsNothing(upper))
            ((map.UpperPassageOfTile(upper) & StarBit) != 0 ? above : below).Upper = upper;
    }
}

} // namespace tavrel
