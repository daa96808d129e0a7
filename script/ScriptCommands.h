// The command-code table: which command each code of a script line runs, and which codes wait for the
// message window first. Each command family is one file that adds its entries (AddFlowCommands and its
// siblings); a code without an entry does nothing when it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "data/map/LcfEventScript.h"

namespace tavrel {

class TLcfgBaseScripter;

// A command runs with the top frame's LineIndex already past its line. The line stays valid while the
// command runs (frames may be pushed meanwhile; a reset of the interpreter waits until it returns).
using TScriptCommand = void (*)(TLcfgBaseScripter& scripter, const TLcfEventScriptLine& line);

enum class TMessageGate : std::uint8_t {
    None,
    // The message family: runs while the window is not shown, or closing with its open flag still set (the
    // next page reuses the window without a new opening).
    Message,
    // Commands that change scenes or the screen: wait while the window is shown.
    WindowClosed,
};

struct TCommandEntry {
    TScriptCommand Run = nullptr;
    TMessageGate Gate = TMessageGate::None;
};

class TCommandTable {
public:
    // Codes in scripts stay below this; codes at or above it (and negative ones) have no entry.
    static constexpr int CodeLimit = 24000;

    TCommandTable() : Entries_(CodeLimit) {}
    void Set(int code, TScriptCommand run, TMessageGate gate = TMessageGate::None);
    void SetGate(int code, TMessageGate gate);
    const TCommandEntry& At(int code) const {
        static const TCommandEntry none;
        return code >= 0 && code < CodeLimit ? Entries_[static_cast<std::size_t>(code)] : none;
    }

private:
    std::vector<TCommandEntry> Entries_;
};

// The table of every family, made on first use.
const TCommandTable& CommandTable();
// A family of a folder above script/ (the battle's commands) puts its entries into the table.
void AddCommandFamily(void (*add)(TCommandTable& table));

// ---- the families (one file each)
void AddFlowCommands(TCommandTable& table);     // ScriptFlow.cpp: branches, loops, labels, calls, waits
void AddVariableCommands(TCommandTable& table); // ScriptVariables.cpp: switches, variables, timers
void AddKeyInputCommands(TCommandTable& table); // ScriptKeyInput.cpp
void AddMessageCommands(TCommandTable& table);  // ScriptMessages.cpp
void AddMapCommands(TCommandTable& table);      // ScriptMap.cpp: transfers, positions, map data
void AddMovementCommands(TCommandTable& table); // ScriptMovement.cpp: move routes, visibility, flash
void AddScreenCommands(TCommandTable& table);   // ScriptScreen.cpp: screen effects, animations, pictures
void AddAudioCommands(TCommandTable& table);    // ScriptAudio.cpp: music, sound, system settings
void AddSceneCommands(TCommandTable& table);    // ScriptScenes.cpp: inn, save, game over, title
void AddActorCommands(TCommandTable& table);    // ScriptActorCommands.cpp: gold, items, party, actors
void AddBattleCommands(TCommandTable& table);   // ScriptBattle.cpp: the battle start
// ScriptPermissions.cpp: teleport and escape targets, permissions, menu
void AddPermissionCommands(TCommandTable& table);

class TLcfgScriptState;
// The interpreter state with this serial, wherever it lives now; nullptr once it is gone. Answers that come
// back later (a choice, a battle's result) find their frame through it.
TLcfgScriptState* StateBySerial(std::uint64_t serial);
void AddShopNameCommands(TCommandTable& table); // ScriptShopName.cpp: shop and name entry

} // namespace tavrel
