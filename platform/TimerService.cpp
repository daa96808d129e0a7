#include "platform/TimerService.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace tavrel {

double ITimerService::MsUntil(std::uint32_t reading) {
    return static_cast<std::int32_t>(reading - NowMs());
}

void ITimerService::SleepUntil(std::uint32_t reading) {
    if (IsVirtual()) return;
    while (static_cast<std::int32_t>(reading - NowMs()) > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

std::uint32_t ITimerService::StartPaced(std::uint32_t delayMs, TPacedCallback callback) {
    if (!callback) return 0;
    return StartPeriodic(delayMs, [callback = std::move(callback)] { callback(1); });
}

void ITimerService::Wake(std::uint32_t) {}

std::uint32_t ITimerService::PeriodsPassed(std::uint32_t) {
    return 0;
}

namespace {

using TClock = std::chrono::steady_clock;

// The smallest period offered to users that tick as fast as they may (the sequencer). A 1 ms
// period wakes the timer thread a thousand times a second, which alone costs a few percent of a
// core; the sequencer places whatever falls due within a period back where it was due, so a
// 10 ms tick costs its timing nothing. Shorter periods still work when asked for.
constexpr std::uint32_t OfferedMinPeriodMs = 10;

// A periodic user that never sleeps: ticked at every grid point.
TPacedCallback EveryPeriod(TTimerCallback callback) {
    return [callback = std::move(callback)](std::uint32_t) -> std::uint32_t {
        callback();
        return 1;
    };
}

// Periodic callbacks on one thread of their own. Each timer keeps its own schedule of whole
// periods from its start, so a late callback does not shift the ones after it; a paced timer
// is left out of the thread's waits while it has nothing to do.
class TRealTimerService final : public ITimerService {
public:
    TRealTimerService() : Start_(TClock::now()) {}
    ~TRealTimerService() override {
        {
            std::lock_guard lock(Mutex_);
            Quit_ = true;
        }
        Wake_.notify_all();
        if (Thread_.joinable()) Thread_.join();
    }

    std::uint32_t NowMs() override {
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Start_);
        return static_cast<std::uint32_t>(elapsed.count());
    }
    std::uint32_t MinPeriod() override { return OfferedMinPeriodMs; }
    bool IsVirtual() const override { return false; }

    double MsUntil(std::uint32_t reading) override {
        const TClock::time_point now = TClock::now();
        return std::chrono::duration<double, std::milli>(PointOf(reading, now) - now).count();
    }
    void SleepUntil(std::uint32_t reading) override {
        const TClock::time_point now = TClock::now();
        const TClock::time_point point = PointOf(reading, now);
        if (point > now) std::this_thread::sleep_for(point - now);
    }

    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override {
        if (!callback) return 0;
        return StartPaced(delayMs, EveryPeriod(std::move(callback)));
    }

    std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback) override {
        if (delayMs == 0 || !callback) return 0;
        std::lock_guard lock(Mutex_);
        if (!Thread_.joinable()) {
            try {
                Thread_ = std::thread([this] {
                    // Named, so a look at the process's threads tells its time from the others'.
                    pthread_setname_np(pthread_self(), "tavrel-timer");
                    Run();
                });
            } catch (const std::system_error&) {
                return 0;
            }
        }
        std::uint32_t id = NextId_++;
        if (NextId_ == 0) NextId_ = 1;
        auto period = std::chrono::milliseconds(delayMs);
        const TClock::time_point first = NextOnGrid(period);
        Timers_[id] = TTimer{period, first - period, first, Never,
                             std::make_shared<TPacedCallback>(std::move(callback))};
        Wake_.notify_all();
        return id;
    }

    void Wake(std::uint32_t id) override {
        std::lock_guard lock(Mutex_);
        auto it = Timers_.find(id);
        if (it == Timers_.end()) return;
        TTimer& timer = it->second;
        const TClock::time_point point = NextOnGrid(timer.Period);
        // The call under way answers from what it read before this wake; its answer is
        // overruled after it returns.
        if (Running_ == id) {
            timer.WokenDue = std::min(timer.WokenDue, point);
            return;
        }
        if (point >= timer.Due) return;
        timer.Due = point;
        if (point < WaitingUntil_) Wake_.notify_all();
    }

    std::uint32_t PeriodsPassed(std::uint32_t id) override {
        std::lock_guard lock(Mutex_);
        auto it = Timers_.find(id);
        if (it == Timers_.end() || Running_ == id) return 0;
        const TTimer& timer = it->second;
        // Points before the one it is due at; a late thread has not slept through that one.
        const TClock::time_point limit = std::min(TClock::now(), timer.Due - std::chrono::nanoseconds(1));
        if (limit <= timer.Last) return 0;
        return static_cast<std::uint32_t>(
            std::min<std::int64_t>((limit - timer.Last) / timer.Period, UINT32_MAX));
    }

    void Stop(std::uint32_t id) override {
        std::unique_lock lock(Mutex_);
        Timers_.erase(id);
        Wake_.notify_all();
        if (std::this_thread::get_id() == Thread_.get_id()) return;
        Done_.wait(lock, [&] { return Running_ != id; });
    }

private:
    static constexpr TClock::time_point Never = TClock::time_point::max();

    struct TTimer {
        TClock::duration Period;
        TClock::time_point Last; // the grid point of the previous call
        TClock::time_point Due;  // Never while it sleeps until woken, or while it runs
        TClock::time_point WokenDue;
        std::shared_ptr<TPacedCallback> Callback;
    };

    // The moment the clock turns to a reading, taken as the nearer of its turns before and after now.
    TClock::time_point PointOf(std::uint32_t reading, TClock::time_point now) const {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - Start_).count();
        const auto ahead = static_cast<std::int32_t>(reading - static_cast<std::uint32_t>(elapsed));
        return Start_ + std::chrono::milliseconds(elapsed + ahead);
    }

    // Every timer's times are whole periods from the service's start, so timers whose periods
    // divide one another (the sequencer's and the input sampler's) share their wake-ups.
    TClock::time_point NextOnGrid(TClock::duration period) const {
        const auto periods = (TClock::now() - Start_) / period;
        return Start_ + (periods + 1) * period;
    }

    void Run() {
        std::unique_lock lock(Mutex_);
        while (!Quit_) {
            auto next = Timers_.end();
            for (auto it = Timers_.begin(); it != Timers_.end(); ++it)
                if (it->second.Due != Never && (next == Timers_.end() || it->second.Due < next->second.Due))
                    next = it;
            if (next == Timers_.end()) {
                WaitingUntil_ = Never;
                Wake_.wait(lock);
                continue;
            }
            // A copy: Stop may erase the timer while the lock is released.
            const TClock::time_point due = next->second.Due;
            if (TClock::now() < due) {
                WaitingUntil_ = due;
                Wake_.wait_until(lock, due);
                continue;
            }
            // Not waiting: whatever a wake changes is seen when the loop looks again.
            WaitingUntil_ = TClock::time_point::min();
            const std::uint32_t id = next->first;
            TTimer& timer = next->second;
            const auto passed = (due - timer.Last) / timer.Period;
            const auto periods = static_cast<std::uint32_t>(std::clamp<std::int64_t>(passed, 1, UINT32_MAX));
            timer.Last = due;
            timer.Due = Never;
            timer.WokenDue = Never;
            std::shared_ptr<TPacedCallback> callback = timer.Callback;
            Running_ = id;
            lock.unlock();
            std::uint32_t answer = 1;
            try {
                answer = (*callback)(periods);
            } catch (...) {
                // A callback must not take the timer thread down; its owner reports its own faults.
            }
            lock.lock();
            Running_ = 0;
            Done_.notify_all();
            auto it = Timers_.find(id);
            if (it == Timers_.end()) continue;
            TTimer& after = it->second;
            TClock::time_point nextDue = answer == UntilWoken ? Never : due + answer * after.Period;
            // After a long stall (a suspended machine) the missed periods are dropped rather
            // than fired at once or counted as passed.
            if (nextDue != Never && TClock::now() - nextDue > 50 * after.Period) {
                nextDue = NextOnGrid(after.Period);
                after.Last = nextDue - after.Period;
            }
            after.Due = std::min(nextDue, after.WokenDue);
        }
    }

    TClock::time_point Start_;
    std::mutex Mutex_;
    std::condition_variable Wake_;
    std::condition_variable Done_;
    std::map<std::uint32_t, TTimer> Timers_;
    std::uint32_t NextId_ = 1;
    std::uint32_t Running_ = 0;
    TClock::time_point WaitingUntil_ = Never;
    bool Quit_ = false;
    std::thread Thread_;
};

// Virtual time in nanoseconds; it only moves when advanced, and callbacks fire on the thread
// that advances it.
class THeadlessTimerService final : public ITimerService {
public:
    std::uint32_t NowMs() override {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(NowNs_ / 1000000));
    }
    std::uint32_t MinPeriod() override { return 1; }
    bool IsVirtual() const override { return true; }
    double MsUntil(std::uint32_t reading) override {
        return static_cast<std::int32_t>(reading - NowMs()) - static_cast<double>(NowNs_ % 1000000) / 1e6;
    }
    void SleepUntil(std::uint32_t) override {}

    std::uint32_t StartPeriodic(std::uint32_t delayMs, TTimerCallback callback) override {
        if (!callback) return 0;
        return StartPaced(delayMs, EveryPeriod(std::move(callback)));
    }

    std::uint32_t StartPaced(std::uint32_t delayMs, TPacedCallback callback) override {
        if (delayMs == 0 || !callback) return 0;
        std::uint32_t id = NextId_++;
        if (NextId_ == 0) NextId_ = 1;
        std::int64_t period = static_cast<std::int64_t>(delayMs) * 1000000;
        Timers_[id] = TTimer{period, NowNs_, NowNs_ + period,
                             Never,  false,  std::make_shared<TPacedCallback>(std::move(callback))};
        return id;
    }

    void Wake(std::uint32_t id) override {
        auto it = Timers_.find(id);
        if (it == Timers_.end()) return;
        TTimer& timer = it->second;
        // The grid point after now: every one up to now has been fired by the time anyone
        // outside a callback can wake the timer.
        const std::int64_t point = timer.Last + ((NowNs_ - timer.Last) / timer.Period + 1) * timer.Period;
        if (timer.Running)
            timer.WokenDue = std::min(timer.WokenDue, point);
        else
            timer.Due = std::min(timer.Due, point);
    }

    std::uint32_t PeriodsPassed(std::uint32_t id) override {
        auto it = Timers_.find(id);
        if (it == Timers_.end() || it->second.Running) return 0;
        const TTimer& timer = it->second;
        const std::int64_t limit = std::min(NowNs_, timer.Due - 1);
        if (limit <= timer.Last) return 0;
        return static_cast<std::uint32_t>(
            std::min<std::int64_t>((limit - timer.Last) / timer.Period, UINT32_MAX));
    }

    void Stop(std::uint32_t id) override { Timers_.erase(id); }

    void Advance(double ms) {
        if (!(ms > 0)) return;
        std::int64_t target = NowNs_ + static_cast<std::int64_t>(ms * 1e6 + 0.5);
        for (;;) {
            auto next = Timers_.end();
            for (auto it = Timers_.begin(); it != Timers_.end(); ++it)
                if (next == Timers_.end() || it->second.Due < next->second.Due) next = it;
            if (next == Timers_.end() || next->second.Due > target) break;
            const std::uint32_t id = next->first;
            TTimer& timer = next->second;
            const std::int64_t due = timer.Due;
            NowNs_ = due;
            const auto periods = static_cast<std::uint32_t>(
                std::clamp<std::int64_t>((due - timer.Last) / timer.Period, 1, UINT32_MAX));
            timer.Last = due;
            timer.Due = Never;
            timer.WokenDue = Never;
            timer.Running = true;
            std::shared_ptr<TPacedCallback> callback = timer.Callback;
            std::uint32_t answer = 1;
            try {
                answer = (*callback)(periods);
            } catch (...) {
                Reschedule(id, due, 1);
                throw;
            }
            Reschedule(id, due, answer);
        }
        NowNs_ = target;
    }

    double Now() const { return static_cast<double>(NowNs_) / 1e6; }
    void SetNow(double ms) {
        std::int64_t target = static_cast<std::int64_t>(ms * 1e6 + 0.5);
        for (auto& [id, timer] : Timers_) {
            timer.Last += target - NowNs_;
            if (timer.Due != Never) timer.Due += target - NowNs_;
        }
        NowNs_ = target;
    }
    void Clear() {
        Timers_.clear();
        NowNs_ = 0;
    }

private:
    static constexpr std::int64_t Never = INT64_MAX;

    struct TTimer {
        std::int64_t Period;
        std::int64_t Last; // the grid point of the previous call (the start before the first)
        std::int64_t Due;  // Never while it sleeps until woken
        std::int64_t WokenDue;
        bool Running;
        std::shared_ptr<TPacedCallback> Callback;
    };

    // The timer may have been stopped by its own callback.
    void Reschedule(std::uint32_t id, std::int64_t due, std::uint32_t answer) {
        auto it = Timers_.find(id);
        if (it == Timers_.end()) return;
        TTimer& timer = it->second;
        timer.Running = false;
        const std::int64_t next =
            answer == UntilWoken ? Never : due + static_cast<std::int64_t>(answer) * timer.Period;
        timer.Due = std::min(next, timer.WokenDue);
    }

    std::int64_t NowNs_ = 0;
    std::map<std::uint32_t, TTimer> Timers_;
    std::uint32_t NextId_ = 1;
};

std::unique_ptr<ITimerService>& Current() {
    static std::unique_ptr<ITimerService> service = std::make_unique<THeadlessTimerService>();
    return service;
}

THeadlessTimerService& Headless() {
    auto* headless = dynamic_cast<THeadlessTimerService*>(Current().get());
    if (!headless) throw ETavrelError(ErrorText::VirtualClockNeedsHeadless());
    return *headless;
}

// A replaced service stays alive (its timers silent or still running for their owners), so
// references taken from it before the switch never dangle.
void Replace(std::unique_ptr<ITimerService> next) {
    static std::vector<std::unique_ptr<ITimerService>> retired;
    retired.push_back(std::move(Current()));
    Current() = std::move(next);
}

} // namespace

ITimerService& TimerService() {
    return *Current();
}

void UseRealTimerService() {
    if (!Current()->IsVirtual()) return;
    Replace(std::make_unique<TRealTimerService>());
}

void UseHeadlessTimerService() {
    if (Current()->IsVirtual()) return;
    Replace(std::make_unique<THeadlessTimerService>());
}

void AdvanceVirtualTime(double ms) {
    Headless().Advance(ms);
}
double VirtualTimeMs() {
    return Headless().Now();
}
void SetVirtualTime(double ms) {
    Headless().SetNow(ms);
}

THeadlessTimerScope::THeadlessTimerScope() {
    UseHeadlessTimerService();
    Headless().Clear();
}

THeadlessTimerScope::~THeadlessTimerScope() {
    if (Current()->IsVirtual()) Headless().Clear();
}

} // namespace tavrel
