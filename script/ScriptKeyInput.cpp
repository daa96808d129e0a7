// Key input: which keys a script accepts, read now or waited for (the wait itself is the interpreter's).
#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"

namespace tavrel {

namespace {

std::uint8_t Flag(const TLcfEventScriptLine& line, int index) {
    return line.ParamAt(index) != 0 ? 1 : 0;
}

void KeyInput(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgScriptState& state = s.State;
    const int count = line.ParamCount();
    state.KeyVariable = line.ParamAt(0);
    state.KeyDirections = Flag(line, 2);
    state.KeyDecision = Flag(line, 3);
    state.KeyCancel = Flag(line, 4);
    state.KeyDigits = state.KeyOperators = state.KeyShift = 0;
    state.KeyDown = state.KeyLeft = state.KeyRight = state.KeyUp = 0;
    state.MeasureTime = 0;
    state.TimeVariable = 0;
    // Lines written by older editors have fewer parameters; the single keys come last.
    int singles = -1;
    if (count >= 6 && count != 10) {
        state.KeyDigits = Flag(line, 5);
        state.KeyOperators = Flag(line, 6);
        state.TimeVariable = line.ParamAt(7);
        state.MeasureTime = Flag(line, 8);
        if (count >= 11) singles = 9;
    }
    if (count == 10) singles = 5;
    if (singles >= 0) {
        state.KeyDirections = 0;
        state.KeyShift = Flag(line, singles);
        state.KeyDown = Flag(line, singles + 1);
        state.KeyLeft = Flag(line, singles + 2);
        state.KeyRight = Flag(line, singles + 3);
        state.KeyUp = Flag(line, singles + 4);
    }
    if (count >= 6 && state.KeyDown && state.KeyLeft && state.KeyRight && state.KeyUp) {
        state.KeyDirections = 1;
        state.KeyDown = state.KeyLeft = state.KeyRight = state.KeyUp = 0;
    }
    if (state.MeasureTime) state.FrameCount = 0;
    if (line.ParamAt(1) == 0) {
        System().SetVariable(state.KeyVariable, s.KeyCode(true));
        TLcfgBaseScripter::RefreshPages();
        return;
    }
    // A press seen before the command must not answer it.
    Input().Update();
    state.WaitingForKeyInput = 1;
}

} // namespace

void AddKeyInputCommands(TCommandTable& table) {
    table.Set(Cmd::KeyInput, KeyInput);
}

} // namespace tavrel
