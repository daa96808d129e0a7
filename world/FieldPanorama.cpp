/*
 * Draws the panorama piece by piece, only where the lower tile layer would let it show.
 */
#include "world/FieldPanorama.h"

#include "gfx/LcfChipSetGraphic.h"
#include "world/LGD_Map.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Screen.h"

namespace tavrel {

void DrawPanoramaUnderTiles(TVendelBoard& board, const TLcfgMap& map, const TLcfChipSetGraphic& tiles,
                            int firstColumn, int firstRow, int px, int py, int shakeX, int shakeY) {
    TLcfgPanorama& panorama = Panorama();
    if (!panorama.Draws()) return;
    Screen().ApplyColor(panorama.PanoramaSheet);
    for (int row = -1; row <= 15; ++row)
        for (int column = -1; column <= 20; ++column) {
            // Only the lookup wraps, for looping maps; the piece is drawn at the unwrapped
            // position. With px = 5, column -1 lands at x = -21 and column 20 at 315.
            const int lower = map.LowerTileAt(map.WrapX(firstColumn + column), map.WrapY(firstRow + row));
            if (lower < 0 || tiles.IsSolidLayerTile(lower)) continue;
            panorama.DrawPiece(board, 16 * column - px, 16 * row - py, shakeX, shakeY);
        }
}

} // namespace tavrel
