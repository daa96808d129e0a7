/*
 * Exercises the global audio functions: which player a music file goes to, how sound buffers are
 * shared out and kept, and what is logged when something can't play. TRig creates the audio front
 * on a recording device and a timer the test moves by hand, and takes it down again at the end. A
 * test starts MIDI or wave output, plays files it has just written, and then reads the result from
 * the device's voices or through Audio(). The MP3 test builds its own set-up because it needs real
 * decoding.
 */
#include "AudioTestKit.h"
#include "audio/Sonmere.h"
#include "platform/RunLog.h"
#include "platform/audio/HeadlessAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavrel {
namespace {

using test::TTrackEvents;

const std::vector<std::uint8_t> EndOfTrack = {0xFF, 0x2F, 0x00};

// Timer comes before Device, which is built on it. Both are still alive when the destructor's body
// calls DestroyAudio, as members go only after that.
struct TRig {
    test::TSteppedTimer Timer{1, 7000};
    test::TRecordingDevice Device{Timer};
    std::filesystem::path Folder;

    explicit TRig(const std::string& name) : Folder(test::ScratchFolder("front-" + name)) {
        CreateAudio(Device, Timer, EMidiMessageMode::AfterCallback);
    }
    ~TRig() { DestroyAudio(); }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        test::WriteBytes(Folder / name, bytes);
        return (Folder / name).string();
    }
    std::string Sound(const std::string& name) {
        test::TWaveRecipe recipe;
        // 441 samples at 22050 a second make a sound of 20 ms.
        recipe.Samples = test::SineSamples(441, 440, 22050);
        return Write(name, test::WaveFileBytes(recipe));
    }
    std::string Song(const std::string& name) {
        // One note of 480 ticks in a file with 480 ticks a quarter: half a second at MIDI's
        // default tempo.
        const TTrackEvents track = {{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, EndOfTrack}};
        return Write(name, test::MidiFileBytes(480, {track}));
    }
};

TEST(AudioFront, FunctionsDoNothingWithoutTheFront) {
    // The front is global, so any left over from elsewhere is removed before the calls are tried
    // without one.
    DestroyAudio();
    EXPECT_EQ(Audio(), nullptr);
    EXPECT_FALSE(InitWave());
    EXPECT_FALSE(PlaySoundFile("x.wav", 100, 100, 50));
    EXPECT_FALSE(StopMusic());
    EXPECT_FALSE(IsMusicPlaying());
}

TEST(AudioFront, MusicGoesToThePlayerTheFileHeadNames) {
    TRig rig("music");
    ASSERT_TRUE(InitMidi());
    ASSERT_TRUE(InitWave());
    EXPECT_TRUE(PlayMusicFile(rig.Song("song.mid")));
    EXPECT_TRUE(Audio()->Midi()->Playing());
    EXPECT_TRUE(IsMusicPlaying());
    // 400 ms is short of the half-second song's end; the 600 ms added below carry it past the end
    // and into its repeat.
    rig.Timer.Advance(400);
    EXPECT_FALSE(HasMusicLooped());
    EXPECT_GT(MusicPosition(), 0.0);
    rig.Timer.Advance(600);
    EXPECT_TRUE(HasMusicLooped());

    // A wave music file: looping on the music buffer at volume 100, tempo 100, balance 50.
    EXPECT_TRUE(PlayMusicFile(rig.Sound("theme.wav")));
    EXPECT_FALSE(Audio()->Midi()->Playing());
    // One loaded buffer accounts for four voices, and the music plays on the first of them.
    ASSERT_EQ(rig.Device.Voices.size(), 4u);
    EXPECT_TRUE(rig.Device.Voices[0]->Playing);
    EXPECT_TRUE(rig.Device.Voices[0]->Looping);
    EXPECT_EQ(rig.Device.Voices[0]->Attenuation, 0);
    EXPECT_EQ(rig.Device.Voices[0]->Pan, 0);

    // Header length 7, a file of neither kind, a missing file.
    EXPECT_FALSE(PlayMusicFile(rig.Write("bad.mid", test::MidiFileBytes(480, {{{0, {0x90, 1, 1}}}}, 7))));
    EXPECT_FALSE(PlayMusicFile(rig.Write("text.mid", {'h', 'e', 'l', 'l', 'o'})));
    EXPECT_FALSE(PlayMusicFile((rig.Folder / "missing.mid").string()));
    // The wave theme was looping before these failed calls: a file that can't be played still ends
    // the music that was on.
    EXPECT_FALSE(IsMusicPlaying());
}

TEST(AudioFront, MidiWithoutSynthesiserIsUnplayable) {
    TRig rig("nosynth");
    rig.Device.HasSynth = false;
    EXPECT_FALSE(InitMidi());
    EXPECT_FALSE(PlayMusicFile(rig.Song("song.mid")));
}

TEST(AudioFront, FailuresTheGameSurvivesAreWrittenToTheRunLog) {
    TRig rig("log");
    rig.Device.HasSynth = false;
    const std::string log = (rig.Folder / "run.log").string();
    // Opened before InitMidi, whose failure is the first message looked for.
    OpenRunLog(log);
    EXPECT_FALSE(InitMidi());
    ASSERT_TRUE(InitWave());
    const std::string song = rig.Song("song.mid"), text = rig.Write("text.mid", {'h', 'e', 'l', 'l', 'o'});
    // Begins like a wave file but breaks off after six bytes.
    const std::string broken = rig.Write("broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    EXPECT_FALSE(PlayMusicFile(song));
    EXPECT_FALSE(PlayMusicFile(text));
    EXPECT_FALSE(PlaySoundFile(broken, 100, 100, 50));
    // Closed before the file is read, so that everything written is in it.
    CloseRunLog();
    std::stringstream lines;
    lines << std::ifstream(log).rdbuf();
    const std::string written = lines.str();
    // Each text may stand anywhere in the log, so order and line prefixes are not checked. The
    // last one stops at the colon and leaves the reason open.
    for (const std::string& expected :
         {std::string("no MIDI output (no synthesiser or soundfont): its music and sounds stay silent"),
          "music " + song + " not played: no MIDI output",
          "music " + text + " not played: not a MIDI, wave or MP3 file", "sound " + broken + " not played: "})
        EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n" << written;
}

TEST(AudioFront, SoundBuffersAreReusedAndHandedOutInTurn) {
    TRig rig("sounds");
    ASSERT_TRUE(InitWave());
    const std::string a = rig.Sound("a.wav");
    EXPECT_TRUE(PlaySoundFile(a, 100, 100, 50));
    // The same file again, by another spelling of its path, plays in the same buffer.
    const std::string again = (rig.Folder / "." / "a.wav").string();
    EXPECT_TRUE(PlaySoundFile(again, 90, 100, 50));
    EXPECT_EQ(rig.Device.Voices.size(), 4u);
    // The second call found the first copy still playing and started the next one of the same
    // buffer, so each has played once.
    EXPECT_EQ(rig.Device.Voices[0]->Plays, 1);
    EXPECT_EQ(rig.Device.Voices[1]->Plays, 1);

    // Fill all 16 buffers with playing sounds.
    for (int i = 1; i < 16; ++i)
        EXPECT_TRUE(PlaySoundFile(rig.Sound("s" + std::to_string(i) + ".wav"), 100, 100, 50));
    // 16 buffers of four voices each. The timer is never advanced here, so no sound has run out.
    EXPECT_EQ(rig.Device.Voices.size(), 64u);
    // Every buffer busy: the one after the last handed out (15) is 0.
    const std::string extra = rig.Sound("extra.wav");
    EXPECT_TRUE(PlaySoundFile(extra, 100, 100, 50));
    // File names are held as absolute, normalised paths, which is also how the other spelling of
    // a.wav found its buffer.
    EXPECT_EQ(Audio()->Wave()->Sound(0).FileName(),
              std::filesystem::absolute(extra).lexically_normal().string());
    EXPECT_TRUE(PlaySoundFile(rig.Sound("extra2.wav"), 100, 100, 50));
    EXPECT_EQ(Audio()->Wave()->Sound(1).FileName(), (rig.Folder / "extra2.wav").lexically_normal().string());

    // A free buffer comes first: stop everything and the first unkept one is taken.
    EXPECT_TRUE(StopAllSounds());
    // With everything stopped the kept sound takes buffer 0, so the next file has to go to 1 even
    // though 0 is silent.
    EXPECT_TRUE(KeepSound(rig.Sound("kept.wav")));
    EXPECT_TRUE(Audio()->IsKept(0));
    EXPECT_TRUE(PlaySoundFile(rig.Sound("next.wav"), 100, 100, 50));
    EXPECT_EQ(Audio()->Wave()->Sound(1).FileName(), (rig.Folder / "next.wav").lexically_normal().string());
    EXPECT_TRUE(ReleaseSound(rig.Folder / "kept.wav"));
    EXPECT_FALSE(Audio()->IsKept(0));
    EXPECT_FALSE(PlaySoundFile((rig.Folder / "missing.wav").string(), 100, 100, 50));
}

TEST(AudioFront, KeptBuffersAreNeverTakenForOtherFiles) {
    TRig rig("kept");
    ASSERT_TRUE(InitWave());
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(KeepSound(rig.Sound("k" + std::to_string(i) + ".wav")));
    EXPECT_TRUE(PlaySoundFile(rig.Sound("a.wav"), 100, 100, 50));
    EXPECT_TRUE(PlaySoundFile(rig.Sound("b.wav"), 100, 100, 50));
    // Buffers 0 to 14 are kept, which leaves only 15. The second sound takes it from a.wav
    // although that was just started.
    EXPECT_EQ(Audio()->Wave()->Sound(15).FileName(), (rig.Folder / "b.wav").lexically_normal().string());
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Audio()->Wave()->Sound(i).FileName(),
                  (rig.Folder / ("k" + std::to_string(i) + ".wav")).lexically_normal().string());
    // The file is already loaded in buffer 15 and is kept there. Now all 16 are kept, and a new
    // file is refused rather than put in place of one of them.
    EXPECT_TRUE(KeepSound(rig.Folder / "b.wav"));
    EXPECT_FALSE(PlaySoundFile(rig.Sound("c.wav"), 100, 100, 50));
}

TEST(AudioFront, Mp3StartsAgainAtItsEnd) {
    const auto folder = test::ScratchFolder("front-mp3");
    test::TWaveRecipe recipe;
    recipe.Rate = 44100;
    recipe.Samples = test::SineSamples(22050, 440, 44100); // half a second
    test::WriteBytes(folder / "tone.wav", test::WaveFileBytes(recipe));
    const std::string command = "lame --quiet -b 64 '" + (folder / "tone.wav").string() + "' '" +
                                (folder / "tone.mp3").string() + "' 2>/dev/null";
    // The encoder runs only if it is found, and a failed run skips the test as well. This comes
    // before CreateAudio, so a skip leaves no front behind.
    if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0)
        GTEST_SKIP() << "lame is not installed";
    test::TSteppedTimer timer(1, 0);
    THeadlessAudioDevice device(timer, "", "");
    CreateAudio(device, timer, EMidiMessageMode::AfterCallback);
    // From here on the checks are EXPECTs: a failed ASSERT would return before DestroyAudio, while
    // the front still used this test's timer and device.
    EXPECT_TRUE(PlayMusicFile((folder / "tone.mp3").string()));
    SetMusicVolume(100);
    SetMusicFadeIn(0);
    EXPECT_TRUE(IsMusicPlaying());
    timer.Advance(300);
    EXPECT_FALSE(HasMusicLooped());
    EXPECT_NEAR(MusicPosition(), 0.3, 0.06);
    timer.Advance(400);
    EXPECT_TRUE(HasMusicLooped());
    // 700 ms have passed in a tone of about 500, so the second round is some 200 ms in. The bound
    // leaves room for what the encoding adds to the length.
    EXPECT_LT(MusicPosition(), 0.35);
    EXPECT_FALSE(PlayMusicFile(test::ScratchFolder("front-mp3-bad") / "none.mp3"));
    DestroyAudio();
}

} // namespace
} // namespace tavrel
