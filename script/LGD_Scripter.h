// The event interpreter: runs the lines of a call stack of frames on an interpreter state, one command at a
// time, until a line must wait. The foreground interpreter (events that hold the game) runs up to 10000
// commands a map frame; a parallel one (a map event's parallel page, a parallel common event) one pass of
// its script a frame. The commands themselves are the table's (ScriptCommands.h).
#pragma once

#include <cstdint>

#include "data/map/LcfEventScript.h"
#include "world/LGD_ScriptData.h"

namespace tavrel {

class TLcfgCharacter;
class TLcfgEventItem;

// Character references in script parameters.
inline constexpr int RefPlayer = 10001;
inline constexpr int RefBoat = 10002;
inline constexpr int RefShip = 10003;
inline constexpr int RefAirship = 10004;
inline constexpr int RefThisEvent = 10005;

// Commands one interpreter runs at most in one call, so that a script without waits cannot hold the frame.
inline constexpr int MaxCommandsPerFrame = 10000;

// The value of a branch depth once one of its branches was taken: later siblings are skipped.
inline constexpr std::uint8_t BranchTaken = 255;

class TLcfgBaseScripter {
public:
    explicit TLcfgBaseScripter(TLcfgScriptState& state) : State(state) {}
    virtual ~TLcfgBaseScripter() = default;
    TLcfgBaseScripter(const TLcfgBaseScripter&) = delete;
    TLcfgBaseScripter& operator=(const TLcfgBaseScripter&) = delete;

    TLcfgScriptState& State;

    void Reset() { State.Reset(); }
    bool IsRunning() const { return State.IsRunning(); }
    bool IsWaiting() const { return State.WaitFrames > 0; }
    // Reset, then one frame with a copy of the script.
    void Setup(int eventId, const TLcfEventScriptList& script);
    // Ends the top frame.
    virtual void EndFrame();
    // Runs at most one line; false when the interpreter must wait.
    bool ExecuteCommand();
    virtual bool IsForeground() const { return false; }

    // ---- for the commands
    // The frame the running line belongs to; an interpreter without frames is an internal error.
    TLcfgScriptData& Top();
    // The map event of the top frame, looked up by id each time (none for common events, or when it is gone).
    TLcfgEventItem* CurrentEvent();
    // A character reference of a parameter; a missing map event raises the event table's message.
    TLcfgCharacter& ResolveCharacter(int reference);
    // Advances the top frame to the next line whose indent is the given one; never past the last line.
    void SkipToSameIndent(int indent);
    // Pushes a called script; a stack already holding MaxScriptFrames frames raises "Event call stack
    // overflow.".
    void CallScript(const TLcfEventScriptList& script, int eventId);
    // Every map event chooses its page again.
    static void RefreshPages();
    // Key input: the code of an accepted key in the held (held = true) or newly pressed set, 0 for none.
    int KeyCode(bool held) const;

protected:
    // ExecuteCommand's body, inlined into the foreground loop that runs it 10000 times a frame.
    bool RunLine();

private:
    // The waits of ExecuteCommand's first steps; false while one of them holds.
    bool WaitsAllowRunning();
};

// The foreground interpreter, on the game's foreground state.
class TLcfgScripter : public TLcfgBaseScripter {
public:
    explicit TLcfgScripter(TLcfgScriptState& state) : TLcfgBaseScripter(state) {}
    bool IsForeground() const override { return true; }
    // Once per map frame.
    void UpdateForeground();

private:
    // An idle interpreter looks for a ready common event and a started map event; true when it found work.
    bool FindWork();
    // Lines the system queued (level-up reports and the like) move into the message window.
    bool ShowPooledMessages();
};

// A parallel interpreter: its single frame starts again at the end instead of ending.
class TLcfgRegularScripter : public TLcfgBaseScripter {
public:
    explicit TLcfgRegularScripter(TLcfgScriptState& state) : TLcfgBaseScripter(state) {}
    void EndFrame() override;
    // Once per frame of its owner: at most one pass of the script.
    void UpdateParallel();
};

// The game's foreground interpreter.
TLcfgScripter& Foreground();

} // namespace tavrel
