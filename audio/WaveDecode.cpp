/*
 * Turns the bytes of a WAVE file into one shared PCM block. ParseWaveFile finds the format and the
 * samples, then the format tag picks the route: ADPCM is wrapped in a fresh minimal file and
 * handed to the platform's decoder, while plain PCM is checked and copied. Both routes end at the
 * same test for an empty result.
 */
#include "audio/WaveDecode.h"

#include "audio/AudioErrors.h"
#include "audio/WaveFile.h"
#include "platform/audio/AudioPlatformError.h"

namespace tavrel {

namespace {

// The minimal file the ADPCM decoder needs: the source's format chunk and its sample data.
std::vector<std::uint8_t> RebuildWave(const TWaveFileInfo& info) {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        // Lowest byte first, as RIFF stores numbers: 1070 goes out as 2E 04 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto putTag = [&](const char* tag) { out.insert(out.end(), tag, tag + 4); };
    const auto fmtSize = static_cast<std::uint32_t>(info.Format.size());
    const auto dataSize = static_cast<std::uint32_t>(info.Data.size());
    putTag("RIFF");
    // Counts what follows this field: 4 for the WAVE tag, 8 for each chunk header, and the
    // contents. A 50-byte format with 1000 data bytes gives 4 + 8 + 50 + 8 + 1000 = 1070.
    put32(4 + 8 + fmtSize + (fmtSize & 1) + 8 + dataSize);
    putTag("WAVE");
    putTag("fmt ");
    put32(fmtSize);
    out.insert(out.end(), info.Format.begin(), info.Format.end());
    if (fmtSize & 1) out.push_back(0);
    putTag("data");
    put32(dataSize);
    out.insert(out.end(), info.Data.begin(), info.Data.end());
    return out;
}

} // namespace

std::shared_ptr<TPcmData> DecodeWaveFile(std::span<const std::uint8_t> file) {
    const TWaveFileInfo info = ParseWaveFile(file);
    auto pcm = std::make_shared<TPcmData>();
    if (info.FormatTag == WaveFormatMsAdpcm) {
        try {
            *pcm = DecodeMsAdpcm(RebuildWave(info));
        } catch (const EAudioPlatformError&) {
            throw EAcmError("ACMERR_NOTPOSSIBLE");
        }
    } else {
        pcm->Format.Channels = info.Channels;
        pcm->Format.SampleRate = static_cast<int>(info.SampleRate);
        pcm->Format.BitsPerSample = info.BitsPerSample;
        // What a sound buffer cannot be made of, the device refuses as a bad format.
        const bool bitsOk = info.BitsPerSample == 8 || info.BitsPerSample == 16;
        if (info.Channels < 1 || info.Channels > 2 || !bitsOk || info.SampleRate == 0 ||
            info.BlockAlign != pcm->Format.BlockAlign())
            throw EDirectSoundError("DSERR_BADFORMAT");
        // Drops a partial last frame, which a cut-off file can leave: 1003 bytes with a block of 4
        // become 1000.
        const std::size_t whole = info.Data.size() / info.BlockAlign * info.BlockAlign;
        pcm->Bytes.assign(info.Data.begin(), info.Data.begin() + static_cast<std::ptrdiff_t>(whole));
    }
    if (pcm->Bytes.empty()) throw EDirectSoundError("DSERR_INVALIDPARAM");
    return pcm;
}

} // namespace tavrel
