/*
 * Builds small PNG, XYZ and BMP files in memory, decodes them and compares size, pixels and
 * palette with what went in, or the error text with the one expected. Most tests share one
 * six-colour palette and a computed index pattern, so the expected picture is known without stored
 * files. Damaged input goes through a helper that turns an exception into its message, which lets
 * whole tables of bad files be checked in one loop. The later tests carry decoded pictures on into
 * a sheet, which takes only eight-bit ones and can be told whether to raise on failure.
 */
#include "PictureBytes.h"
#include "gfx/ImageFile.h"
#include "gfx/ImageWriter.h"
#include "gfx/VendelSheet.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <functional>
#include <unistd.h>

namespace tavrel {
namespace {

using namespace testpic;

// Written as 0xRRGGBB. The six entries match the modulo 6 in Indices, so each generated index has
// a colour.
const std::vector<std::uint32_t> Colours{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};

// Top row first, without padding. As 7 is 1 modulo 6, the index grows by one along a row, and each
// row starts width + 1 further on: at width 13 the first row begins with 0 and the second with 2.
// An empty size gives an empty list and never reaches the division.
TBytes Indices(int width, int height) {
    TBytes indices;
    for (int i = 0; i < width * height; ++i)
        indices.push_back(static_cast<std::uint8_t>((i * 7 + i / width) % 6));
    return indices;
}

// A failed ASSERT leaves only this helper, so the calling test goes on to its next picture.
void ExpectPicture(const TVendelBitmap& bitmap, int width, int height, const TBytes& indices) {
    ASSERT_EQ(bitmap.Width, width);
    ASSERT_EQ(bitmap.Height, height);
    ASSERT_EQ(bitmap.BitsPerPixel, 8);
    EXPECT_EQ(bitmap.Pixels, indices);
    for (std::size_t i = 0; i < Colours.size(); ++i) {
        const TVendelPaletteEntry e = bitmap.Palette[i];
        // Puts the three channels back into the 0xRRGGBB form of Colours, so swapped red and blue
        // would show.
        EXPECT_EQ((e.Red << 16) | (e.Green << 8) | e.Blue, static_cast<int>(Colours[i])) << i;
    }
}

// Catches only ETavrelError; any other exception passes through and fails the test. When nothing
// is thrown the result is "(none)", so a damaged file that decodes shows up as a wrong message.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ETavrelError& e) {
        return e.what();
    }
    return "(none)";
}

TEST(ImageDecode, WrittenPicturesReadBackByTheirFirstBytes) {
    // Thirteen is not a multiple of four, so BMP rows carry padding bytes, which must not turn up
    // among the decoded pixels.
    const TBytes indices = Indices(13, 5);
    ExpectPicture(DecodeImage(EncodePng8(13, 5, Colours, indices)), 13, 5, indices);
    ExpectPicture(DecodeImage(EncodeXyz(13, 5, Colours, indices)), 13, 5, indices);
    ExpectPicture(DecodeImage(Bmp8(13, 5, Colours, indices)), 13, 5, indices);
    ExpectPicture(DecodeImage(Bmp8(13, 5, Colours, indices, true)), 13, 5, indices);

    // The content decides, not the extension.
    const test::TTempFolder folder;
    const std::string path = folder.Path() + "xyz-named.png";
    WriteFile(path, EncodeXyz(13, 5, Colours, indices));
    ExpectPicture(LoadImageFile(path), 13, 5, indices);
}

// Every row filter, with IDAT pieces that cut rows (and the zlib header) apart.
TEST(ImageDecode, PngFiltersAndSplitDataDecodeAlike) {
    const int width = 5, height = 5;
    const TBytes want = Indices(width, height);
    TBytes raw;
    // PNG treats the row above the first one as zeros.
    TBytes previous(width, 0);
    for (int y = 0; y < height; ++y) {
        // The row number serves as the filter type, so the five rows use types 0 to 4 once each;
        // the height must stay 5.
        const int filter = y;
        raw.push_back(static_cast<std::uint8_t>(filter));
        const std::uint8_t* row = want.data() + y * width;
        for (int x = 0; x < width; ++x) {
            // Left, above and upper left neighbours, 0 outside the picture. At eight bits a pixel
            // is one byte, so the left neighbour is one byte back.
            const int a = x > 0 ? row[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
            int predictor = 0;
            if (filter == 1) predictor = a;
            if (filter == 2) predictor = b;
            if (filter == 3) predictor = (a + b) / 2;
            if (filter == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // The Paeth choice. Ties go to left, then above, then upper left, and the decoder
                // must break them in the same order. In the last row at x = 2 the neighbours are
                // 1, 2 and 1, so p is 2, above is nearest and the stored difference is 0.
                predictor = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            }
            // The difference wraps modulo 256, and the decoder undoes it by adding modulo 256.
            raw.push_back(static_cast<std::uint8_t>(row[x] - predictor));
        }
        // Prediction works on the original pixels, not on the filtered bytes, so the plain row is
        // kept.
        previous.assign(row, row + width);
    }
    const TBytes stream = StoredZlib(raw, 4);
    // The whole stream in one piece, then pieces of 1, 3 and 7 bytes. A piece of 1 splits the
    // two-byte zlib header, and none of the three lines up with the six bytes of a filtered row.
    for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
        std::vector<TPngChunk> chunks{
            {"IHDR", Ihdr(width, height, 8, 3)}, {"PLTE", Plte(Colours)}, {"tEXt", {'a', 0, 'b'}}};
        for (TPngChunk& idat : Idats(stream, piece))
            chunks.push_back(std::move(idat));
        chunks.push_back({"IEND", {}});
        ExpectPicture(ReadPng(PngFile(chunks)), width, height, want);
    }
}

TEST(ImageDecode, ShortPaletteLeavesTheRestBlack) {
    std::vector<std::uint32_t> sixteen(16, 0xABCDEF);
    // Filter type 0 followed by index 15, the last one the short palette defines.
    TBytes raw{0, 15};
    const TBytes file = PngFile(
        {{"IHDR", Ihdr(1, 1, 8, 3)}, {"PLTE", Plte(sixteen)}, {"IDAT", StoredZlib(raw)}, {"IEND", {}}});
    const TVendelBitmap bitmap = ReadPng(file);
    EXPECT_EQ(bitmap.Palette[15], (TVendelPaletteEntry{0xAB, 0xCD, 0xEF, 0}));
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(bitmap.Palette[i], TVendelPaletteEntry{}) << i;
}

TEST(ImageDecode, DamagedPicturesGiveTheirMessages) {
    const TBytes indices = Indices(4, 4);
    const TBytes png = EncodePng8(4, 4, Colours, indices);
    const TBytes xyz = EncodeXyz(4, 4, Colours, indices);
    const TBytes bmp = Bmp8(4, 4, Colours, indices);
    // Four rows of one filter byte and four pixels, the right amount for a 4 by 4 picture.
    const TBytes rows(4 * 5, 0);
    const TBytes rowsStream = StoredZlib(rows);
    // Only the header varies between these files; the data stays that of a 4 by 4 eight-bit
    // picture.
    auto withHeader = [&](TBytes ihdr) {
        return PngFile({{"IHDR", std::move(ihdr)}, {"IDAT", StoredZlib(rows)}, {"IEND", {}}});
    };
    TBytes badSignature = png;
    // The first four bytes still say PNG, so the file reaches the PNG reader and gets its message,
    // not the one for unknown content.
    badSignature[4] = 'X';
    TBytes xyzBadMagic = xyz;
    xyzBadMagic[3] = '2';
    TBytes longIhdr = Ihdr(4, 4, 8, 3);
    // Makes the header 14 bytes long; PNG requires exactly 13.
    longIhdr.push_back(0);
    struct TCase {
        const char* Name;
        TBytes File;
        const char* Message;
    };
    // For PNG, "format" answers a valid kind that is not supported and "obrazek" a broken file.
    // Unknown content and empty pictures end in the BMP message. The sizes aim at overflow:
    // 0x40000 squared is 2 to the 36th, which is 0 in 32 bits, and a huge width with no rows has
    // an area of 0 as well. A palette of 771 bytes is 257 entries, one too many. Cutting 14 bytes
    // off the PNG removes the 12-byte end chunk and two bytes of the one before.
    const std::vector<TCase> cases{
        {"xyz cut short", TBytes(xyz.begin(), xyz.end() - 9), "Zlib Error"},
        {"xyz not zlib", TBytes{'X', 'Y', 'Z', '1', 4, 0, 4, 0, 1, 2, 3, 4}, "Zlib Error"},
        {"xyz larger than any picture", TBytes{'X', 'Y', 'Z', '1', 0xFF, 0xFF, 0xFF, 0xFF, 0x78, 0x01},
         "Niewłaściwy obrazek XYZ"},
        {"xyz header only", TBytes{'X', 'Y', 'Z', '1', 4, 0}, "Niewłaściwy obrazek XYZ"},
        {"xyz empty picture", EncodeXyz(0, 0, Colours, {}), "Niewłaściwy format mapy bitowej 'BMP'."},
        {"png interlaced", withHeader(Ihdr(4, 4, 8, 3, 1)), "Niewłaściwy format PNG."},
        {"png 4-bit palette", withHeader(Ihdr(4, 4, 4, 3)), "Niewłaściwy format PNG."},
        {"png grey", withHeader(Ihdr(4, 4, 8, 0)), "Niewłaściwy format PNG."},
        {"png alpha", withHeader(Ihdr(4, 4, 8, 6)), "Niewłaściwy format PNG."},
        {"png header too long", withHeader(longIhdr), "Niewłaściwy obrazek PNG."},
        {"png larger than any picture", withHeader(Ihdr(0x40000, 0x40000, 8, 3)), "Niewłaściwy obrazek PNG."},
        {"png wide without rows", withHeader(Ihdr(0x67070500, 0, 8, 3)), "Niewłaściwy obrazek PNG."},
        {"png empty picture", withHeader(Ihdr(0, 4, 8, 3)), "Niewłaściwy format mapy bitowej 'BMP'."},
        {"png data before header",
         PngFile({{"IDAT", StoredZlib(rows)}, {"IHDR", Ihdr(4, 4, 8, 3)}, {"IEND", {}}}),
         "Niewłaściwy obrazek PNG."},
        {"png palette too long",
         PngFile({{"IHDR", Ihdr(4, 4, 8, 3)}, {"PLTE", TBytes(771, 0)}, {"IEND", {}}}),
         "Niewłaściwy obrazek PNG."},
        {"png end with data", PngFile({{"IHDR", Ihdr(4, 4, 8, 3)}, {"IEND", {1}}}),
         "Niewłaściwy obrazek PNG."},
        {"png row broken by another chunk",
         PngFile({{"IHDR", Ihdr(4, 4, 8, 3)},
                  {"IDAT", TBytes(rowsStream.begin(), rowsStream.begin() + 8)},
                  {"tEXt", {}},
                  {"IEND", {}}}),
         "Niewłaściwy obrazek PNG."},
        {"png bad zlib",
         PngFile({{"IHDR", Ihdr(4, 4, 8, 3)}, {"IDAT", {0x78, 0x01, 0xFF, 0xFF}}, {"IEND", {}}}),
         "Zlib Error"},
        {"png bad filter", PngFile({{"IHDR", Ihdr(1, 1, 8, 3)}, {"IDAT", StoredZlib({9, 0})}, {"IEND", {}}}),
         "Niewłaściwy obrazek PNG."},
        {"png cut short", TBytes(png.begin(), png.end() - 14), "Niewłaściwy obrazek PNG."},
        {"png bad signature", badSignature, "Niewłaściwy obrazek PNG."},
        {"bmp cut short", TBytes(bmp.begin(), bmp.end() - 3), "Niewłaściwy format mapy bitowej 'BMP'."},
        {"not a picture", TBytes{'h', 'e', 'l', 'l', 'o'}, "Niewłaściwy format mapy bitowej 'BMP'."},
        {"empty file", TBytes{}, "Niewłaściwy format mapy bitowej 'BMP'."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ErrorOf([&] { DecodeImage(c.File); }), c.Message) << c.Name;
    // Given straight to ReadXyz, so the reader's own check of the fourth byte is tested without
    // the choice by content.
    EXPECT_EQ(ErrorOf([&] { ReadXyz(xyzBadMagic); }), "Niewłaściwy obrazek XYZ");
}

TEST(ImageDecode, PicturesThatAreNotEightBitDecodeButAreNoSheet) {
    // Red, green, blue and white in RGB565; the full five or six bits of a channel must widen to
    // 255.
    const std::vector<std::uint16_t> pixels{0xF800, 0x07E0, 0x001F, 0xFFFF};
    const TVendelBitmap truecolour = DecodeImage(EncodePngRgb565(2, 2, pixels));
    ASSERT_EQ(truecolour.BitsPerPixel, 24);
    // Stored blue, green, red.
    EXPECT_EQ((TBytes{truecolour.Pixels.begin(), truecolour.Pixels.begin() + 6}),
              (TBytes{0, 0, 255, 0, 255, 0}));
    TVendelSheet sheet(2, 2);
    EXPECT_EQ(ErrorOf([&] { sheet.LoadFromBitmap(truecolour); }), "Niewłaściwy format obrazka.");

    TBytes bmp24 = Bmp8(2, 2, Colours, Indices(2, 2));
    // Offset 28 of a BMP holds the bits per pixel.
    bmp24[28] = 24;
    // File header, info header and two rows of 2 * 3 = 6 bytes, each padded to 8; the palette
    // goes.
    bmp24.resize(14 + 40 + 16);
    bmp24[10] = 54;
    // Offsets 10 and 11 hold the start of the pixels. With the 1024-byte palette that was 1078, or
    // 4 * 256 + 54, so the high byte has to be cleared to get 54.
    bmp24[11] = 0;
    // Decoding must succeed here: the message is the sheet's refusal, not the BMP reader's.
    EXPECT_EQ(ErrorOf([&] { sheet.LoadFromBitmap(DecodeImage(bmp24)); }), "Niewłaściwy format obrazka.");
}

TEST(ImageDecode, SheetLoaderRaisesOnlyWhenAsked) {
    const test::TTempFolder folder;
    const std::string dir = folder.Path();
    const TBytes indices = Indices(6, 4);
    WriteFile(dir + "/good.png", EncodePng8(6, 4, Colours, indices));
    WriteFile(dir + "/bad.png", TBytes{137, 'P', 'N', 'G', 1, 2, 3});

    TVendelSheet sheet(4, 4);
    sheet.LoadFile(dir + "/good.png", true);
    // The sheet is 4 wide and the picture 6, so the expected index is counted in rows of 6.
    EXPECT_EQ(sheet.Pixel(3, 3), indices[3 * 6 + 3]);
    EXPECT_EQ(sheet.Colors()[1], 0xF800);

    sheet.SetAutoSize(true);
    sheet.LoadFromFile(dir + "/good.png", 2, 1, true);
    // The width is the picture's full 6, although only four columns remain to the right of x = 2.
    EXPECT_EQ(sheet.Width(), 6);
    EXPECT_EQ(sheet.Pixel(0, 0), indices[1 * 6 + 2]);
    EXPECT_EQ(sheet.Pixel(4, 0), 0); // past the picture's right edge when taken from the origin

    EXPECT_NO_THROW(sheet.LoadFile(dir + "/bad.png", false));
    // After a quiet failure the sheet is blank and its palette cleared; the picture loaded before
    // does not survive.
    EXPECT_TRUE(sheet.IsBlank(sheet.BoundsRect()));
    EXPECT_EQ(sheet.Palette()[1], TVendelPaletteEntry{});
    EXPECT_EQ(ErrorOf([&] { sheet.LoadFile(dir + "/bad.png", true); }), "Niewłaściwy obrazek PNG.");
    // Only the fact of an error is checked, not its text.
    EXPECT_NE(ErrorOf([&] { sheet.LoadFile(dir + "/missing.png", true); }), "(none)");
    EXPECT_NO_THROW(sheet.LoadFile("", true));
}

TEST(ImageDecode, Rle8BitmapsDecode) {
    TBytes file = Bmp8(4, 2, Colours, TBytes(8, 0));
    file[30] = 1; // RLE8
    // Keeps the headers and the palette of 256 four-byte entries and drops the uncompressed
    // pixels, so the runs start where the pixel data is expected.
    file.resize(14 + 40 + 1024);
    // Bottom row: 4 x index 2; end of line; top row: absolute 3 pixels 1 4 5 then 1 x index 3; end of
    // picture.
    const TBytes rle{4, 2, 0, 0, 0, 3, 1, 4, 5, 0, 1, 3, 0, 1};
    file.insert(file.end(), rle.begin(), rle.end());
    const TVendelBitmap bitmap = DecodeImage(file);
    EXPECT_EQ(bitmap.Pixels, (TBytes{1, 4, 5, 3, 2, 2, 2, 2}));
}

} // namespace
} // namespace tavrel
