// The system state through the save encoding.
#include <gtest/gtest.h>

#include "data/LcfStream.h"
#include "tests/party/SystemFixture.h"

namespace tavrel {
namespace {

using test::Music;
using test::Sound;
using Bytes = std::vector<std::uint8_t>;

// A fresh writer per call makes the result one complete encoding, so the bytes of two calls can be
// compared directly.
Bytes Write(TLcfgSystem& system) {
    TLcfWriter out;
    system.WriteChunks(out);
    return out.Bytes();
}

// Callers Reset the target first and may then dirty it, so a test can tell values that were read
// from values left over.
void Read(TLcfgSystem& system, const Bytes& bytes) {
    TLcfReader in(bytes);
    system.ReadChunks(in);
}

class SystemSave : public test::TSystemTest {};

// The values set here differ from those a fresh state has wherever a check below depends on it, so
// a member that is lost on the way shows up as its default.
TEST_F(SystemSave, EveryMemberRoundTrips) {
    TLcfgSystem system(Media);
    system.Reset();
    system.ActiveScene = SceneSaveFile;
    system.GlobalFrameCount = 123456;
    system.SetSystemGraphic("Other", 1, 2);
    system.SetSwitch(3, true);
    // The highest id written sets the count, so 700 here is the SwitchCount expected after the
    // read, with the ids between reading false.
    system.SetSwitch(700, true);
    system.SetVariable(2, -99);
    system.SetVariable(40, 1 << 30);
    system.MessageTransparent = 1;
    system.MessagePosition = 0;
    system.MessageKeepPlayerVisible = 0;
    system.EventsKeepMoving = 1;
    // Cell 5 has 6 in its left half. The last argument mirrors the cell, which moves that 6 to
    // column 47.
    system.SetFace("Faces", 5, true, true);
    system.FaceActive = 1;
    system.PlayMusic(Music("Town", 300, 70, 90, 40), false);
    // Fading out marks the music as stopped but leaves Town in CurrentMusic, so both facts must
    // survive separately.
    system.FadeOutMusic(100);
    system.MusicBeforeVehicle = Music("Sea");
    system.MusicBeforeBattle = Music("Field", 0, 60);
    system.MemorizedMusic = Music("Memory", 0, 100, 150);
    const std::array<TSystemMusic, 8> musics{
        TSystemMusic::Title,    TSystemMusic::Battle,   TSystemMusic::Victory,  TSystemMusic::Inn,
        TSystemMusic::Vehicle1, TSystemMusic::Vehicle2, TSystemMusic::Vehicle3, TSystemMusic::GameOver};
    // Name and number both come from the index, so two exchanged slots would be noticed: GameOver
    // is last and must come back as M7 with 7.
    for (std::size_t i = 0; i < musics.size(); ++i)
        system.SetSystemMusic(musics[i], Music("M" + std::to_string(i), static_cast<int>(i)));
    // The same scheme with an offset of 10: the item use sound has index 11 and so returns as S11
    // with 21.
    for (int i = 0; i < SystemSoundCount; ++i)
        system.SetSystemSound(static_cast<TSystemSound>(i), Sound("S" + std::to_string(i), 10 + i));
    for (int i = 0; i < SystemTransitionCount; ++i)
        system.SetTransition(static_cast<TSystemTransition>(i), 10 + i);
    system.TeleportAllowed = 0;
    system.EscapeAllowed = 0;
    system.SaveAllowed = 0;
    system.MenuAllowed = 0;
    system.BattleBackdrop = "Castle";
    system.SaveCount = 12;
    system.LastSaveSlot = 7;
    system.MenuOptionFlag = 1;
    const Bytes written = Write(system);

    TLcfgSystem copy(Media);
    copy.Reset();
    copy.SetSwitch(900, true); // replaced by what is read
    Read(copy, written);
    EXPECT_EQ(copy.ActiveScene, SceneSaveFile);
    EXPECT_EQ(copy.GlobalFrameCount, 123456);
    EXPECT_EQ(copy.SystemGraphicName(), "Other");
    EXPECT_EQ(copy.WindowBackgroundMode(), 1);
    EXPECT_EQ(copy.MessageFont(), 2);
    // The pixel comes from the picture itself, so this shows that reading the name also brings in
    // the sheet.
    EXPECT_EQ(copy.SystemGraphic().SystemSheet().Pixel(0, 0), 3);
    // Switch 900 had grown the copy to 900; a count of 700 proves that reading replaces the
    // switches and does not merge them.
    EXPECT_EQ(copy.SwitchCount(), 700);
    EXPECT_TRUE(copy.GetSwitch(3));
    EXPECT_FALSE(copy.GetSwitch(4));
    EXPECT_TRUE(copy.GetSwitch(700));
    EXPECT_EQ(copy.VariableCount(), 40);
    EXPECT_EQ(copy.GetVariable(2), -99);
    EXPECT_EQ(copy.GetVariable(40), 1 << 30);
    EXPECT_EQ(copy.MessagePosition, 0);
    EXPECT_EQ(copy.FaceName(), "Faces");
    EXPECT_EQ(copy.FaceIndex(), 5);
    EXPECT_TRUE(copy.FaceShown());
    EXPECT_EQ(copy.FaceSheet().Pixel(47, 0), 6);
    EXPECT_TRUE(copy.MusicStopped());
    EXPECT_EQ(copy.CurrentMusic, Music("Town", 300, 70, 90, 40));
    EXPECT_EQ(copy.MemorizedMusic, Music("Memory", 0, 100, 150));
    EXPECT_EQ(copy.GameOverMusic(), Music("M7", 7));
    EXPECT_EQ(copy.ItemUseSound(), Sound("S11", 21));
    EXPECT_EQ(copy.BattleEndShowTransition(), 15);
    EXPECT_EQ(copy.MenuAllowed, 0);
    EXPECT_EQ(copy.BattleBackdrop, "Castle");
    EXPECT_EQ(copy.LastSaveSlot, 7);
    // Encoding the copy again covers the written members that have no check of their own above.
    EXPECT_EQ(Write(copy), written);
}

TEST_F(SystemSave, AFreshStateWritesOnlyWhatDiffersFromTheDefaults) {
    TLcfgSystem system(Media);
    system.Reset();
    TLcfgSystem copy(Media);
    copy.Reset();
    // Without this override in the copy, the empty name expected below would be there before the
    // read and would prove nothing.
    copy.SetBattleMusic(Music("Boss"));
    Read(copy, Write(system));
    EXPECT_EQ(copy.MusicOverride(TSystemMusic::Battle).MusicName, "");
    EXPECT_EQ(copy.BattleMusic(), Database().System.BattleMusic);
    EXPECT_EQ(copy.TransitionOverride(TSystemTransition::BattleStartShow), NoTransitionOverride);
    EXPECT_EQ(copy.CurrentMusic.MusicName, "(OFF)");
    EXPECT_EQ(copy.MessagePosition, 2);
    EXPECT_EQ(copy.LastSaveSlot, 1);
    EXPECT_EQ(copy.TeleportAllowed, 1);
}

TEST_F(SystemSave, CountsBeyondTheirBlocksAreCutToWhatWasStored) {
    TLcfgSystem system(Media);
    system.Reset();
    // SwitchCount 1000 over three bytes; VariableCount 5 over one and a half values.
    Read(system, Bytes{31, 2, 0x87, 0x68, 32, 3, 1, 0, 1, 33, 1, 5, 34, 6, 9, 0, 0, 0, 1, 2, 0});
    // The stored bytes win over the stored count: 1000 is cut to the 3 switches present.
    EXPECT_EQ(system.SwitchCount(), 3);
    EXPECT_TRUE(system.GetSwitch(3));
    EXPECT_FALSE(system.GetSwitch(4));
    // Half a value does not make a variable, so the count of 5 drops to 1 and only the 9 is kept.
    EXPECT_EQ(system.VariableCount(), 1);
    EXPECT_EQ(system.GetVariable(1), 9);
    // After the cut the switches still grow as usual, here from 3 to 5.
    system.SetSwitch(5, true);
    EXPECT_EQ(system.SwitchCount(), 5);
}

} // namespace
} // namespace tavrel
