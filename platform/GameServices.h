// The one way code reaches what the layers above it provide: a services object, filled by the program's
// wiring at start-up (WireServices in app/SubsystemWiring.cpp) and reset by tests with ResetServices().
#pragma once

#include <functional>
#include <optional>

namespace tavrel {

// The types below are defined in the folders that use them; the services object only points at them, so
// this header sits under every folder and includes none of them.
class IFieldServices;      // world/FieldServices.h
class IWorldMap;           // world/WorldMapPort.h
class IWindowEnvironment;  // ui/WindowEnvironment.h
class IWindowContent;      // ui/WindowContent.h
class IFieldMessageWindow; // world/FieldMessageWindow.h
class IFieldScripts;       // world/FieldScripts.h
class TLcfScene;           // gfx/LcfScene.h
class TLcfgUnitItem;       // party/LGD_Unit.h

// The battle-test parameters from words 4 to 7.
struct TBattleTestSetup {
    int TroopId = 0;
    int Formation = 0;
    int Condition = 0;
    int TerrainId = 0;
};

struct TScreenPoint {
    int X = 0, Y = 0;
};

// Every member is empty (or nullptr) until the wiring fills it. An empty function is skipped by its
// caller and a nullptr interface answers with its folder's defaults, so the program and each test run
// with whatever is wired. Adding a service: one member here, one line in WireServices.
struct TGameServices {
    // ---- start-up, reset and shutdown, called by the main form
    std::function<void()> OpenAudio;     // FormShow: the audio front with MIDI and wave outputs
    std::function<void()> CloseAudio;    // FormCloseQuery and FormDestroy; a second close does nothing
    std::function<void()> StopAllAudio;  // ResetGame: the music and every sound
    std::function<void()> LoadMapTree;   // FormShow: Tavrel_RT.lmt, and the current-map holder
    std::function<void()> LoadDatabase;  // FormShow: Tavrel_RT.ldb
    std::function<void()> NewGameState;  // FormShow and ResetGame: the game-state root, fresh
    std::function<void()> ResetMessages; // FormShow creates, ResetGame clears the message pool and window
    std::function<void()> FreeGameData;  // FormDestroy: everything the members above made
    // SetupBattleTest after the words were parsed: the battle scene's parameters, backdrop, party, items
    // and the battle music (the battle scene is already active).
    std::function<void(const TBattleTestSetup&)> SetupBattleTest;

    // ---- the frame loop and the scene base
    // The map scene's MustDraw flag: the map draws even when the loop lags.
    std::function<bool()> MapMustDraw;
    // While the map is the active scene, the player's position on the screen (the zoom's focus).
    std::function<std::optional<TScreenPoint>()> MapZoomFocus;
    // The scene object of a number, for scenes that run another scene's fade; nullptr when it has none.
    std::function<TLcfScene*(int id)> SceneObject;

    // ---- the field
    IFieldServices* Field = nullptr; // nullptr: every question answers "nothing"
    IWorldMap* WorldMap = nullptr;   // the map the characters stand on
    // The event interpreter as the map runs it; nullptr: no script runs.
    IFieldScripts* Scripts = nullptr;

    // ---- windows
    IWindowEnvironment* Windows = nullptr;   // nullptr: the running game's
    IWindowContent* WindowContent = nullptr; // nullptr: the running game's
    // The message window as the field draws and updates it; nullptr: no message is ever shown.
    IFieldMessageWindow* MessageWindow = nullptr;

    // ---- battles
    // An actor's own choice of action in the running battle (auto battle, confusion); empty: it chooses
    // nothing.
    std::function<void(TLcfgUnitItem& actor)> ChooseActorAction;
    // Whether the running battle lets its monsters act (a forced escape of the party stops them, and the
    // map's foreground interpreter with them); empty: they may.
    std::function<bool()> MonstersMayAct;
    // A figure of a monster of the running troop for the variable operations (which: 0 HP, 1 SP, 2 max HP,
    // 3 max SP, 4 attack, 5 defence, 6 spirit, 7 agility); empty, or no such monster: 0.
    std::function<int(int monster, int which)> MonsterFigure;

    // ---- saving
    // The save header's time of saving in days since 30 December 1899; empty: the local clock.
    std::function<double()> SaveClock;
};

TGameServices& Services();
// Every member back to empty: tests call it before and after they install their own.
void ResetServices();

} // namespace tavrel
