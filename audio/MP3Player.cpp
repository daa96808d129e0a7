#include "audio/MP3Player.h"

#include "audio/AudioErrors.h"
#include "audio/WavePlayer.h"
#include "platform/audio/AudioPlatformError.h"

#include <algorithm>
#include <filesystem>

namespace tavrel {

namespace {

constexpr std::uint32_t UpdatePeriodMs = 50;

} // namespace

TMP3Player::TMP3Player(IAudioDevice& device, ITimerService& timer) : Device(device), Timer(timer) {
    // Skipped rather than waited for while the game thread holds the player (opening a file),
    // and tried again at the next period. Outside fades an update changes nothing once the
    // stream has had its volume (setting the volume applies it; a looped end is looked for
    // whenever it is asked), so it sleeps until a stream starts or a fade begins.
    TimerId = Timer.StartPaced(UpdatePeriodMs, [this](std::uint32_t) -> std::uint32_t {
        std::unique_lock guard(Lock, std::try_to_lock);
        if (!guard.owns_lock()) return 1;
        Update();
        return FadingIn || FadingOut ? 1 : UntilWoken;
    });
}

TMP3Player::~TMP3Player() {
    if (TimerId != 0) Timer.Stop(TimerId);
    Stop();
}

void TMP3Player::Play(const std::string& path) {
    std::lock_guard guard(Lock);
    Stop();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw EDirectShowError("NOT_FOUND");
    try {
        Stream = Device.OpenMp3(path);
    } catch (const EAudioPlatformError&) {
        throw EDirectShowError("UNSUPPORTED_STREAM");
    }
    SeenEnds = 0;
    // The stored volume, rate and balance wait for the next update or setting, as they would
    // for a freshly built graph.
    Stream->Run();
    IsPlaying = true;
    Timer.Wake(TimerId);
}

void TMP3Player::Stop() {
    std::lock_guard guard(Lock);
    Stream.reset();
    IsPlaying = false;
    IsPaused = false;
    HasLooped = false;
}

void TMP3Player::Pause() {
    std::lock_guard guard(Lock);
    if (!Stream || IsPaused) return;
    Stream->Pause();
    IsPaused = true;
    PausedAt = Timer.NowMs();
}

void TMP3Player::Resume() {
    std::lock_guard guard(Lock);
    if (!IsPaused) return;
    IsPaused = false;
    FadeStart += Timer.NowMs() - PausedAt;
    if (Stream) Stream->Run();
    Timer.Wake(TimerId);
}

void TMP3Player::FadeIn(int ms) {
    std::lock_guard guard(Lock);
    if (FadingIn) return;
    FadingIn = ms > 0;
    FadingOut = false;
    FadeMs = std::max(ms, 0);
    Level = FadingIn ? 0 : 100;
    FadeStart = Timer.NowMs();
    Update();
    if (FadingIn || FadingOut) Timer.Wake(TimerId);
}

void TMP3Player::FadeOut(int ms) {
    std::lock_guard guard(Lock);
    if (FadingOut) return;
    FadingIn = false;
    FadingOut = ms > 0;
    FadeMs = std::max(ms, 0);
    Level = FadingOut ? 100 : 0;
    FadeStart = Timer.NowMs();
    Update();
    if (FadingIn || FadingOut) Timer.Wake(TimerId);
}

void TMP3Player::SetBalance(int value) {
    std::lock_guard guard(Lock);
    Balance = std::clamp(value, 0, 100);
    if (Stream) Stream->SetPan(Balance * 60 - 3000);
}

void TMP3Player::SetVolume(int value) {
    std::lock_guard guard(Lock);
    Volume = std::clamp(value, 0, 100);
    Update();
}

void TMP3Player::SetTempo(int value) {
    std::lock_guard guard(Lock);
    Tempo = std::clamp(value, 1, 10000);
    if (Stream) Stream->SetRate(Tempo / 100.0);
}

void TMP3Player::AdvanceFade(std::uint32_t now) {
    if (!FadingIn && !FadingOut) return;
    const std::int64_t elapsed = std::max(0, static_cast<std::int32_t>(now - FadeStart));
    const std::int64_t duration = std::max(1, FadeMs);
    const auto d =
        static_cast<int>(std::min<std::int64_t>((elapsed * 200 + duration) / (2 * duration), 1000));
    if (FadingIn) {
        Level = std::min(d, 100);
        if (d >= 100) FadingIn = false;
    } else {
        Level = std::max(100 - d, 0);
        if (Level == 0) FadingOut = false;
    }
}

// The stream starts again by itself at its end; this is where the game hears of it.
void TMP3Player::CheckEnd() const {
    if (!Stream) return;
    const std::uint32_t ends = Stream->EndCount();
    if (ends != SeenEnds) {
        SeenEnds = ends;
        HasLooped = true;
    }
}

void TMP3Player::Update() {
    std::lock_guard guard(Lock);
    CheckEnd();
    if (!IsPaused) AdvanceFade(Timer.NowMs());
    if (Stream) Stream->SetAttenuation(WaveAttenuation(Volume, Level));
}

double TMP3Player::Position() const {
    std::lock_guard guard(Lock);
    return Stream ? Stream->PositionSeconds() : 0.0;
}

bool TMP3Player::Playing() const {
    std::lock_guard guard(Lock);
    return IsPlaying;
}

bool TMP3Player::Looped() const {
    std::lock_guard guard(Lock);
    CheckEnd();
    return HasLooped;
}

int TMP3Player::FadeLevel() const {
    std::lock_guard guard(Lock);
    return Level;
}

} // namespace tavrel
