/*
 * Checks tile and character drawing by reading source positions back from the board. The sheets
 * are built in memory with palette indices that encode where each pixel lies, and the palette
 * turns an index into a colour that can be decoded again after drawing. The chip set tests share a
 * fixture that loads such a sheet and compares the four quarters of a drawn tile with expected
 * sheet positions, or one way of drawing with another. Further tests cover error texts, finding a
 * sheet by name, character frames and the purge of the character sheet list.
 */
#include "gfx/ImageWriter.h"
#include "gfx/LcfCharSetGraphic.h"
#include "gfx/LcfChipSetGraphic.h"
#include "platform/Errors.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <functional>
#include <limits>
#include <unistd.h>

namespace tavrel {
namespace {

// Palette index i shows as the 5-6-5 colour with red = i mod 32 and green = i div 32, so a board pixel names
// the index it came from.
TVendelPalette NumberingPalette() {
    TVendelPalette palette{};
    // The factors 8 and 4 place the numbers in the bits that 5-6-5 keeps. Index 200 gives red 8 *
    // 8 = 64 and green 6 * 4 = 24, stored as 8 and 6, and IndexOf returns 8 + 6 * 32 = 200.
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>((i % 32) * 8),
                                                static_cast<std::uint8_t>((i / 32) * 4), 0, 0};
    return palette;
}

// Inverse of NumberingPalette, ignoring blue. It holds only for pixels drawn at full opacity,
// because a blended colour no longer names an index.
int IndexOf(std::uint16_t pixel) {
    return (pixel >> 11) | (((pixel >> 5) & 63) << 5);
}

// Every 8 by 8 quarter (column c, row r) of the tile sheet carries c + 1 in its top-left pixel, r + 1 in the
// pixel right of it and 200 elsewhere.
TVendelBitmap QuarterSheet() {
    TVendelBitmap bitmap;
    bitmap.Width = 480;
    bitmap.Height = 256;
    bitmap.Palette = NumberingPalette();
    bitmap.Pixels.assign(480 * 256, 200);
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 60; ++c) {
            // The added 1 keeps both markers off index 0, which a transparent sheet skips. The
            // largest markers are 60 and 32, so neither can be mistaken for the filler 200.
            bitmap.Row(8 * r)[8 * c] = static_cast<std::uint8_t>(c + 1);
            bitmap.Row(8 * r)[8 * c + 1] = static_cast<std::uint8_t>(r + 1);
        }
    return bitmap;
}

// The position must be the top-left pixel of a drawn quarter. Anywhere else the filler is read and
// gives 199, which matches no real column or row.
TQuarter QuarterAt(const TVendelBoard& board, int x, int y) {
    return {IndexOf(board.Pixel(x, y)) - 1, IndexOf(board.Pixel(x + 1, y)) - 1};
}

// Draws one 16-pixel tile on a fresh board and lists its quarters as top-left, top-right,
// bottom-left, bottom-right. In DrawTile the y position is the last argument, after the tile size.
TQuarters Drawn(TLcfChipSetGraphic& chips, int id, int counter = 0) {
    TVendelBoard board(16, 16);
    chips.DrawTile(board, 0, counter, id, 16, 0);
    return {QuarterAt(board, 0, 0), QuarterAt(board, 8, 0), QuarterAt(board, 0, 8), QuarterAt(board, 8, 8)};
}

// Takes a column and a row for each quarter, in the order Drawn returns them.
TQuarters Q(int c0, int r0, int c1, int r1, int c2, int r2, int c3, int r3) {
    return {TQuarter{c0, r0}, TQuarter{c1, r1}, TQuarter{c2, r2}, TQuarter{c3, r3}};
}

class ChipSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The finder below never yields a file, so the bitmap has to be loaded under this name
        // before SetChipSet asks for it.
        Chips.LoadChipSetBitmap("Quarters", QuarterSheet());
        Chips.SetChipSet(TChipSetLook{"Quarters", 0, 0});
    }
    TLcfChipSetGraphic Chips{[](std::string_view, std::string_view) { return std::optional<std::string>(); }};
};

TEST_F(ChipSetTest, WaterAndAutotilesTakeTheirQuarters) {
    struct TCase {
        const char* Name;
        int Id;
        TQuarters Want; // absolute, in 8-pixel units
    };
    // Water ids are block * 1000 + edges * 50 + shape, and autotile ids are 4000 + block * 50 +
    // shape. The edge bits 1, 2, 4 and 8 replace the top-left, top-right, bottom-left and
    // bottom-right quarter. Id 250 therefore has edges 5, which moves only the two left quarters
    // to rows 10 and 11, while the right ones keep shape 0. With all four bits set, nothing of the
    // shape remains visible.
    const std::vector<TCase> cases{
        {"water 0 shape 0", 0, Q(0, 8, 1, 8, 0, 9, 1, 9)},
        {"water 0 shape 16", 16, Q(0, 2, 1, 8, 0, 3, 1, 9)},
        {"water 0 shape 46", 46, Q(0, 0, 1, 0, 0, 1, 1, 1)},
        {"water 0 edges 1 and 4", 5 * 50, Q(0, 10, 1, 8, 0, 11, 1, 9)},
        {"water 0 all edges", 15 * 50 + 3, Q(0, 10, 1, 10, 0, 11, 1, 11)},
        {"water 1 shape 16: upper rows move right", 1016, Q(6, 2, 1, 8, 6, 3, 1, 9)},
        {"water 1 shape 42", 1042, Q(6, 0, 7, 0, 6, 3, 7, 3)},
        {"water 1 edge", 1000 + 2 * 50, Q(0, 8, 1, 10, 0, 9, 1, 9)},
        {"water 2 shape 0: deep rows", 2000, Q(0, 14, 1, 14, 0, 15, 1, 15)},
        {"water 2 shape 49", 2049, Q(0, 12, 1, 12, 0, 13, 1, 13)},
        {"water 2 edge", 2000 + 8 * 50 + 34, Q(0, 0, 1, 4, 0, 3, 1, 13)},
        {"autotile 0 shape 0", 4000, Q(2, 20, 3, 20, 2, 21, 3, 21)},
        {"autotile 0 shape 1", 4001, Q(4, 16, 3, 20, 2, 21, 3, 21)},
        {"autotile 0 shape 47 is shape 0", 4047, Q(2, 20, 3, 20, 2, 21, 3, 21)},
        {"autotile 0 shape 48 is shape 0", 4048, Q(2, 20, 3, 20, 2, 21, 3, 21)},
        {"autotile 0 shape 49: top-left tile", 4049, Q(0, 16, 1, 16, 0, 17, 1, 17)},
        {"autotile 1 shape 33", 4050 + 33, Q(8, 18, 9, 18, 8, 23, 9, 23)},
        {"autotile 5 shape 46", 4000 + 5 * 50 + 46, Q(18, 2, 23, 2, 18, 7, 23, 7)},
        {"autotile 11 shape 27", 4000 + 11 * 50 + 27, Q(22, 24, 23, 28, 22, 25, 23, 29)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Drawn(Chips, c.Id), c.Want) << c.Name;
}

// Counters lie on both sides of a frame change, such as 23 and 24. For water, 72 / 24 is step 3,
// which shows frame 1 again, hence shift 2. For the animated tile, 18 / 6 is frame 3, so row 8 + 2
// * 3 = 14, and counter 24 wraps back to row 8.
TEST_F(ChipSetTest, WaterAndAnimatedTilesStepThroughTheirFrames) {
    // Water: frames 0, 1, 2, 1 every 24 frames, two quarter columns per frame.
    for (auto [counter, shift] : {std::pair{0, 0}, {23, 0}, {24, 2}, {48, 4}, {72, 2}, {96, 0}})
        EXPECT_EQ(Drawn(Chips, 0, counter), Q(shift, 8, 1 + shift, 8, shift, 9, 1 + shift, 9)) << counter;
    Chips.SetChipSet(TChipSetLook{"Quarters", 1, 1}); // 0, 1, 2 every 12 frames
    // Here step 3, at counter 36, returns straight to frame 0 instead of passing through frame 1.
    for (auto [counter, shift] : {std::pair{11, 0}, {12, 2}, {24, 4}, {36, 0}})
        EXPECT_EQ(Drawn(Chips, 0, counter), Q(shift, 8, 1 + shift, 8, shift, 9, 1 + shift, 9)) << counter;
    // Animated tile 1: its strip at (64, 64), one 16-pixel frame down every 6 frames.
    for (auto [counter, row] : {std::pair{0, 8}, {5, 8}, {6, 10}, {18, 14}, {24, 8}})
        EXPECT_EQ(Drawn(Chips, 3050, counter), Q(8, row, 9, row, 8, row + 1, 9, row + 1)) << counter;
}

TEST_F(ChipSetTest, PlainTilesScaleAndQuartersHalve) {
    EXPECT_EQ(Drawn(Chips, 5000), Q(24, 0, 25, 0, 24, 1, 25, 1));
    // The first 96 lower tiles stand six to a row from quarter column 24. Tile 101 is the sixth of
    // the next group, which starts at column 36, so its column is 36 + 2 * 5 = 46.
    EXPECT_EQ(Drawn(Chips, 5000 + 101), Q(46, 0, 47, 0, 46, 1, 47, 1));
    EXPECT_EQ(Drawn(Chips, 10000), Q(36, 16, 37, 16, 36, 17, 37, 17));
    EXPECT_EQ(Drawn(Chips, 10000 + 48), Q(48, 0, 49, 0, 48, 1, 49, 1));
    // The id lies far past the last upper tile, 143, and must show that tile.
    EXPECT_EQ(Drawn(Chips, 19999), Drawn(Chips, 10143));

    // At 32 pixels a quarter covers 16 by 16, its marker pixels doubled.
    TVendelBoard board(32, 32);
    Chips.DrawTile(board, 0, 0, 4001, 32, 0);
    auto quarter32 = [&](int x, int y) {
        // The row marker is read two pixels along, not one, because doubling spreads the column
        // marker over x and x + 1.
        return TQuarter{IndexOf(board.Pixel(x, y)) - 1, IndexOf(board.Pixel(x + 2, y)) - 1};
    };
    EXPECT_EQ(quarter32(0, 0), (TQuarter{4, 16}));
    EXPECT_EQ(quarter32(16, 0), (TQuarter{3, 20}));
    EXPECT_EQ(quarter32(0, 16), (TQuarter{2, 21}));
    EXPECT_EQ(quarter32(16, 16), (TQuarter{3, 21}));
    // Pixel (1, 1) still belongs to the doubled column marker, 4 + 1 = 5, which shows that the
    // scaling also works downwards.
    EXPECT_EQ(IndexOf(board.Pixel(1, 1)), 5);
}

TEST_F(ChipSetTest, TileRowsDrawLikeSingleTiles) {
    // The list mixes each kind of tile with ids that draw nothing (4600, 5144 and -1), so a row
    // must leave gaps of the right width. Thirteen tiles need 208 pixels on a board of 150, which
    // cuts the row at the right; the negative starts cut it at the left and top.
    const std::vector<int> ids{
        0, 16, 1042, 2049, 3050, 4001, 4600, 5000, 5144, 10003, 10048, -1, 2000 + 8 * 50 + 34};
    for (auto [x, y] : {std::pair{0, 0}, {-5, -3}, {-29, 11}, {17, 4}})
        for (bool transparent : {false, true})
            for (int level : {0, 3}) {
                TVendelBoard single(150, 20), row(150, 20);
                // Both boards start with the same changing pattern, so a blend over the wrong
                // background pixel shows up where a flat colour could hide it.
                for (int i = 0; i < 150 * 20; ++i)
                    single.Pixels()[i] = row.Pixels()[i] = static_cast<std::uint16_t>(i * 31);
                Chips.SetTransparent(transparent);
                Chips.SetTileTransparency(level);
                for (std::size_t t = 0; t < ids.size(); ++t)
                    Chips.DrawLayerTile(single, x + 16 * static_cast<int>(t), 30, ids[t], 16, y);
                Chips.DrawLayerTileRow(row, x, 30, ids, y);
                ASSERT_EQ(std::vector<std::uint16_t>(row.Pixels(), row.Pixels() + 3000),
                          std::vector<std::uint16_t>(single.Pixels(), single.Pixels() + 3000))
                    << x << "," << y << " transparent " << transparent << " level " << level;
            }
}

TEST_F(ChipSetTest, FlagsOfTheTileSheet) {
    TVendelBitmap sheet = QuarterSheet();
    // Lower tile 7 and upper tile 3 blank; autotile block 2's edge tile equals block 9's top-left tile.
    auto fill = [&](int x, int y, int w, int h, std::uint8_t v) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                sheet.Row(y + j)[x + i] = v;
    };
    fill(TLcfChipSetGraphic::LowerTileX(7), TLcfChipSetGraphic::LowerTileY(7), 16, 16, 0);
    fill(TLcfChipSetGraphic::UpperTileX(3), TLcfChipSetGraphic::UpperTileY(3), 16, 16, 0);
    // Plain 77 wipes out the position markers, which otherwise make every quarter unique. Without
    // it no two tiles of this sheet could be equal.
    fill(0 + 16, 192, 16, 16, 77);
    fill(96, 128, 16, 16, 77);
    // Shape 0 of this block draws nothing from the pixel cleared here, yet id 4000 + 7 * 50 must
    // count as not solid: the whole block is judged, not just the quarters a shape uses.
    fill(144 + 20, 64, 1, 1, 0); // a hole in autotile block 7
    Chips.LoadChipSetBitmap("Flags", sheet);

    EXPECT_TRUE(Chips.IsSolidTile(0));
    EXPECT_TRUE(Chips.IsSolidTile(3000));
    EXPECT_TRUE(Chips.IsSolidTile(4000));
    EXPECT_FALSE(Chips.IsSolidTile(4000 + 7 * 50));
    EXPECT_FALSE(Chips.IsSolidTile(5007));
    EXPECT_TRUE(Chips.IsSolidTile(5008));
    EXPECT_FALSE(Chips.IsSolidTile(-1));
    EXPECT_FALSE(Chips.IsSolidTile(100000));
    // Lower tiles start at record 5000 - 4982 = 18, so tile 7 is record 25.
    EXPECT_TRUE(Chips.IsBlankRecord(5007 - 4982));
    EXPECT_TRUE(Chips.IsBlankUpperTile(3));
    EXPECT_FALSE(Chips.IsBlankUpperTile(4));
    // The argument counts autotile blocks from 6, so 6 + 2 means block 2. Blocks without an equal
    // partner, and water, give -1.
    EXPECT_EQ(Chips.LinkedBlock(6 + 2), 8);
    EXPECT_EQ(Chips.LinkedBlock(0), -1);
    EXPECT_EQ(Chips.LinkedBlock(6), -1);

    // Blank tiles are skipped only on a transparent sheet.
    TVendelBoard board(16, 16);
    board.Clear(0xFFFF);
    Chips.SetTransparent(true);
    Chips.DrawTile(board, 0, 0, 5007, 16, 0);
    Chips.DrawTile(board, 0, 0, 10003, 16, 0);
    EXPECT_EQ(board.Pixel(3, 3), 0xFFFF);
    // Once the sheet is opaque, the same blank tile paints index 0, which this palette shows as
    // black.
    Chips.SetTransparent(false);
    Chips.DrawTile(board, 0, 0, 5007, 16, 0);
    EXPECT_EQ(board.Pixel(3, 3), 0);
    Chips.SetTileTransparency(7);
    // The character test below expects the same opacity, 45, for level 7.
    EXPECT_EQ(Chips.Sheet().Opacity(), 45);
}

TEST_F(ChipSetTest, DrawsNothingExactlyWhereDrawingLeavesTheBoardAlone) {
    TVendelBitmap sheet = QuarterSheet();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Upper tile 143 is blanked because id 19999 falls back to it, so both ids must be
            // reported as blank.
            sheet.Row(TLcfChipSetGraphic::LowerTileY(7) + y)[TLcfChipSetGraphic::LowerTileX(7) + x] = 0;
            sheet.Row(TLcfChipSetGraphic::UpperTileY(143) + y)[TLcfChipSetGraphic::UpperTileX(143) + x] = 0;
        }
    Chips.LoadChipSetBitmap("Blanks", sheet);
    // The ids sit at the edges of the valid ranges and of the gaps between them, where a wrong
    // comparison would show.
    const int ids[] = {-1,   0,    2999, 3000, 3149,  3150,  4000,  4599,  4600, 5000,
                       5007, 5143, 5144, 9999, 10000, 10143, 19999, 20000, 99999};
    for (bool transparent : {false, true}) {
        Chips.SetTransparent(transparent);
        for (int id : ids) {
            TVendelBoard board(16, 16);
            // The blue part of 0x1234 is not zero, while NumberingPalette has no blue, so no drawn
            // pixel can look untouched by chance.
            board.Clear(0x1234);
            Chips.DrawLayerTile(board, 0, 0, id, 16, 0);
            bool untouched = true;
            for (int i = 0; i < 256; ++i)
                untouched = untouched && board.Pixels()[i] == 0x1234;
            // The expected answer comes from the drawing itself, so the two must agree for each
            // id, whether the sheet is transparent or not.
            EXPECT_EQ(Chips.DrawsNothing(id), untouched) << id << " transparent " << transparent;
        }
    }
    // Without a tile set the draw must still report the fault.
    TLcfChipSetGraphic unset([](std::string_view, std::string_view) { return std::optional<std::string>(); });
    EXPECT_FALSE(unset.DrawsNothing(5000));
    // With a tile set loaded, this id draws nothing; without one the answer must still be false,
    // or a caller that skips such tiles would never reach the error.
    EXPECT_FALSE(unset.DrawsNothing(20000));
}

// Gives the message of an ETavrelError, or "(none)" when the action finishes. Exceptions of other
// types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ETavrelError& e) {
        return e.what();
    }
    return "(none)";
}

TEST_F(ChipSetTest, IdsOutsideEveryRule) {
    TVendelBoard board(16, 16);
    // The whole message is compared, including the unit and the number in it, so these texts are
    // part of the behaviour to keep.
    EXPECT_EQ(ErrorOf([&] { Chips.DrawTile(board, 0, 0, -1, 16, 0); }),
              "Assertion failure (GR_ChipSet, line 488)");
    EXPECT_EQ(ErrorOf([&] { Chips.DrawTile(board, 0, 0, 5144, 16, 0); }),
              "Assertion failure (GR_ChipSet, line 583)");
    EXPECT_EQ(ErrorOf([&] { Chips.IsSolidTile(10000); }), "Assertion failure (GR_ChipSet, line 473)");
    TLcfChipSetGraphic unset([](std::string_view, std::string_view) { return std::optional<std::string>(); });
    EXPECT_EQ(ErrorOf([&] { unset.DrawTile(board, 0, 0, 5000, 16, 0); }),
              "Assertion failure (GR_ChipSet, line 489)");

    // The same ids read from map data draw nothing.
    board.Clear(0x1234);
    // These ids lie below zero, in the gaps between the ranges, or past the last range. DrawTile
    // raises an error for -1 and 5144, where DrawLayerTile has to stay quiet.
    for (int id : {-1, -5000, 3150, 3999, 4600, 4999, 5144, 9999, 20000, 99999})
        EXPECT_NO_THROW(Chips.DrawLayerTile(board, 0, 0, id, 16, 0)) << id;
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(board.Pixels()[i], 0x1234);
    // IsSolidTile raises an error for this id; the layer variant answers false.
    EXPECT_FALSE(Chips.IsSolidLayerTile(10000));
    EXPECT_TRUE(Chips.IsSolidLayerTile(5000));
}

TEST(ChipSetLoad, FindsTheSheetInItsFolderOnce) {
    const test::TTempFolder folder;
    const std::filesystem::path dir = folder.Path();
    std::vector<std::uint32_t> palette{0, 0xFF0000};
    // Every pixel has index 1, pure red in the palette, which is 0xF800 in 5-6-5 when the tile is
    // drawn below.
    std::vector<std::uint8_t> pixels(480 * 256, 1);
    const std::vector<std::uint8_t> file = EncodePng8(480, 256, palette, pixels);
    std::FILE* f = std::fopen((dir / "World.png").c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    // Closing flushes the buffered bytes, so the file is complete before SetChipSet loads it.
    std::fclose(f);
    std::vector<std::string> asked;
    TLcfChipSetGraphic chips(
        [&](std::string_view name, std::string_view folder) -> std::optional<std::string> {
            asked.push_back(std::string(folder) + "/" + std::string(name));
            if (name == "World") return (dir / "World.png").string();
            return std::nullopt;
        });
    TLcfChipSetItem record;
    record.ChipSetGraphic = "World";
    chips.SetChipSet(&record);
    // Only the animation changes while the sheet name stays the same. The second SetChipSet must
    // take over the new value without asking the finder again.
    record.AnimationType = 1;
    chips.SetChipSet(&record);
    EXPECT_EQ(chips.ChipSet()->AnimationType, 1);
    // This has to come before the "Nowhere" load, which asks the finder once more and would
    // lengthen the list.
    EXPECT_EQ(asked, (std::vector<std::string>{"ChipSet/World"}));
    TVendelBoard board(16, 16);
    chips.DrawTile(board, 0, 0, 5000, 16, 0);
    EXPECT_EQ(board.Pixel(5, 5), 0xF800);
    EXPECT_NE(ErrorOf([&] { chips.LoadChipSet("Nowhere"); }), "(none)");
    // The cast selects the overload that takes a record pointer. A null record clears both the
    // current look and the loaded name.
    chips.SetChipSet(static_cast<const TLcfChipSetItem*>(nullptr));
    EXPECT_FALSE(chips.ChipSet());
    EXPECT_EQ(chips.LoadedName(), "");
}

// Character sheets: cell (column, row) of character k is filled with index 1 + k * 12 + row * 3 + column.
TVendelBitmap CharacterSheet() {
    TVendelBitmap bitmap;
    bitmap.Width = 288;
    bitmap.Height = 256;
    bitmap.Palette = NumberingPalette();
    bitmap.Pixels.assign(288 * 256, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 288; ++x) {
            // Characters stand four to a row, each 72 by 128 pixels. Pixel (150, 70) belongs to
            // character 2, row 2, column 0, and so gets 1 + 24 + 6 + 0 = 31. The largest value is
            // 96, and the leading 1 keeps the cells off index 0.
            const int k = (y / 128) * 4 + x / 72;
            bitmap.Row(y)[x] = static_cast<std::uint8_t>(1 + k * 12 + ((y % 128) / 32) * 3 + (x % 72) / 24);
        }
    // A transparent pixel in every cell's top-left corner.
    for (int y = 0; y < 256; y += 32)
        for (int x = 0; x < 288; x += 24)
            bitmap.Row(y)[x] = 0;
    return bitmap;
}

TEST(CharSet, CellsBushDepthAndTransparency) {
    TLcfCharSetGraphic chars([](std::string_view, std::string_view) { return std::optional<std::string>(); });
    const int sheet = chars.AddCharSetBitmap("Hero", CharacterSheet());
    TVendelBoard board(40, 40);
    auto cellAt = [&](int x, int y) { return IndexOf(board.Pixel(x, y)); };

    // The position is the middle of the frame's bottom edge: x 20 and y 36 place a 24 by 32 frame
    // on columns 8 to 31 and rows 4 to 35. The probes below lie just inside and just outside that
    // area.
    chars.DrawCharacter(board, 20, 0, 3, 2, 5, sheet, 36);
    EXPECT_EQ(cellAt(9, 5), 1 + 5 * 12 + 2 * 3 + 1); // pattern 3 shows column 1
    EXPECT_EQ(cellAt(31, 35), 1 + 5 * 12 + 2 * 3 + 1);
    EXPECT_EQ(cellAt(32, 35), 0);
    EXPECT_EQ(cellAt(8, 3), 0);
    EXPECT_EQ(cellAt(7, 4), 0);

    struct TCase {
        int Depth;
        int Level;
        int TopOpacity;    // row 0 of the frame
        int BottomOpacity; // last row
        int SplitRow;      // first row at the bottom opacity
    };
    // Depths 1 and 2 halve the opacity from row 21 or 16 down, and depth 3 halves it for the whole
    // frame. Halving rounds down, so 255 becomes 127 and 45 becomes 22.
    for (const TCase& c : {TCase{0, 0, 255, 255, 32}, TCase{1, 0, 255, 127, 21}, TCase{2, 0, 255, 127, 16},
                           TCase{3, 0, 127, 127, 0}, TCase{1, 7, 45, 22, 21}}) {
        // Each case needs a clean white board, since blending over the previous case would change
        // the weights.
        board.Clear(0xFFFF);
        chars.CharTransparency = c.Level;
        chars.DrawCharacter(board, 20, c.Depth, 0, 0, 0, sheet, 36);
        // Index 1 is red 1, green 0 on a white board: the blend shows the weight.
        auto red = [&](int opacity) {
            // At opacity 255 this gives (256 + 31) >> 8 = 1, the character's own red; at 127 it
            // gives (128 + 3999) >> 8 = 16, about halfway to white.
            return static_cast<int>((1 * (opacity + 1) + 31 * (256 - opacity)) >> 8);
        };
        for (int row : {1, c.SplitRow - 1, c.SplitRow, 31}) {
            // A split at 0 or 32 means the frame has no second part, and then one of the probes
            // falls outside it.
            if (row < 0 || row > 31) continue;
            const int want = red(row < c.SplitRow ? c.TopOpacity : c.BottomOpacity);
            EXPECT_EQ(board.Pixel(10, 4 + row) >> 11, want)
                << "depth " << c.Depth << " level " << c.Level << " row " << row;
        }
    }
    board.Clear(0xFFFF);
    // Full opacity is restored so that an unwanted draw could not stay hidden.
    chars.CharTransparency = 0;
    chars.DrawCharacter(board, 20, 4, 0, 0, 0, sheet, 36);
    chars.DrawCharacter(board, 20, 0, 0, 0, 0, sheet + 1, 36);
    chars.DrawCharacter(board, 20, 0, 0, 0, 9, sheet, 36); // past the sheet's bottom
    for (int v : {std::numeric_limits<int>::min(), -7, 1000, std::numeric_limits<int>::max()}) {
        chars.DrawCharacter(board, v, 0, v, v, v, sheet, v);
        // Only the pattern is out of range here. The remainder keeps y between 34 and 42, so a
        // frame drawn by mistake would cover the pixel read below.
        chars.DrawCharacter(board, 20, 1, v, 1, 1, sheet, 36 + (v % 7));
    }
    EXPECT_EQ(board.Pixel(10, 10), 0xFFFF);

    // Transparency of index 0 and grey.
    chars.CharTransparent = true;
    chars.DrawCharacter(board, 20, 0, 0, 0, 0, sheet, 36);
    EXPECT_EQ(board.Pixel(8, 4), 0xFFFF);
    chars.CharGrey = true;
    // The colour check that follows reads the sheet after this draw, which is where the grey
    // setting has to reach it.
    chars.DrawCharacter(board, 20, 0, 0, 0, 0, sheet, 36);
    EXPECT_EQ(chars.SheetAt(sheet).OwnColor().Saturation(), 0);
}

TEST(CharSet, PurgeKeepsTwentyAndTheNewest) {
    TLcfCharSetGraphic chars([](std::string_view, std::string_view) { return std::optional<std::string>(); });
    // One pixel is enough, because this test only looks at the list and never draws.
    TVendelBitmap small;
    small.Width = small.Height = 1;
    small.Pixels = {1};
    for (int i = 0; i < 21; ++i)
        chars.AddCharSetBitmap("S" + std::to_string(i), small);
    chars.ClearUsedMarks();
    chars.GetCharSet("s5"); // found without regard to case
    chars.AddCharSetBitmap("S21", small);
    // Clearing the marks again leaves S5 as the only entry in use, so even the newest, S21,
    // survives only by its place in the list.
    chars.ClearUsedMarks();
    chars.GetCharSet("S5");
    // The purge drops S0, S1 and S2, taking the count from 22 to 19, and stops before it gets to
    // S5. S3 moves to index 0, so positions found earlier no longer hold.
    chars.PurgeUnused();
    // 22 entries: unused ones go from the front while 20 or more remain.
    ASSERT_EQ(chars.Count(), 19);
    EXPECT_EQ(chars.NameAt(0), "S3");
    EXPECT_EQ(chars.NameAt(2), "S5");
    EXPECT_EQ(chars.NameAt(18), "S21");
    EXPECT_EQ(chars.FindCharSet("S0"), -1);

    // Below 20 the purge stops at the first unused entry, and the last entry is never removed.
    chars.ClearUsedMarks();
    chars.PurgeUnused();
    EXPECT_EQ(chars.Count(), 19);
    chars.ClearCharSets();
    chars.AddCharSetBitmap("Only", small);
    chars.ClearUsedMarks();
    chars.PurgeUnused();
    EXPECT_EQ(chars.Count(), 1);
    EXPECT_FALSE(chars.CharTransparent);
}

} // namespace
} // namespace tavrel
