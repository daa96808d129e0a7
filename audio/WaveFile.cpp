#include "audio/WaveFile.h"

#include "audio/AudioErrors.h"

#include <algorithm>
#include <cstring>

namespace tavrel {

namespace {

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Walks chunks from pos until the one named id; returns its data. A data size that claims more
// than the file holds is cut to what remains only for the sample data, where a short last
// write is common; any other chunk must fit.
std::span<const std::uint8_t> FindChunk(std::span<const std::uint8_t> file, std::size_t& pos, const char* id,
                                        bool cutToFile) {
    while (true) {
        if (file.size() - pos < 8) throw EInvalidWaveFile();
        const bool match = std::memcmp(file.data() + pos, id, 4) == 0;
        const std::uint64_t size = Le(file, pos + 4, 4);
        pos += 8;
        const std::uint64_t left = file.size() - pos;
        if (match) {
            if (size > left && !cutToFile) throw EInvalidWaveFile();
            const auto length = static_cast<std::size_t>(std::min(size, left));
            auto data = file.subspan(pos, length);
            pos += length;
            if ((size & 1) && pos < file.size()) ++pos;
            return data;
        }
        if (size + (size & 1) > left) throw EInvalidWaveFile();
        pos += static_cast<std::size_t>(size + (size & 1));
    }
}

} // namespace

TWaveFileInfo ParseWaveFile(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        throw EInvalidWaveFile();
    std::size_t pos = 12;
    TWaveFileInfo info;
    info.Format = FindChunk(file, pos, "fmt ", false);
    if (info.Format.size() < 16) throw EInvalidWaveFile();
    info.FormatTag = static_cast<std::uint16_t>(Le(info.Format, 0, 2));
    if (info.FormatTag != WaveFormatPcm && info.FormatTag != WaveFormatMsAdpcm) throw EInvalidWaveFile();
    info.Channels = static_cast<std::uint16_t>(Le(info.Format, 2, 2));
    info.SampleRate = Le(info.Format, 4, 4);
    info.AvgBytesPerSec = Le(info.Format, 8, 4);
    info.BlockAlign = static_cast<std::uint16_t>(Le(info.Format, 12, 2));
    info.BitsPerSample = static_cast<std::uint16_t>(Le(info.Format, 14, 2));
    info.Data = FindChunk(file, pos, "data", true);
    return info;
}

} // namespace tavrel
