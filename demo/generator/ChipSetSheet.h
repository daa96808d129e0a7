// The 480 by 256 tile sheet and where each kind of tile sits on it.
#pragma once

#include "demo/generator/DemoCanvas.h"

#include <array>

namespace tavrel {

class TChipSetSheet {
public:
    TChipSetSheet() : Canvas_(480, 256) {}

    TDemoCanvas& Canvas() { return Canvas_; }
    const TDemoCanvas& Canvas() const { return Canvas_; }

    // The five tiles of ComposeWaterTiles for one frame (0 to 2). Kind 0 also receives the open water.
    void PutWaterKind0(int frame, const std::array<TDemoCanvas, 5>& tiles);
    void PutWaterKind1(int frame, const std::array<TDemoCanvas, 5>& tiles);
    // The tile whose quarters replace corners by edge flags (kinds 0 and 1), kind 2's own tile, and
    // kind 2's open water.
    void PutWaterExtras(int frame, const TDemoCanvas& edgeTile, const TDemoCanvas& deepEdgeTile,
                        const TDemoCanvas& deepOpen);
    void PutAnimated(int tile, int frame, const TDemoCanvas& image);
    void PutAutotile(int block, const TDemoCanvas& image);

    static int LowerX(int k) { return 192 + (k / 96) * 96 + (k % 6) * 16; }
    static int LowerY(int k) { return ((k % 96) / 6) * 16; }
    static int UpperX(int k) { return 288 + ((k + 48) / 96) * 96 + (k % 6) * 16; }
    static int UpperY(int k) { return (((k + 48) % 96) / 6) * 16; }

    void PutLower(int k, const TDemoCanvas& tile) { Canvas_.Blit(tile, 0, 0, 16, 16, LowerX(k), LowerY(k)); }
    void PutUpper(int k, const TDemoCanvas& tile) { Canvas_.Blit(tile, 0, 0, 16, 16, UpperX(k), UpperY(k)); }
    // A tile taller than one cell, given as a column of upper tiles starting at k (k, k + 6, ...).
    void PutUpperColumn(int k, const TDemoCanvas& image);

private:
    TDemoCanvas Canvas_;
};

} // namespace tavrel
