/*
 * Builds complete WAVE files in memory from 16-bit mono samples and turns ADPCM blocks back into
 * samples. The ADPCM path pads the input to whole blocks, lets EncodeBlock try each predictor pair
 * on a block, and wraps the chosen bytes in RIFF chunks. TAdpcmState and DecodeMsAdpcmBlocks carry
 * out the same prediction and step arithmetic, so a change to one, or to the shared tables, must
 * be matched in the other.
 */
#include "demo/generator/WaveWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace tavrel {

namespace {

constexpr int BlockAlign = 256;
// The 7 header bytes leave 249 bytes of two codes each, and the header itself holds two samples:
// 249 * 2 + 2 = 500.
constexpr int SamplesPerBlock = (BlockAlign - 7) * 2 + 2;
// Weights for the newest and the older sample in 256ths; {512, -256}, for instance, continues a
// straight line through both.
constexpr std::array<std::array<int, 2>, 7> Coefficients = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};
// Indexed by the raw 4-bit code, also in 256ths: codes near zero shrink the step to about nine
// tenths, while code 8, which stands for -8, triples it.
constexpr std::array<int, 16> Adaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                            768, 614, 512, 409, 307, 230, 230, 230};

// Low byte first. Negative values come out in two's complement, so -256 is written as 00 FF.
void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}
// Copies exactly four characters, so the tag must have at least that many; "fmt " needs its
// trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t Clamp16(int v) {
    return static_cast<std::int16_t>(std::clamp(v, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                                static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}

struct TAdpcmState {
    int Sample1; // newest
    int Sample2;
    int Delta;
    int Coef1, Coef2;
    // Codes one sample and keeps the decoder's view of it.
    int Code(int target, std::int16_t& decoded) {
        const int predicted = (Sample1 * Coef1 + Sample2 * Coef2) / 256;
        int error = target - predicted;
        // Adding half a step with the sign of the error rounds to the nearest code: with a step of
        // 16, an error of 25 gives 33 / 16 = 2, and -25 gives -2.
        int nibble = (error >= 0 ? error + Delta / 2 : error - Delta / 2) / Delta;
        nibble = std::clamp(nibble, -8, 7);
        decoded = Clamp16(predicted + nibble * Delta);
        // The history takes the decoded value rather than the target, because that is all a
        // decoder will have; otherwise the two would drift apart.
        Sample2 = Sample1;
        Sample1 = decoded;
        // The floor of 16 also keeps the division above from ever meeting a zero step.
        Delta = std::max(16, Adaptation[static_cast<std::size_t>(nibble & 15)] * Delta / 256);
        return nibble & 15;
    }
};

// One block: header (predictor, delta, two samples), then two codes per byte, high nibble first.
std::vector<std::uint8_t> EncodeBlock(std::span<const std::int16_t> samples, long long& bestErrorOut) {
    std::vector<std::uint8_t> best;
    long long bestError = std::numeric_limits<long long>::max();
    // The block must hold at least two samples, as these go into the header uncoded.
    const int s0 = samples[0], s1 = samples[1];
    for (std::size_t p = 0; p < Coefficients.size(); ++p) {
        int delta = 16;
        // The first step is half the jump from the second to the third sample. The largest jump,
        // 65535, gives 32767, which still fits the signed 16-bit header field.
        if (samples.size() > 3) delta = std::max(16, std::abs(static_cast<int>(samples[2]) - s1) / 2);
        TAdpcmState st{s1, s0, delta, Coefficients[p][0], Coefficients[p][1]};
        std::vector<std::uint8_t> block;
        block.push_back(static_cast<std::uint8_t>(p));
        Put16(block, delta);
        Put16(block, s1);
        Put16(block, s0);
        long long error = 0;
        for (std::size_t i = 2; i < samples.size(); i += 2) {
            std::int16_t decoded = 0;
            const int high = st.Code(samples[i], decoded);
            error += std::llabs(static_cast<long long>(samples[i]) - decoded);
            int low = 0;
            if (i + 1 < samples.size()) {
                low = st.Code(samples[i + 1], decoded);
                error += std::llabs(static_cast<long long>(samples[i + 1]) - decoded);
            }
            block.push_back(static_cast<std::uint8_t>((high << 4) | low));
        }
        // Only a strictly smaller error replaces the best block, so on a tie the lower predictor
        // index wins.
        if (error < bestError) {
            bestError = error;
            best = std::move(block);
        }
    }
    bestErrorOut = bestError;
    return best;
}

} // namespace

std::vector<std::uint8_t> EncodePcmWave(int sampleRate, std::span<const std::int16_t> samples) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples)
        Put16(out, s);
    return out;
}

std::vector<std::uint8_t> EncodeMsAdpcmWave(int sampleRate, std::span<const std::int16_t> samples) {
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> padded(samples.begin(), samples.end());
    const std::size_t blocks = (padded.size() + SamplesPerBlock - 1) / SamplesPerBlock;
    // At least one block is written, so empty input yields a block of silence; 501 samples grow to
    // 1000.
    padded.resize(std::max<std::size_t>(1, blocks) * SamplesPerBlock, 0);
    for (std::size_t b = 0; b * SamplesPerBlock < padded.size(); ++b) {
        long long error = 0;
        const auto block =
            EncodeBlock(std::span(padded).subspan(b * SamplesPerBlock, SamplesPerBlock), error);
        data.insert(data.end(), block.begin(), block.end());
    }
    std::vector<std::uint8_t> out;
    const std::uint32_t fmtBytes = 22 + 4 * static_cast<std::uint32_t>(Coefficients.size());
    PutTag(out, "RIFF");
    // The terms are WAVE, the fmt header and body, the whole fact chunk, the data header and the
    // blocks.
    Put32(out, static_cast<std::uint32_t>(4 + 8 + fmtBytes + 12 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, fmtBytes);
    Put16(out, 2);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * BlockAlign / SamplesPerBlock));
    Put16(out, BlockAlign);
    Put16(out, 4);
    Put16(out, 2 + 2 + 4 * static_cast<int>(Coefficients.size()));
    Put16(out, SamplesPerBlock);
    Put16(out, static_cast<int>(Coefficients.size()));
    for (const auto& c : Coefficients) {
        Put16(out, c[0]);
        Put16(out, c[1]);
    }
    PutTag(out, "fact");
    Put32(out, 4);
    // The count before padding, so that a reader can drop the silence at the end.
    Put32(out, static_cast<std::uint32_t>(samples.size()));
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Expects the bare blocks without RIFF headers. An incomplete block at the end is ignored, so the
// result can be shorter than sampleCount.
std::vector<std::int16_t> DecodeMsAdpcmBlocks(std::span<const std::uint8_t> blocks, std::size_t sampleCount) {
    std::vector<std::int16_t> out;
    auto get16 = [&](std::size_t at) {
        return static_cast<std::int16_t>(blocks[at] | (blocks[at + 1] << 8));
    };
    for (std::size_t b = 0; b + BlockAlign <= blocks.size() && out.size() < sampleCount; b += BlockAlign) {
        // A predictor index above 6 is treated as 6, which keeps the table access in range.
        const auto& coef = Coefficients[std::min<std::size_t>(blocks[b], 6)];
        int delta = get16(b + 1), s1 = get16(b + 3), s2 = get16(b + 5);
        // The header stores the newer sample first, but playback order needs the older one first.
        out.push_back(static_cast<std::int16_t>(s2));
        out.push_back(static_cast<std::int16_t>(s1));
        for (std::size_t i = b + 7; i < b + BlockAlign; ++i)
            for (int shift : {4, 0}) {
                int nibble = (blocks[i] >> shift) & 15;
                // Codes 8 to 15 stand for -8 to -1, so 13 becomes -3; the step table below still
                // takes the raw code.
                const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
                const int predicted = (s1 * coef[0] + s2 * coef[1]) / 256;
                const std::int16_t value = Clamp16(predicted + signedNibble * delta);
                s2 = s1;
                s1 = value;
                delta = std::max(16, Adaptation[static_cast<std::size_t>(nibble)] * delta / 256);
                out.push_back(value);
            }
    }
    out.resize(std::min(out.size(), sampleCount));
    return out;
}

} // namespace tavrel
