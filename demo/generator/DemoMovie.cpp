/*
 * Paints a sunrise over the sea as plain RGB frames, synthesises a chord of the same length, and
 * hands both to the movie writer. Picture and sound share no state; they stay together because
 * each derives its timing from the same frame count and rate. Every frame depends only on its
 * number, so frames can be drawn in any order, and one set serves both output files.
 */
#include "demo/generator/DemoMovie.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/MovieFile.h"

namespace tavrel {

std::vector<std::uint8_t> DrawDemoMovieFrame(int i) {
    const int w = DemoMovieWidth, h = DemoMovieHeight;
    // Runs from 0 at the first frame to 1 at the last (74 / 74), hence the - 1.
    const double t = static_cast<double>(i) / (DemoMovieFrames - 1);
    const int horizon = 78;
    // The sun's centre goes from row 92, where its disc is still wholly below the horizon, up to
    // row 40.
    const double sunX = 80, sunY = horizon + 14 - 52 * t, sunR = 13;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r, g, b;
            if (y < horizon) {
                // Night blue turning to dawn orange near the horizon as the sun climbs.
                const double k = static_cast<double>(y) / horizon;
                // The upper end can pass 255: at t = 1 and y = 77 red comes to about 256.9, which
                // is why the values are clamped before they are stored.
                r = 20 + (60 + 180 * t) * k;
                g = 20 + (30 + 110 * t) * k;
                b = 70 + 60 * (1 - k) * (1 - t) + 40 * t;
            } else {
                // The sea, with bands of light moving towards the shore.
                const double wave = std::sin((y - horizon) * 0.9 - i * 0.5 + std::sin(x * 0.15) * 0.8);
                r = 20 + 40 * t + 25 * wave * t;
                g = 40 + 40 * t + 20 * wave;
                b = 90 + 40 * t + 25 * wave;
            }
            const double dx = x - sunX, dy = y - sunY;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (y < horizon && d < sunR) {
                r = 255;
                g = 220;
                b = 90;
            } else if (y < horizon && d < sunR + 10) {
                // Falls from 1 at the disc's edge to 0 ten pixels further out. At d = 18 it is
                // 0.5, so red moves 30% of the way to 255.
                const double glow = (sunR + 10 - d) / 10;
                r += (255 - r) * glow * 0.6;
                g += (200 - g) * glow * 0.5;
                b += (90 - b) * glow * 0.3;
            }
            // The sun's path on the water.
            if (y >= horizon && std::abs(x - sunX) < 4 + (y - horizon) * 0.4 && sunY < horizon &&
                ((y + i) / 2) % 2 == 0) {
                // The path reaches under 4 pixels to each side at the horizon and about 20 at the
                // bottom row. The parity test cuts it into stripes two rows high that shift up one
                // row per frame. It first appears at frame 20, when the sun's centre rises above
                // the horizon.
                r = 240;
                g = 200;
                b = 110;
            }
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
            p[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0, 255.0));
            p[2] = static_cast<std::uint8_t>(std::clamp(b, 0.0, 255.0));
        }
    // A dark pier on the left.
    for (int y = horizon - 6; y < h; ++y)
        for (int x = 0; x < 22 - (y - horizon) / 3 && x < w; ++x) {
            // The pier is painted last so that it covers sky and sea; it narrows from 24 pixels at
            // its top row to 9 at the bottom.
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = 30;
            p[1] = 22;
            p[2] = 18;
        }
    return rgb;
}

std::vector<std::int16_t> DemoMovieChord(int rate, int channels) {
    // 75 frames at 25 per second make 3 seconds, so 44100 Hz stereo gives 132300 sample frames, or
    // 264600 values.
    const double seconds = static_cast<double>(DemoMovieFrames) / DemoMovieRate;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    constexpr double Pi = 3.14159265358979323846;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A quarter of a second to come in, half a second to die away, and louder as the sun climbs.
        const double envelope = std::min({1.0, t / 0.25, (seconds - t) / 0.5}) * (0.55 + 0.45 * t / seconds);
        double v = 0;
        for (double hz : DemoMovieChordHz)
            v += std::sin(2 * Pi * hz * t);
        // Dividing by 4, the number of notes in the chord, keeps the sum within -1 to 1, and 0.6
        // leaves headroom below the 16-bit limit. A longer chord needs a larger divisor.
        const auto sample = static_cast<std::int16_t>(std::lround(v / 4 * envelope * 0.6 * 32767));
        for (int c = 0; c < channels; ++c)
            samples.push_back(sample);
    }
    return samples;
}

void WriteDemoMovies(const std::string& folder) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < DemoMovieFrames; ++i)
        frames.push_back(DrawDemoMovieFrame(i));
    const std::filesystem::path dir = std::filesystem::path(folder) / "Movie";
    std::filesystem::create_directories(dir);
    // The rate and channel count stored in the track must repeat those given to DemoMovieChord, or
    // its length and pitch would be wrong.
    TMovieSoundTrack mpeg{44100, 2, DemoMovieChord(44100, 2)};
    WriteMovie((dir / "Wschod.mpg").string(), DemoMovieWidth, DemoMovieHeight, DemoMovieRate, frames, &mpeg);
    // The AVI's sound is of another rate and one channel, so the player's conversion has work to do.
    TMovieSoundTrack avi{22050, 1, DemoMovieChord(22050, 1)};
    WriteMovie((dir / "Wschod.avi").string(), DemoMovieWidth, DemoMovieHeight, DemoMovieRate, frames, &avi);
}

} // namespace tavrel
