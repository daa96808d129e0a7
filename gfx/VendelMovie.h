// Movies on the game picture: each frame of a movie file scaled into a rectangle of the board, one movie
// frame held for as many display frames as its time says, paced by the display's own frame wait (so the
// headless player plays it on the virtual clock and its frames show in screenshots, and F4 during it only
// switches the window while the movie goes on). The movie's sound plays on a stream of the audio device,
// whose clock the display frames hold in step with the picture.
#pragma once

#include <functional>
#include <string>

#include "gfx/VendelBoard.h"
#include "platform/MovieFile.h"
#include "platform/audio/AudioDevice.h"

namespace tavrel {

class TVendelDraw;

// The frame scaled (nearest pixel) into the rectangle of the board, clipped to the board.
void DrawMovieFrame(TVendelBoard& board, const TMovieFrame& frame, const TVendelRect& rect);

// How far the sound's clock may run past the picture's: more than the sound card takes at once plus a
// late display frame, so a window's sound does not break up, and little enough that a picture held
// (the window in the background) keeps the sound with it.
inline constexpr double MovieSoundLeadSeconds = 0.1;

// Keeps a movie's sound queued on a stream a little ahead of the picture's time, and the stream's clock
// running no further than just past it.
class TMovieSoundFeed {
public:
    TMovieSoundFeed(TMovieFile& movie, ISoundStream& stream);
    // The picture has reached this many seconds from the first frame.
    void Follow(double pictureSeconds);

private:
    TMovieFile& Movie;
    ISoundStream& Stream;
    TMovieSound Pending;
    std::size_t PendingFrom = 0; // frames of Pending already queued
};

// Plays the movie file into (x, y, width, height) of the game picture (a width or height of 0 or less: the
// movie's own size at x, y) until it ends or cancelled() says the player cancelled it; checked once a
// display frame. Its sound, when it has one, plays on a stream of `audio` (none: silent) and stops with
// the picture. Raises the movie error when the file cannot be played.
void PlayMovie(TVendelDraw& display, const std::string& path, int x, int y, int width, int height,
               const std::function<bool()>& cancelled, IAudioDevice* audio = nullptr,
               const TMovieLimits& limits = {});

} // namespace tavrel
