// How far from their due times the sequencer sends its events, and how often its timer calls
// it: on the virtual clock of a headless run, and on the real timer thread. Due times follow
// from ticks and tempo changes.
#include "audio/MidiPlayer.h"
#include "platform/TimerService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace {

using namespace tavrel;

// Appends the low n bytes of v, highest first, as MIDI files store numbers: 500000 in 3 bytes
// becomes 07 A1 20.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * (n - 1 - i))));
}

// Notes every 40 ticks at 480 a quarter, with the tempo changing every 16 notes; returns the
// file and the due time of each note in microseconds from the first.
std::vector<std::uint8_t> Song(std::vector<double>& dueMicros) {
    std::vector<std::uint8_t> body;
    double now = 0;
    std::uint32_t quarter = 500000;
    // Ticks since the previous event, carried by whichever event comes next. A tempo change takes
    // the 40 ticks and leaves 0 for the note after it, so the note still falls on time. Values
    // below 128 fit the one byte written.
    std::uint8_t delta = 0;
    for (int i = 0; i < 160; ++i) {
        if (i % 16 == 0) {
            // Microseconds a quarter: 300000 for the first 16 notes, 340000 for the next, and
            // 660000 for the last.
            quarter = 300000 + static_cast<std::uint32_t>(i) * 2500;
            body.insert(body.end(), {delta, 0xFF, 0x51, 0x03});
            Put(body, quarter, 3);
            delta = 0;
        }
        dueMicros.push_back(now);
        body.insert(body.end(), {delta, 0x90, static_cast<std::uint8_t>(40 + i % 40), 100});
        delta = 40;
        // The same sum a player must do: 40 ticks at 300000 a quarter last 25000 microseconds. The
        // whole song comes to 6.4 seconds.
        now += 40.0 * quarter / 480;
    }
    // Controller 111 comes 40 ticks after the last note, followed at once by the end-of-track
    // event.
    body.insert(body.end(), {delta, 0xB0, 111, 0, 0x00, 0xFF, 0x2F, 0x00});
    // Format 0 with one track; 0x01E0 is 480 ticks a quarter and must agree with the divisor used
    // for the due times.
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                      0,   0,   1,   0x01, 0xE0, 'M', 'T', 'r', 'k'};
    // The track header holds the body's length, so the body has to be complete by now.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Notes the clock reading of each note-on and makes no sound. The lock lets a benchmark read the
// times while another thread may still be sending.
class TStampingOut : public IMidiOut {
public:
    explicit TStampingOut(std::function<double()> clock) : Clock(std::move(clock)) {}
    void ShortMessage(std::uint32_t message) override {
        // Masks out the channel and keeps note-ons alone, so that the stamps match the due times
        // one to one; the controller at the end is not counted.
        if ((message & 0xF0) != 0x90) return;
        std::lock_guard guard(Lock);
        Times.push_back(Clock());
    }
    // Stamped where the synthesiser's stream puts it: back to when it fell due.
    void LateShortMessage(std::uint32_t message, std::uint32_t microsAgo) override {
        if ((message & 0xF0) != 0x90) return;
        std::lock_guard guard(Lock);
        // The clock is in milliseconds and the delay in microseconds, hence the division.
        Times.push_back(Clock() - microsAgo / 1000.0);
    }
    void LongMessage(std::span<const std::uint8_t>) override {}
    void Reset() override {}
    std::vector<double> Taken() {
        std::lock_guard guard(Lock);
        return Times;
    }

private:
    std::function<double()> Clock;
    std::mutex Lock;
    std::vector<double> Times;
};

// The process's timer service, counting the calls of paced users.
class TCountingTimer : public ITimerService {
public:
    std::uint32_t NowMs() override { return TimerService().NowMs(); }
    std::uint32_t MinPeriod() override { return TimerService().MinPeriod(); }
    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override {
        return TimerService().StartPeriodic(delayMs, std::move(callback));
    }
    std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback) override {
        // Wraps the callback to count it and passes its result back unchanged. The wrapper holds
        // this, so the timer object must outlive whoever started the callback; the benchmarks
        // declare it before the player.
        return TimerService().StartPaced(delayMs, [this, callback](std::uint32_t periods) {
            ++Calls;
            return callback(periods);
        });
    }
    void Wake(std::uint32_t id) override { TimerService().Wake(id); }
    std::uint32_t PeriodsPassed(std::uint32_t id) override { return TimerService().PeriodsPassed(id); }
    void Stop(std::uint32_t id) override { TimerService().Stop(id); }
    bool IsVirtual() const override { return TimerService().IsVirtual(); }
    // Atomic because the real service may call back on another thread while the benchmark reads
    // the count.
    std::atomic<std::uint64_t> Calls{0};
};

// Compares times measured from the first note on both sides, so a constant delay at the start
// cancels out. The first note's error is therefore 0, and it still counts in the mean.
void Report(benchmark::State& state, const std::vector<double>& due, const std::vector<double>& sent) {
    // Missing notes would leave nothing to compare at the end of the list; extra ones are ignored.
    if (sent.size() < due.size()) {
        state.SkipWithError("not every note was sent");
        return;
    }
    double worst = 0, sum = 0;
    for (std::size_t i = 0; i < due.size(); ++i) {
        const double error = std::abs((sent[i] - sent[0]) - due[i] / 1000.0);
        worst = std::max(worst, error);
        sum += error;
    }
    state.counters["max_error_ms"] = worst;
    state.counters["mean_error_ms"] = sum / static_cast<double>(due.size());
}

void BM_SequencerTimingVirtual(benchmark::State& state) {
    std::vector<double> due;
    const auto file = Song(due);
    for (auto _ : state) {
        // Declared first in the iteration, so it ends only after the player and its timer are
        // gone.
        THeadlessTimerScope scope;
        auto out = std::make_unique<TStampingOut>([] { return VirtualTimeMs(); });
        // Taken before the output is moved into the player, and used only while the player is
        // alive.
        auto* stamps = out.get();
        TCountingTimer timer;
        TMidiPlayer player(std::move(out), timer, EMidiMessageMode::AfterCallback);
        player.LoadFromMemory(file);
        player.Play();
        // 7.2 seconds of virtual time leave 0.8 seconds after the song's end; the call rate below
        // divides by the same span.
        AdvanceVirtualTime(7200);
        Report(state, due, stamps->Taken());
        state.counters["timer_calls_per_s"] = static_cast<double>(timer.Calls.load()) / 7.2;
    }
}

void BM_SequencerTimingRealThread(benchmark::State& state) {
    std::vector<double> due;
    const auto file = Song(due);
    // Chosen before the player is made and switched back after the loop, so that later benchmarks
    // find the headless service again.
    UseRealTimerService();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto out = std::make_unique<TStampingOut>([start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        });
        auto* stamps = out.get();
        TCountingTimer timer;
        TMidiPlayer player(std::move(out), timer, EMidiMessageMode::OwnThread);
        player.LoadFromMemory(file);
        player.Play();
        // The song plays in real time on other threads, so this thread just waits out the same 7.2
        // seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(7200));
        Report(state, due, stamps->Taken());
        state.counters["timer_calls_per_s"] = static_cast<double>(timer.Calls.load()) / 7.2;
    }
    UseHeadlessTimerService();
}

} // namespace

// One iteration already covers the whole song, and each further one would overwrite the counters.
BENCHMARK(BM_SequencerTimingVirtual)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequencerTimingRealThread)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
