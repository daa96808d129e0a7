/*
 * Plays a tone on a device voice and, when a synthesiser can be opened, a short looping song
 * beside it, both in real time. A local timer thread drives the player, which sends through its
 * own thread to the synthesiser. The test then polls until the voice has moved and the song has
 * looped.
 */
#include "platform/audio/SdlAudioDevice.h"
#include "AudioTestKit.h"
#include "audio/MidiPlayer.h"
#include "platform/audio/FluidSynthOut.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tavrel {
namespace {

// The windowed path on SDL's dummy driver: voices advance in real time, the synthesiser takes
// messages from the sequencer's own threads.
TEST(SdlAudioDevice, VoicesAndSynthesiserRunOnTheDummyDriver) {
    // The last argument 0 keeps a driver already chosen in the environment. It must be set before
    // the device is created.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TSdlAudioDevice device(FindSoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    auto pcm = std::make_shared<TPcmData>();
    pcm->Format = {1, 22050, 16};
    pcm->Bytes = test::SineSamples(22050, 440, 22050);
    auto voice = device.CreateVoice(pcm);
    voice->Play(false);
    EXPECT_TRUE(voice->IsPlaying());

    auto out = device.OpenMidiOut();
    std::unique_ptr<TMidiPlayer> player;
    std::unique_ptr<ITimerService> timer;
    // Without a synthesiser, player and timer stay null and only the voice is checked.
    if (out) {
        struct TWallTimer : ITimerService {
            std::uint32_t NowMs() override {
                return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now().time_since_epoch())
                                                      .count());
            }
            std::uint32_t MinPeriod() override { return 1; }
            // Ignores the requested delay and calls back about once a millisecond. As the thread
            // is kept in one member, only one start is possible.
            std::uint32_t StartPeriodic(std::uint32_t, TTimerCallback callback) override {
                Thread = std::thread([this, callback] {
                    while (!Quit) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        callback();
                    }
                });
                return 1;
            }
            void Stop(std::uint32_t) override {
                Quit = true;
                Thread.join();
            }
            bool IsVirtual() const override { return false; }
            std::atomic<bool> Quit = false;
            std::thread Thread;
        };
        timer = std::make_unique<TWallTimer>();
        player = std::make_unique<TMidiPlayer>(std::move(out), *timer, EMidiMessageMode::OwnThread);
        // The note lasts 24 of 96 ticks, a quarter of a beat, so the first loop comes soon after
        // the start-up steps.
        player->LoadFromMemory(test::MidiFileBytes(96, {{{0, {0x90, 60, 100}}, {24, {0x80, 60, 0}}}}));
        player->Play();
    }
    // Real time on a loaded machine (sanitizers, tests side by side): wait for the outcome,
    // with a generous limit, instead of a fixed time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends as soon as both outcomes are seen; at the limit it falls through and the checks below
    // report what is lacking.
    while (std::chrono::steady_clock::now() < limit &&
           (voice->PlayCursor() == 0 || (player && !player->Looped())))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(voice->PlayCursor(), 0u);
    if (player) {
        EXPECT_TRUE(player->Looped());
    }
    // Locals die in reverse order, so timer would go before player, which still refers to it.
    // Resetting the player here, with the timer alive, avoids that.
    player.reset();
}

} // namespace
} // namespace tavrel
