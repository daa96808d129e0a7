// The sound of a movie: one audio stream's packets decoded and resampled to interleaved stereo at the
// rate the player mixes, with bounds on what one packet and the whole sound may give. Used by the movie
// file only (platform/MovieFile.cpp), which reads the packets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;

namespace tavrel {

struct TMovieSound;

class TMovieSoundDecoder {
public:
    // Null, with why in English, when the stream's codec is not one movies carry or does not open.
    static std::unique_ptr<TMovieSoundDecoder> Open(const AVStream& stream, std::string& why);
    ~TMovieSoundDecoder();
    TMovieSoundDecoder(const TMovieSoundDecoder&) = delete;
    TMovieSoundDecoder& operator=(const TMovieSoundDecoder&) = delete;

    // Output at `rate` frames a second, at most maxFrames in all; the stream's first sound is placed
    // `offsetSeconds` after the first picture (from the two streams' start times).
    void Start(int rate, std::int64_t maxFrames, double offsetSeconds);

    enum class EStep { Sound, NeedPacket, Ended };
    // Sound: `out` holds the next stretch. NeedPacket: Send the next packet (or the end) first. Ended:
    // nothing more; Failure() says why when damage ended it.
    EStep Receive(TMovieSound& out);
    // A packet of this stream, or null at the end of the file.
    void Send(const AVPacket* packet);
    const std::string& Failure() const { return Failure_; }
    // What the first damage passed over was; empty while there was none.
    const std::string& FirstDamage() const { return FirstDamage_; }

private:
    TMovieSoundDecoder() = default;
    bool Convert(TMovieSound& out);
    bool Damaged(const char* what);

    AVCodecContext* Codec = nullptr;
    AVFrame* Frame = nullptr;
    SwrContext* Swr = nullptr;
    // What the resampler was made for; a frame that differs makes a new one.
    int SwrFormat = -1, SwrRate = 0, SwrChannels = 0;
    int Rate = 44100;
    std::int64_t MaxFrames = 0;
    std::int64_t Offset = 0;
    std::int64_t Next = 0; // where the next stretch goes
    std::int64_t FramesOut = 0;
    int DamagedInRow = 0;
    bool Draining = false;
    bool Ended = false;
    std::string Failure_;
    std::string FirstDamage_;
};

} // namespace tavrel
