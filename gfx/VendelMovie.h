// Movies on the game picture: each frame of a movie file scaled into a rectangle of the board, one movie
// frame held for as many display frames as its time says, paced by the display's own frame wait (so the
// headless player plays it on the virtual clock and its frames show in screenshots, and F4 during it only
// switches the window while the movie goes on).
#pragma once

#include <functional>
#include <string>

#include "gfx/VendelBoard.h"
#include "platform/MovieFile.h"

namespace tavrel {

class TVendelDraw;

// The frame scaled (nearest pixel) into the rectangle of the board, clipped to the board.
void DrawMovieFrame(TVendelBoard& board, const TMovieFrame& frame, const TVendelRect& rect);

// Plays the movie file into (x, y, width, height) of the game picture (a width or height of 0 or less: the
// movie's own size at x, y) until it ends or cancelled() says the player cancelled it; checked once a
// display frame. Raises the movie error when the file cannot be played.
void PlayMovie(TVendelDraw& display, const std::string& path, int x, int y, int width, int height,
               const std::function<bool()>& cancelled, const TMovieLimits& limits = {});

} // namespace tavrel
