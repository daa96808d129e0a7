// The panorama under the map's tiles: one 16 by 16 piece at every visited tile position whose lower tile
// is not opaque, before the tiles are drawn over it.
#pragma once

namespace tavrel {

class TVendelBoard;
class TLcfgMap;
class TLcfChipSetGraphic;

// The positions are those of the tile passes: columns -1..20 and rows -1..15 around the first visible
// tile (firstColumn, firstRow), drawn at (16 column - px, 16 row - py).
void DrawPanoramaUnderTiles(TVendelBoard& board, const TLcfgMap& map, const TLcfChipSetGraphic& tiles,
                            int firstColumn, int firstRow, int px, int py, int shakeX, int shakeY);

} // namespace tavrel
