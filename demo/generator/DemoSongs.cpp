/*
 * Composes the demo's songs from short text strings and encodes each as a MIDI file in memory.
 * Melody, Chords and Drums turn text into notes on a track, starting at a given tick and returning
 * the tick where they end, so sections can be chained. Each song sets up instruments and volumes
 * at tick 0, writes its parts, puts a loop marker on the conductor track, and passes the tracks to
 * Finish. Parts share no clock, so their text lengths have to be matched by hand.
 */
#include "demo/generator/DemoSongs.h"

#include "demo/generator/SmfWriter.h"

#include <sstream>

namespace tavrel {

namespace {

// Ticks per quarter note; Finish gives the same number to the encoder, so changing it keeps the
// tempo. An eighth is 48 ticks and a bar of four quarters 384.
constexpr int Quarter = 96;
constexpr int Eighth = Quarter / 2;
constexpr int Bar = Quarter * 4;

int PitchClass(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    default:
        // Stands for 'B', but any other letter ends here too, so a mistyped or lowercase name
        // sounds as a B instead of failing.
        return 11;
    }
}

// "C#5" → 73. The letter, an optional '#' or 'b', then the octave.
int Key(const std::string& name, std::size_t& pos) {
    int key = PitchClass(name[pos++]);
    if (pos < name.size() && name[pos] == '#')
        ++key, ++pos;
    else if (pos < name.size() && name[pos] == 'b')
        --key, ++pos;
    int octave = 0;
    while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9')
        octave = octave * 10 + (name[pos++] - '0');
    return key + 12 * (octave + 1);
}

// Notes as "E5:2 R:2 G5:1", lengths in eighths; the gate shortens each note to a percentage.
std::int32_t Melody(TSmfTrack& t, int channel, std::int32_t start, const std::string& text, int velocity,
                    int gatePercent = 90) {
    std::istringstream in(text);
    std::string token;
    std::int32_t tick = start;
    while (in >> token) {
        const auto colon = token.find(':');
        // Without a colon the whole token, which starts with a letter, goes to stoi, and that
        // throws.
        const int length = std::stoi(token.substr(colon + 1)) * Eighth;
        if (token[0] != 'R') {
            std::size_t pos = 0;
            const int key = Key(token.substr(0, colon), pos);
            t.Note(tick, channel, key, velocity, length * gatePercent / 100);
        }
        tick += length;
    }
    return tick;
}

enum class TChordStyle { Pad, Arpeggio, Bass, Stab };

// Chords as "C:8 Am:8 G7:4", lengths in eighths, roots in octave 3.
std::int32_t Chords(TSmfTrack& t, int channel, std::int32_t start, const std::string& text, TChordStyle style,
                    int velocity) {
    std::istringstream in(text);
    std::string token;
    std::int32_t tick = start;
    while (in >> token) {
        const auto colon = token.find(':');
        const int length = std::stoi(token.substr(colon + 1)) * Eighth;
        const std::string name = token.substr(0, colon);
        const char accidental = name.size() > 1 ? name[1] : ' ';
        // The 48 is C3. "Am" gives 9 + 48 = 57 and the keys 57, 60, 64; "Bm" starts at 59. The m
        // and the 7 are searched for anywhere in the name, so their order does not matter.
        const int root = PitchClass(name[0]) + (accidental == '#' ? 1 : accidental == 'b' ? -1 : 0) + 48;
        const bool minor = name.find('m') != std::string::npos;
        const bool seventh = name.find('7') != std::string::npos;
        std::vector<int> keys = {root, root + (minor ? 3 : 4), root + 7};
        if (seventh) keys.push_back(root + 10);
        switch (style) {
        case TChordStyle::Pad:
            // Chords sound an octave above the root's, and the last 4 ticks stay silent so that a
            // key repeated in the next chord is struck anew.
            for (int k : keys)
                t.Note(tick, channel, k + 12, velocity, length - 4);
            break;
        case TChordStyle::Arpeggio:
            for (int i = 0; i * Eighth < length; ++i) {
                // Climbs through the chord, repeats it an octave higher, then starts over. "C:8"
                // plays 60, 64, 67, 72, 76, 79, 60, 64. The pattern restarts with every chord, and
                // odd steps are 12 softer.
                const int k = keys[static_cast<std::size_t>(i) % keys.size()] +
                              (i / static_cast<int>(keys.size()) % 2) * 12 + 12;
                t.Note(tick + i * Eighth, channel, k, velocity - (i % 2) * 12, Eighth - 6);
            }
            break;
        case TChordStyle::Bass:
            // Root and fifth alternate on the quarters, an octave below the chord's root: 36 and
            // 43 for C. Lengths should be an even number of eighths, since an odd one would let
            // the last quarter run into the next chord.
            for (int i = 0; i * Quarter < length; ++i)
                t.Note(tick + i * Quarter, channel, (i % 2 == 0 ? root : root + 7) - 12, velocity,
                       Quarter - 10);
            break;
        case TChordStyle::Stab:
            // The added eighth places each chord between the beats, leaving the beats themselves
            // to the bass.
            for (int i = 0; i * Quarter < length; ++i)
                for (int k : keys)
                    t.Note(tick + i * Quarter + Eighth, channel, k + 12, velocity, Eighth - 8);
            break;
        }
        tick += length;
    }
    return tick;
}

// One bar per 8 characters, one eighth each: K kick, S snare, H hat, C crash, X kick and hat, '.' rest.
std::int32_t Drums(TSmfTrack& t, std::int32_t start, const std::string& pattern, int repeats) {
    std::int32_t tick = start;
    for (int r = 0; r < repeats; ++r)
        for (char c : pattern) {
            // The tests are independent so that X strikes both kick and hat. Channel 9, counted
            // from 0, is General MIDI's percussion channel, where the key picks the drum, so drum
            // tracks need no Program call. Any character not tested here passes as a silent
            // eighth.
            if (c == 'K' || c == 'X') t.Note(tick, 9, 36, 100, Eighth / 2);
            if (c == 'S') t.Note(tick, 9, 38, 96, Eighth / 2);
            if (c == 'H' || c == 'X') t.Note(tick, 9, 42, 60, Eighth / 2);
            if (c == 'C') t.Note(tick, 9, 49, 90, Quarter);
            tick += Eighth;
        }
    return tick;
}

// Every channel a track plays on at the channel volume `volume` from the start (General MIDI
// starts at 100): the demo's songs sound about equally loud.
void Loudness(std::initializer_list<std::pair<TSmfTrack*, int>> tracks, int volume) {
    // Controller 7 is the channel volume. The tracks come as pointers because the songs' own
    // objects must change, and this has to happen before Finish encodes them.
    for (auto [track, channel] : tracks)
        track->Control(0, channel, 7, volume);
}

TSmfTrack Conductor(int bpm, const char* name) {
    TSmfTrack t;
    t.TrackName(name);
    // MIDI tempo is microseconds per quarter note: 100 beats a minute gives 600000. The division
    // drops any remainder, so 116 gives 517241.
    t.Tempo(0, 60000000 / bpm);
    return t;
}

// The songs put their conductor first in the list, ahead of the tracks that carry notes.
TDemoSong Finish(std::string name, std::vector<TSmfTrack> tracks) {
    return {std::move(name), EncodeSmf(Quarter, tracks)};
}

TDemoSong Field() {
    TSmfTrack conductor = Conductor(116, "Field");
    TSmfTrack lead, keys, bass, drums;
    lead.Program(0, 0, 79); // ocarina
    keys.Program(0, 1, 0);
    bass.Program(0, 2, 32);
    lead.Control(0, 0, 7, 100);
    keys.Control(0, 1, 7, 70);
    // Controller 10 is the pan position; 40 lies somewhat left of the centre at 64, apart from the
    // tune.
    keys.Control(0, 1, 10, 40);
    // One bar of accompaniment alone, then the tune loops from bar 2.
    Chords(keys, 1, 0, "C:8", TChordStyle::Arpeggio, 70);
    Chords(bass, 2, 0, "C:8", TChordStyle::Bass, 90);
    // Must equal the length of the introduction above, 8 eighths or 384 ticks.
    const std::int32_t loop = Bar;
    conductor.LoopMarker(loop);
    // Tune, harmony and the eight drum bars each fill 64 eighths, so all end together at tick
    // 3456. Changing one length means changing the others, or the parts drift apart at the loop.
    const std::string tune = "E5:2 G5:2 C6:3 B5:1 A5:2 G5:2 E5:4 F5:2 A5:2 G5:2 E5:2 D5:6 R:2 "
                             "E5:2 G5:2 C6:3 D6:1 E6:2 D6:2 C6:2 A5:2 G5:2 E5:2 D5:2 G5:2 C5:6 R:2";
    const std::string harmony = "C:8 Am:8 F:8 G:8 C:8 Am:8 F:4 G:4 C:8";
    Melody(lead, 0, loop, tune, 100);
    Chords(keys, 1, loop, harmony, TChordStyle::Arpeggio, 70);
    Chords(bass, 2, loop, harmony, TChordStyle::Bass, 90);
    Drums(drums, loop, "X.HSX.HS", 8);
    return Finish("Field", {conductor, lead, keys, bass, drums});
}

TDemoSong Town() {
    TSmfTrack conductor = Conductor(100, "Town");
    TSmfTrack lead, keys, bass;
    lead.Program(0, 0, 21); // accordion
    keys.Program(0, 1, 12); // marimba
    bass.Program(0, 2, 33);
    Loudness({{&lead, 0}, {&keys, 1}, {&bass, 2}}, 127);
    // There is no introduction, so the whole song repeats from its start; tune and harmony both
    // last 64 eighths.
    conductor.LoopMarker(0);
    const std::string tune = "D5:2 G5:2 B5:2 A5:2 G5:3 F#5:1 E5:2 D5:2 C5:2 E5:2 A5:2 G5:2 F#5:6 R:2 "
                             "B5:2 A5:2 G5:2 B5:2 C6:3 B5:1 A5:2 G5:2 E5:2 F#5:2 G5:2 A5:2 G5:6 R:2";
    const std::string harmony = "G:8 C:4 G:4 Am:8 D:8 G:8 C:8 Am:4 D:4 G:8";
    Melody(lead, 0, 0, tune, 104);
    Chords(keys, 1, 0, harmony, TChordStyle::Stab, 76);
    Chords(bass, 2, 0, harmony, TChordStyle::Bass, 96);
    return Finish("Town", {conductor, lead, keys, bass});
}

TDemoSong Title() {
    TSmfTrack conductor = Conductor(76, "Title");
    TSmfTrack flute, strings, harp;
    flute.Program(0, 0, 73);
    strings.Program(0, 1, 48);
    harp.Program(0, 2, 46);
    strings.Control(0, 1, 7, 80);
    Chords(harp, 2, 0, "D:8 A:8", TChordStyle::Arpeggio, 70);
    Chords(strings, 1, 0, "D:8 A:8", TChordStyle::Pad, 60);
    // Two bars, matching the 16 eighths of harp and strings that open the song. The flute enters
    // here, and the introduction is not part of the loop.
    const std::int32_t loop = 2 * Bar;
    conductor.LoopMarker(loop);
    const std::string tune = "F#5:4 A5:2 D6:2 C#6:4 B5:4 A5:3 G5:1 F#5:2 E5:2 F#5:8 "
                             "B5:4 A5:2 G5:2 F#5:4 E5:4 G5:3 F#5:1 E5:2 C#5:2 D5:8";
    const std::string harmony = "D:8 A:8 G:8 D:8 Bm:8 G:8 A:8 D:8";
    // The higher gate of 95 leaves smaller gaps between notes than the default, for a smoother
    // line.
    Melody(flute, 0, loop, tune, 96, 95);
    Chords(strings, 1, loop, harmony, TChordStyle::Pad, 60);
    Chords(harp, 2, loop, harmony, TChordStyle::Arpeggio, 66);
    return Finish("Title", {conductor, flute, strings, harp});
}

// The flying vehicle's song: light and high, in three-quarter feel over a slow bass.
TDemoSong Skies() {
    TSmfTrack conductor = Conductor(112, "Skies");
    TSmfTrack lead, pluck, bass;
    lead.Program(0, 0, 79);  // ocarina
    pluck.Program(0, 1, 45); // pizzicato strings
    bass.Program(0, 2, 32);
    conductor.LoopMarker(0);
    // The G#5 near the end falls in the bar of E major, whose third it is; altering that chord to
    // minor would clash with it.
    const std::string tune = "A5:2 C6:2 E6:4 D6:2 C6:2 B5:4 A5:2 B5:2 C6:2 E6:2 A5:8 "
                             "F5:2 A5:2 C6:4 B5:2 A5:2 G5:4 E5:2 G5:2 B5:2 G#5:2 A5:8";
    const std::string harmony = "Am:8 Em:8 F:8 Am:8 F:8 C:8 E:8 Am:8";
    Melody(lead, 0, 0, tune, 90);
    Chords(pluck, 1, 0, harmony, TChordStyle::Arpeggio, 62);
    Chords(bass, 2, 0, harmony, TChordStyle::Bass, 80);
    return Finish("Skies", {conductor, lead, pluck, bass});
}

TDemoSong Battle() {
    TSmfTrack conductor = Conductor(152, "Battle");
    TSmfTrack brass, strings, bass, drums;
    brass.Program(0, 0, 61);
    strings.Program(0, 1, 48);
    bass.Program(0, 2, 38);
    Loudness({{&brass, 0}, {&strings, 1}, {&bass, 2}, {&drums, 9}}, 84);
    // A single bar of drums leads in, which is why the loop starts at Bar.
    Drums(drums, 0, "CSSSK.SS", 1);
    conductor.LoopMarker(Bar);
    const std::int32_t loop = Bar;
    const std::string tune = "A4:4 C5:2 E5:2 D5:3 C5:1 B4:4 C5:2 D5:2 E5:2 F5:2 E5:8 "
                             "A5:4 G5:2 E5:2 F5:3 E5:1 D5:4 C5:2 B4:2 A4:2 G#4:2 A4:8";
    Melody(brass, 0, loop, tune, 104);
    Chords(strings, 1, loop, "Am:8 G:8 F:8 E:8 Am:8 Dm:8 E:8 Am:8", TChordStyle::Stab, 80);
    std::int32_t tick = loop;
    for (int bar = 0; bar < 8; ++bar) {
        // One root per bar, written out by hand to follow the chords above (A, G, F, E, A, D, E,
        // A). A change of harmony has to be made here as well.
        static const int roots[] = {45, 43, 41, 40, 45, 38, 40, 45};
        for (int i = 0; i < 8; ++i)
            bass.Note(tick + i * Eighth, 2, roots[bar] - 12 + (i % 4 == 2 ? 12 : 0), 100, Eighth - 8);
        tick += Bar;
    }
    Drums(drums, loop, "K.SKK.SH", 7);
    // A busier eighth bar replaces the usual pattern and leads back to the loop's start; with the
    // seven before it, it fills the tune's eight bars.
    Drums(drums, loop + 7 * Bar, "KSSSKSCS", 1);
    return Finish("Battle", {conductor, brass, strings, bass, drums});
}

TDemoSong Victory() {
    TSmfTrack conductor = Conductor(132, "Victory");
    TSmfTrack trumpet, strings, drums;
    trumpet.Program(0, 0, 56);
    strings.Program(0, 1, 48);
    // The fanfare lasts 16 eighths, so this is tick 768. The marker and the second section follow
    // it, but the "C:16" beneath it has to be adjusted by hand if the fanfare changes length.
    const std::int32_t fanfareEnd = Melody(trumpet, 0, 0, "G4:1 C5:1 E5:1 G5:3 E5:1 G5:1 C6:8", 110, 92);
    Chords(strings, 1, 0, "C:16", TChordStyle::Pad, 70);
    Drums(drums, 0, "K.K.K..C", 1);
    conductor.LoopMarker(fanfareEnd);
    const std::string tune = "E5:2 D5:2 C5:2 D5:2 E5:2 G5:2 C6:4 A5:2 G5:2 F5:2 D5:2 C5:8";
    // Only trumpet and strings go on, both for 32 eighths; the drums belong to the fanfare and
    // stay out of the loop.
    Melody(trumpet, 0, fanfareEnd, tune, 96);
    Chords(strings, 1, fanfareEnd, "C:8 C:8 F:4 G:4 C:8", TChordStyle::Pad, 64);
    return Finish("Victory", {conductor, trumpet, strings, drums});
}

// Played once: its loop marker sits at the very end.
TDemoSong Inn() {
    TSmfTrack conductor = Conductor(88, "Inn");
    TSmfTrack celesta, pad;
    celesta.Program(0, 0, 8);
    pad.Program(0, 1, 89);
    Loudness({{&celesta, 0}, {&pad, 1}}, 127);
    const std::int32_t end = Melody(celesta, 0, 0, "F5:2 A5:2 C6:4 Bb5:2 G5:2 E5:4 A5:2 G5:2 F5:8", 104);
    Chords(pad, 1, 0, "F:8 C:8 F:8", TChordStyle::Pad, 70);
    // The marker takes the melody's end, tick 1344, because the melody's 28 eighths outlast the
    // pad's 24.
    conductor.LoopMarker(end);
    return Finish("Inn", {conductor, celesta, pad});
}

TDemoSong Cave() {
    TSmfTrack conductor = Conductor(66, "Cave");
    TSmfTrack bells, pad;
    bells.Program(0, 0, 14);
    pad.Program(0, 1, 94);
    Loudness({{&bells, 0}, {&pad, 1}}, 112);
    conductor.LoopMarker(0);
    // At 66 beats a minute a note of four eighths takes about 1.8 seconds, and each R:4 leaves as
    // long a gap over the pad. The gate of 98 lets the bells ring almost to the next note.
    Melody(bells, 0, 0, "E5:4 R:4 B4:4 R:4 G5:4 R:4 F#5:8 R:4 E5:2 G5:2 B5:4 R:4 A5:4 G5:4 F#5:8 R:8", 80,
           98);
    Chords(pad, 1, 0, "Em:16 C:16 Em:16 B:16", TChordStyle::Pad, 64);
    return Finish("Cave", {conductor, bells, pad});
}

TDemoSong Defeat() {
    TSmfTrack conductor = Conductor(60, "Defeat");
    TSmfTrack oboe, strings;
    oboe.Program(0, 0, 68);
    strings.Program(0, 1, 49);
    Loudness({{&oboe, 0}, {&strings, 1}}, 127);
    const std::int32_t end = Melody(oboe, 0, 0, "C5:4 Bb4:4 Ab4:4 G4:4 F4:4 Eb4:2 D4:2 C4:8", 100, 96);
    Chords(strings, 1, 0, "Cm:8 Fm:8 Fm:4 G:4 Cm:8", TChordStyle::Pad, 72);
    // As in Inn, the marker stands at the end, not the start. Oboe and strings both finish there,
    // after 32 eighths or 1536 ticks.
    conductor.LoopMarker(end);
    return Finish("Defeat", {conductor, oboe, strings});
}

} // namespace

std::vector<TDemoSong> ComposeDemoSongs() {
    // Builds and encodes every song anew on each call; a new song has to be added to this list to
    // be returned.
    return {Title(), Field(), Town(), Skies(), Battle(), Victory(), Inn(), Cave(), Defeat()};
}

} // namespace tavrel
