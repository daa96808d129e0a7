// The movie opener on any bytes, with a small cap on the picture size and the frames, its pictures and its
// sound read side by side as the player reads them: either a clear movie error or frames of the size the
// file said and sound within full scale and the length the caps allow, never a crash or a hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/MovieFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrel::TMovieLimits limits;
    limits.MaxWidth = 320;
    limits.MaxHeight = 240;
    limits.MaxFrames = 30;
    limits.MaxBytes = 1 << 20;
    limits.MaxQueuedPackets = 64;
    constexpr int Rate = 44100;
    // Thirty frames of at most a second each, and the two seconds the sound may run past them.
    constexpr std::size_t MaxSamples = std::size_t(32) * Rate * 2;
    try {
        auto movie =
            tavrel::TMovieFile::OpenBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.avi", limits);
        movie->EnableSound(Rate);
        tavrel::TMovieFrame frame;
        tavrel::TMovieSound sound;
        std::size_t samples = 0;
        const auto takeSound = [&] {
            while (movie->NextSound(sound)) {
                samples += sound.Samples.size();
                if (samples > MaxSamples || sound.Samples.size() % 2 != 0) std::abort();
                for (float v : sound.Samples)
                    if (!(v >= -1.0f && v <= 1.0f)) std::abort();
            }
        };
        for (;;) {
            takeSound();
            if (!movie->NextFrame(frame)) break;
            if (frame.Width != movie->Width() || frame.Height != movie->Height() ||
                frame.Rgb.size() != static_cast<std::size_t>(frame.Width) * frame.Height * 3)
                std::abort();
        }
        takeSound();
    } catch (const tavrel::EMovieError&) {
    }
    return 0;
}
