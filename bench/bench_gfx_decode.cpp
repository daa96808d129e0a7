// Picture decoders in MB of pixels per second, against the bare inflate of the same compressed data.
#include "gfx/ImageFile.h"
#include "gfx/ImageWriter.h"
#include "platform/Compression.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace tavrel;

// Measures how fast one synthetic 256-colour picture is read back from PNG, XYZ and BMP. Each
// benchmark first encodes the same indices and palette in memory, outside the timed loop, so
// neither disk nor encoder is counted. The three format runs share one decoding loop, while two
// more inflate the compressed data directly. All five report the same pixel count per iteration,
// which makes their rates comparable.
constexpr int Width = 480, Height = 256;

// The seed is fixed, so every call yields the same picture. Values stay within 0 to 40: the
// pattern gives 0 to 39 and the noise adds at most 1. At i = 480 the pattern is (68 + 0) % 40 =
// 28.
std::vector<std::uint8_t> Indices() {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(Width) * Height);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Runs of a colour with some noise, like a drawn tile sheet.
        indices[i] =
            static_cast<std::uint8_t>((i / 7 + (i / Width) / 5) % 40 + ((seed >> 16) % 9 == 0 ? 1 : 0));
    }
    return indices;
}

std::vector<std::uint32_t> Palette() {
    std::vector<std::uint32_t> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 0x010203);
    return palette;
}

// The bitmap is created and destroyed inside the loop, so its allocation is part of the measured
// time.
void Decode(benchmark::State& state, const std::vector<std::uint8_t>& file) {
    for (auto _ : state) {
        TVendelBitmap bitmap = DecodeImage(file);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
    // Counts one byte per pixel, 480 * 256 = 122880 per iteration, whatever the file's compressed
    // size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Width * Height);
}

void DecodePng(benchmark::State& state) {
    Decode(state, EncodePng8(Width, Height, Palette(), Indices()));
}
BENCHMARK(DecodePng);

void DecodeXyz(benchmark::State& state) {
    Decode(state, EncodeXyz(Width, Height, Palette(), Indices()));
}
BENCHMARK(DecodeXyz);

// The same pixels inflated alone: the floor both readers stand on.
void InflateOnly(benchmark::State& state) {
    const std::vector<std::uint8_t> xyz = EncodeXyz(Width, Height, Palette(), Indices());
    // The inflated XYZ data is a palette of 256 * 3 = 768 bytes followed by the pixels. The buffer
    // is allocated once, outside the timing.
    std::vector<std::uint8_t> out(768 + static_cast<std::size_t>(Width) * Height);
    for (auto _ : state) {
        // The compressed data starts after the 8-byte header.
        benchmark::DoNotOptimize(InflateInto(std::span(xyz).subspan(8), std::span(out)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Width * Height);
}
BENCHMARK(InflateOnly);

// The PNG's own IDAT data inflated alone.
void InflatePngData(benchmark::State& state) {
    const std::vector<std::uint8_t> png = EncodePng8(Width, Height, Palette(), Indices());
    std::vector<std::uint8_t> stream;
    // Starts past the 8-byte signature. A chunk takes 12 bytes besides its data: length, type and
    // checksum.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        // A PNG may split its compressed stream over several IDAT chunks, so their data is joined
        // before inflating.
        if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT"))
            stream.insert(stream.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    // Each PNG row carries a leading filter byte, hence 481 bytes per row.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(Width + 1) * Height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(InflateInto(std::span(stream), std::span(out)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Width * Height);
}
BENCHMARK(InflatePngData);

void DecodeBmp(benchmark::State& state) {
    // An 8-bit BMP written by hand: header, palette, bottom-up rows (480 is a multiple of 4).
    const std::vector<std::uint8_t> indices = Indices();
    std::vector<std::uint8_t> file{'B', 'M'};
    auto le32 = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8)
            file.push_back(static_cast<std::uint8_t>(v >> s));
    };
    auto le16 = [&](std::uint32_t v) {
        file.push_back(static_cast<std::uint8_t>(v));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Pixels begin at 1078, after the file header, info header and 256 four-byte colours.
    const std::uint32_t dataAt = 14 + 40 + 1024;
    le32(dataAt + Width * Height);
    le32(0);
    le32(dataAt);
    le32(40);
    le32(Width);
    le32(Height);
    le16(1);
    le16(8);
    for (int i = 0; i < 6; ++i)
        le32(0);
    for (int i = 0; i < 256; ++i)
        le32(static_cast<std::uint32_t>(i * 0x010203));
    // A positive height means the last row is stored first.
    for (int y = Height - 1; y >= 0; --y)
        file.insert(file.end(), indices.begin() + y * Width, indices.begin() + (y + 1) * Width);
    Decode(state, file);
}
BENCHMARK(DecodeBmp);

} // namespace

BENCHMARK_MAIN();
