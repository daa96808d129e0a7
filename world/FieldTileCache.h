// The map's tiles below the characters kept drawn from frame to frame, so that a frame copies them onto the
// board and draws only the tiles that changed since.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/VendelBoard.h"

namespace tavrel {

class TLcfChipSetGraphic;

// The ids one tile pass draws at a map position, lower then upper; -1 where it draws nothing.
struct TTilePair {
    int Lower = -1;
    int Upper = -1;
};

// Draws a row of tile pairs from board pixel (x, y) on, 16 pixels apart: the row's lower tiles, then its
// upper ones. Tiles of one row never overlap, so this is the picture taking them pair by pair gives. lower
// and upper are the caller's room for the ids, as long as the row at least.
void DrawTilePairRow(TVendelBoard& board, TLcfChipSetGraphic& tiles, int counter,
                     std::span<const TTilePair> row, int x, int y, std::span<int> lower,
                     std::span<int> upper);

// A rectangle of tile positions as a frame draws them: row-major, the first at map position (FirstColumn,
// FirstRow) with its top-left at board pixel (Left, Top).
struct TTileWindow {
    std::span<const TTilePair> Tiles;
    int Columns = 0;
    int Rows = 0;
    int FirstColumn = 0;
    int FirstRow = 0;
    int Left = 0;
    int Top = 0;
    // The map's width and height in tiles on an axis that loops, else 0.
    int LoopWidth = 0;
    int LoopHeight = 0;
};

class TFieldTileCache {
public:
    // Leaves the board as clearing it and then drawing the window's tiles would, each row's lower tiles
    // before its upper ones. sameTiles: the window holds the tiles of the last call at the same map
    // positions, so only a change of look, frame or position needs the tiles checked.
    void Draw(TVendelBoard& board, TLcfChipSetGraphic& tiles, int counter, const TTileWindow& window,
              bool sameTiles = false);
    // Drops every kept tile, so the next frame draws them all.
    void Forget();
    // The next frame checks every visible tile against what is kept, whatever its caller says of them.
    void Recheck() { CheckedValid_ = false; }

private:
    // What a kept tile was drawn from; a slot never drawn has Lower == Unset.
    struct TKept {
        int Lower;
        int Upper;
        // The frame drawn when the tile animates, else -1.
        int WaterFrame;
        int AnimatedFrame;
        bool operator==(const TKept&) const = default;
    };
    static constexpr int Unset = -2;

    // Everything the pixels of every tile depend on besides its ids and frames.
    struct TLook {
        const TLcfChipSetGraphic* Graphic = nullptr;
        std::uint64_t Generation = 0;
        std::array<std::uint16_t, 256> Colours{};
        bool Transparent = false;
        int Opacity = 0;
        int Brightness = 0;
        bool operator==(const TLook&) const = default;
    };

    void Fit(const TVendelBoard& board);
    void Follow(const TTileWindow& window);
    void Redraw(TLcfChipSetGraphic& tiles, int counter, const TTileWindow& window, int row, int first,
                int last, int slotRow, int firstSlot);
    void CopyOut(TVendelBoard& board, const TTileWindow& window) const;

    // Tiles are kept in a ring of slots: map position (x, y) lives in slot (x mod columns, y mod rows),
    // so scrolling draws only the tiles coming into view and the window is copied out in up to four pieces.
    TVendelBoard Surface_{0, 0};
    std::vector<TKept> Kept_;
    int SlotColumns_ = 0;
    int SlotRows_ = 0;
    TLook Look_;
    // Added to map positions on looping axes so that crossing the seam keeps the positions in step with
    // the slots (the position jumps by a map's width there, and the slots would all miss).
    int ShiftX_ = 0;
    int ShiftY_ = 0;
    int LastColumn_ = 0;
    int LastRow_ = 0;

    // The tiles the last check went over, and whether any of them animates; while none of it changes, every
    // visible tile is known to be drawn.
    struct TChecked {
        int FirstColumn, LastColumn, FirstRow, LastRow;
        int SlotColumn, SlotRow;
        int WaterFrame, AnimatedFrame;
        bool operator==(const TChecked&) const = default;
    };
    TChecked Checked_{};
    bool CheckedValid_ = false;
    std::vector<int> LowerIds_;
    std::vector<int> UpperIds_;
};

} // namespace tavrel
