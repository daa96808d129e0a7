/*
 * Holds the single audio front and forwards plain function calls to it. CreateAudio fills the
 * holder and DestroyAudio empties it; the calls in between look the front up afresh, so callers
 * keep no pointer of their own. Some wrappers pass on the result of the front's method, while
 * those that go through WithFront return true merely because a front was there to take the call.
 */
#include "audio/Sonmere.h"

namespace tavrel {

namespace {

// Built on first use, so a caller running during static initialisation still finds a valid, empty
// holder.
std::unique_ptr<TAudioSonmere>& Front() {
    static std::unique_ptr<TAudioSonmere> front;
    return front;
}

template <typename F> bool WithFront(F&& f) {
    if (!Front()) return false;
    f(*Front());
    return true;
}

} // namespace

TAudioSonmere* Audio() {
    return Front().get();
}

bool CreateAudio(IAudioDevice& device, ITimerService& timer, EMidiMessageMode midiMode) {
    // The old front must be gone before the new one is built; the assignment alone would construct
    // the second while the first was still alive. If the constructor throws, the holder stays
    // empty.
    Front().reset();
    Front() = std::make_unique<TAudioSonmere>(device, timer, midiMode);
    return true;
}

void DestroyAudio() {
    Front().reset();
}

bool InitMidi() {
    return Front() && Front()->InitMidi();
}
bool InitWave() {
    return Front() && Front()->InitWave();
}
bool FreeWave() {
    return WithFront([](TAudioSonmere& a) { a.FreeWave(); });
}
bool PlayMusicFile(const std::string& path) {
    return Front() && Front()->PlayMusicFile(path);
}
bool StopMusic() {
    return WithFront([](TAudioSonmere& a) { a.StopMusic(); });
}
bool SetMusicFadeIn(int ms) {
    return WithFront([&](TAudioSonmere& a) { a.SetMusicFadeIn(ms); });
}
bool FadeOutMusic(int ms) {
    return WithFront([&](TAudioSonmere& a) { a.FadeOutMusic(ms); });
}
bool SetMusicVolume(int percent) {
    return WithFront([&](TAudioSonmere& a) { a.SetMusicVolume(percent); });
}
bool SetMusicTempo(int percent) {
    return WithFront([&](TAudioSonmere& a) { a.SetMusicTempo(percent); });
}
bool SetMusicBalance(int value) {
    return WithFront([&](TAudioSonmere& a) { a.SetMusicBalance(value); });
}
bool IsMusicPlaying() {
    return Front() && Front()->IsMusicPlaying();
}
bool HasMusicLooped() {
    return Front() && Front()->HasMusicLooped();
}
double MusicPosition() {
    return Front() ? Front()->MusicPosition() : 0.0;
}
bool SuspendAudio() {
    return WithFront([](TAudioSonmere& a) { a.SuspendAudio(); });
}
bool ResumeAudio() {
    return WithFront([](TAudioSonmere& a) { a.ResumeAudio(); });
}
bool PlaySoundFile(const std::string& path, int volume, int tempo, int balance) {
    return Front() && Front()->PlaySoundFile(path, volume, tempo, balance);
}
bool StopAllSounds() {
    return WithFront([](TAudioSonmere& a) { a.StopAllSounds(); });
}
bool KeepSound(const std::string& path) {
    return Front() && Front()->KeepSound(path);
}
bool ReleaseSound(const std::string& path) {
    return Front() && Front()->ReleaseSound(path);
}

} // namespace tavrel
