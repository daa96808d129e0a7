#include "gfx/VendelMovie.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/VendelDraw.h"

namespace tavrel {

void DrawMovieFrame(TVendelBoard& board, const TMovieFrame& frame, const TVendelRect& rect) {
    const int width = rect.Right - rect.Left;
    const int height = rect.Bottom - rect.Top;
    if (width <= 0 || height <= 0 || frame.Width <= 0 || frame.Height <= 0) return;
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, board.Width());
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, board.Height());
    if (left >= right || top >= bottom) return;
    // The source column of each board column, worked out once.
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x)
        columns[static_cast<std::size_t>(x - left)] =
            static_cast<int>(static_cast<std::int64_t>(x - rect.Left) * frame.Width / width);
    // Each source row is converted once, however many board rows show it.
    std::vector<std::uint16_t> converted(static_cast<std::size_t>(frame.Width));
    int convertedRow = -1;
    for (int y = top; y < bottom; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y - rect.Top) * frame.Height / height);
        if (sy == convertedRow && y > top) {
            // A row the previous board row already shows: copied whole.
            std::copy(board.Row(y - 1) + left, board.Row(y - 1) + right, board.Row(y) + left);
            continue;
        }
        {
            const std::uint8_t* p = frame.Rgb.data() + static_cast<std::size_t>(sy) * frame.Width * 3;
            for (std::uint16_t& pixel : converted) {
                pixel = Rgb565(p[0], p[1], p[2]);
                p += 3;
            }
            convertedRow = sy;
        }
        std::uint16_t* row = board.Row(y) + left;
        for (int column : columns)
            *row++ = converted[static_cast<std::size_t>(column)];
    }
}

TMovieSoundFeed::TMovieSoundFeed(TMovieFile& movie, ISoundStream& stream) : Movie(movie), Stream(stream) {
    Movie.EnableSound(Stream.SampleRate());
}

void TMovieSoundFeed::Follow(double pictureSeconds) {
    const int rate = Stream.SampleRate();
    const auto now = static_cast<std::int64_t>(std::llround(pictureSeconds * rate));
    Stream.SetLimit(now + static_cast<std::int64_t>(MovieSoundLeadSeconds * rate));
    // Queued to twice the lead, so the sound never waits for the next display frame's decoding.
    const std::int64_t ahead = now + static_cast<std::int64_t>(2 * MovieSoundLeadSeconds * rate);
    while (Stream.QueuedEnd() < ahead) {
        if (PendingFrom * 2 >= Pending.Samples.size()) {
            if (!Movie.NextSound(Pending)) return;
            PendingFrom = 0;
        }
        const std::span<const float> rest(Pending.Samples.data() + PendingFrom * 2,
                                          Pending.Samples.size() - PendingFrom * 2);
        const std::size_t taken = Stream.Queue(Pending.At + static_cast<std::int64_t>(PendingFrom), rest);
        PendingFrom += taken;
        if (taken < rest.size() / 2) return; // the stream's queue is full
    }
}

void PlayMovie(TVendelDraw& display, const std::string& path, int x, int y, int width, int height,
               const std::function<bool()>& cancelled, IAudioDevice* audio, const TMovieLimits& limits) {
    std::unique_ptr<TMovieFile> movie = TMovieFile::Open(path, limits);
    // The sound is asked for before the first picture is read, so none of it is passed over. The stream's
    // clock stands at 0 until the first picture shows.
    std::unique_ptr<ISoundStream> stream = audio && movie->HasSound() ? audio->OpenSoundStream() : nullptr;
    std::optional<TMovieSoundFeed> sound;
    if (stream) sound.emplace(*movie, *stream);
    if (width <= 0 || height <= 0) {
        width = movie->Width();
        height = movie->Height();
    }
    const TVendelRect rect = TVendelRect::FromSize(x, y, width, height);
    // The movie shows over the game picture, which is there again once it ends.
    TVendelBoard& board = display.Board();
    const std::vector<std::uint16_t> before(board.Pixels(), board.Pixels() + board.Width() * board.Height());
    TMovieFrame shown, next;
    if (!movie->NextFrame(shown)) {
        display.Resync();
        return;
    }
    bool more = movie->NextFrame(next);
    const double step = display.FrameDuration() / 1000.0;
    // The display frames are counted, not added up, so that a long movie keeps its time exactly.
    for (std::int64_t frame = 1;; ++frame) {
        DrawMovieFrame(display.Board(), shown, rect);
        display.Present();
        // Up to the end of the frame about to pass.
        if (sound) sound->Follow(static_cast<double>(frame) * step);
        display.WaitFrame();
        if (cancelled && cancelled()) break;
        const double now = static_cast<double>(frame) * step;
        while (more && next.Time <= now + 1e-9) {
            std::swap(shown, next);
            more = movie->NextFrame(next);
        }
        // The last frame stays its own interval, then the movie ends.
        if (!more && now >= shown.Time + movie->FrameInterval() - 1e-9) break;
    }
    std::copy(before.begin(), before.end(), board.Pixels());
    display.Resync();
}

} // namespace tavrel
