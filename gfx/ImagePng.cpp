// Reader of the PNG subset games use: 8-bit palette or truecolour, not interlaced, data in IDAT chunks.
#include "gfx/ImageFile.h"

#include "platform/Compression.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace tavrel {

namespace {

// Used for damaged or misplaced content; the second text is for a header that asks for a variant
// this reader does not decode.
const char* const BadPng = "Niewłaściwy obrazek PNG.";
const char* const BadPngFormat = "Niewłaściwy format PNG.";

// A forward cursor over bytes it does not own. At_ never passes the end, so the subtraction in
// Take cannot wrap, and comparing with the remainder avoids an overflowing sum for huge chunk
// lengths.
class TPngInput {
public:
    explicit TPngInput(std::span<const std::uint8_t> bytes) : Bytes_(bytes) {}
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > Bytes_.size() - At_) throw EInvalidGraphic(BadPng);
        std::span<const std::uint8_t> part = Bytes_.subspan(At_, count);
        At_ += count;
        return part;
    }
    // Bytes are widened to unsigned before shifting, since a high byte shifted as int would reach
    // the sign bit.
    std::uint32_t BigEndian32() {
        std::span<const std::uint8_t> b = Take(4);
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    }

private:
    std::span<const std::uint8_t> Bytes_;
    std::size_t At_ = 0;
};

// Picks the neighbour (left, up, up-left) closest to a + b - c, with ties going to a, then b. For
// 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// row and previous start with the filter byte.
void Unfilter(std::uint8_t* row, const std::uint8_t* previous, std::size_t length, std::size_t bpp) {
    // Works in place from left to right, so the bytes to the left are already restored when they
    // are read. The previous row must be restored too, and length leaves out the filter byte.
    std::uint8_t* cur = row + 1;
    const std::uint8_t* up = previous + 1;
    switch (row[0]) {
    case 0:
        break;
    case 1:
        // The first pixel has no left neighbour, which counts as 0, so its bytes stay as they are.
        for (std::size_t i = bpp; i < length; ++i)
            cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - bpp]);
        break;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            cur[i] = static_cast<std::uint8_t>(cur[i] + up[i]);
        break;
    case 3:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= bpp ? cur[i - bpp] : 0;
            // The sum is formed in int and may exceed a byte: 200 and 101 average to 150. Only the
            // final addition wraps modulo 256.
            cur[i] = static_cast<std::uint8_t>(cur[i] + (left + up[i]) / 2);
        }
        break;
    case 4:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= bpp ? cur[i - bpp] : 0;
            const int upLeft = i >= bpp ? up[i - bpp] : 0;
            cur[i] = static_cast<std::uint8_t>(cur[i] + Paeth(left, up[i], upLeft));
        }
        break;
    default:
        throw EInvalidGraphic(BadPng);
    }
}

// Decodes one picture and is then used up: Decode moves the bitmap out and the row counters are
// not reset. The members carry the inflate state and a partly filled row from one IDAT chunk to
// the next.
class TPngDecoder {
public:
    TPngDecoder() {
        if (!Inflater_.Ready()) throw EZlibError();
    }

    TVendelBitmap Decode(std::span<const std::uint8_t> bytes) {
        static constexpr std::array<std::uint8_t, 8> Signature{137, 80, 78, 71, 13, 10, 26, 10};
        TPngInput in(bytes);
        // The size is tested first so that the comparison does not read past short input.
        if (bytes.size() < 8 || !std::equal(Signature.begin(), Signature.end(), bytes.begin()))
            throw EInvalidGraphic(BadPng);
        in.Take(8);
        bool midRow = false;
        for (;;) {
            // Only IEND leaves this loop. If the bytes run out earlier, Take throws, so a file cut
            // off before IEND is refused.
            const std::uint32_t length = in.BigEndian32();
            std::span<const std::uint8_t> type = in.Take(4);
            auto is = [&](const char* name) { return std::equal(type.begin(), type.end(), name); };
            // A row begun in one IDAT continues only in the next one.
            if (midRow && !is("IDAT")) throw EInvalidGraphic(BadPng);
            if (is("IHDR")) {
                // A shorter header is accepted and its missing bytes count as 0; without the depth
                // byte it then fails the format test.
                if (length > 13) throw EInvalidGraphic(BadPng);
                Header(in.Take(length));
            } else if (is("PLTE")) {
                if (length > 768) throw EInvalidGraphic(BadPng);
                std::span<const std::uint8_t> data = in.Take(length);
                std::array<std::uint8_t, 768> entries{};
                // Missing entries stay black: a chunk of 30 bytes sets ten colours and 246 black
                // ones.
                std::copy(data.begin(), data.end(), entries.begin());
                for (int i = 0; i < 256; ++i)
                    Bitmap_.Palette[i] = {entries[3 * i], entries[3 * i + 1], entries[3 * i + 2], 0};
            } else if (is("IDAT")) {
                // Row buffers and pixels get their size in Header, so data cannot be taken before
                // it.
                if (!HaveHeader_) throw EInvalidGraphic(BadPng);
                midRow = Data(in.Take(length));
            } else if (is("IEND")) {
                if (length != 0) throw EInvalidGraphic(BadPng);
                // The break skips the shared CRC step below, so it is consumed here.
                in.Take(4);
                break;
            } else {
                in.Take(length);
            }
            in.Take(4); // the CRC, never checked
        }
        // Rows that no IDAT supplied keep the zeros written by Header.
        return std::move(Bitmap_);
    }

private:
    void Header(std::span<const std::uint8_t> data) {
        // A second header would resize the buffers under a picture already being filled.
        if (HaveHeader_) throw EInvalidGraphic(BadPng);
        std::array<std::uint8_t, 13> h{};
        std::copy(data.begin(), data.end(), h.begin());
        const std::uint32_t width =
            (std::uint32_t{h[0]} << 24) | (std::uint32_t{h[1]} << 16) | (std::uint32_t{h[2]} << 8) | h[3];
        const std::uint32_t height =
            (std::uint32_t{h[4]} << 24) | (std::uint32_t{h[5]} << 16) | (std::uint32_t{h[6]} << 8) | h[7];
        const std::uint8_t depth = h[8], colourType = h[9], interlace = h[12];
        if (depth != 8 || (colourType != 2 && colourType != 3) || interlace != 0)
            throw EInvalidGraphic(BadPngFormat);
        const int bitsPerPixel = colourType == 2 ? 24 : 8;
        // Each side alone is bounded too: the row buffers follow the width even when the height is 0.
        const std::uint64_t rowBytes = std::uint64_t{width} * static_cast<std::uint64_t>(bitsPerPixel / 8);
        // The product is evaluated only after both factors passed, so it is at most 2^48 and
        // cannot overflow. The limit also makes the casts to int below lossless. At 5000 by 1200
        // truecolour, 18,000,000 bytes are too many.
        if (rowBytes > MaxPictureBytes || height > MaxPictureBytes || rowBytes * height > MaxPictureBytes)
            throw EInvalidGraphic(BadPng);
        Bitmap_.Width = static_cast<int>(width);
        Bitmap_.Height = static_cast<int>(height);
        Bitmap_.BitsPerPixel = bitsPerPixel;
        // RowBytes depends on the width and depth set just above, so those assignments come first.
        Bitmap_.Pixels.assign(Bitmap_.RowBytes() * height, 0);
        Bpp_ = static_cast<std::size_t>(bitsPerPixel / 8);
        Current_.assign(Bitmap_.RowBytes() + 1, 0);
        // The first row is filtered against a row of zeros, as PNG defines it.
        Previous_.assign(Bitmap_.RowBytes() + 1, 0);
        HaveHeader_ = true;
    }

    // Inflates one chunk's data into rows; true when a row is left half filled.
    bool Data(std::span<const std::uint8_t> data) {
        if (Bitmap_.IsEmpty()) return false;
        Inflater_.SetInput(data);
        // Bytes left over after the last row or after the end of the stream are ignored.
        while (NextRow_ < Bitmap_.Height && !StreamEnded_ && Inflater_.InputLeft() > 0) {
            const std::size_t before = Inflater_.InputLeft();
            std::size_t produced = 0;
            const TInflateStatus status = Inflater_.Inflate(Stage_, produced);
            if (status == TInflateStatus::End)
                StreamEnded_ = true;
            else if (status == TInflateStatus::Failed)
                throw EZlibError();
            // A call that neither consumed nor produced anything would repeat for ever.
            if (produced == 0 && before == Inflater_.InputLeft() && !StreamEnded_) throw EZlibError();
            Rows(std::span<const std::uint8_t>(Stage_.data(), produced));
        }
        // If the stream ended inside a row, no later chunk can complete it; the partial row is
        // dropped and stays zero.
        return Filled_ > 0 && !StreamEnded_ && NextRow_ < Bitmap_.Height;
    }

    // Output pieces need not end at row borders. With 100 palette pixels a row takes 101 bytes, so
    // 65536 bytes give 648 rows and leave 88 bytes waiting in Current_.
    void Rows(std::span<const std::uint8_t> produced) {
        std::size_t at = 0;
        while (at < produced.size() && NextRow_ < Bitmap_.Height) {
            const std::size_t n = std::min(Current_.size() - Filled_, produced.size() - at);
            std::copy_n(produced.begin() + static_cast<std::ptrdiff_t>(at), n,
                        Current_.begin() + static_cast<std::ptrdiff_t>(Filled_));
            at += n;
            Filled_ += n;
            if (Filled_ < Current_.size()) break;
            Unfilter(Current_.data(), Previous_.data(), Bitmap_.RowBytes(), Bpp_);
            std::uint8_t* row = Bitmap_.Row(NextRow_);
            std::copy(Current_.begin() + 1, Current_.end(), row);
            // PNG stores red first, the bitmap blue first. The swap is done in the bitmap's copy,
            // because the next row's filter needs the original channel order.
            if (Bpp_ == 3)
                for (std::size_t i = 0; i + 2 < Bitmap_.RowBytes(); i += 3)
                    std::swap(row[i], row[i + 2]);
            // The restored row becomes the reference for the next one without copying; the old
            // reference is overwritten.
            std::swap(Current_, Previous_);
            Filled_ = 0;
            ++NextRow_;
        }
    }

    TInflater Inflater_;
    TVendelBitmap Bitmap_;
    bool HaveHeader_ = false;
    bool StreamEnded_ = false;
    std::size_t Bpp_ = 1;
    std::vector<std::uint8_t> Current_;
    std::vector<std::uint8_t> Previous_;
    std::vector<std::uint8_t> Stage_ = std::vector<std::uint8_t>(65536);
    // Counts the bytes in Current_, filter byte included.
    std::size_t Filled_ = 0;
    int NextRow_ = 0;
};

} // namespace

TVendelBitmap ReadPng(std::span<const std::uint8_t> bytes) {
    TPngDecoder decoder;
    return decoder.Decode(bytes);
}

} // namespace tavrel
