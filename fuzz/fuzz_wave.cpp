// WAVE files: the chunk walk and checks, then decoding to PCM (Microsoft ADPCM included).
#include "audio/WaveDecode.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto pcm = tavrel::DecodeWaveFile({data, size});
        if (pcm->Bytes.size() % static_cast<std::size_t>(pcm->Format.BlockAlign()) != 0) __builtin_trap();
    } catch (const tavrel::ETavrelError&) {
    }
    return 0;
}
