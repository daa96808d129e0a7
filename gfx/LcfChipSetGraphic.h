// The tile sheet of the current tile set: where each tile lives, its blank and solid flags, and drawing by
// id.
#pragma once

#include "data/LD_ChipSet.h"
#include "gfx/ChipSetQuarters.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavrel {

// What the tile graphic needs of a tile-set record.
struct TChipSetLook {
    std::string Graphic;    // picture in the "ChipSet" folder
    int AnimationType = 0;  // set: water frames cycle 0, 1, 2; else 0, 1, 2, 1
    int AnimationSpeed = 0; // set: water changes frame every 12 frames instead of 24
};

TChipSetLook ChipSetLookOf(const TLcfChipSetItem& chipSet);

class TLcfChipSetGraphic {
public:
    static constexpr int SheetWidth = 480;
    static constexpr int SheetHeight = 256;
    static constexpr int RecordCount = 162;
    static constexpr int UpperCount = 144;

    explicit TLcfChipSetGraphic(TPictureFinder finder = GamePictureFinder());

    // Remembers the tile set (or none) and loads its sheet when the name changed.
    void SetChipSet(const std::optional<TChipSetLook>& look);
    void SetChipSet(const TLcfChipSetItem* chipSet);
    // Loads the named sheet from "ChipSet" (failures raised) unless it is the one loaded.
    void LoadChipSet(const std::string& baseName);
    // Takes an already decoded sheet picture, as loading does (for generated sheets).
    void LoadChipSetBitmap(const std::string& baseName, const TVendelBitmap& bitmap);

    // Draws a tile our own code chose, top-left at (x, y), size by size pixels: ids outside every rule are
    // internal errors.
    void DrawTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y);
    // Draws a tile id read from game data: ids no rule covers draw nothing.
    void DrawLayerTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y);
    // A row of 16-pixel tiles from game data, left edge at x: the same pixels as DrawLayerTile on each,
    // faster.
    void DrawLayerTileRow(TVendelBoard& board, int x, int counter, std::span<const int> tileIds, int y);

    // Solid flag of a lower-layer id our code passes (internal error outside the records); the layer form
    // answers false for ids from data that no record covers.
    bool IsSolidTile(int tileId) const;
    bool IsSolidLayerTile(int tileId) const;
    // Of records 0-17: the autotile block whose top-left tile continues this one, or -1.
    int LinkedBlock(int record) const;
    bool IsBlankUpperTile(int index) const;
    bool IsBlankRecord(int record) const;
    // An id read from game data that DrawLayerTile would draw no pixel of with the sheet as it is now.
    // Asked for every visible tile of every frame, so kept inline.
    bool DrawsNothing(int tileId) const {
        if (tileId < 0) return true;
        // Without a tile set every id is an error to draw, and the draw must still report it.
        if (!Look_) return false;
        if (tileId < 3000) return false;
        if (tileId < 4000) return (tileId - 3000) / 50 > 2;
        if (tileId < 5000) return (tileId - 4000) / 50 > 11;
        if (tileId < 10000) {
            const int record = tileId - 4982;
            return record >= RecordCount ||
                   (Records_[static_cast<std::size_t>(record)].Blank && Sheet_.Transparent());
        }
        if (tileId < 20000)
            return Upper_[static_cast<std::size_t>(std::min(tileId - 10000, UpperCount - 1))].Blank &&
                   Sheet_.Transparent();
        return true;
    }

    // The frames shown at a frame counter: water (0-2) and animated tiles (0-3).
    int WaterFrame(int counter) const;
    static int AnimatedFrame(int counter);
    // Changes whenever the sheet's picture or the tile set is replaced, so that drawings kept elsewhere know
    // they are stale. Colour changes are not counted: they show in the sheet's colour table.
    std::uint64_t Generation() const { return Generation_; }

    void SetTransparent(bool transparent) { Sheet_.SetTransparent(transparent); }
    void SetTileTransparency(int level) {
        Sheet_.SetOpacity(static_cast<int>(std::clamp<long long>(255 - 30LL * level, 0, 255)));
    }

    TVendelSheet& Sheet() { return Sheet_; }
    const TVendelSheet& Sheet() const { return Sheet_; }
    const std::string& LoadedName() const { return LoadedName_; }
    const std::optional<TChipSetLook>& ChipSet() const { return Look_; }

    // Sheet positions of lower and upper tile k (0-143).
    static int LowerTileX(int k) { return 192 + (k / 96) * 96 + (k % 6) * 16; }
    static int LowerTileY(int k) { return ((k % 96) / 6) * 16; }
    static int UpperTileX(int k) { return 288 + ((k + 48) / 96) * 96 + (k % 6) * 16; }
    static int UpperTileY(int k) { return (((k + 48) % 96) / 6) * 16; }
    static int AutotileBlockX(int block);
    static int AutotileBlockY(int block);

private:
    void DrawTileChunk(TVendelBoard& board, int x, int counter, std::span<const int> tileIds, int y);
    struct TTileRecord {
        int X = 0;
        int Y = 0;
        bool Blank = false;
        bool Solid = false;
        int Linked = -1;
    };

    struct TSourcePoint {
        int X = 0;
        int Y = 0;
    };
    // Sheet pixels of the four 8 by 8 quarters; Square when they form one 16 by 16 tile.
    struct TTileSource {
        std::array<TSourcePoint, 4> Quarter{};
        bool Square = false;
    };

    void Analyse();
    // Nothing for ids that draw nothing (and, from data, for ids no rule covers).
    std::optional<TTileSource> Resolve(int counter, int tileId, bool fromData) const;
    void Draw(TVendelBoard& board, int x, int counter, int tileId, int size, int y, bool fromData);
    static int RecordOf(int tileId);

    TPictureFinder Finder_;
    TVendelSheet Sheet_;
    std::optional<TChipSetLook> Look_;
    std::string LoadedName_;
    std::array<TTileRecord, RecordCount> Records_{};
    std::array<TTileRecord, UpperCount> Upper_{};
    std::uint64_t Generation_ = 0;
};

} // namespace tavrel
