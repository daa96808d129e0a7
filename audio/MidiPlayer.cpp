#include "audio/MidiPlayer.h"

#include "audio/AudioErrors.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

constexpr int ChannelCount = 16;

std::uint32_t ControlMessage(int channel, int controller, int value) {
    return static_cast<std::uint32_t>(0xB0 | channel) | static_cast<std::uint32_t>(controller) << 8 |
           static_cast<std::uint32_t>(value) << 16;
}

int Elapsed(std::uint32_t now, std::uint32_t since) {
    return static_cast<std::int32_t>(now - since);
}

} // namespace

TTickLength ComputeTickLength(std::uint32_t quarterMicros, int tempoPercent) {
    std::uint64_t length = static_cast<std::uint64_t>(quarterMicros) * 100 /
                           static_cast<std::uint64_t>(std::max(1, tempoPercent));
    // A very short quarter at a high tempo would give a tick of no length, and time would divide by 0.
    length = std::max<std::uint64_t>(length, 1);
    TTickLength best;
    std::uint64_t bestRemainder = ~0ull;
    for (std::uint32_t d = 1; d <= 128; ++d) {
        const std::uint64_t q = length / d;
        if (q >= 65536) continue;
        if (length % d < bestRemainder) {
            bestRemainder = length % d;
            best = {static_cast<std::uint32_t>(q), d};
        }
    }
    if (bestRemainder == ~0ull) best = {static_cast<std::uint32_t>(length / 1024), 1024};
    return best;
}

TMidiPlayer::TMidiPlayer(std::unique_ptr<IMidiOut> out, ITimerService& timer, EMidiMessageMode mode)
    : Out(std::move(out)), Timer(timer), Mode(mode) {
    Period = std::max<std::uint32_t>(1, Timer.MinPeriod());
    PeriodMicros = Period * 1000;
    ChannelVolume.fill(100);
    ChannelPan.fill(64);
    TickLen = ComputeTickLength(QuarterMicros, Tempo);
    if (Mode == EMidiMessageMode::OwnThread) Window = std::thread([this] { WindowLoop(); });
    // A failed timer leaves the player without ticks, silent.
    TimerId = Timer.StartPaced(Period, [this](std::uint32_t periods) { return OnTimer(periods); });
}

TMidiPlayer::~TMidiPlayer() {
    // The timer goes first: after Stop returns no callback runs, so nothing below races with one.
    if (TimerId != 0) Timer.Stop(TimerId);
    Stop();
    Out->Reset();
    if (Window.joinable()) {
        {
            std::lock_guard guard(Lock);
            Quit = true;
        }
        Wake.notify_one();
        Window.join();
    }
}

void TMidiPlayer::Control(int channel, int controller, int value, std::uint32_t microsAgo) {
    Out->LateShortMessage(ControlMessage(channel, controller, value), microsAgo);
}

// How long before the current position (tick and remainder) an event's tick was; never more
// than the period that has just passed, since that is as late as a due event can be.
std::uint32_t TMidiPlayer::MicrosSinceDue(std::uint32_t tick) const {
    const std::uint64_t behind = static_cast<std::uint64_t>(Tick - tick) * TickLen.Product() + Remainder;
    const std::uint64_t micros = behind / std::max<std::uint64_t>(1, Song.Division);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(micros, PeriodMicros));
}

void TMidiPlayer::Load(const std::string& path) {
    Stop();
    {
        std::lock_guard guard(Lock);
        Song = {};
        Path.clear();
    }
    LoadFromMemory(ReadWholeFile(path));
    std::lock_guard guard(Lock);
    Path = path;
}

void TMidiPlayer::LoadFromMemory(std::span<const std::uint8_t> file) {
    Stop();
    {
        std::lock_guard guard(Lock);
        Song = {};
    }
    // Parsed outside the lock: the timer callback only ever sees the old, empty or new list.
    TMidiSong song = ParseMidiFile(file);
    for (int ch = 0; ch < ChannelCount; ++ch)
        Control(ch, 121, 0);
    std::lock_guard guard(Lock);
    Song = std::move(song);
}

void TMidiPlayer::Play() {
    std::lock_guard guard(Lock);
    StopLocked();
    if (Song.Events.empty()) return;
    Index = 0;
    Tick = 0;
    Remainder = 0;
    Balance = 50;
    Volume = 100;
    Tempo = 100;
    FadingIn = FadingOut = false;
    FadeLevel = 100;
    GmOnAsked = GmOnDone = PitchRangeDone = VolumeDone = BalanceDone = false;
    SysexPending = false;
    ++Generation;

    QuarterMicros = 500000;
    for (const auto& e : Song.Events) {
        if (e.Tempo != 0) {
            QuarterMicros = e.Tempo;
            break;
        }
    }
    TickLen = ComputeTickLength(QuarterMicros, Tempo);
    ClockRunning = false;
    SleptCounted = 0;

    // Leading silence is skipped up to half a quarter note before the first thing heard.
    for (const auto& e : Song.Events) {
        const std::uint32_t status = e.ShortMessage & 0xF0;
        const bool noteOn = status == 0x90;
        const bool loopMark = status == 0xB0 && ((e.ShortMessage >> 8) & 0xFF) == LoopController;
        if (noteOn || loopMark || e.SysexIndex >= 0) {
            const std::uint32_t half = Song.Division / 2u;
            Tick = e.Tick > half ? e.Tick - half : 0;
            break;
        }
    }
    ChannelVolume.fill(100);
    ChannelPan.fill(64);
    HasLooped = false;
    IsPaused = false;
    IsPlaying = true;
    T0 = Timer.NowMs();
    Timer.Wake(TimerId);
}

void TMidiPlayer::Stop() {
    std::lock_guard guard(Lock);
    StopLocked();
}

void TMidiPlayer::StopLocked() {
    if (!IsPlaying) return;
    // The position stays readable after the stop, where ticking would have left it.
    CatchUpLocked();
    IsPlaying = false;
    HasLooped = false;
    IsPaused = false;
    ++Generation;
    SysexPending = false;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        Control(ch, 64, 0);
        Control(ch, 123, 0);
    }
}

void TMidiPlayer::Pause() {
    std::lock_guard guard(Lock);
    if (!IsPlaying || IsPaused) return;
    CatchUpLocked();
    IsPaused = true;
    PausedAtMs = Timer.NowMs();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        Control(ch, 64, 0);
        Control(ch, 123, 0);
    }
}

void TMidiPlayer::Resume() {
    std::lock_guard guard(Lock);
    if (!IsPaused) return;
    IsPaused = false;
    const std::uint32_t held = Timer.NowMs() - PausedAtMs;
    T0 += held;
    FadeStartMs += held;
    LastVolumeMs += held;
    // The periods the timer slept through while paused are counted as passed, so they move nothing.
    SleptCounted = TimerId != 0 ? Timer.PeriodsPassed(TimerId) : 0;
    Timer.Wake(TimerId);
}

bool TMidiPlayer::Paused() const {
    std::lock_guard guard(Lock);
    return IsPaused;
}

// The timer calls this only at the periods it asks for (and when woken): where nothing falls
// due and no start-up or fade step is to be taken, a tick only moves the song clock on by a
// fixed amount, so a call that comes after sleeping moves it on by every period slept through,
// exactly as the ticks would have.
std::uint32_t TMidiPlayer::OnTimer(std::uint32_t periods) {
    std::lock_guard guard(Lock);
    const std::uint32_t now = Timer.NowMs();
    Advance(now, periods);
    if (!Messages.empty()) {
        if (Mode == EMidiMessageMode::AfterCallback)
            RunMessages();
        else
            Wake.notify_one();
    }
    return PeriodsToNextWork(now);
}

std::uint64_t TMidiPlayer::TickStep() const {
    return static_cast<std::uint64_t>(Song.Division) * PeriodMicros;
}

void TMidiPlayer::MoveClock(std::uint64_t periods) {
    const std::uint64_t product = TickLen.Product();
    Remainder += periods * TickStep();
    Tick += static_cast<std::uint32_t>(Remainder / product);
    Remainder %= product;
}

// Before the game thread changes what the clock's next periods do (the tempo) or stops it, the
// periods the timer has slept through so far are counted at the length they ran at.
void TMidiPlayer::CatchUpLocked() {
    if (!IsPlaying || IsPaused || !ClockRunning || SysexPending || TimerId == 0) return;
    const std::uint32_t slept = Timer.PeriodsPassed(TimerId);
    if (slept <= SleptCounted) return;
    MoveClock(slept - SleptCounted);
    SleptCounted = slept;
}

void TMidiPlayer::Advance(std::uint32_t now, std::uint32_t periods) {
    if (!IsPlaying || IsPaused) {
        SleptCounted = 0;
        return;
    }
    const int sinceStart = Elapsed(now, T0);
    // One start-up step per call, each once its time has come.
    if (!GmOnAsked) {
        if (sinceStart >= 50) {
            GmOnAsked = true;
            Post({TWindowMessage::EKind::StartSysex, 0, Generation});
        }
        return;
    }
    if (!GmOnDone) return;
    if (!PitchRangeDone) {
        if (sinceStart >= 100) {
            for (int ch = 0; ch < ChannelCount; ++ch) {
                Control(ch, 101, 0);
                Control(ch, 100, 0);
                Control(ch, 6, 2);
                Control(ch, 38, 0);
            }
            PitchRangeDone = true;
        }
        return;
    }
    if (!VolumeDone) {
        if (sinceStart >= 120) {
            ApplyVolume(now);
            VolumeDone = true;
        }
        return;
    }
    if (!BalanceDone) {
        if (sinceStart >= 130) {
            ApplyBalance();
            BalanceDone = true;
        }
        return;
    }
    if (sinceStart < 140) return;
    // Events after a system-exclusive message wait until it has gone out.
    if (SysexPending) return;

    // Periods slept through before the clock ran were start-up calls, which do not move it;
    // while a message is under way the timer does not sleep.
    const std::uint32_t slept = periods - 1u;
    const std::uint32_t counted = std::exchange(SleptCounted, 0u);
    if (ClockRunning && slept > counted) MoveClock(slept - counted);
    ClockRunning = true;
    MoveClock(1);

    if ((FadingIn || FadingOut) && Elapsed(now, LastVolumeMs) >= 100) ApplyVolume(now);
    SendDueEvents();
}

// How many periods until a tick comes due: the clock adds the same step every period.
std::uint64_t TMidiPlayer::PeriodsUntilTick(std::uint32_t tick) const {
    if (tick <= Tick) return 1;
    const std::uint64_t step = TickStep();
    if (step == 0) return ~0ull;
    const std::uint64_t need = static_cast<std::uint64_t>(tick - Tick) * TickLen.Product() - Remainder;
    return std::max<std::uint64_t>(1, (need + step - 1) / step);
}

// The timer's periods until the next call that does more than move the song clock, reckoned
// from this call's clock reading (a later call reads it that many periods on).
std::uint32_t TMidiPlayer::PeriodsToNextWork(std::uint32_t now) const {
    if (!IsPlaying || IsPaused) return UntilWoken;
    // The message thread's work (a sysex going out, a tempo) decides what the next tick does.
    if (!Messages.empty() || SysexPending) return 1;
    const int sinceStart = Elapsed(now, T0);
    const auto untilMs = [&](int ms) -> std::uint64_t {
        return ms <= 0 ? 1 : (static_cast<std::uint64_t>(ms) + Period - 1) / Period;
    };
    std::uint64_t periods = ~0ull;
    if (!GmOnAsked)
        periods = untilMs(50 - sinceStart);
    else if (!GmOnDone)
        periods = 1;
    else if (!PitchRangeDone)
        periods = untilMs(100 - sinceStart);
    else if (!VolumeDone)
        periods = untilMs(120 - sinceStart);
    else if (!BalanceDone)
        periods = untilMs(130 - sinceStart);
    else if (!ClockRunning)
        periods = untilMs(140 - sinceStart);
    else {
        if (Index < Song.Events.size())
            periods = PeriodsUntilTick(Song.Events[Index].Tick);
        else if (Song.LoopTick < Song.EndTick)
            periods = 1;
        if (FadingIn || FadingOut) periods = std::min(periods, untilMs(100 - Elapsed(now, LastVolumeMs)));
    }
    if (periods == ~0ull) return UntilWoken;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(periods, 0xFFFFFFFEu));
}

void TMidiPlayer::SendDueEvents() {
    bool jumped = false;
    while (true) {
        if (Index >= Song.Events.size()) {
            if (Song.LoopTick >= Song.EndTick) return;
            // One jump per call: a loop whose events all lie on one tick would otherwise spin
            // here for ever.
            if (jumped) return;
            jumped = true;
            Index = Song.LoopIndex;
            Tick = Song.Events[Index].Tick;
            Remainder = 0;
            HasLooped = true;
            continue;
        }
        const TMidiEvent& e = Song.Events[Index];
        if (e.Tick > Tick) return;
        ++Index;
        if (e.ShortMessage != 0) {
            SendChannelMessage(e.ShortMessage, MicrosSinceDue(e.Tick));
        } else if (e.Tempo != 0) {
            Post({TWindowMessage::EKind::Tempo, e.Tempo, Generation});
        } else if (e.SysexIndex >= 0) {
            SysexPending = true;
            Post({TWindowMessage::EKind::Sysex, static_cast<std::uint32_t>(e.SysexIndex), Generation});
            return;
        }
    }
}

void TMidiPlayer::SendChannelMessage(std::uint32_t message, std::uint32_t microsAgo) {
    const int status = static_cast<int>(message & 0xFF);
    if ((status & 0xF0) == 0xB0) {
        const int channel = status & 0x0F;
        const int controller = static_cast<int>((message >> 8) & 0xFF);
        const int value = static_cast<int>((message >> 16) & 0xFF);
        if (controller == 7) {
            ChannelVolume[static_cast<std::size_t>(channel)] = value;
            Control(channel, 7, std::clamp(value * Volume / 100 * FadeLevel / 100, 0, 127), microsAgo);
            return;
        }
        if (controller == 10) {
            ChannelPan[static_cast<std::size_t>(channel)] = value;
            Control(channel, 10, std::clamp(value + Balance * 2 - 100, 0, 127), microsAgo);
            return;
        }
    }
    Out->LateShortMessage(message, microsAgo);
}

// Never waits: the timer callback only appends, under the lock it already holds.
void TMidiPlayer::Post(TWindowMessage message) {
    Messages.push_back(message);
}

void TMidiPlayer::RunMessages() {
    while (!Messages.empty()) {
        const TWindowMessage m = Messages.front();
        Messages.pop_front();
        if (m.Generation != Generation) continue;
        switch (m.Kind) {
        case TWindowMessage::EKind::StartSysex:
        case TWindowMessage::EKind::Sysex:
            if (m.Value < Song.Sysex.size()) Out->LongMessage(Song.Sysex[m.Value]);
            SysexPending = false;
            if (m.Kind == TWindowMessage::EKind::StartSysex) {
                T0 = Timer.NowMs() - 50;
                GmOnDone = true;
            }
            break;
        case TWindowMessage::EKind::Tempo:
            QuarterMicros = m.Value;
            TickLen = ComputeTickLength(QuarterMicros, Tempo);
            break;
        }
    }
}

void TMidiPlayer::WindowLoop() {
    std::unique_lock lock(Lock);
    while (!Quit) {
        Wake.wait(lock, [&] { return Quit || !Messages.empty(); });
        RunMessages();
    }
}

void TMidiPlayer::UpdateFadeLevel(std::uint32_t now) {
    if (!FadingIn && !FadingOut) return;
    const std::int64_t step =
        static_cast<std::int64_t>(Elapsed(now, FadeStartMs)) * 100 / std::max(1, FadeMs);
    if (FadingIn) {
        FadeLevel = static_cast<int>(std::min<std::int64_t>(FadeStartLevel + step, 100));
        if (FadeLevel >= 100) FadingIn = false;
    } else {
        FadeLevel = static_cast<int>(std::max<std::int64_t>(FadeStartLevel - step, 0));
        if (FadeLevel <= 0) FadingOut = false;
    }
}

void TMidiPlayer::ApplyVolume(std::uint32_t now) {
    UpdateFadeLevel(now);
    LastVolumeMs = now;
    for (int ch = 0; ch < ChannelCount; ++ch)
        Control(
            ch, 7,
            std::clamp(ChannelVolume[static_cast<std::size_t>(ch)] * Volume / 100 * FadeLevel / 100, 0, 127));
}

void TMidiPlayer::ApplyBalance() {
    for (int ch = 0; ch < ChannelCount; ++ch)
        Control(ch, 10, std::clamp(ChannelPan[static_cast<std::size_t>(ch)] + Balance * 2 - 100, 0, 127));
}

void TMidiPlayer::FadeIn(int ms) {
    std::lock_guard guard(Lock);
    const std::uint32_t now = Timer.NowMs();
    FadingOut = false;
    FadingIn = ms > 0;
    FadeMs = std::max(ms, 0);
    FadeStartLevel = 0;
    FadeStartMs = now;
    FadeLevel = FadingIn ? 0 : 100;
    if (VolumeDone) ApplyVolume(now);
    if (FadingIn) Timer.Wake(TimerId);
}

void TMidiPlayer::FadeOut(int ms) {
    std::lock_guard guard(Lock);
    const std::uint32_t now = Timer.NowMs();
    UpdateFadeLevel(now);
    FadingIn = false;
    FadingOut = ms > 0;
    FadeMs = std::max(ms, 0);
    FadeStartLevel = FadeLevel;
    FadeStartMs = now;
    if (!FadingOut) FadeLevel = 0;
    if (VolumeDone) ApplyVolume(now);
    if (FadingOut) Timer.Wake(TimerId);
}

void TMidiPlayer::SetVolume(int percent) {
    std::lock_guard guard(Lock);
    Volume = std::clamp(percent, 0, 100);
    if (VolumeDone) ApplyVolume(Timer.NowMs());
}

void TMidiPlayer::SetBalance(int value) {
    std::lock_guard guard(Lock);
    Balance = std::clamp(value, 0, 100);
    if (BalanceDone) ApplyBalance();
}

void TMidiPlayer::SetTempo(int percent) {
    std::lock_guard guard(Lock);
    CatchUpLocked();
    Tempo = std::clamp(percent, 1, 10000);
    TickLen = ComputeTickLength(QuarterMicros, Tempo);
    Timer.Wake(TimerId);
}

// Where ticking would have the clock by now: the periods the timer slept through since its
// last call each moved it on by one step.
std::uint32_t TMidiPlayer::CurrentTick() const {
    std::lock_guard guard(Lock);
    if (!IsPlaying || IsPaused || !ClockRunning || SysexPending || TimerId == 0) return Tick;
    const std::uint32_t slept = Timer.PeriodsPassed(TimerId);
    if (slept <= SleptCounted) return Tick;
    const std::uint64_t remainder = Remainder + (slept - SleptCounted) * TickStep();
    return Tick + static_cast<std::uint32_t>(remainder / TickLen.Product());
}

std::string TMidiPlayer::FileName() const {
    std::lock_guard guard(Lock);
    return Path;
}

TTickLength TMidiPlayer::TickLength() const {
    std::lock_guard guard(Lock);
    return TickLen;
}

} // namespace tavrel
