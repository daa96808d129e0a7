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
    // After it returns, no further callback of that id runs.
    virtual void Stop(std::uint32_t id) = 0;
};

// The process-wide timer service (real or headless, chosen at start).
ITimerService& TimerService();

} // namespace tavrel
