// Cost of mixing one second of audio: 16 sound voices, a busy General MIDI song on the
// synthesiser, and both together. Time per iteration is the fraction of real time spent.
#include "platform/audio/FluidSynthOut.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/PcmVoice.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tavrel;

// Frames per Render call; the output buffer holds twice as many samples, one for each stereo side.
constexpr int Block = 1024;

// Builds one second of a sine wave, since it writes as many frames as the rate. Samples are
// 16-bit, low byte first, with the channels interleaved and alike. The amplitude of 8000 is about
// a quarter of full scale.
std::shared_ptr<TPcmData> Tone(int rate, int channels, double hz) {
    auto pcm = std::make_shared<TPcmData>();
    pcm->Format = {channels, rate, 16};
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c) {
            const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate));
            pcm->Bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
            pcm->Bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
    return pcm;
}

// The clock given to the synthesiser reads Frame through this, so the object must stay at one
// address for as long as Out lives.
struct TBusySong {
    std::unique_ptr<IMidiOut> Out;
    std::int64_t Frame = 0;
    int Step = 0;

    explicit TBusySong(TMixer& mixer) {
        Out = MakeFluidSynthOut(mixer, FindSoundFont(""), [this] { return Frame; });
        // Out stays null when no synthesiser could be made; Queue uses it unchecked, so the caller
        // must test it first.
        if (!Out) return;
        // Gives each channel its own program: 0, 7, 14 and so on up to 105 on channel 15.
        for (int ch = 0; ch < 16; ++ch)
            Out->ShortMessage(static_cast<std::uint32_t>(0xC0 | ch) | static_cast<std::uint32_t>(ch * 7 % 128)
                                                                          << 8);
    }
    // Every 100 ms a two-note chord on each of 16 channels, each held 200 ms: about 64 voices
    // sounding, more with their release.
    void Queue(std::int64_t untilFrame) {
        while (static_cast<std::int64_t>(Step) * MixRate / 10 < untilFrame) {
            // Set before the messages go out, so that the clock reads the step's due frame and not
            // the time of the call. It is worked out from Step each time, so rounding does not add
            // up.
            Frame = static_cast<std::int64_t>(Step) * MixRate / 10;
            for (int ch = 0; ch < 16; ++ch) {
                // Roots run from 36 to 83, and the upper note lies 7 semitones above. Step 2 on
                // channel 1 gives 36 + 13 = 49, so notes 49 and 56.
                const int root = 36 + (Step * 5 + ch * 3) % 48;
                for (int n : {0, 7}) {
                    // Releases the chord begun two steps earlier by working out its root again, so
                    // this formula must match the one for root. Steps 0 and 1 have nothing to
                    // release.
                    if (Step >= 2)
                        Out->ShortMessage(static_cast<std::uint32_t>(0x80 | ch) |
                                          static_cast<std::uint32_t>(36 + ((Step - 2) * 5 + ch * 3) % 48 + n)
                                              << 8);
                    Out->ShortMessage(static_cast<std::uint32_t>(0x90 | ch) |
                                      static_cast<std::uint32_t>(root + n) << 8 | 90u << 16);
                }
            }
            ++Step;
        }
    }
};

void RenderSecond(benchmark::State& state, bool voices, bool song) {
    // Declared before the voices and the song, so that it is destroyed after them.
    TMixer mixer;
    std::vector<std::unique_ptr<ISoundVoice>> playing;
    if (voices) {
        const int rates[] = {11025, 22050, 44100, 48000};
        for (int i = 0; i < 16; ++i) {
            playing.push_back(MakePcmVoice(mixer, Tone(rates[i % 4], 1 + i % 2, 200 + 50 * i), [] {}));
            playing.back()->SetAttenuation(-1800);
            // Spreads the voices evenly from -3000 to 3000.
            playing.back()->SetPan(i * 400 - 3000);
            // Plays the voices at 90 to 105 percent of their recorded rate; only voice 10 keeps
            // its own.
            playing.back()->SetFrequency(rates[i % 4] * (90 + i) / 100);
            playing.back()->Play(true);
        }
    }
    std::unique_ptr<TBusySong> busy;
    if (song) {
        busy = std::make_unique<TBusySong>(mixer);
        if (!busy->Out) {
            state.SkipWithError("no soundfont");
            return;
        }
    }
    std::vector<std::int16_t> out(2 * Block);
    float peak = 0;
    for (auto _ : state) {
        // Whole blocks only: if MixRate is not a multiple of Block, the last one runs past the
        // second.
        for (int done = 0; done < MixRate; done += Block) {
            // Events up to the end of the coming block must be queued before that block is
            // rendered.
            if (busy) busy->Queue(mixer.FramesRendered() + Block);
            mixer.Render(out);
            for (auto v : out)
                peak = std::max(peak, std::abs(static_cast<float>(v)));
        }
    }
    state.counters["peak_of_32767"] = peak;
    state.SetLabel("time per iteration = time per second of audio");
}

void BM_Mixer16Voices(benchmark::State& state) {
    RenderSecond(state, true, false);
}
void BM_SynthBusySong(benchmark::State& state) {
    RenderSecond(state, false, true);
}
void BM_Mixer16VoicesAndBusySong(benchmark::State& state) {
    RenderSecond(state, true, true);
}

} // namespace

BENCHMARK(BM_Mixer16Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthBusySong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixer16VoicesAndBusySong)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
