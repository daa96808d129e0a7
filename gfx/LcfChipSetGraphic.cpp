/*
 * Turns tile ids into pixels taken from one tile sheet. Loading ends in Analyse, which fills two
 * record tables with sheet positions and blank, solid and link flags, and the flag queries only
 * read these. Drawing goes through Resolve, which maps an id and a frame counter to four 8 by 8
 * quarters on the sheet, or to nothing. Draw stretches them onto the board for one tile, while
 * DrawTileChunk collects the pieces of many tiles and writes the pixel runs itself. A tile set
 * must be present before a non-negative id is drawn.
 */
#include "gfx/LcfChipSetGraphic.h"

#include "gfx/VendelSpan.h"
#include "platform/Errors.h"
#include "platform/FloorDivision.h"

#include <algorithm>
#include <vector>

namespace tavrel {

namespace {

constexpr const char* Unit = "GR_ChipSet";

// Top-left corners of the twelve 48 by 64 autotile blocks, X and Y read at the same index: block 5
// is at (144, 0).
constexpr int BlockX[12] = {0, 48, 0, 48, 96, 144, 96, 144, 96, 144, 96, 144};
constexpr int BlockY[12] = {128, 128, 192, 192, 0, 0, 64, 64, 128, 128, 192, 192};

} // namespace

int TLcfChipSetGraphic::AutotileBlockX(int block) {
    return BlockX[block];
}
int TLcfChipSetGraphic::AutotileBlockY(int block) {
    return BlockY[block];
}

TLcfChipSetGraphic::TLcfChipSetGraphic(TPictureFinder finder) : Finder_(std::move(finder)) {
    Sheet_.SetSize(SheetWidth, SheetHeight);
    Analyse();
}

void TLcfChipSetGraphic::SetChipSet(const std::optional<TChipSetLook>& look) {
    Look_ = look;
    // Counted even when the sheet name stays the same, because a new animation type or speed
    // changes which water frame is shown.
    ++Generation_;
    LoadChipSet(look ? look->Graphic : std::string());
}

TChipSetLook ChipSetLookOf(const TLcfChipSetItem& chipSet) {
    return {chipSet.ChipSetGraphic, chipSet.AnimationType, chipSet.AnimationSpeed};
}

void TLcfChipSetGraphic::SetChipSet(const TLcfChipSetItem* chipSet) {
    SetChipSet(chipSet != nullptr ? std::optional<TChipSetLook>(ChipSetLookOf(*chipSet)) : std::nullopt);
}

void TLcfChipSetGraphic::LoadChipSet(const std::string& baseName) {
    if (baseName == LoadedName_) return;
    LoadedName_ = baseName;
    ++Generation_;
    Sheet_.Clear();
    // A failure leaves the name remembered with a cleared sheet, so the next attempt with it does nothing.
    if (!baseName.empty()) Sheet_.LoadFile(FindPicture(Finder_, baseName, "ChipSet"), true);
    Analyse();
}

// Has no early return for an equal name, so a generated sheet can be replaced under the same name.
// LoadChipSet with that name then keeps this picture.
void TLcfChipSetGraphic::LoadChipSetBitmap(const std::string& baseName, const TVendelBitmap& bitmap) {
    LoadedName_ = baseName;
    ++Generation_;
    Sheet_.Clear();
    Sheet_.LoadFromBitmap(bitmap);
    Analyse();
}

void TLcfChipSetGraphic::Analyse() {
    // Water takes an L-shaped area, 96 by 64 at the top and 48 by 64 below it, and one answer is
    // stored for all three kinds.
    const bool waterSolid = Sheet_.IsSolid({0, 0, 96, 64}) && Sheet_.IsSolid({0, 64, 48, 128});
    for (int kind = 0; kind < 3; ++kind)
        Records_[static_cast<std::size_t>(kind)] = {0, 0, false, waterSolid, -1};
    for (int a = 0; a < 3; ++a) {
        const int x = 48 + 16 * a;
        Records_[static_cast<std::size_t>(3 + a)] = {x, 64, false, Sheet_.IsSolid({x, 64, x + 16, 128}), -1};
    }
    for (int b = 0; b < 12; ++b) {
        TTileRecord& r = Records_[static_cast<std::size_t>(6 + b)];
        r = {BlockX[b], BlockY[b], false, Sheet_.IsSolid(TVendelRect::FromSize(BlockX[b], BlockY[b], 48, 64)),
             -1};
        // Linking compares the second tile of this block's top row with the top-left tile of each
        // block. The lowest matching j wins, and without a match Linked stays -1.
        const TVendelRect edge = TVendelRect::FromSize(BlockX[b] + 16, BlockY[b], 16, 16);
        for (int j = 0; j < 12; ++j) {
            if (Sheet_.SameContent(TVendelRect::FromSize(BlockX[j], BlockY[j], 16, 16), edge)) {
                r.Linked = j;
                break;
            }
        }
    }
    // Lower and upper tiles share a strip of the sheet: lower tile 143 is at (368, 112) and upper
    // tile 0 follows at (288, 128). Record 18 + k belongs to id 5000 + k, upper record k to id
    // 10000 + k.
    for (int k = 0; k < 144; ++k) {
        const TVendelRect lower = TVendelRect::FromSize(LowerTileX(k), LowerTileY(k), 16, 16);
        Records_[static_cast<std::size_t>(18 + k)] = {lower.Left, lower.Top, Sheet_.IsBlank(lower),
                                                      Sheet_.IsSolid(lower), -1};
        const TVendelRect upper = TVendelRect::FromSize(UpperTileX(k), UpperTileY(k), 16, 16);
        Upper_[static_cast<std::size_t>(k)] = {upper.Left, upper.Top, Sheet_.IsBlank(upper),
                                               Sheet_.IsSolid(upper), -1};
    }
}

// Id 4173 gives 173 / 50 + 6 = 9, and 5000 gives 18. The result can lie outside the table, as 5144
// gives 162, so callers check it before indexing.
int TLcfChipSetGraphic::RecordOf(int tileId) {
    if (tileId < 3000) return tileId / 1000;
    if (tileId < 4000) return (tileId - 3000) / 50 + 3;
    if (tileId < 5000) return (tileId - 4000) / 50 + 6;
    return tileId - 4982;
}

bool TLcfChipSetGraphic::IsSolidTile(int tileId) const {
    if (tileId < 0 || tileId >= 100000) return false;
    const int record = RecordOf(tileId);
    if (record < 0 || record >= RecordCount) AssertionFailure(Unit, 473);
    return Records_[static_cast<std::size_t>(record)].Solid;
}

bool TLcfChipSetGraphic::IsSolidLayerTile(int tileId) const {
    if (tileId < 0 || tileId >= 100000) return false;
    const int record = RecordOf(tileId);
    return record >= 0 && record < RecordCount && Records_[static_cast<std::size_t>(record)].Solid;
}

int TLcfChipSetGraphic::LinkedBlock(int record) const {
    return record >= 0 && record < 18 ? Records_[static_cast<std::size_t>(record)].Linked : -1;
}

// Takes a table index, 0 to 143, not a tile id, and unlike Resolve ignores whether the sheet is
// drawn transparent.
bool TLcfChipSetGraphic::IsBlankUpperTile(int index) const {
    return index >= 0 && index < UpperCount && Upper_[static_cast<std::size_t>(index)].Blank;
}

bool TLcfChipSetGraphic::IsBlankRecord(int record) const {
    return record >= 0 && record < RecordCount && Records_[static_cast<std::size_t>(record)].Blank;
}

int TLcfChipSetGraphic::WaterFrame(int counter) const {
    if (!Look_) return 0;
    // Adding the cycle length after % keeps the frame in range for negative counters too. Counter
    // 72 at the slow speed is step 3: frame 1 in the bouncing cycle of four, frame 0 in the plain
    // cycle of three.
    const int step = FloorDiv(counter, Look_->AnimationSpeed != 0 ? 12 : 24);
    static constexpr int Bounce[4] = {0, 1, 2, 1};
    return Look_->AnimationType != 0 ? ((step % 3) + 3) % 3 : Bounce[((step % 4) + 4) % 4];
}

int TLcfChipSetGraphic::AnimatedFrame(int counter) {
    return ((FloorDiv(counter, 6) % 4) + 4) % 4;
}

void TLcfChipSetGraphic::DrawTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y) {
    Draw(board, x, counter, tileId, size, y, false);
}

void TLcfChipSetGraphic::DrawLayerTile(TVendelBoard& board, int x, int counter, int tileId, int size, int y) {
    Draw(board, x, counter, tileId, size, y, true);
}

// The inline DrawsNothing repeats these branches and must be changed together with them. Negative
// ids are settled before the check for a tile set, so from data they need none.
std::optional<TLcfChipSetGraphic::TTileSource> TLcfChipSetGraphic::Resolve(int counter, int tileId,
                                                                           bool fromData) const {
    if (tileId < 0) {
        if (fromData) return std::nullopt;
        AssertionFailure(Unit, 488);
    }
    if (!Look_) AssertionFailure(Unit, 489);
    // Quarters run top-left, top-right, bottom-left, bottom-right, and both drawing paths rely on
    // that order.
    auto square = [](int sx, int sy) {
        return TTileSource{{{{sx, sy}, {sx + 8, sy}, {sx, sy + 8}, {sx + 8, sy + 8}}}, true};
    };
    auto quarters = [](int originX, int originY, const TQuarters& q) {
        TTileSource source;
        for (std::size_t i = 0; i < 4; ++i)
            source.Quarter[i] = {originX + 8 * q[i].Column, originY + 8 * q[i].Row};
        const TQuarter first = q[0];
        source.Square = q[1] == TQuarter{first.Column + 1, first.Row} &&
                        q[2] == TQuarter{first.Column, first.Row + 1} &&
                        q[3] == TQuarter{first.Column + 1, first.Row + 1};
        return source;
    };
    if (tileId < 3000) {
        // The division can reach 19, and the mask keeps the edge number in 0 to 15. Id 1873 is
        // kind 1, with 873 / 50 = 17 masked to 1, and shape 23.
        const int edges = (tileId % 1000) / 50;
        return quarters(0, 0, WaterQuarters(tileId / 1000, edges & 15, tileId % 50, WaterFrame(counter)));
    }
    if (tileId < 4000) {
        const int a = (tileId - 3000) / 50;
        if (a > 2) return std::nullopt; // no animated tile beyond the third
        return square(48 + 16 * a, 64 + 16 * AnimatedFrame(counter));
    }
    if (tileId < 5000) {
        const int b = (tileId - 4000) / 50;
        if (b > 11) return std::nullopt; // no autotile block beyond the twelfth
        return quarters(BlockX[b], BlockY[b], AutotileQuarters(tileId % 50));
    }
    if (tileId < 10000) {
        const int record = tileId - 4982;
        if (record >= RecordCount) {
            if (fromData) return std::nullopt;
            AssertionFailure(Unit, 583);
        }
        const TTileRecord& r = Records_[static_cast<std::size_t>(record)];
        // A blank tile may be skipped only while the sheet is drawn transparent; otherwise its
        // pixels still have to cover what is below.
        if (r.Blank && Sheet_.Transparent()) return std::nullopt;
        return square(r.X, r.Y);
    }
    if (tileId < 20000) {
        // Ids above 10143 show the last upper tile, since the index is capped at 143.
        const TTileRecord& r = Upper_[static_cast<std::size_t>(std::min(tileId - 10000, UpperCount - 1))];
        if (r.Blank && Sheet_.Transparent()) return std::nullopt;
        return square(r.X, r.Y);
    }
    return std::nullopt;
}

void TLcfChipSetGraphic::Draw(TVendelBoard& board, int x, int counter, int tileId, int size, int y,
                              bool fromData) {
    const std::optional<TTileSource> source = Resolve(counter, tileId, fromData);
    if (!source) return;
    if (source->Square) {
        board.StretchSheet(TVendelRect::FromSize(x, y, size, size), Sheet_,
                           TVendelRect::FromSize(source->Quarter[0].X, source->Quarter[0].Y, 16, 16));
        return;
    }
    // Quarter i goes to column i % 2 and row i / 2 of the tile: at size 32 the last one is
    // stretched to 16 by 16 at (x + 16, y + 16).
    const int half = size / 2;
    for (std::size_t i = 0; i < 4; ++i)
        board.StretchSheet(TVendelRect::FromSize(x + static_cast<int>(i % 2) * half,
                                                 y + static_cast<int>(i / 2) * half, half, half),
                           Sheet_, TVendelRect::FromSize(source->Quarter[i].X, source->Quarter[i].Y, 8, 8));
}

void TLcfChipSetGraphic::DrawLayerTileRow(TVendelBoard& board, int x, int counter,
                                          std::span<const int> tileIds, int y) {
    // Tiles of one row never overlap on the board, so a long row is drawn in independent chunks that fit
    // fixed arrays instead of allocating per call.
    constexpr std::size_t Chunk = 32;
    for (std::size_t first = 0; first < tileIds.size(); first += Chunk) {
        const std::size_t count = std::min(Chunk, tileIds.size() - first);
        DrawTileChunk(board, x + 16 * static_cast<int>(first), counter, tileIds.subspan(first, count), y);
    }
}

void TLcfChipSetGraphic::DrawTileChunk(TVendelBoard& board, int x, int counter, std::span<const int> tileIds,
                                       int y) {
    // Each tile gives pieces of 8 rows: one 16 wide or two 8 wide per half. Drawing the row of tiles one
    // board row at a time writes the board in order and pays the per-tile work once.
    struct TPiece {
        int BoardX, SheetX, SheetY, Width;
        const std::uint16_t* Colours;
        const std::uint8_t* Indices;
    };
    // One list for the upper and one for the lower half. A tile adds at most two pieces to each,
    // so 64 entries suffice only while a chunk holds no more than 32 tiles; the two numbers must
    // change together.
    std::array<std::array<TPiece, 64>, 2> halves;
    std::array<std::size_t, 2> counts{0, 0};
    auto add = [&](int half, int boardX, int sheetX, int sheetY, int width) {
        // Left clipping moves the sheet position along with the board: a piece 16 wide at -5 from
        // sheet column 48 becomes 11 wide at 0 from column 53. Rows are clipped later, while
        // drawing.
        if (boardX < 0) {
            sheetX -= boardX;
            width += boardX;
            boardX = 0;
        }
        width = std::min(width, board.Width() - boardX);
        // Pieces lie on the sheet by construction unless someone resized it.
        if (width > 0 && sheetX >= 0 && sheetY >= 0 && sheetX + width <= Sheet_.Width() &&
            sheetY + 8 <= Sheet_.Height())
            halves[static_cast<std::size_t>(half)][counts[static_cast<std::size_t>(half)]++] = {
                boardX, sheetX, sheetY, width, nullptr, nullptr};
    };
    for (std::size_t t = 0; t < tileIds.size(); ++t) {
        const int left = x + 16 * static_cast<int>(t);
        if (left >= board.Width() || left + 16 <= 0) continue;
        const std::optional<TTileSource> source = Resolve(counter, tileIds[t], true);
        if (!source) continue;
        for (int half = 0; half < 2; ++half) {
            const TSourcePoint a = source->Quarter[static_cast<std::size_t>(2 * half)];
            const TSourcePoint b = source->Quarter[static_cast<std::size_t>(2 * half + 1)];
            // Two quarters side by side on the sheet are one piece.
            if (source->Square || (b.X == a.X + 8 && b.Y == a.Y)) {
                add(half, left, a.X, a.Y, 16);
            } else {
                add(half, left, a.X, a.Y, 8);
                add(half, left + 8, b.X, b.Y, 8);
            }
        }
    }
    if (counts[0] == 0 && counts[1] == 0) return;
    // Must come before the rows are converted below, since the pieces are drawn from converted
    // colours and would otherwise show the old brightness.
    if (Sheet_.Brightness() != board.Brightness()) {
        Sheet_.SetBrightness(board.Brightness());
        Sheet_.UpdateColors();
    }
    const TVendelSheet& sheet = Sheet_;
    // The converted rows of every piece are brought up to date once, before any is drawn: the first
    // conversion of a sheet may allocate its row cache, and no later one moves it.
    const std::size_t stride = static_cast<std::size_t>(sheet.Width());
    // Tiles start on 8-row bands of the sheet, and most bands serve many pieces: each is checked once.
    std::array<std::uint64_t, 8> checkedBands{};
    for (std::size_t half = 0; half < 2; ++half)
        for (std::size_t i = 0; i < counts[half]; ++i) {
            const int sheetY = halves[half][i].SheetY;
            const std::size_t band = static_cast<std::size_t>(sheetY / 8);
            // Sheet row 136 is band 17, bit 17 of the first word. Eight words cover 512 bands;
            // rows off the 8-row grid or further down are converted without being remembered.
            if (sheetY % 8 == 0 && band < 64 * checkedBands.size()) {
                std::uint64_t& word = checkedBands[band / 64];
                const std::uint64_t bit = std::uint64_t{1} << (band % 64);
                if ((word & bit) != 0) continue;
                word |= bit;
            }
            sheet.ConvertedRows(sheetY, 8);
        }
    // Asking for zero rows only fetches the start of the converted pixels. It is taken after the
    // loop because the first conversion may allocate them.
    const std::uint16_t* converted = sheet.ConvertedRows(0, 0);
    for (std::size_t half = 0; half < 2; ++half)
        for (std::size_t i = 0; i < counts[half]; ++i) {
            TPiece& p = halves[half][i];
            const std::size_t offset =
                static_cast<std::size_t>(p.SheetY) * stride + static_cast<std::size_t>(p.SheetX);
            p.Colours = converted + offset;
            p.Indices = sheet.Pixels() + offset;
        }
    const bool transparent = sheet.Transparent();
    const bool opaque = sheet.Opacity() > 254;
    const std::uint32_t weight = static_cast<std::uint32_t>(sheet.Opacity()) + 1;
    // Both flags are template arguments, so the choice is made once per chunk and not for each run
    // of pixels.
    auto draw = [&]<bool Transparent, bool Opaque>() {
        for (int row = 0; row < 16; ++row) {
            const int boardY = y + row;
            if (boardY < 0 || boardY >= board.Height()) continue;
            std::uint16_t* out = board.Row(boardY);
            const std::size_t half = static_cast<std::size_t>(row / 8);
            const std::size_t down = static_cast<std::size_t>(row % 8) * stride;
            const TPiece* pieces = halves[half].data();
            for (std::size_t i = 0, n = counts[half]; i < n; ++i) {
                const TPiece& p = pieces[i];
                span::Run<Transparent, Opaque>(out + p.BoardX, p.Colours + down, p.Indices + down, p.Width,
                                               weight);
            }
        }
    };
    if (transparent)
        opaque ? draw.template operator()<true, true>() : draw.template operator()<true, false>();
    else
        opaque ? draw.template operator()<false, true>() : draw.template operator()<false, false>();
}

} // namespace tavrel
