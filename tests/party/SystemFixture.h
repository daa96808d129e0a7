// A system state on a recording media port and a small game folder with its system pictures.
#pragma once

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "tests/party/TestGameFolder.h"

namespace tavrel::test {

// Writes down every call, one line each; files are found unless their name is listed as missing.
class TRecordingMedia : public ISystemMedia {
public:
    std::vector<std::string> Calls;
    // Bare names as passed to the lookups, without folder or extension. One set serves both music
    // and sounds, so a listed name is missing in either.
    std::set<std::string> Missing;

    // Lookups add no line to Calls. A found name becomes a made-up path that need not exist on
    // disk, since the play calls only note it down.
    std::optional<std::string> FindMusic(std::string_view name) override {
        if (Missing.count(std::string(name))) return std::nullopt;
        return "/game/Music/" + std::string(name) + ".mid";
    }
    std::optional<std::string> FindSound(std::string_view name) override {
        if (Missing.count(std::string(name))) return std::nullopt;
        return "/game/Sound/" + std::string(name) + ".wav";
    }
    void PlayMusicFile(const std::string& path) override { Calls.push_back("play " + path); }
    void StopMusic() override { Calls.push_back("stop"); }
    void SetMusicFadeIn(int ms) override { Calls.push_back("fadein " + std::to_string(ms)); }
    void FadeOutMusic(int ms) override { Calls.push_back("fadeout " + std::to_string(ms)); }
    void SetMusicVolume(int v) override { Calls.push_back("volume " + std::to_string(v)); }
    void SetMusicTempo(int v) override { Calls.push_back("tempo " + std::to_string(v)); }
    void SetMusicBalance(int v) override { Calls.push_back("balance " + std::to_string(v)); }
    // The numbers follow the path in the order volume, tempo, balance; expected lines have to be
    // spelled the same way.
    void PlaySoundFile(const std::string& path, int volume, int tempo, int balance) override {
        Calls.push_back("sound " + path + " " + std::to_string(volume) + " " + std::to_string(tempo) + " " +
                        std::to_string(balance));
    }
    void StopAllSounds() override { Calls.push_back("stop sounds"); }
    void KeepSound(const std::string& path) override { Calls.push_back("keep " + path); }
    void ReleaseSound(const std::string& path) override { Calls.push_back("release " + path); }
    void ResyncDisplay() override { Calls.push_back("resync"); }

    // Hands over the lines and leaves the list empty, so the next check sees only what was called
    // since.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

// The defaults let a test name only what it varies: Music("Battle1", 0, 90) differs from a plain
// one in its volume alone.
inline TLcfMusic Music(std::string name, int fadeIn = 0, int volume = 100, int tempo = 100,
                       int balance = 50) {
    TLcfMusic music;
    music.MusicName = std::move(name);
    music.MusicFadeIn = fadeIn;
    music.MusicVolume = volume;
    music.MusicTempo = tempo;
    music.MusicBalance = balance;
    return music;
}

inline TLcfSound Sound(std::string name, int volume = 100, int tempo = 100, int balance = 50) {
    TLcfSound sound;
    sound.SoundName = std::move(name);
    sound.SoundVolume = volume;
    sound.SoundTempo = tempo;
    sound.SoundBalance = balance;
    return sound;
}

// The database holds system pictures "Sys" and "Sys2" that exist in the game folder, and window sounds.
class TSystemTest : public ::testing::Test {
protected:
    TSystemTest() : Game("system_state") {
        // The value depends on the column, 0 to 6 repeating, so a pixel shows which column it was
        // copied from up to a multiple of 7: column 10 gives 3.
        Game.AddPicture("System", "Sys", 160, 80, [](int x, int) { return x % 7; });
        // This picture exists in the folder, but none of the database fields set below names it.
        // Its single value 3 sets it apart from the striped "Sys".
        Game.AddPicture("System", "Other", 160, 80, [](int, int) { return 3; });
        Game.AddPicture("System2", "Sys2", 80, 96, [](int, int) { return 1; });
        Game.AddFaceSet("Faces");
        // Database() is shared, so leftovers of an earlier test are cleared before the fields are
        // filled in; the destructor clears these in turn.
        Database().ResetDatabase();
        TLcfSystem& db = Database().System;
        db.SystemGraphic = "Sys";
        db.System2Graphic = "Sys2";
        db.CursorSound = Sound("Cursor");
        db.DecisionSound = Sound("Decision");
        db.CancelSound = Sound("Cancel");
        db.BuzzerSound = Sound("Buzzer");
        db.BattleMusic = Music("Battle1", 0, 90);
        db.TeleportEraseTransition = 4;
    }
    ~TSystemTest() override { Database().ResetDatabase(); }

    TTestGameFolder Game;
    TRecordingMedia Media;
};

} // namespace tavrel::test
