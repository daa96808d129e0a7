// A headless run recording its audio: a MIDI song and a sound effect started at known frames
// are heard in the recording from there on, silence before, and the same run gives the same file.
#include "audio/Sonmere.h"
#include "platform/Options.h"
#include "platform/TimerService.h"
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr double FrameMs = 1000.0 / 60.0;
constexpr int Rate = 44100;

void Put(Bytes& out, std::uint32_t v, int n, bool big) {
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (big ? 8 * (n - 1 - i) : 8 * i)));
}

// One quarter-second note, then a loop mark at the end: the song falls silent.
Bytes Song() {
    const Bytes body = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 110, 0x30, 0x80, 60, 0, 0x00, 0xB0, 111, 0};
    Bytes file = {'M', 'T', 'h', 'd'};
    Put(file, 6, 4, true);
    Put(file, 0, 2, true);
    Put(file, 1, 2, true);
    Put(file, 96, 2, true);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put(file, static_cast<std::uint32_t>(body.size()), 4, true);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A loud square wave of a fifth of a second.
Bytes Beep() {
    Bytes samples;
    for (int i = 0; i < 4410; ++i)
        Put(samples, static_cast<std::uint16_t>((i / 25) % 2 ? 20000 : -20000), 2, false);
    Bytes file = {'R', 'I', 'F', 'F'};
    Put(file, static_cast<std::uint32_t>(36 + samples.size()), 4, false);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {22050u, 4}, {44100u, 4}, {2u, 2}, {16u, 2}})
        Put(file, v, n, false);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    Put(file, static_cast<std::uint32_t>(samples.size()), 4, false);
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs 150 frames: the song from frame 30, the sound from frame 120.
void RunRecorded(const fs::path& folder, const fs::path& record) {
    THeadlessTimerScope scope;
    Options().RecordAudio = record.string();
    CloseAudioDevice();
    ASSERT_TRUE(CreateAudio());
    ASSERT_TRUE(InitMidi());
    ASSERT_TRUE(InitWave());
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 30) {
            EXPECT_TRUE(PlayMusicFile((folder / "song.mid").string()));
        }
        if (frame == 120) {
            EXPECT_TRUE(PlaySoundFile((folder / "beep.wav").string(), 100, 100, 50));
        }
        AdvanceVirtualTime(FrameMs);
    }
    DestroyAudio();
    CloseAudioDevice();
    Options().RecordAudio.clear();
}

// Root mean square of both channels over [fromMs, toMs).
double Level(const Bytes& wav, double fromMs, double toMs) {
    const auto first = static_cast<std::size_t>(fromMs * Rate / 1000),
               last = static_cast<std::size_t>(toMs * Rate / 1000);
    double sum = 0;
    for (std::size_t f = first; f < last; ++f)
        for (std::size_t c = 0; c < 2; ++c) {
            const std::size_t at = 44 + 4 * f + 2 * c;
            const auto v = static_cast<std::int16_t>(wav[at] | wav[at + 1] << 8);
            sum += static_cast<double>(v) * v;
        }
    return std::sqrt(sum / static_cast<double>(2 * (last - first)));
}

TEST(AudioRecording, SongAndSoundAreHeardFromTheirFrames) {
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!fs::exists(soundFont)) GTEST_SKIP() << "no small General MIDI soundfont";
    Options().SoundFont = soundFont;
    const fs::path folder = fs::path(TAVREL_BINARY_DIR) / "test-scratch" / "e2e-audio";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Write(folder / "song.mid", Song());
    Write(folder / "beep.wav", Beep());

    RunRecorded(folder, folder / "first.wav");
    const Bytes wav = Read(folder / "first.wav");
    ASSERT_EQ(wav.size(), 44 + 4 * static_cast<std::size_t>(150 * FrameMs * Rate / 1000));
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");

    // The song starts at 500 ms; its first note sounds after the 140 ms of start-up steps.
    EXPECT_EQ(Level(wav, 0, 640), 0.0);
    // The synthesiser places the note where the sequencer sent it, within one of its blocks.
    std::size_t first = 44;
    while (first + 1 < wav.size() && wav[first] == 0 && wav[first + 1] == 0) first += 2;
    EXPECT_NEAR(static_cast<double>((first - 44) / 4) * 1000 / Rate, 640.0, 1.5);
    EXPECT_GT(Level(wav, 650, 850), 150.0);
    // The sound at 2000 ms stands far above whatever is left of the song.
    const double before = Level(wav, 1900, 2000), during = Level(wav, 2000, 2100);
    EXPECT_GT(during, 5000.0);
    EXPECT_GT(during, 10 * before);

    RunRecorded(folder, folder / "second.wav");
    EXPECT_TRUE(Read(folder / "second.wav") == wav);
    Options().SoundFont.clear();
}

} // namespace
} // namespace tavrel
