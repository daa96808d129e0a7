// RIFF WAVE files of 16-bit mono samples, as PCM or as Microsoft ADPCM (our own encoder).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavrel {

std::vector<std::uint8_t> EncodePcmWave(int sampleRate, std::span<const std::int16_t> samples);

// 256-byte blocks of 500 samples with the seven standard predictor pairs; the last block is padded with
// silence and the fact chunk gives the true sample count.
std::vector<std::uint8_t> EncodeMsAdpcmWave(int sampleRate, std::span<const std::int16_t> samples);

// What a decoder makes of the ADPCM blocks (used to check the encoder).
std::vector<std::int16_t> DecodeMsAdpcmBlocks(std::span<const std::uint8_t> blocks, std::size_t sampleCount);

} // namespace tavrel
