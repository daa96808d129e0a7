// The millisecond clock and periodic callbacks the frame pacing, the input
// sampler, the sequencer and the players' fades rely on.
#pragma once

#include <cstdint>
#include <functional>

namespace tavrel {

using TTimerCallback = std::function<void()>;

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
