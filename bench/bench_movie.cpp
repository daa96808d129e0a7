// The movie path's processor time per shown frame (decode, convert, scale onto the board) against the
// decoder's own time for the same frames; both on a 160 by 120 movie of 75 frames shown doubled over the
// whole 320 by 240 picture. Goal: the path within 1.5 times the decoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "gfx/VendelBoard.h"
#include "gfx/VendelMovie.h"
#include "platform/FileIo.h"
#include "platform/MovieFile.h"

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
        WriteMovie(path, W, H, 25, frames);
        bytes = ReadWholeFile(path);
        std::filesystem::remove(path);
    }
    return bytes;
}

void Run(benchmark::State& state, const char* extension, bool show) {
    const std::vector<std::uint8_t>& bytes = MovieBytes(extension);
    TVendelBoard board(320, 240);
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto movie = TMovieFile::OpenBytes(bytes, "bench");
        TMovieFrame frame;
        while (movie->NextFrame(frame)) {
            if (show) DrawMovieFrame(board, frame, TVendelRect::FromSize(0, 0, 320, 240));
            benchmark::DoNotOptimize(frame.Rgb.data());
            ++frames;
        }
    }
    benchmark::DoNotOptimize(board.Pixels());
    state.SetItemsProcessed(frames);
}

void BM_MpegDecodeOnly(benchmark::State& state) {
    Run(state, ".mpg", false);
}
void BM_MpegShownPath(benchmark::State& state) {
    Run(state, ".mpg", true);
}
void BM_AviDecodeOnly(benchmark::State& state) {
    Run(state, ".avi", false);
}
void BM_AviShownPath(benchmark::State& state) {
    Run(state, ".avi", true);
}
BENCHMARK(BM_MpegDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegShownPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviShownPath)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
