// What the map needs from the event interpreter, which is built above the world: the foreground
// interpreter's step of a map frame and whether it runs, and one frame step of a parallel interpreter. The
// wiring installs the interpreter in the services object (Services().Scripts); without it no script runs.
#pragma once

namespace tavrel {

class TLcfEventScriptList;
class TLcfgScriptState;

class IFieldScripts {
public:
    virtual ~IFieldScripts() = default;
    // The foreground interpreter's step of this map frame.
    virtual void UpdateForeground() {}
    // One frame step of a parallel interpreter, set up with the script and event id when it has none.
    virtual void UpdateParallel(TLcfgScriptState& state, int eventId, const TLcfEventScriptList& script) {
        (void)state, (void)eventId, (void)script;
    }
    // The foreground interpreter has frames on its stack.
    virtual bool ForegroundRunning() { return false; }
};

// The installed interpreter, or one that runs nothing.
IFieldScripts& FieldScripts();

} // namespace tavrel
