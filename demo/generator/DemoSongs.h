// The demo's Standard MIDI songs, composed here, each with its loop marker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

struct TDemoSong {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
};

std::vector<TDemoSong> ComposeDemoSongs();

} // namespace tavrel
