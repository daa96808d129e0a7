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
    // Packets read ahead for the stream not being asked for (the sound while the picture is asked for,
    // and the other way round); beyond it the oldest sound packets are dropped.
    int MaxQueuedPackets = 512;
};

// A stretch of the movie's sound: interleaved left and right samples (-1..1) at the rate asked for, the
// first at frame At of the sound's clock, which is 0 when the first picture shows.
struct TMovieSound {
    std::int64_t At = 0;
    std::vector<float> Samples;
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

    // Whether the movie has a sound that is played. A sound stream that cannot be decoded counts as none
    // (the run log says why): the movie plays silent.
    bool HasSound() const;
    // From now on the sound is decoded for NextSound, as stereo at `rate` frames a second; until then
    // its packets are passed over. At most as long as the longest movie the limits allow.
    void EnableSound(int rate);
    // The next stretch of sound; false when there is none to be had now: at its end, or while the
    // picture's packets read ahead to reach it are as many as the limit (ask again after NextFrame).
    // Damaged stretches are skipped; a sound that gives nothing but damage ends, with a line in the run
    // log.
    bool NextSound(TMovieSound& sound);

    struct TImpl;

private:
    explicit TMovieFile(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> Impl_;
};

// A movie's sound for the writer: 16-bit samples, interleaved when there are two channels.
struct TMovieSoundTrack {
    int SampleRate = 44100;
    int Channels = 2;
    std::vector<std::int16_t> Samples;
};

// Writes a movie of the given frames (RGB, all of one size) to path: "mpg" gives MPEG-1 video in an MPEG
// program stream, "avi" MPEG-4 video in AVI. With a sound track, "mpg" carries it as MPEG audio layer 2
// and "avi" as 16-bit PCM. For the demo game and the tests, which make their movies.
void WriteMovie(const std::string& path, int width, int height, int framesPerSecond,
                const std::vector<std::vector<std::uint8_t>>& frames,
                const TMovieSoundTrack* sound = nullptr);

} // namespace tavrel
