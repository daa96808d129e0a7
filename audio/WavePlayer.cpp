/*
 * Plays wave files through buffers whose four voices share one decoded block. Play takes the
 * voices in turn, so a sound can overlap itself, while volume and fade level are combined into one
 * attenuation by Update. One recursive mutex, owned by the player, covers its buffers, which lets
 * locked methods call each other freely. A starting fade wakes the player's paced timer, whose
 * callback advances the fades and goes back to sleep once none is left.
 */
#include "audio/WavePlayer.h"

#include "audio/WaveDecode.h"
#include "platform/FileIo.h"

#include <algorithm>

namespace tavrel {

namespace {

constexpr std::uint32_t UpdatePeriodMs = 50;

// The unsigned difference stays right when the millisecond clock wraps: now 5 and since 0xFFFFFFFB
// give 10. A since later than now comes out negative.
int Elapsed(std::uint32_t now, std::uint32_t since) {
    return static_cast<std::int32_t>(now - since);
}

} // namespace

// Volume 80 at fade level 50 gives p = 40 and -35 * 60 = -2100. Zero needs its own case because
// the formula bottoms out at -3500, which is not SilentAttenuation.
int WaveAttenuation(int volume, int fadeLevel) {
    if (volume * fadeLevel == 0) return SilentAttenuation;
    const int p = volume * fadeLevel / 100;
    return -35 * (100 - p);
}

TWaveBuffer::TWaveBuffer(IAudioDevice& device, ITimerService& timer, std::recursive_mutex& lock,
                         std::function<void()> fadeStarted)
    : Device(device), Timer(timer), Lock(lock), FadeStarted(std::move(fadeStarted)) {}

TWaveBuffer::~TWaveBuffer() {
    Release();
}

// Copies without a voice are skipped, so a setting made on an unloaded buffer is not remembered.
template <typename F> void TWaveBuffer::ForCopies(int copy, F&& f) {
    for (int i = 0; i < CopyCount; ++i)
        if ((copy == -1 || copy == i) && Copies[static_cast<std::size_t>(i)].Voice)
            f(Copies[static_cast<std::size_t>(i)]);
}

void TWaveBuffer::Load(const std::string& path) {
    std::lock_guard guard(Lock);
    Release();
    // The old voices are already released here, so a file that fails to read or decode leaves the
    // buffer empty.
    auto pcm = DecodeWaveFile(ReadWholeFile(path));
    // Every copy plays the one decoded block; a voice of our mixer shares it as a duplicate would.
    for (auto& c : Copies) {
        c = TCopy{};
        c.Voice = Device.CreateVoice(pcm);
    }
    // Must be set before the SetTempo calls below, which derive each voice's frequency from it.
    SampleRate = static_cast<std::uint32_t>(pcm->Format.SampleRate);
    AvgBytesPerSec = SampleRate * static_cast<std::uint32_t>(pcm->Format.BlockAlign());
    for (int i = 0; i < CopyCount; ++i) {
        SetBalance(i, 50);
        SetVolume(i, 100);
        SetTempo(i, 100);
    }
    Path = path;
}

void TWaveBuffer::Release() {
    std::lock_guard guard(Lock);
    Stop();
    for (auto& c : Copies)
        c.Voice.reset();
    Path.clear();
}

void TWaveBuffer::Play(int volume, int tempo, int balance, bool looping) {
    std::lock_guard guard(Lock);
    TCopy& c = Copies[static_cast<std::size_t>(Next)];
    if (!c.Voice) return;
    // Clears what an earlier fade left on this copy alone. It has to come before SetVolume, whose
    // Update would otherwise apply the old level to the new sound.
    c.FadingIn = c.FadingOut = false;
    c.FadeMs = 0;
    c.Level = 100;
    SetVolume(Next, volume);
    SetTempo(Next, tempo);
    SetBalance(Next, balance);
    c.Voice->Stop();
    c.Voice->SetPosition(0);
    c.Voice->Play(looping);
    c.Looping = looping;
    c.Held = false;
    // The turn moves on whether or not the next copy is still sounding, so a fifth Play restarts
    // the first one's voice.
    Next = (Next + 1) % CopyCount;
}

void TWaveBuffer::Stop() {
    std::lock_guard guard(Lock);
    ForCopies(-1, [](TCopy& c) {
        c.Voice->Stop();
        // Without this, a sound stopped during a pause would start again on Resume.
        c.Held = false;
    });
}

void TWaveBuffer::Pause() {
    std::lock_guard guard(Lock);
    // A second Pause would find the voices already stopped and forget which ones to restart.
    if (Paused) return;
    Paused = true;
    PausedAt = Timer.NowMs();
    // A voice stopped keeps its place; playing it again goes on from there.
    ForCopies(-1, [](TCopy& c) {
        c.Held = c.Voice->IsPlaying();
        if (c.Held) c.Voice->Stop();
    });
}

void TWaveBuffer::Resume() {
    std::lock_guard guard(Lock);
    if (!Paused) return;
    Paused = false;
    const std::uint32_t held = Timer.NowMs() - PausedAt;
    ForCopies(-1, [&](TCopy& c) {
        // Moves the fade's start by the time held: begun at 1000, paused at 1400 and resumed at
        // 3400, it now starts at 3000 and has still run 400 ms.
        c.FadeStart += held;
        if (c.Held) c.Voice->Play(c.Looping);
        c.Held = false;
    });
}

void TWaveBuffer::FadeIn(int ms) {
    std::lock_guard guard(Lock);
    if (Copies[0].FadingIn) return;
    const std::uint32_t now = Timer.NowMs();
    for (auto& c : Copies) {
        c.FadingIn = ms > 0;
        c.FadingOut = false;
        c.FadeMs = std::max(ms, 0);
        // With ms zero or less there is no fade and the full level applies at once.
        c.Level = c.FadingIn ? 0 : 100;
        c.FadeStart = now;
    }
    Update();
    // IsFading counts loaded copies only, so a fade on an empty buffer leaves the timer asleep.
    if (IsFading() && FadeStarted) FadeStarted();
}

void TWaveBuffer::FadeOut(int ms) {
    std::lock_guard guard(Lock);
    if (Copies[0].FadingOut) return;
    const std::uint32_t now = Timer.NowMs();
    for (auto& c : Copies) {
        c.FadingIn = false;
        c.FadingOut = ms > 0;
        c.FadeMs = std::max(ms, 0);
        // The fade runs down from 100 whatever level was reached before. At 0 the voices are
        // silent but not stopped, so IsPlaying can stay true.
        c.Level = c.FadingOut ? 100 : 0;
        c.FadeStart = now;
    }
    Update();
    if (IsFading() && FadeStarted) FadeStarted();
}

void TWaveBuffer::SetBalance(int copy, int value) {
    std::lock_guard guard(Lock);
    ForCopies(copy, [&](TCopy& c) {
        c.Balance = std::clamp(value, 0, 100);
        // Maps 0..100 to -3000..3000 with 50 at the centre; 75 gives 1500.
        c.Voice->SetPan(c.Balance * 60 - 3000);
    });
}

void TWaveBuffer::SetVolume(int copy, int value) {
    std::lock_guard guard(Lock);
    ForCopies(copy, [&](TCopy& c) { c.Volume = std::clamp(value, 0, 100); });
    Update();
}

void TWaveBuffer::SetTempo(int copy, int value) {
    std::lock_guard guard(Lock);
    ForCopies(copy, [&](TCopy& c) {
        c.Tempo = std::clamp(value, 1, 10000);
        // Tempo is a percentage of the file's own rate: 150 at 22050 Hz asks for 33075 Hz, so
        // pitch moves with speed.
        const std::int64_t hz = static_cast<std::int64_t>(c.Tempo) * SampleRate / 100;
        c.Voice->SetFrequency(static_cast<int>(std::clamp<std::int64_t>(hz, 100, 100000)));
    });
}

bool TWaveBuffer::IsPlaying() const {
    std::lock_guard guard(Lock);
    return std::any_of(Copies.begin(), Copies.end(),
                       [](const TCopy& c) { return c.Voice && (c.Held || c.Voice->IsPlaying()); });
}

bool TWaveBuffer::IsFading() const {
    std::lock_guard guard(Lock);
    return std::any_of(Copies.begin(), Copies.end(),
                       [](const TCopy& c) { return c.Voice && (c.FadingIn || c.FadingOut); });
}

void TWaveBuffer::AdvanceFade(TCopy& c, std::uint32_t now) {
    if (!c.FadingIn && !c.FadingOut) return;
    // Rounded to the nearest, halves away from zero.
    const std::int64_t elapsed = std::max(0, Elapsed(now, c.FadeStart));
    const std::int64_t duration = std::max(1, c.FadeMs);
    // Computes 100 * elapsed / duration: 255 ms of 1000 gives (51000 + 1000) / 2000 = 26. The cap
    // keeps a very late update within int range.
    const auto d =
        static_cast<int>(std::min<std::int64_t>((elapsed * 200 + duration) / (2 * duration), 1000));
    if (c.FadingIn) {
        c.Level = d;
        if (d >= 100) {
            c.Level = 100;
            c.FadingIn = false;
        }
    } else {
        c.Level = 100 - d;
        if (c.Level <= 0) {
            c.Level = 0;
            c.FadingOut = false;
        }
    }
}

void TWaveBuffer::Update() {
    std::lock_guard guard(Lock);
    const std::uint32_t now = Timer.NowMs();
    for (auto& c : Copies) {
        if (!c.Voice) continue;
        // Fades stand still while paused, but the attenuation below is still set, so volume
        // changes take effect.
        if (!Paused) AdvanceFade(c, now);
        c.Voice->SetAttenuation(WaveAttenuation(c.Volume, c.Level));
        if (c.Voice->IsLost() && !c.Voice->IsPlaying()) {
            // Load takes its path by reference and clears Path through Release before reading the
            // file, so it must be given a copy.
            const std::string path = Path;
            Load(path);
            // Load has replaced all the copies and applied their settings, so there is nothing
            // left to update in this pass.
            return;
        }
    }
}

// Reports the first playing copy in array order, not the latest started. The seconds are counted
// at the file's own rate, so tempo does not scale them.
double TWaveBuffer::Position() const {
    std::lock_guard guard(Lock);
    for (const auto& c : Copies)
        if (c.Voice && (c.Held || c.Voice->IsPlaying()))
            return AvgBytesPerSec == 0 ? 0.0 : static_cast<double>(c.Voice->PlayCursor()) / AvgBytesPerSec;
    return 0.0;
}

std::string TWaveBuffer::FileName() const {
    std::lock_guard guard(Lock);
    return Path;
}

bool TWaveBuffer::IsLoaded() const {
    std::lock_guard guard(Lock);
    return Copies[0].Voice != nullptr;
}

int TWaveBuffer::NextCopy() const {
    std::lock_guard guard(Lock);
    return Next;
}

// Here copy must be 0 to 3; the -1 that the setters accept has no meaning.
int TWaveBuffer::FadeLevel(int copy) const {
    std::lock_guard guard(Lock);
    return Copies[static_cast<std::size_t>(copy)].Level;
}

TWavePlayer::TWavePlayer(IAudioDevice& device, ITimerService& timer)
    : Device(device), Timer(timer),
      MusicBuffer(std::make_unique<TWaveBuffer>(device, timer, Lock, [this] { WakeUpdates(); })) {
    // The timer thread is shared with the sequencer: while the game thread holds the buffers
    // (loading a file), this update is skipped rather than waited for, and tried again at the
    // next period. Outside fades an update changes nothing: the volume law is applied whenever
    // a volume or level is set, and our mixer never loses a buffer; so the update sleeps until
    // a fade starts.
    TimerId = Timer.StartPaced(UpdatePeriodMs, [this](std::uint32_t) -> std::uint32_t {
        std::unique_lock guard(Lock, std::try_to_lock);
        if (!guard.owns_lock()) return 1;
        UpdateAll();
        // Checked after UpdateAll, so the call that finishes the last fade also puts the timer to
        // sleep.
        return AnyFading() ? 1 : UntilWoken;
    });
}

void TWavePlayer::WakeUpdates() {
    if (TimerId != 0) Timer.Wake(TimerId);
}

bool TWavePlayer::AnyFading() const {
    std::lock_guard guard(Lock);
    if (MusicBuffer->IsFading()) return true;
    return std::any_of(Sounds.begin(), Sounds.end(), [](const auto& s) { return s->IsFading(); });
}

TWavePlayer::~TWavePlayer() {
    // No update may run while the buffers go.
    if (TimerId != 0) Timer.Stop(TimerId);
    // The buffers' destructors take this same lock again through Release, which works because it
    // is recursive.
    std::lock_guard guard(Lock);
    MusicBuffer.reset();
    Sounds.clear();
}

// A bad index, negative ones included, throws std::out_of_range. The reference survives growth of
// the list, since buffers are held by pointer, but not a SetSoundCount that drops its buffer.
TWaveBuffer& TWavePlayer::Sound(int index) {
    std::lock_guard guard(Lock);
    return *Sounds.at(static_cast<std::size_t>(index));
}

int TWavePlayer::SoundCount() const {
    std::lock_guard guard(Lock);
    return static_cast<int>(Sounds.size());
}

// Shrinking destroys buffers from the end and so stops their sounds; the remaining ones keep their
// index and state. A negative count means none.
void TWavePlayer::SetSoundCount(int count) {
    std::lock_guard guard(Lock);
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    while (Sounds.size() > n)
        Sounds.pop_back();
    while (Sounds.size() < n)
        Sounds.push_back(std::make_unique<TWaveBuffer>(Device, Timer, Lock, [this] { WakeUpdates(); }));
}

// The lock spans the whole loop, so the timer's update cannot run with only some buffers paused.
void TWavePlayer::Pause() {
    std::lock_guard guard(Lock);
    MusicBuffer->Pause();
    for (auto& s : Sounds)
        s->Pause();
}

void TWavePlayer::Resume() {
    std::lock_guard guard(Lock);
    MusicBuffer->Resume();
    for (auto& s : Sounds)
        s->Resume();
    if (AnyFading()) WakeUpdates();
}

void TWavePlayer::UpdateAll() {
    std::lock_guard guard(Lock);
    MusicBuffer->Update();
    for (auto& s : Sounds)
        s->Update();
}

} // namespace tavrel
