// The movie path's processor time per shown frame (decode, convert, scale onto the board, and the sound:
// decoded, resampled, queued on its stream and mixed for the frame's time) against the decoder's own time
// for the same frames (the picture's decoding alone, and with the sound's); both on a 160 by 120 movie of
// 75 frames with sound (MPEG audio at 44100 stereo in the MPEG, PCM at 22050 mono in the AVI), shown
// doubled over the whole 320 by 240 picture. Goal: the path within 1.5 times the decoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

#include "gfx/VendelBoard.h"
#include "gfx/VendelMovie.h"
#include "platform/FileIo.h"
#include "platform/MovieFile.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundStream.h"

namespace {

using namespace tavrel;

constexpr int W = 160, H = 120, Frames = 75;

const std::vector<std::uint8_t>& MovieBytes(const char* extension) {
    static std::map<std::string, std::vector<std::uint8_t>> cache;
    std::vector<std::uint8_t>& bytes = cache[extension];
    if (bytes.empty()) {
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < Frames; ++i) {
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(W) * H * 3);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * W + x) * 3];
                    p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin((x + i * 3) * 0.1));
                    p[1] = static_cast<std::uint8_t>(128 + 100 * std::sin((y - i * 2) * 0.13));
                    p[2] = static_cast<std::uint8_t>((x * y + i * 7) & 255);
                }
            frames.push_back(std::move(rgb));
        }
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("tavrel-bench-movie-" + std::to_string(::getpid()) + extension))
                                     .string();
        const bool avi = std::string(extension) == ".avi";
        TMovieSoundTrack track{avi ? 22050 : 44100, avi ? 1 : 2, {}};
        for (int i = 0; i < track.SampleRate * Frames / 25; ++i)
            for (int c = 0; c < track.Channels; ++c)
                track.Samples.push_back(
                    static_cast<std::int16_t>(9000 * std::sin(i * 0.0627) + 4000 * std::sin(i * 0.0941)));
        WriteMovie(path, W, H, 25, frames, &track);
        bytes = ReadWholeFile(path);
        std::filesystem::remove(path);
    }
    return bytes;
}

enum class EPart { Pictures, PicturesAndSound, ShownPath };

void Run(benchmark::State& state, const char* extension, EPart part) {
    const std::vector<std::uint8_t>& bytes = MovieBytes(extension);
    TVendelBoard board(320, 240);
    std::vector<float> mixed(static_cast<std::size_t>(MixRate / 25) * 2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto movie = TMovieFile::OpenBytes(bytes, "bench");
        TMixer mixer;
        std::unique_ptr<ISoundStream> stream;
        std::optional<TMovieSoundFeed> feed;
        if (part == EPart::ShownPath) {
            stream = MakeSoundStream(mixer, [] {});
            feed.emplace(*movie, *stream);
        } else if (part == EPart::PicturesAndSound) {
            movie->EnableSound(MixRate);
        }
        TMovieFrame frame;
        TMovieSound sound;
        while (movie->NextFrame(frame)) {
            if (part == EPart::ShownPath) {
                DrawMovieFrame(board, frame, TVendelRect::FromSize(0, 0, 320, 240));
                // The sound for this picture's time, and the mixer's turn at it.
                feed->Follow(frame.Time + 1.0 / 25);
                mixer.RenderFloat(mixed);
            } else if (part == EPart::PicturesAndSound) {
                while (movie->NextSound(sound))
                    benchmark::DoNotOptimize(sound.Samples.data());
            }
            benchmark::DoNotOptimize(frame.Rgb.data());
            ++frames;
        }
    }
    benchmark::DoNotOptimize(board.Pixels());
    benchmark::DoNotOptimize(mixed.data());
    state.SetItemsProcessed(frames);
}

void BM_MpegDecodeOnly(benchmark::State& state) {
    Run(state, ".mpg", EPart::Pictures);
}
void BM_MpegDecodeWithSound(benchmark::State& state) {
    Run(state, ".mpg", EPart::PicturesAndSound);
}
void BM_MpegShownPath(benchmark::State& state) {
    Run(state, ".mpg", EPart::ShownPath);
}
void BM_AviDecodeOnly(benchmark::State& state) {
    Run(state, ".avi", EPart::Pictures);
}
void BM_AviDecodeWithSound(benchmark::State& state) {
    Run(state, ".avi", EPart::PicturesAndSound);
}
void BM_AviShownPath(benchmark::State& state) {
    Run(state, ".avi", EPart::ShownPath);
}
BENCHMARK(BM_MpegDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegDecodeWithSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegShownPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviDecodeWithSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviShownPath)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
