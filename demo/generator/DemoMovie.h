// The demo's short movie, drawn frame by frame here and encoded at build time: a sun rising over the sea
// behind the harbour, as "Wschod.mpg" and "Wschod.avi" in the Movie folder, with a chord that swells as
// the sun comes up (MPEG audio in the MPEG file, PCM in the AVI).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

inline constexpr int DemoMovieWidth = 160;
inline constexpr int DemoMovieHeight = 120;
inline constexpr int DemoMovieRate = 25;
inline constexpr int DemoMovieFrames = 75;
// The magic lantern that shows it, in the guest rooms above the inn.
inline constexpr int MovieLanternX = 15, MovieLanternY = 6;
// The chronicler whose cut scene shows the screen's effects and pictures, in the same rooms.
inline constexpr int ChronicleX = 17, ChronicleY = 9;

// The chord's notes (A major, A3 to A4).
inline constexpr double DemoMovieChordHz[] = {220.0, 277.18, 329.63, 440.0};

// Frame i (RGB rows, top first).
std::vector<std::uint8_t> DrawDemoMovieFrame(int i);
// The chord for the whole movie: 16-bit samples at `rate`, interleaved over `channels` (1 or 2).
std::vector<std::int16_t> DemoMovieChord(int rate, int channels);
void WriteDemoMovies(const std::string& folder);

} // namespace tavrel
