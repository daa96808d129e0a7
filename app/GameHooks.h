// Where the subsystems above the spine plug into start-up, reset and shutdown.
#pragma once

#include <functional>

namespace tavrel {

// The battle-test parameters from words 4 to 7.
struct TBattleTestSetup {
    int TroopId = 0;
    int Formation = 0;
    int Condition = 0;
    int TerrainId = 0;
};

// Each hook is empty until its subsystem is wired in (see GameForm.cpp); an empty hook is
// skipped, so the program runs with whatever exists.
struct TGameHooks {
    std::function<void()> OpenAudio;     // FormShow: the audio front with MIDI and wave outputs
    std::function<void()> CloseAudio;    // FormCloseQuery and FormDestroy; a second close does nothing
    std::function<void()> StopAllAudio;  // ResetGame: the music and every sound
    std::function<void()> LoadMapTree;   // FormShow: Tavrel_RT.lmt, and the current-map holder
    std::function<void()> LoadDatabase;  // FormShow: Tavrel_RT.ldb
    std::function<void()> NewGameState;  // FormShow and ResetGame: the game-state root, fresh
    std::function<void()> ResetMessages; // FormShow creates, ResetGame clears the message pool and window
    std::function<void()> FreeGameData;  // FormDestroy: everything the hooks above made
    // SetupBattleTest after the words were parsed: the battle scene's parameters, backdrop,
    // party, items and the battle music (the battle scene is already active).
    std::function<void(const TBattleTestSetup&)> SetupBattleTest;
};

TGameHooks& GameHooks();

} // namespace tavrel
