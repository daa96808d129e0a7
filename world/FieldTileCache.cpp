/*
 * Keeps map tiles painted on an off-screen surface that is used as a ring of 16-pixel slots, and
 * copies the visible part onto the board. Draw first fits the ring to the board, compares the look
 * and follows looping axes, since each of these may drop what is kept. It then either copies at
 * once, when the last check still holds, or compares each visible tile's key with its slot and
 * repaints the stale ones before copying. The checking loop and CopyOut must derive slots from the
 * same shifted map position, or the copy would show the wrong tiles.
 */
#include "world/FieldTileCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/LcfChipSetGraphic.h"
#include "platform/FloorDivision.h"

namespace tavrel {

namespace {

constexpr int Tile = 16;
// Past this many tiles of shift a looping map is simply drawn afresh, so positions stay far from overflow.
constexpr int ShiftLimit = 1 << 20;

bool IsWater(int id) {
    return id >= 0 && id < 3000;
}

bool IsAnimated(int id) {
    return id >= 3000 && id < 4000;
}

// The cells of a window that reach onto [0, extent): [first, last).
void OnBoard(int origin, int count, int extent, int& first, int& last) {
    // Cell i covers pixels origin + 16i to origin + 16i + 15. With origin -20 and extent 320,
    // first is floor(20 / 16) = 1, as cell 0 ends at pixel -5, and last is floor(355 / 16) = 22,
    // as cell 21 starts at pixel 316.
    first = std::max(0, FloorDiv(-origin, Tile));
    last = std::min(count, FloorDiv(extent - origin + Tile - 1, Tile));
}

// The shift that keeps a looping axis's position next to the last one when it jumped by about the map's
// size.
int FollowAxis(int position, int loopSize, int& shift, int& last) {
    if (loopSize <= 0) {
        shift = 0;
    } else {
        const int delta = position + shift - last;
        // A jump of at least half the map counts as crossing the seam, and the shift takes up the
        // nearest whole number of map sizes. On a loop of 100, going from 99 to 0 gives delta -99,
        // the division gives -1 and the shift grows by 100, so the position reads 100, one step
        // on.
        if (2 * static_cast<long long>(std::abs(delta)) >= loopSize)
            shift -= FloorDiv(2 * delta + loopSize, 2 * loopSize) * loopSize;
    }
    // The position is remembered with its shift, so the next delta compares like with like.
    last = position + shift;
    return std::abs(shift) > ShiftLimit;
}

} // namespace

void TFieldTileCache::Forget() {
    // Both steps belong together: with the last check still valid, Draw could take its shortcut
    // and copy out slots that were never repainted.
    std::fill(Kept_.begin(), Kept_.end(), TKept{Unset, Unset, -1, -1});
    CheckedValid_ = false;
}

void TFieldTileCache::Fit(const TVendelBoard& board) {
    // Every tile that can show at once has its own slot, with a tile to spare on each side so that
    // scrolling to and fro over a tile's edge finds the tile it left still drawn.
    const int columns = (std::max(board.Width(), 0) + Tile - 1) / Tile + 3;
    // A board 240 pixels high gives 15 + 3 = 18 slots. At an uneven offset 16 rows show, which
    // leaves two to spare.
    const int rows = (std::max(board.Height(), 0) + Tile - 1) / Tile + 3;
    if (columns == SlotColumns_ && rows == SlotRows_) return;
    SlotColumns_ = columns;
    SlotRows_ = rows;
    Surface_.SetSize(Tile * columns, Tile * rows);
    // A new size changes the modulus that assigns slots and the surface the tiles were painted on,
    // so the old keys go.
    Kept_.assign(static_cast<std::size_t>(columns) * rows, TKept{Unset, Unset, -1, -1});
    CheckedValid_ = false;
}

void TFieldTileCache::Follow(const TTileWindow& window) {
    const bool farX = FollowAxis(window.FirstColumn, window.LoopWidth, ShiftX_, LastColumn_);
    const bool farY = FollowAxis(window.FirstRow, window.LoopHeight, ShiftY_, LastRow_);
    // Both axes were followed before this test, so one far axis cannot leave the other's last
    // position out of date.
    if (farX || farY) {
        ShiftX_ = ShiftY_ = 0;
        LastColumn_ = window.FirstColumn;
        LastRow_ = window.FirstRow;
        Forget();
    }
}

void TFieldTileCache::Draw(TVendelBoard& board, TLcfChipSetGraphic& tiles, int counter,
                           const TTileWindow& window, bool sameTiles) {
    Fit(board);
    // Drawing brings the sheet's colours in step with the board; done first, the colour table is the one
    // the tiles will be drawn with.
    TVendelSheet& sheet = tiles.Sheet();
    if (sheet.Brightness() != board.Brightness()) {
        sheet.SetBrightness(board.Brightness());
        sheet.UpdateColors();
    }
    const TLook look{&tiles,          tiles.Generation(), sheet.Colors(), sheet.Transparent(),
                     sheet.Opacity(), board.Brightness()};
    // A kept tile's key holds ids and frames but none of these values, so a change in them has to
    // drop all tiles at once.
    if (look != Look_) {
        Look_ = look;
        Forget();
    }
    // Tiles are painted on the surface as if it were the board, so it needs the board's brightness
    // for the same colours.
    Surface_.SetBrightness(board.Brightness());
    Follow(window);

    const int waterFrame = tiles.WaterFrame(counter);
    const int animatedFrame = TLcfChipSetGraphic::AnimatedFrame(counter);
    // A pair with no animated id gets -1 for both frames, so its key stays equal while the counter
    // runs on.
    auto keyOf = [&](const TTilePair& pair) {
        const bool water = IsWater(pair.Lower) || IsWater(pair.Upper);
        const bool animated = IsAnimated(pair.Lower) || IsAnimated(pair.Upper);
        return TKept{pair.Lower, pair.Upper, water ? waterFrame : -1, animated ? animatedFrame : -1};
    };
    int firstColumn, lastColumn, firstRow, lastRow;
    OnBoard(window.Left, window.Columns, board.Width(), firstColumn, lastColumn);
    OnBoard(window.Top, window.Rows, board.Height(), firstRow, lastRow);
    TChecked checked{firstColumn,
                     lastColumn,
                     firstRow,
                     lastRow,
                     FloorMod(window.FirstColumn + ShiftX_, SlotColumns_),
                     FloorMod(window.FirstRow + ShiftY_, SlotRows_),
                     waterFrame,
                     animatedFrame};
    // Frames the last check found no use for do not count.
    if (CheckedValid_ && Checked_.WaterFrame < 0) checked.WaterFrame = -1;
    if (CheckedValid_ && Checked_.AnimatedFrame < 0) checked.AnimatedFrame = -1;
    // The tiles need no look when the caller vouches for them and the visible range, slots and
    // frames in use are as they were. The board is still filled, as its pixels are not kept here.
    if (sameTiles && CheckedValid_ && checked == Checked_) {
        CopyOut(board, window);
        return;
    }
    bool anyWater = false, anyAnimated = false;
    for (int row = firstRow; row < lastRow; ++row) {
        const int slotRow = FloorMod(window.FirstRow + ShiftY_ + row, SlotRows_);
        const std::size_t rowStart = static_cast<std::size_t>(slotRow) * SlotColumns_;
        // Runs of stale tiles in neighbouring slots are drawn together.
        int runStart = -1, runSlot = 0;
        // The loop goes one past the last column; there stale stays false, which flushes a run
        // that reaches the edge.
        for (int column = firstColumn; column <= lastColumn; ++column) {
            bool stale = false;
            int slot = 0;
            if (column < lastColumn) {
                slot = FloorMod(window.FirstColumn + ShiftX_ + column, SlotColumns_);
                const TTilePair& pair = window.Tiles[static_cast<std::size_t>(row * window.Columns + column)];
                TKept& kept = Kept_[rowStart + static_cast<std::size_t>(slot)];
                const TKept key = keyOf(pair);
                anyWater = anyWater || key.WaterFrame >= 0;
                anyAnimated = anyAnimated || key.AnimatedFrame >= 0;
                // The key holds no map position, so a slot left from elsewhere counts as drawn if
                // its ids and frames agree, because the picture is the same.
                stale = kept != key;
                if (stale) kept = key;
            }
            // A run also ends where the ring wraps. With 23 slot columns, stale tiles in slots 21,
            // 22 and 0 become a run of two and a new run starting at slot 0.
            if (runStart >= 0 && (!stale || slot != runSlot + (column - runStart))) {
                Redraw(tiles, counter, window, row, runStart, column, slotRow, runSlot);
                runStart = -1;
            }
            if (stale && runStart < 0) {
                runStart = column;
                runSlot = slot;
            }
        }
    }
    // With nothing animated in view the frame is stored as -1, so later frame steps do not defeat
    // the shortcut.
    checked.WaterFrame = anyWater ? waterFrame : -1;
    checked.AnimatedFrame = anyAnimated ? animatedFrame : -1;
    Checked_ = checked;
    CheckedValid_ = true;
    CopyOut(board, window);
}

void TFieldTileCache::Redraw(TLcfChipSetGraphic& tiles, int counter, const TTileWindow& window, int row,
                             int first, int last, int slotRow, int firstSlot) {
    const int x = Tile * firstSlot, y = Tile * slotRow;
    const auto count = static_cast<std::size_t>(last - first);
    // The old tile is wiped first, since it would otherwise show through wherever the new pair
    // leaves pixels undrawn.
    for (int line = 0; line < Tile; ++line)
        FillPixels(Surface_.Row(y + line) + x, count * Tile, 0);
    LowerIds_.resize(count);
    UpperIds_.resize(count);
    DrawTilePairRow(Surface_, tiles, counter,
                    window.Tiles.subspan(static_cast<std::size_t>(row * window.Columns + first), count), x, y,
                    LowerIds_, UpperIds_);
}

void DrawTilePairRow(TVendelBoard& board, TLcfChipSetGraphic& tiles, int counter,
                     std::span<const TTilePair> row, int x, int y, std::span<int> lower,
                     std::span<int> upper) {
    // The caller's room may be longer than the row; it is cut so that no ids left from an earlier
    // row are drawn.
    lower = lower.first(row.size());
    upper = upper.first(row.size());
    bool anyLower = false, anyUpper = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        lower[i] = row[i].Lower;
        upper[i] = row[i].Upper;
        anyLower = anyLower || row[i].Lower >= 0;
        anyUpper = anyUpper || row[i].Upper >= 0;
    }
    if (anyLower) tiles.DrawLayerTileRow(board, x, counter, lower, y);
    if (anyUpper) tiles.DrawLayerTileRow(board, x, counter, upper, y);
}

void TFieldTileCache::CopyOut(TVendelBoard& board, const TTileWindow& window) const {
    const int left = std::max(0, window.Left), top = std::max(0, window.Top);
    const int right = static_cast<int>(
        std::clamp<long long>(window.Left + static_cast<long long>(Tile) * window.Columns, 0, board.Width()));
    const int bottom = static_cast<int>(
        std::clamp<long long>(window.Top + static_cast<long long>(Tile) * window.Rows, 0, board.Height()));
    // Where the window leaves part of the board uncovered, that part stays as the clearing left it.
    if (left > 0 || top > 0 || right < board.Width() || bottom < board.Height()) board.Clear();
    // This comes after the clearing, so a window wholly off the board still leaves the board
    // cleared.
    if (left >= right || top >= bottom) return;
    const int surfaceWidth = Surface_.Width(), surfaceHeight = Surface_.Height();
    // With 23 slot columns the surface is 368 pixels wide. A shifted first column of 25 and Left
    // at -5 give 400 + 5 = 405, which wraps to 37.
    const int sourceX = FloorMod(Tile * (window.FirstColumn + ShiftX_) + (left - window.Left), surfaceWidth);
    const int sourceTop = Tile * (window.FirstRow + ShiftY_) + (top - window.Top);
    const auto width = static_cast<std::size_t>(right - left);
    // Each line is copied in at most two pieces, as the surface is wider than the board. From
    // source 100, a width of 320 takes 268 pixels and then 52 from the start.
    const std::size_t firstPiece = std::min(width, static_cast<std::size_t>(surfaceWidth - sourceX));
    for (int y = top; y < bottom; ++y) {
        const std::uint16_t* from = Surface_.Row(FloorMod(sourceTop + (y - top), surfaceHeight));
        std::uint16_t* to = board.Row(y) + left;
        std::memcpy(to, from + sourceX, firstPiece * sizeof(std::uint16_t));
        if (firstPiece < width)
            std::memcpy(to + firstPiece, from, (width - firstPiece) * sizeof(std::uint16_t));
    }
}

} // namespace tavrel
