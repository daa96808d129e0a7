/*
 * Copies finished tile images to their fixed places on the sheet: water and animated tiles at the
 * top left, autotile blocks below and beside them, and tall upper tiles cell by cell.
 */
#include "demo/generator/ChipSetSheet.h"

namespace tavrel {

namespace {
constexpr int AutotileX[12] = {0, 48, 0, 48, 96, 144, 96, 144, 96, 144, 96, 144};
constexpr int AutotileY[12] = {128, 128, 192, 192, 0, 0, 64, 64, 128, 128, 192, 192};
} // namespace

void TChipSetSheet::PutWaterKind0(int frame, const std::array<TDemoCanvas, 5>& tiles) {
    for (int i = 0; i < 5; ++i)
        Canvas_.Blit(tiles[i], 0, 0, 16, 16, 16 * frame, 16 * i);
}

void TChipSetSheet::PutWaterKind1(int frame, const std::array<TDemoCanvas, 5>& tiles) {
    // Stops at four, so the fifth tile, the open water, is placed by PutWaterKind0 alone.
    for (int i = 0; i < 4; ++i)
        Canvas_.Blit(tiles[i], 0, 0, 16, 16, 48 + 16 * frame, 16 * i);
}

void TChipSetSheet::PutWaterExtras(int frame, const TDemoCanvas& edgeTile, const TDemoCanvas& deepEdgeTile,
                                   const TDemoCanvas& deepOpen) {
    Canvas_.Blit(edgeTile, 0, 0, 16, 16, 16 * frame, 80);
    Canvas_.Blit(deepEdgeTile, 0, 0, 16, 16, 16 * frame, 96);
    Canvas_.Blit(deepOpen, 0, 0, 16, 16, 16 * frame, 112);
}

void TChipSetSheet::PutAnimated(int tile, int frame, const TDemoCanvas& image) {
    Canvas_.Blit(image, 0, 0, 16, 16, 48 + 16 * tile, 64 + 16 * frame);
}

void TChipSetSheet::PutAutotile(int block, const TDemoCanvas& image) {
    Canvas_.Blit(image, 0, 0, 48, 64, AutotileX[block], AutotileY[block]);
}

void TChipSetSheet::PutUpperColumn(int k, const TDemoCanvas& image) {
    for (int row = 0; row * 16 < image.Height(); ++row) {
        TDemoCanvas cell(16, 16);
        cell.Blit(image, 0, row * 16, 16, 16, 0, 0);
        // Adding 6 moves one row down. A column that passes k = 47 goes on at the top of the next
        // group: k = 42 sits at 288, 240 and k = 48 at 384, 0.
        PutUpper(k + 6 * row, cell);
    }
}

} // namespace tavrel
