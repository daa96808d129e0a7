// Movie files ("avi", "mpg") decoded to RGB frames: the container and codec work behind one small class,
// so that nothing outside platform/ sees the decoding library. The frame size, the number of frames and
// the file size are bounded before any frame buffer is made; a file that cannot be played raises the
// movie error with the cause's name and, after it, the file and what was wrong in English.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace tavrel {

class EMovieError : public ETavrelError {
public:
    using ETavrelError::ETavrelError;
};

struct TMovieLimits {
    int MaxWidth = 1280;
    int MaxHeight = 720;
    // At 60 frames a second, ten minutes.
    int MaxFrames = 36000;
    std::size_t MaxBytes = std::size_t(512) << 20;
};

// One picture of the movie: Width * Height * 3 bytes, rows top first, and when it is due (seconds).
struct TMovieFrame {
    int Width = 0;
    int Height = 0;
    double Time = 0;
    std::vector<std::uint8_t> Rgb;
};

class TMovieFile {
public:
    // The file at path (found by the caller through the asset lookup).
    static std::unique_ptr<TMovieFile> Open(const std::string& path, const TMovieLimits& limits = {});
    // The same from bytes in memory (name is what errors call it).
    static std::unique_ptr<TMovieFile> OpenBytes(std::vector<std::uint8_t> bytes, const std::string& name,
                                                 const TMovieLimits& limits = {});
    ~TMovieFile();
    TMovieFile(const TMovieFile&) = delete;
    TMovieFile& operator=(const TMovieFile&) = delete;

    int Width() const;
    int Height() const;
    // Seconds between frames as the stream says (1/25 when it says nothing usable).
    double FrameInterval() const;
    // The next frame; false at the end of the movie. A damaged frame is skipped; a stream that yields
    // nothing but damage ends.
    bool NextFrame(TMovieFrame& frame);

    struct TImpl;

private:
    explicit TMovieFile(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> Impl_;
};

// Writes a movie of the given frames (RGB, all of one size) to path: "mpg" gives MPEG-1 video in an MPEG
// program stream, "avi" MPEG-4 video in AVI. For the demo game and the tests, which make their movies.
void WriteMovie(const std::string& path, int width, int height, int framesPerSecond,
                const std::vector<std::vector<std::uint8_t>>& frames);

} // namespace tavrel
