/*
 * Synthesises short sound effects and one longer tune as 16-bit samples. Voice adds a shaped
 * waveform to a buffer of doubles at a given time, so a sound is layered by calling it several
 * times on one buffer. ToSamples then limits and scales the finished mix, and for the effects Make
 * attaches a name and an ADPCM flag. The effects take turns with a single buffer, which has to be
 * cleared before each new one.
 */
#include "demo/generator/DemoSounds.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = DemoSampleRate;

enum class TWave { Sine, Square, Triangle, Noise };

// A deterministic noise source (the same sound every build).
struct TNoise {
    std::uint32_t State = 0x12345678u;
    double Next() {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The next line
        // drops the low 8 bits, the least random ones, and maps the other 24 to the range from -1
        // up to but not including 1.
        State = State * 1664525u + 1013904223u;
        return static_cast<double>(State >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

// Adds one voice: frequency glides from f0 to f1, loudness falls exponentially after a short attack.
void Voice(std::vector<double>& mix, double start, double length, TWave wave, double f0, double f1,
           double gain, double decay = 6.0) {
    TNoise noise;
    const auto first = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(length * Rate);
    // The buffer only grows, and new room is filled with silence, so voices may overlap or come in
    // any order.
    if (mix.size() < first + count) mix.resize(first + count, 0.0);
    double phase = 0.0, held = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / Rate, u = t / length;
        const double f = f0 + (f1 - f0) * u;
        // Phase counts cycles and is summed step by step, so a gliding pitch stays continuous.
        // From 220 to 880 Hz the frequency is 550 at the halfway point.
        phase += f / Rate;
        double v = 0.0;
        switch (wave) {
        case TWave::Sine:
            v = std::sin(2 * Pi * phase);
            break;
        case TWave::Square:
            v = std::fmod(phase, 1.0) < 0.5 ? 0.6 : -0.6;
            break;
        case TWave::Triangle:
            // Runs from 1 at the start of a cycle through 0 at a quarter to -1 at the half, then
            // back up.
            v = 4.0 * std::fabs(std::fmod(phase, 1.0) - 0.5) - 1.0;
            break;
        case TWave::Noise:
            // Noise held for one period of f: lower f gives a darker rumble.
            if (std::fmod(phase, 1.0) < f / Rate || i == 0) held = noise.Next();
            // A fractional phase smaller than the last step means a new cycle has just begun. The
            // first sample has to draw explicitly, because its phase equals the step and the test
            // would fail, leaving silence until the first wrap.
            v = held;
            break;
        }
        // Fading in over 4 ms, and out over the last 10 ms, avoids clicks at the edges of a voice.
        // Decay is measured against the whole length: 6 leaves about 0.25 percent at the end,
        // while 1 still leaves 37 and depends on the fade-out.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        mix[first + i] += v * gain * attack * release * std::exp(-decay * u);
    }
}

// Overlapping voices can add up past 1. Without the clamp a peak of 1.3 would become 39000, too
// large for 16 bits; with it the result stops at 30000.
std::vector<std::int16_t> ToSamples(const std::vector<double>& mix) {
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0, 1.0) * 30000.0);
    return out;
}

TDemoSound Make(std::string name, std::vector<double> mix, bool adpcm = false) {
    return {std::move(name), ToSamples(mix), adpcm};
}

// Equal temperament around key 69 at 440 Hz: 12 keys up doubles the frequency, so 81 gives 880.
double NoteHz(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

} // namespace

std::vector<TDemoSound> SynthesiseDemoSounds() {
    std::vector<TDemoSound> sounds;
    std::vector<double> m;

    // Clearing also resets the length, so a short sound keeps no tail from a longer one before it.
    // Make works on a copy, which leaves the buffer free for reuse.
    m.clear();
    Voice(m, 0, 0.04, TWave::Square, 1320, 1320, 0.35, 4);
    sounds.push_back(Make("Cursor", m));

    m.clear();
    Voice(m, 0, 0.06, TWave::Square, 880, 880, 0.35, 2);
    Voice(m, 0.06, 0.09, TWave::Square, 1320, 1320, 0.35, 4);
    sounds.push_back(Make("Decision", m));

    m.clear();
    Voice(m, 0, 0.06, TWave::Square, 990, 990, 0.3, 2);
    Voice(m, 0.06, 0.09, TWave::Square, 660, 660, 0.3, 4);
    sounds.push_back(Make("Cancel", m));

    m.clear();
    // The two squares stay 7 Hz apart for the whole glide, 150 against 157 down to 140 against
    // 147, and that difference gives a rough beating.
    Voice(m, 0, 0.2, TWave::Square, 150, 140, 0.45, 1);
    Voice(m, 0, 0.2, TWave::Square, 157, 147, 0.3, 1);
    sounds.push_back(Make("Buzzer", m));

    m.clear();
    Voice(m, 0, 0.7, TWave::Noise, 4000, 300, 0.5, 3);
    Voice(m, 0, 0.7, TWave::Square, 220, 880, 0.25, 2);
    sounds.push_back(Make("BattleStart", m));

    m.clear();
    Voice(m, 0, 0.45, TWave::Noise, 6000, 800, 0.45, 4);
    Voice(m, 0, 0.3, TWave::Triangle, 900, 300, 0.35, 3);
    sounds.push_back(Make("Escape", m));

    m.clear();
    Voice(m, 0, 0.18, TWave::Noise, 3000, 1500, 0.6, 8);
    Voice(m, 0, 0.12, TWave::Triangle, 180, 80, 0.5, 4);
    sounds.push_back(Make("Attack", m));

    m.clear();
    Voice(m, 0, 0.22, TWave::Noise, 1800, 400, 0.7, 7);
    Voice(m, 0, 0.15, TWave::Square, 120, 60, 0.4, 5);
    sounds.push_back(Make("Damage", m));

    m.clear();
    Voice(m, 0, 0.2, TWave::Noise, 9000, 4000, 0.35, 5);
    sounds.push_back(Make("Evade", m));

    m.clear();
    Voice(m, 0, 0.8, TWave::Square, 600, 60, 0.35, 2);
    Voice(m, 0.1, 0.7, TWave::Noise, 2000, 200, 0.3, 4);
    sounds.push_back(Make("Defeat", m));

    m.clear();
    for (int i = 0; i < 4; ++i)
        Voice(m, i * 0.07, 0.25, TWave::Sine, NoteHz(84 + i * 4), NoteHz(84 + i * 4), 0.3, 5);
    sounds.push_back(Make("Item", m));

    m.clear();
    // Starts on keys 72, 75, 78, 81, 84 and 87, each gliding up two semitones and overlapping the
    // notes that follow.
    for (int i = 0; i < 6; ++i)
        Voice(m, i * 0.08, 0.4, TWave::Triangle, NoteHz(72 + i * 3), NoteHz(74 + i * 3), 0.25, 4);
    sounds.push_back(Make("Heal", m));

    m.clear();
    Voice(m, 0, 0.9, TWave::Noise, 1200, 300, 0.5, 2.5);
    for (int i = 0; i < 8; ++i)
        Voice(m, 0.05 + i * 0.1, 0.03, TWave::Noise, 8000, 8000, 0.5, 3);
    sounds.push_back(Make("Fire", m));

    m.clear();
    Voice(m, 0, 1.6, TWave::Noise, 900, 60, 0.9, 2.2);
    Voice(m, 0, 0.1, TWave::Noise, 10000, 6000, 0.6, 3);
    // The one effect here that sets the ADPCM flag.
    sounds.push_back(Make("Thunder", m, true));

    m.clear();
    Voice(m, 0, 0.15, TWave::Triangle, 90, 50, 0.7, 5);
    Voice(m, 0.05, 0.35, TWave::Square, 340, 260, 0.12, 1);
    sounds.push_back(Make("Door", m));

    m.clear();
    Voice(m, 0, 0.05, TWave::Noise, 3000, 3000, 0.4, 6);
    for (int i = 0; i < 3; ++i)
        Voice(m, 0.08 + i * 0.06, 0.3, TWave::Sine, NoteHz(88 + i * 5), NoteHz(88 + i * 5), 0.25, 4);
    sounds.push_back(Make("Chest", m));

    m.clear();
    Voice(m, 0, 0.06, TWave::Noise, 1500, 800, 0.35, 6);
    sounds.push_back(Make("Step", m));

    m.clear();
    Voice(m, 0, 0.5, TWave::Noise, 2500, 600, 0.5, 4);
    Voice(m, 0.02, 0.2, TWave::Sine, 500, 1200, 0.2, 3);
    sounds.push_back(Make("Splash", m));

    m.clear();
    for (int i = 0; i < 5; ++i)
        Voice(m, i * 0.12, 0.5, TWave::Sine, NoteHz(76 + (i % 2) * 7), NoteHz(76 + (i % 2) * 7), 0.25, 3);
    sounds.push_back(Make("Save", m));
    return sounds;
}

std::vector<std::int16_t> SynthesiseHarbourSong() {
    std::vector<double> m;
    // A lilting 6/8 tune over a plucked bass; waves wash underneath.
    const int tune[] = {67, 71, 74, 72, 71, 69, 67, 69, 71, 67, 64, 66,
                        67, 71, 74, 76, 74, 72, 71, 69, 66, 67, 67, 67};
    const int bass[] = {43, 40, 36, 38, 43, 40, 38, 43};
    const double beat = 0.25;
    // Notes start every 0.5 s, so 24 of them span 12 s. The triangle lasts 0.55 s and so overlaps
    // the next note slightly, with a faint sine an octave above.
    for (int i = 0; i < 24; ++i) {
        const double t = i * beat * 2;
        Voice(m, t, beat * 2.2, TWave::Triangle, NoteHz(tune[i]), NoteHz(tune[i]), 0.22, 3);
        Voice(m, t, beat * 2.0, TWave::Sine, NoteHz(tune[i] + 12), NoteHz(tune[i] + 12), 0.06, 4);
    }
    // Each bass entry covers three tune notes, 1.5 s, as root, fifth, root. Eight entries
    // therefore fill the same 12 s, as do the four 3 s waves below.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            Voice(m, i * beat * 6 + k * beat * 2, beat * 2, TWave::Sine, NoteHz(bass[i] + (k == 1 ? 7 : 0)),
                  NoteHz(bass[i] + (k == 1 ? 7 : 0)), 0.28, 4);
    for (int w = 0; w < 4; ++w)
        Voice(m, w * 3.0, 3.0, TWave::Noise, 700, 300, 0.05, 1);
    return ToSamples(m);
}

} // namespace tavrel
