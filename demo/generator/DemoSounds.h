// The demo's sound effects and its one sampled song, synthesised here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

inline constexpr int DemoSampleRate = 22050;

struct TDemoSound {
    std::string Name;
    std::vector<std::int16_t> Samples;
    bool Adpcm = false; // written in Microsoft ADPCM instead of PCM
};

std::vector<TDemoSound> SynthesiseDemoSounds();

// About twelve seconds of a harbour tune, the source of the MP3 song.
std::vector<std::int16_t> SynthesiseHarbourSong();

} // namespace tavrel
