// Reader of Windows BMP files: 8-bit pictures (plain or RLE8) in full, 24-bit ones for completeness; other
// depths yield a bitmap without pixels, which the sheets refuse.
#include "gfx/ImageFile.h"

#include <algorithm>

namespace tavrel {

namespace {

const char* const BadBmp = "Niewłaściwy format mapy bitowej 'BMP'.";

// Reads four bytes, lowest first, so 36 00 00 00 in hex gives 54. A field reaching past the end
// throws, so callers can read header offsets without their own bounds check.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 4 > b.size()) throw EInvalidGraphic(BadBmp);
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 2 > b.size()) throw EInvalidGraphic(BadBmp);
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Here x and y count in stored order, and bottomUp only mirrors the row at the moment of writing.
// Pixels the codes skip or never reach keep the zero the caller filled in, and data that ends
// early just ends the picture.
void DecodeRle8(std::span<const std::uint8_t> data, TVendelBitmap& bitmap, bool bottomUp) {
    int x = 0, y = 0;
    std::size_t at = 0;
    auto put = [&](std::uint8_t index) {
        // Pixels past the right edge are dropped while x still advances, so an overlong run does
        // not spill into the next row.
        if (x < bitmap.Width && y < bitmap.Height)
            bitmap.Row(bottomUp ? bitmap.Height - 1 - y : y)[x] = index;
        ++x;
    };
    while (at + 1 < data.size() && y < bitmap.Height) {
        const std::uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // Code 2 moves the position right and down by the next two bytes. Both are unsigned,
            // so y can only grow, and the loop condition catches a jump beyond the last row.
            if (at + 1 >= data.size()) break;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            for (int i = 0; i < value && at < data.size(); ++i)
                put(data[at++]);
            // Literal runs are padded to an even length: three literal indices are followed by one
            // filler byte that must be skipped, or every later pair would be read one byte off.
            if (value & 1) ++at;
        }
    }
}

} // namespace

TVendelBitmap ReadBmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') throw EInvalidGraphic(BadBmp);
    const std::uint32_t dataAt = Le32(bytes, 10);
    const std::uint32_t headerSize = Le32(bytes, 14);
    std::int64_t width = 0, height = 0;
    int bits = 0;
    std::uint32_t compression = 0, colours = 0;
    // The palette follows the 14-byte file header and the info header, so at 54 for a 40-byte one.
    std::size_t paletteAt = 14 + static_cast<std::size_t>(headerSize);
    int entryBytes = 4;
    if (headerSize == 12) {
        width = Le16(bytes, 18);
        height = Le16(bytes, 20);
        bits = Le16(bytes, 24);
        // The 12-byte header goes with palette entries of three bytes; the longer ones use four.
        entryBytes = 3;
    } else if (headerSize >= 40) {
        width = static_cast<std::int32_t>(Le32(bytes, 18));
        height = static_cast<std::int32_t>(Le32(bytes, 22));
        bits = Le16(bytes, 28);
        compression = Le32(bytes, 30);
        colours = Le32(bytes, 46);
    } else {
        throw EInvalidGraphic(BadBmp);
    }
    // A negative height marks rows stored top down. The 12-byte header has an unsigned height, so
    // it is bottom-up. The 64-bit type lets even -2147483648 be negated.
    const bool bottomUp = height > 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0) throw EInvalidGraphic(BadBmp);

    TVendelBitmap bitmap;
    bitmap.BitsPerPixel = bits;
    const bool decodable =
        (bits == 8 && (compression == 0 || compression == 1)) || (bits == 24 && compression == 0);
    if (!decodable) {
        // Carries its size and depth only: enough to be refused as a picture that is not 8-bit.
        bitmap.Width = static_cast<int>(std::min<std::int64_t>(width, 0x7fffffff));
        bitmap.Height = static_cast<int>(std::min<std::int64_t>(height, 0x7fffffff));
        // An 8-bit picture with another compression would otherwise pass for a usable one by its
        // depth.
        if (bits == 8) bitmap.BitsPerPixel = 0;
        return bitmap;
    }
    // Both sides are at most 2 to the 31st and a pixel at most three bytes, so the product fits 64
    // bits. The check must come before the pixel allocation.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
            static_cast<std::uint64_t>(bits / 8) >
        MaxPictureBytes)
        throw EInvalidGraphic(BadBmp);
    bitmap.Width = static_cast<int>(width);
    bitmap.Height = static_cast<int>(height);

    if (bits == 8) {
        const std::uint32_t count = colours == 0 || colours > 256 ? 256 : colours;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + static_cast<std::size_t>(i) * entryBytes;
            if (at + 3 > bytes.size()) throw EInvalidGraphic(BadBmp);
            // The file stores blue, green, red; the palette takes red first.
            bitmap.Palette[i] = {bytes[at + 2], bytes[at + 1], bytes[at], 0};
        }
    }
    bitmap.Pixels.assign(bitmap.RowBytes() * static_cast<std::size_t>(height), 0);
    if (dataAt > bytes.size()) throw EInvalidGraphic(BadBmp);
    std::span<const std::uint8_t> data = bytes.subspan(dataAt);
    if (compression == 1) {
        DecodeRle8(data, bitmap, bottomUp);
        return bitmap;
    }
    // Stored rows are padded to a multiple of four bytes: a row of 5 bytes takes 8.
    const std::size_t stride = (bitmap.RowBytes() + 3) & ~std::size_t{3};
    // The last row may lack its padding: three rows of 5 bytes need 8 * 2 + 5 = 21 bytes, not 24.
    if (data.size() < stride * static_cast<std::size_t>(height - 1) + bitmap.RowBytes())
        throw EInvalidGraphic(BadBmp);
    for (int y = 0; y < bitmap.Height; ++y) {
        const std::size_t from = stride * static_cast<std::size_t>(bottomUp ? bitmap.Height - 1 - y : y);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from), bitmap.RowBytes(), bitmap.Row(y));
    }
    return bitmap;
}

} // namespace tavrel
