// A timer for tests that runs on the headless service's virtual clock but calls every user at
// every one of its periods: the reference a timer that sleeps must match.
#pragma once

#include "platform/TimerService.h"

namespace tavrel::test {

// With paced set it hands paced users to the headless service as they are (so they sleep);
// otherwise they tick every period. minPeriod 0 keeps the service's own.
class TForwardingTimer : public ITimerService {
public:
    TForwardingTimer(bool paced, std::uint32_t minPeriod = 0) : Paced(paced), Min(minPeriod) {}
    std::uint32_t NowMs() override { return TimerService().NowMs(); }
    std::uint32_t MinPeriod() override { return Min != 0 ? Min : TimerService().MinPeriod(); }
    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override {
        return TimerService().StartPeriodic(delayMs, std::move(callback));
    }
    std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback) override {
        TPacedCallback counted = [this, callback = std::move(callback)](std::uint32_t periods) {
            ++Calls;
            return callback(periods);
        };
        if (!Paced) return ITimerService::StartPaced(delayMs, std::move(counted));
        return TimerService().StartPaced(delayMs, std::move(counted));
    }
    void Wake(std::uint32_t id) override {
        if (Paced) TimerService().Wake(id);
    }
    std::uint32_t PeriodsPassed(std::uint32_t id) override {
        return Paced ? TimerService().PeriodsPassed(id) : 0;
    }
    void Stop(std::uint32_t id) override { TimerService().Stop(id); }
    bool IsVirtual() const override { return true; }

    // Calls of paced users so far.
    std::uint64_t Calls = 0;

private:
    bool Paced;
    std::uint32_t Min;
};

} // namespace tavrel::test
