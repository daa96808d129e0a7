// The millisecond clock and periodic callbacks the frame pacing, the input
// sampler, the sequencer and the players' fades rely on.
#pragma once

#include <cstdint>
#include <functional>

namespace tavrel {

using TTimerCallback = std::function<void()>;

// A paced callback is told how many of its periods have passed since its previous call and
// answers how many periods from now it next has work (1: the next grid point), or UntilWoken.
// Calling it sooner than it asked is always allowed: the timer may tick it every period.
using TPacedCallback = std::function<std::uint32_t(std::uint32_t periodsPassed)>;
inline constexpr std::uint32_t UntilWoken = 0;

class ITimerService {
public:
    virtual ~ITimerService() = default;
    // Milliseconds, unsigned 32-bit; it wraps after 49 days, so compare by signed differences.
    virtual std::uint32_t NowMs() = 0;
    // The smallest supported period P in milliseconds.
    virtual std::uint32_t MinPeriod() = 0;
    // Calls back every delayMs milliseconds: on the timer thread in a window; on the main
    // thread at the callback's virtual times when headless. Returns 0 on failure.
    virtual std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) = 0;
    // Calls back on the same grid of delayMs as StartPeriodic, but only at the grid points the
    // callback asked for or was woken for, so a thread with nothing to do stays asleep. This
    // version ticks every period, which any callback must take.
    virtual std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback);
    // From any thread: the paced timer runs at its next grid point (unless it is due sooner).
    // A wake while its callback runs is not lost, whatever that call answers.
    virtual void Wake(std::uint32_t id);
    // The grid points a paced timer has slept through since its last call, so far: what its
    // next call would be told, less that call's own point. Lets an owner tell the state that
    // ticking would have reached by now.
    virtual std::uint32_t PeriodsPassed(std::uint32_t id);
    // After it returns, no further callback of that id runs (and none is still running,
    // unless Stop is called from that very callback).
    virtual void Stop(std::uint32_t id) = 0;
    // True for the headless service, whose clock only moves when it is advanced.
    virtual bool IsVirtual() const = 0;
    // Milliseconds, with fractions, until NowMs() reads `reading` (negative once it has; readings
    // compare by signed difference). The base version knows only whole milliseconds.
    virtual double MsUntil(std::uint32_t reading);
    // Sleeps until NowMs() has reached `reading`, to well under a millisecond. A virtual clock
    // does not move by itself, so there it returns at once.
    virtual void SleepUntil(std::uint32_t reading);
};

// The process-wide timer service (real or headless, chosen at start).
ITimerService& TimerService();

// Choose the service before anything starts a timer; timers of the previous one are dropped.
// Until the program entry chooses, the service is the headless one, so tests run without
// threads and repeat exactly.
void UseRealTimerService();
void UseHeadlessTimerService();

// Headless service only: move the virtual clock forward, firing every callback that falls
// due, in time order, on the calling thread, with the clock reading the callback's own time.
void AdvanceVirtualTime(double ms);
// Headless service only: the virtual clock's reading in milliseconds, with fractions.
double VirtualTimeMs();
// Headless service only: put the virtual clock at a reading (tests of the clock's wrap).
void SetVirtualTime(double ms);

// A guard for tests: the headless service, reset to time 0 with no timers, for its lifetime.
class THeadlessTimerScope {
public:
    THeadlessTimerScope();
    ~THeadlessTimerScope();
    THeadlessTimerScope(const THeadlessTimerScope&) = delete;
    THeadlessTimerScope& operator=(const THeadlessTimerScope&) = delete;
};

} // namespace tavrel
