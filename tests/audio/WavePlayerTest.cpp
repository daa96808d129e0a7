/*
 * Checks wave parsing and the sound buffers of TWavePlayer against a device that makes no sound.
 * Each test writes generated files to its own folder, loads them, and reads volume, pan, frequency
 * and play counts from the voice states the device keeps. Fades follow a virtual clock that moves
 * only when Advance is called.
 */
#include "audio/WavePlayer.h"
#include "AudioTestKit.h"
#include "audio/AudioErrors.h"
#include "audio/WaveFile.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using test::TWaveRecipe;

// Device refers to Timer, and Player is built from both, so the order of these members matters.
struct TRig {
    test::TSteppedTimer Timer{1, 5000};
    test::TRecordingDevice Device{Timer};
    TWavePlayer Player{Device, Timer};
    std::filesystem::path Folder;

    explicit TRig(const std::string& name) : Folder(test::ScratchFolder("wave-" + name)) {}
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        test::WriteBytes(Folder / name, bytes);
        return (Folder / name).string();
    }
    std::string Tone(const std::string& name, std::uint32_t rate = 22050) {
        TWaveRecipe recipe;
        recipe.Rate = rate;
        // The frame count is fixed, so the tone lasts a tenth of a second at 22050 Hz and less at
        // higher rates.
        recipe.Samples = test::SineSamples(2205, 440, static_cast<int>(rate));
        return Write(name, test::WaveFileBytes(recipe));
    }
    // The four voices of the buffer loaded last.
    test::TVoiceState& Copy(int i) {
        // Each load adds four voices and the device's list never shrinks, so the newest four are
        // counted from the end. At least one load must have succeeded, or the subtraction wraps
        // below zero.
        return *Device.Voices[Device.Voices.size() - 4 + static_cast<std::size_t>(i)];
    }
};

TEST(WaveBuffer, PlaysUseTheFourCopiesInTurn) {
    TRig rig("copies");
    TWaveBuffer& music = rig.Player.Music();
    music.Play(100, 100, 50, false); // nothing loaded: nothing happens
    EXPECT_TRUE(rig.Device.Voices.empty());
    music.Load(rig.Tone("a.wav"));
    ASSERT_EQ(rig.Device.Voices.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.Device.Data[static_cast<std::size_t>(i)], rig.Device.Data[0]);
    // Five plays over four copies wrap round, so copy 0 is played twice and the others once.
    for (int expected : {0, 1, 2, 3, 0}) {
        EXPECT_EQ(music.NextCopy(), expected);
        music.Play(100, 100, 50, false);
    }
    EXPECT_EQ(rig.Copy(0).Plays, 2);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(rig.Copy(i).Plays, 1);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsLoaded());
    music.Release();
    EXPECT_FALSE(music.IsLoaded());
    EXPECT_EQ(music.FileName(), "");
}

TEST(WaveBuffer, VolumeLaw) {
    // Attenuation is 35 for each point that volume × level / 100 lies below 100: 50 gives 50 × 35
    // = 1750, and 1 gives 99 × 35 = 3465. Zero is a case of its own and goes straight to -10000.
    const std::tuple<int, int, int> cases[] = {{100, 100, 0},   {50, 100, -1750}, {100, 50, -1750},
                                               {1, 100, -3465}, {0, 100, -10000}, {80, 0, -10000}};
    for (auto [volume, level, attenuation] : cases)
        EXPECT_EQ(WaveAttenuation(volume, level), attenuation);

    TRig rig("volume");
    TWaveBuffer& music = rig.Player.Music();
    music.Load(rig.Tone("a.wav"));
    music.Play(50, 100, 50, true);
    EXPECT_EQ(rig.Copy(0).Attenuation, -1750);
    music.SetVolume(0, 0);
    EXPECT_EQ(rig.Copy(0).Attenuation, -10000);
    // An index of -1 addresses all four copies, including those not yet played.
    music.SetVolume(-1, 250); // clamped to 100
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.Copy(i).Attenuation, 0);
}

TEST(WaveBuffer, PanAndFrequencyLaws) {
    TRig rig("laws");
    TWaveBuffer& music = rig.Player.Music();
    music.Load(rig.Tone("low.wav", 22050));
    // Tempo 50 halves 22050 to 11025. Balance 0 is 50 points left of centre at 60 a point, hence
    // -3000; the 150 below is clamped to 100 and gives 3000.
    music.Play(100, 50, 0, false);
    EXPECT_EQ(rig.Copy(0).Frequency, 11025);
    EXPECT_EQ(rig.Copy(0).Pan, -3000);
    music.SetBalance(0, 150);
    EXPECT_EQ(rig.Copy(0).Pan, 3000);
    music.SetBalance(0, 50);
    EXPECT_EQ(rig.Copy(0).Pan, 0);
    music.Load(rig.Tone("high.wav", 44100));
    // 100 times 44100 is far above the upper limit, so the frequency stops at 100000.
    music.SetTempo(-1, 10000);
    EXPECT_EQ(rig.Copy(3).Frequency, 100000);
    music.Load(rig.Tone("slow.wav", 8000));
    music.SetTempo(1, 0); // clamped to 1: 80 Hz, then to the lowest frequency
    EXPECT_EQ(rig.Copy(1).Frequency, 100);
}

TEST(WaveBuffer, FadesOfZeroAndFadesOverTime) {
    TRig rig("fades");
    TWaveBuffer& music = rig.Player.Music();
    music.Load(rig.Tone("a.wav"));
    music.Play(100, 100, 50, true);
    music.FadeIn(0);
    EXPECT_EQ(music.FadeLevel(0), 100);
    music.FadeOut(0);
    EXPECT_EQ(rig.Copy(0).Attenuation, -10000);
    // A fade to silence only lowers the volume; the voice keeps running.
    EXPECT_TRUE(music.IsPlaying());

    // The first play took copy 0, so this one sounds on copy 1, which the attenuation checks below
    // look at.
    music.Play(80, 100, 50, true);
    music.FadeIn(1000);
    EXPECT_EQ(music.FadeLevel(0), 0);
    rig.Timer.Advance(500);
    music.FadeIn(100); // ignored while the first one runs
    EXPECT_EQ(music.FadeLevel(0), 50);
    // 1100 ms in all, past the end of the first fade, so its level has settled at 100.
    rig.Timer.Advance(600);
    EXPECT_EQ(music.FadeLevel(0), 100);

    music.SetVolume(-1, 80);
    music.FadeOut(1000);
    rig.Timer.Advance(500);
    // Set volume and fade level are combined, so fading does not lose the 80 set above.
    EXPECT_EQ(rig.Copy(1).Attenuation, WaveAttenuation(80, 50));
    rig.Timer.Advance(520);
    EXPECT_EQ(rig.Copy(1).Attenuation, -10000);
    // Once finished, the fade must leave the level at zero rather than start again or stop the
    // voice.
    rig.Timer.Advance(500);
    EXPECT_EQ(rig.Copy(1).Attenuation, -10000);
    EXPECT_TRUE(music.IsPlaying());
}

TEST(WaveFile, ChecksAndChunkWalk) {
    auto parse = [](const TWaveRecipe& recipe) { return ParseWaveFile(test::WaveFileBytes(recipe)); };
    TWaveRecipe odd;
    // Chunks of odd size are followed by a padding byte; a walk that did not skip it would miss
    // both "fmt " and "data".
    odd.OddChunkBefore = true;
    odd.Samples = {1, 2, 3, 4};
    const TWaveFileInfo info = parse(odd);
    EXPECT_EQ(info.FormatTag, 1);
    EXPECT_EQ(info.SampleRate, 22050u);
    EXPECT_EQ(info.Data.size(), 4u);

    auto expectInvalid = [](const std::vector<std::uint8_t>& file) {
        try {
            ParseWaveFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidWaveFile& e) {
            // Compared byte for byte, so the text and its encoding must match the exception's
            // exactly.
            EXPECT_STREQ(e.what(), "Niewłaściwy pliki WAVE");
        }
    };
    TWaveRecipe tag3;
    tag3.Tag = 3;
    expectInvalid(test::WaveFileBytes(tag3));
    TWaveRecipe shortFmt;
    // Two bytes short of the 16 that the basic format fields take.
    shortFmt.FmtSize = 14;
    expectInvalid(test::WaveFileBytes(shortFmt));
    auto bytes = test::WaveFileBytes(odd);
    bytes[8] = 'X'; // not "WAVE"
    expectInvalid(bytes);
    bytes = test::WaveFileBytes(TWaveRecipe{});
    // The 12-byte header and 8-byte chunk header put the format fields at bytes 20 to 35.
    bytes.resize(30); // ends inside "fmt "
    expectInvalid(bytes);
    bytes = test::WaveFileBytes(TWaveRecipe{});
    bytes.resize(36 + 2); // ends before "data"
    expectInvalid(bytes);

    // A data size beyond the end of the file is cut to what is there.
    TWaveRecipe longData;
    longData.Samples = {1, 2, 3, 4, 5, 6};
    bytes = test::WaveFileBytes(longData);
    // Bytes 40 to 43 hold the data size, low byte first, so this claims 65535 bytes where 6
    // follow.
    bytes[40] = 0xFF;
    bytes[41] = 0xFF;
    EXPECT_EQ(ParseWaveFile(bytes).Data.size(), 6u);
}

TEST(WaveBuffer, LoadErrorsLeaveItEmpty) {
    TRig rig("errors");
    TWaveBuffer& music = rig.Player.Music();
    TWaveRecipe tag3;
    tag3.Tag = 3;
    EXPECT_THROW(music.Load(rig.Write("tag3.wav", test::WaveFileBytes(tag3))), EInvalidWaveFile);
    TWaveRecipe bits24;
    bits24.Bits = 24;
    // Thirty bytes are ten whole 24-bit mono frames. The failure is a different exception from the
    // bad tag above, which is refused as an invalid file.
    bits24.Samples = std::vector<std::uint8_t>(30, 0);
    EXPECT_THROW(music.Load(rig.Write("bits24.wav", test::WaveFileBytes(bits24))), EDirectSoundError);
    EXPECT_THROW(music.Load((rig.Folder / "missing.wav").string()), ETavrelError);
    EXPECT_FALSE(music.IsLoaded());
}

TEST(WaveBuffer, MsAdpcmDecodesToWholeBlocksOfPcm) {
    TRig rig("adpcm");
    const struct { int Channels, BlockAlign, Blocks; } cases[] = {{1, 256, 5}, {2, 512, 3}};
    for (const auto& c : cases) {
        // Each channel's 7-byte block header already holds two samples, and every byte after the
        // headers holds two more. Mono gives (256 - 7) × 2 + 2 = 500, stereo (512 - 14) × 2 / 2 +
        // 2 = 500.
        const int samplesPerBlock = (c.BlockAlign - 7 * c.Channels) * 2 / c.Channels + 2;
        const auto path =
            rig.Write("adpcm.wav", test::MsAdpcmFileBytes(c.Channels, 22050, c.Blocks, c.BlockAlign));
        rig.Player.Music().Load(path);
        const auto& pcm = *rig.Device.Data.back();
        EXPECT_EQ(pcm.Format.BitsPerSample, 16);
        EXPECT_EQ(pcm.Format.Channels, c.Channels);
        EXPECT_EQ(pcm.Format.SampleRate, 22050);
        // Two bytes a sample: 5 × 500 × 1 × 2 = 5000 for mono and 3 × 500 × 2 × 2 = 6000 for
        // stereo.
        EXPECT_EQ(pcm.Bytes.size(), static_cast<std::size_t>(c.Blocks * samplesPerBlock * c.Channels * 2));
    }
}

TEST(WavePlayer, SoundCountGrowsAndShrinks) {
    TRig rig("count");
    rig.Player.SetSoundCount(16);
    EXPECT_EQ(rig.Player.SoundCount(), 16);
    rig.Player.Sound(15).Load(rig.Tone("a.wav"));
    // A negative count is taken as zero. Shrinking must also destroy the voices of the dropped
    // sounds, which the state kept by the device still shows afterwards.
    rig.Player.SetSoundCount(-3);
    EXPECT_EQ(rig.Player.SoundCount(), 0);
    EXPECT_FALSE(rig.Device.Voices[0]->Alive);
}

} // namespace
} // namespace tavrel
