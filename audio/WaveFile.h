// The checks and chunk walk of a WAVE file: its source format and where its samples are.
#pragma once

#include <cstdint>
#include <span>

namespace tavrel {

inline constexpr std::uint16_t WaveFormatPcm = 1;
inline constexpr std::uint16_t WaveFormatMsAdpcm = 2;

struct TWaveFileInfo {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::span<const std::uint8_t> Format; // the whole "fmt " chunk data
    std::span<const std::uint8_t> Data;   // the sample data
};

// Raises EInvalidWaveFile for a wrong header, a format tag other than 1 or 2, a "fmt " chunk
// shorter than 16 bytes, or a file that ends before "fmt " or "data" is reached.
TWaveFileInfo ParseWaveFile(std::span<const std::uint8_t> file);

} // namespace tavrel
