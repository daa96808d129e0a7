// The movie opener on any bytes, with a small cap on the picture size and the frames: either a clear movie
// error or frames of the size the file said, never a crash or a hang.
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
    try {
        auto movie =
            tavrel::TMovieFile::OpenBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.avi", limits);
        tavrel::TMovieFrame frame;
        while (movie->NextFrame(frame))
            if (frame.Width != movie->Width() || frame.Height != movie->Height() ||
                frame.Rgb.size() != static_cast<std::size_t>(frame.Width) * frame.Height * 3)
                std::abort();
    } catch (const tavrel::EMovieError&) {
    }
    return 0;
}
