// The demo's short movie, drawn frame by frame here and encoded at build time: a sun rising over the sea
// behind the harbour, as "Wschod.mpg" and "Wschod.avi" in the Movie folder.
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

// Frame i (RGB rows, top first).
std::vector<std::uint8_t> DrawDemoMovieFrame(int i);
void WriteDemoMovies(const std::string& folder);

} // namespace tavrel
