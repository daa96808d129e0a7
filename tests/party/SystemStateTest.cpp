/*
 * Checks the system state: switches and variables that grow on demand, settings that override the
 * database, the music and sound calls sent to the media layer, the face sheet, and the active
 * scene. Each test builds its own state over a recording media object, whose Take returns the
 * calls made since the previous Take, so the order of calls matters as much as their content.
 * Tests of overrides call Reset first and then compare against the process-wide database, which
 * some of them change midway.
 */
#include <climits>
#include <gtest/gtest.h>

#include "tests/party/SystemFixture.h"

namespace tavrel {
namespace {

using test::Music;
using test::Sound;
using Calls = std::vector<std::string>;

TEST(SystemSwitches, GrowOnWriteUpToTheCapAndReadZeroBeyondTheCount) {
    test::TRecordingMedia media;
    TLcfgSystem system(media);
    system.SetSwitch(10, true);
    EXPECT_EQ(system.SwitchCount(), 10);
    // Writing id 10 into an empty table creates ids 1 to 9 as well, and they must read as off.
    for (int id = 1; id < 10; ++id)
        EXPECT_FALSE(system.GetSwitch(id)) << id;
    EXPECT_TRUE(system.GetSwitch(10));
    for (int id : {0, -1, 11, INT_MAX, INT_MIN})
        EXPECT_FALSE(system.GetSwitch(id)) << id;

    // Writes outside 1 to MaxSwitchId are dropped without an error, and the table does not grow
    // for them.
    for (int id : {0, -5, MaxSwitchId + 1, INT_MAX})
        system.SetSwitch(id, true);
    EXPECT_EQ(system.SwitchCount(), 10);
    system.SetSwitch(MaxSwitchId, true);
    EXPECT_EQ(system.SwitchCount(), MaxSwitchId);
    EXPECT_TRUE(system.GetSwitch(MaxSwitchId));

    // Shrinking discards switch 10 for good: growing back to 12 creates it anew, switched off.
    // Sizes are clamped to 0 and MaxSwitchId.
    system.ResizeSwitches(5);
    EXPECT_EQ(system.SwitchCount(), 5);
    EXPECT_FALSE(system.GetSwitch(10));
    system.ResizeSwitches(12);
    EXPECT_FALSE(system.GetSwitch(10));
    system.ResizeSwitches(INT_MAX);
    EXPECT_EQ(system.SwitchCount(), MaxSwitchId);
    system.ResizeSwitches(-3);
    EXPECT_EQ(system.SwitchCount(), 0);
}

TEST(SystemSwitches, VariablesFollowTheSameRules) {
    test::TRecordingMedia media;
    TLcfgSystem system(media);
    // Id 3 is written first, so the count is already 3 and the later write to id 1 must not reduce
    // it. Id 2 was never written and reads 0.
    system.SetVariable(3, -7);
    system.SetVariable(1, INT_MIN);
    EXPECT_EQ(system.VariableCount(), 3);
    EXPECT_EQ(system.GetVariable(1), INT_MIN);
    EXPECT_EQ(system.GetVariable(2), 0);
    EXPECT_EQ(system.GetVariable(3), -7);
    EXPECT_EQ(system.GetVariable(4), 0);
    system.SetVariable(0, 5);
    system.SetVariable(MaxVariableId + 1, 5);
    EXPECT_EQ(system.VariableCount(), 3);
    EXPECT_EQ(system.GetVariable(0), 0);
}

// First is raised to 1 and Last lowered to the cap, so -4..2 becomes 1..2 and a loop up to INT_MAX
// stays short. An empty range has First above Last: INT_MIN..0 becomes 1..0, and 5..4 stays as it
// is.
TEST(SystemSwitches, RangesCoverOnlyIdsThatCanExist) {
    struct Case {
        int First, Last;
        int WantFirst, WantLast;
        bool Empty;
    };
    for (const Case& c : {Case{3, 8, 3, 8, false}, Case{-4, 2, 1, 2, false}, Case{5, 4, 5, 4, true},
                          Case{1, INT_MAX, 1, MaxSwitchId, false}, Case{INT_MIN, 0, 1, 0, true},
                          Case{MaxSwitchId + 1, INT_MAX, MaxSwitchId + 1, MaxSwitchId, true}}) {
        const TIdRange range = ExistingIds(c.First, c.Last, MaxSwitchId);
        EXPECT_EQ(range.First, c.WantFirst) << c.First << ".." << c.Last;
        EXPECT_EQ(range.Last, c.WantLast) << c.First << ".." << c.Last;
        EXPECT_EQ(range.Empty(), c.Empty) << c.First << ".." << c.Last;
    }
}

class SystemOverrides : public test::TSystemTest {};

TEST_F(SystemOverrides, MusicEqualToTheDatabaseIsStoredEmptyAndFollowsLaterDatabaseChanges) {
    TLcfgSystem system(Media);
    system.Reset();
    // A value equal to the database's is stored as an empty name, which means "follow the
    // database". That is why the change to Battle2 below shows through without another setter
    // call.
    system.SetBattleMusic(Database().System.BattleMusic);
    EXPECT_EQ(system.MusicOverride(TSystemMusic::Battle).MusicName, "");
    Database().System.BattleMusic = Music("Battle2");
    EXPECT_EQ(system.BattleMusic(), Music("Battle2"));

    system.SetBattleMusic(Music("Boss", 500, 80, 110, 30));
    EXPECT_EQ(system.MusicOverride(TSystemMusic::Battle), Music("Boss", 500, 80, 110, 30));
    EXPECT_EQ(system.BattleMusic(), Music("Boss", 500, 80, 110, 30));
    EXPECT_EQ(system.TitleMusic(), Database().System.TitleMusic);

    // Same name, other volume: not equal, so it is an override.
    system.SetBattleMusic(Music("Battle2", 0, 99));
    EXPECT_EQ(system.BattleMusic(), Music("Battle2", 0, 99));
    // Battle2 is the database's music by now, so setting it removes the override instead of
    // storing a copy.
    system.SetBattleMusic(Music("Battle2"));
    EXPECT_EQ(system.MusicOverride(TSystemMusic::Battle).MusicName, "");
}

TEST_F(SystemOverrides, SoundsAndTransitionsFollowTheSameRule) {
    TLcfgSystem system(Media);
    system.Reset();
    system.SetEvadeSound(Database().System.EvadeSound);
    EXPECT_EQ(system.SoundOverride(TSystemSound::Evade).SoundName, "");
    system.SetEvadeSound(Sound("Miss", 70));
    EXPECT_EQ(system.EvadeSound(), Sound("Miss", 70));
    // Miss is a real override, so the new database sound must not show through.
    Database().System.EvadeSound = Sound("Whoosh");
    EXPECT_EQ(system.EvadeSound(), Sound("Miss", 70));

    // Transitions are numbers and have no empty name, so NoTransitionOverride marks the absence of
    // an override.
    EXPECT_EQ(system.TransitionOverride(TSystemTransition::TeleportErase), NoTransitionOverride);
    EXPECT_EQ(system.TeleportEraseTransition(), 4);
    system.SetTeleportEraseTransition(4);
    EXPECT_EQ(system.TransitionOverride(TSystemTransition::TeleportErase), NoTransitionOverride);
    system.SetTeleportEraseTransition(9);
    EXPECT_EQ(system.TeleportEraseTransition(), 9);
    Database().System.TeleportEraseTransition = 2;
    EXPECT_EQ(system.TeleportEraseTransition(), 9);
    // The comparison uses the database value at the time of the call. It is 2 by now, so setting 2
    // clears the override, although the value was 4 at Reset.
    system.SetTeleportEraseTransition(2);
    EXPECT_EQ(system.TeleportEraseTransition(), 2);
    EXPECT_EQ(system.TransitionOverride(TSystemTransition::TeleportErase), NoTransitionOverride);
}

TEST_F(SystemOverrides, SystemGraphicEqualToTheDatabaseClearsTheOverride) {
    TLcfgSystem system(Media);
    system.Reset();
    EXPECT_EQ(system.SystemGraphic().SystemSheet().Pixel(3, 0), 3);

    system.SetSystemGraphic("Other", 1, 1);
    EXPECT_EQ(system.SystemGraphicName(), "Other");
    EXPECT_EQ(system.WindowBackgroundMode(), 1);
    EXPECT_EQ(system.MessageFont(), 1);
    EXPECT_TRUE(system.SystemGraphic().TiledBackground());
    EXPECT_TRUE(system.SystemGraphic().MinchoFont());
    // Pixel (5, 0) tells the two pictures apart: 3 in Other, 5 in Sys. It proves that the sheet
    // itself was reloaded, not just the name.
    EXPECT_EQ(system.SystemGraphic().SystemSheet().Pixel(5, 0), 3);

    system.SetSystemGraphic("Sys", 0, 0);
    EXPECT_EQ(system.SystemGraphicOverride(), "");
    EXPECT_EQ(system.SystemGraphicName(), "Sys");
    EXPECT_FALSE(system.SystemGraphic().TiledBackground());
    EXPECT_EQ(system.SystemGraphic().SystemSheet().Pixel(5, 0), 5);

    // The same picture with another window mode is an override of all three.
    system.SetSystemGraphic("Sys", 1, 0);
    EXPECT_EQ(system.SystemGraphicOverride(), "Sys");
    EXPECT_EQ(system.WindowBackgroundMode(), 1);
}

class SystemMusic : public test::TSystemTest {};

TEST_F(SystemMusic, RequestingThePlayingMusicAgainOnlyChangesItsSettings) {
    TLcfgSystem system(Media);
    system.Reset();
    // Throws away the calls recorded during Reset, so that the next Take holds those of PlayMusic
    // alone.
    Media.Take();
    system.PlayMusic(Music("Town", 1000, 80, 100, 50), false);
    EXPECT_EQ(Media.Take(), (Calls{"play /game/Music/Town.mid", "fadein 1000", "volume 80", "tempo 100",
                                   "balance 50", "resync"}));
    // The name matches the playing music, so neither play nor fadein is sent, but the current
    // music still takes over the new settings.
    system.PlayMusic(Music("Town", 1000, 40, 120, 10), false);
    EXPECT_EQ(Media.Take(), (Calls{"volume 40", "tempo 120", "balance 10", "resync"}));
    EXPECT_EQ(system.CurrentMusic, Music("Town", 1000, 40, 120, 10));

    // With true as the second argument the same piece starts from the beginning.
    system.PlayMusic(Music("Town"), true);
    EXPECT_EQ(Media.Take().front(), "play /game/Music/Town.mid");
}

TEST_F(SystemMusic, AfterAFadeOutTheSameMusicStartsAgain) {
    TLcfgSystem system(Media);
    system.Reset();
    system.PlayMusic(Music("Town"), false);
    Media.Take();
    // The second fade-out finds the music already stopped and sends nothing. The stopped state
    // also makes the next request for Town a real start, although its name is unchanged.
    system.FadeOutMusic(800);
    system.FadeOutMusic(800);
    EXPECT_EQ(Media.Take(), (Calls{"fadeout 800"}));
    EXPECT_TRUE(system.MusicStopped());
    system.PlayMusic(Music("Town"), false);
    EXPECT_EQ(Media.Take().front(), "play /game/Music/Town.mid");
    EXPECT_FALSE(system.MusicStopped());

    system.StopMusic();
    EXPECT_EQ(Media.Take(), (Calls{"stop"}));
    system.PlayMusic(Music("Town"), false);
    EXPECT_EQ(Media.Take().front(), "play /game/Music/Town.mid");
}

TEST_F(SystemMusic, SilenceAndMissingFilesStopTheOldMusicButStillBecomeCurrent) {
    TLcfgSystem system(Media);
    system.Reset();
    Media.Missing.insert("Lost");
    system.PlayMusic(Music("Town"), false);
    Media.Take();
    // The name (OFF) stands for silence: the old music stops and no play follows, yet volume,
    // tempo and balance are still sent. A missing file takes the same path.
    system.PlayMusic(Music("(OFF)"), false);
    EXPECT_EQ(Media.Take(), (Calls{"stop", "volume 100", "tempo 100", "balance 50", "resync"}));
    system.PlayMusic(Music("Lost", 0, 60), false);
    EXPECT_EQ(Media.Take(), (Calls{"stop", "volume 60", "tempo 100", "balance 50", "resync"}));
    EXPECT_EQ(system.CurrentMusic.MusicName, "Lost");
}

TEST_F(SystemMusic, SoundsPlayWithTheirSettingsAndOffPlaysNothing) {
    TLcfgSystem system(Media);
    system.Reset();
    Media.Missing.insert("Lost");
    Media.Take();
    system.PlaySound(Sound("Door", 80, 120, 20));
    system.PlaySound(Sound("(OFF)"));
    system.PlaySound(Sound("Lost"));
    system.PlaySound(system.DecisionSound());
    // Four requests leave two entries, since (OFF) and the missing file are skipped without a
    // call.
    EXPECT_EQ(Media.Take(),
              (Calls{"sound /game/Sound/Door.wav 80 120 20", "sound /game/Sound/Decision.wav 100 100 50"}));
}

TEST_F(SystemMusic, WindowSoundsStayLoadedAndAreSwappedByTheirSetters) {
    TLcfgSystem system(Media);
    // Switched off before Reset, so the buzzer has no file to keep and is absent from the list
    // below.
    Database().System.BuzzerSound = Sound("(OFF)");
    system.Reset();
    EXPECT_EQ(Media.Take(), (Calls{"keep /game/Sound/Cursor.wav", "keep /game/Sound/Decision.wav",
                                   "keep /game/Sound/Cancel.wav"}));
    // The old file is released before the new one is kept. The evade sound is not among the sounds
    // kept loaded, so its setter makes no media call.
    system.SetCursorSound(Sound("Tick"));
    EXPECT_EQ(Media.Take(), (Calls{"release /game/Sound/Cursor.wav", "keep /game/Sound/Tick.wav"}));
    system.SetEvadeSound(Sound("Miss"));
    EXPECT_EQ(Media.Take(), Calls{});
    // A second reset gives back what the first one kept.
    system.Reset();
    EXPECT_EQ(Media.Take(), (Calls{"release /game/Sound/Tick.wav", "keep /game/Sound/Cursor.wav",
                                   "release /game/Sound/Decision.wav", "keep /game/Sound/Decision.wav",
                                   "release /game/Sound/Cancel.wav", "keep /game/Sound/Cancel.wav"}));
}

class SystemFace : public test::TSystemTest {};

TEST_F(SystemFace, TheFaceSheetShowsTheCellMirroredWhenAskedAndShowsOnlyWhileActive) {
    TLcfgSystem system(Media);
    system.Reset();
    system.SetFace("Faces", 6, true, false);
    // Cell 6 has 6 + 1 = 7 in its left half and 200 in its right half. Unmirrored, column 0 reads
    // 7 and column 47 reads 200.
    EXPECT_EQ(system.FaceSheet().Pixel(0, 0), 7);
    EXPECT_EQ(system.FaceSheet().Pixel(47, 0), 200);
    EXPECT_FALSE(system.FaceShown());
    // Choosing a face does not show it; the flag is set separately.
    system.FaceActive = 1;
    EXPECT_TRUE(system.FaceShown());
    EXPECT_TRUE(system.FaceRight());

    system.SetFace("Faces", 1, false, true);
    // Mirrored, the halves of cell 1 change sides: 200 comes first and 1 + 1 = 2 ends up at column
    // 47.
    EXPECT_EQ(system.FaceSheet().Pixel(0, 0), 200);
    EXPECT_EQ(system.FaceSheet().Pixel(47, 0), 2);

    system.ClearFace();
    EXPECT_FALSE(system.FaceShown());
    EXPECT_EQ(system.FaceSheet().Pixel(47, 0), 0);
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

TEST(SystemScene, TheProcessStateKeepsTheActiveSceneAndTheFrameCounterWraps) {
    // The active scene is shared by the whole process, so the old one is remembered and put back.
    const int before = ActiveScene();
    SetActiveScene(SceneShop);
    EXPECT_EQ(System().ActiveScene, SceneShop);
    EXPECT_EQ(ActiveScene(), SceneShop);
    SetActiveScene(before);

    test::TRecordingMedia media;
    TLcfgSystem system(media);
    EXPECT_EQ(system.ActiveScene, SceneMap); // a fresh state starts at the map
    // The counter has to wrap from INT_MAX to INT_MIN by defined arithmetic, as overflow in a
    // plain signed increment is undefined in C++.
    system.GlobalFrameCount = INT_MAX;
    system.CountFrame();
    EXPECT_EQ(system.GlobalFrameCount, INT_MIN);
}

} // namespace
} // namespace tavrel
