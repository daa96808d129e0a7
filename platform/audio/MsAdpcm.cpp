/*
 * Unpacks a WAVE image in memory into 16-bit PCM, leaving parsing and decoding to SDL and checking
 * only the format that comes out.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlatformError.h"

#include <SDL.h>

#include <memory>

namespace tavrel {

TPcmData DecodeMsAdpcm(std::span<const std::uint8_t> waveFile) {
    SDL_RWops* stream = SDL_RWFromConstMem(waveFile.data(), static_cast<int>(waveFile.size()));
    if (!stream) throw EAudioPlatformError(SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream even when loading fails.
    if (!SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length)) throw EAudioPlatformError(SDL_GetError());
    // Frees SDL's buffer on every way out, including the throw below.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(buffer, &SDL_FreeWAV);
    if (format.format != AUDIO_S16LSB || format.channels < 1 || format.channels > 2)
        throw EAudioPlatformError("unexpected decoded format");
    TPcmData pcm;
    pcm.Format.Channels = format.channels;
    pcm.Format.SampleRate = format.freq;
    pcm.Format.BitsPerSample = 16;
    pcm.Bytes.assign(buffer, buffer + length);
    return pcm;
}

} // namespace tavrel
