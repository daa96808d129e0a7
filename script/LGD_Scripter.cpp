/*
 * Runs event scripts line by line on a stack of frames kept in a TLcfgScriptState. RunLine is the
 * common step: it settles pending waits, looks up the line's code in the command table, checks the
 * message gate, moves the line index on and runs the command. The foreground loop looks for new
 * work when its stack is empty, while the parallel loop keeps its last frame and rewinds it. Both
 * give up the frame when a wait holds or the map is no longer the active scene. The message window
 * is shared by all interpreters, so one script's window can hold up another.
 */
#include "script/LGD_Scripter.h"

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/Errors.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/StartupFlags.h"
#include "script/ScriptCommands.h"
#include "script/ScriptWindow.h"
#include "ui/LcfMessageWindow.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

constexpr const char* StackOverflowMessage = "Event call stack overflow.";

TLcfMessagePool& Pool() {
    static TLcfMessagePool& pool = MessagePool();
    return pool;
}

// Counts a command running on the state for as long as it runs, also when it raises a failure.
struct TExecuting {
    explicit TExecuting(TLcfgScriptState& state) : State(state) { ++State.Executing; }
    ~TExecuting() { --State.Executing; }
    TExecuting(const TExecuting&) = delete;
    TExecuting& operator=(const TExecuting&) = delete;
    TLcfgScriptState& State;
};

// The window every command may look at; fetched once (the accessor is out of line and runs per command).
TLcfMessageWindow& Window() {
    static TLcfMessageWindow& window = MessageWindow();
    return window;
}

bool AnyForcedRouteRunning() {
    TLcfgMap& map = GameMap();
    const int count = map.CharacterCount();
    for (int i = 0; i < count; ++i) {
        const TLcfgCharacter& character = map.CharacterAt(i);
        if (character.RouteForced && !character.RouteDone) return true;
    }
    return false;
}

// The key-input wait of a key-input command (p1 set): the variable takes the key newly pressed this frame.
bool KeyInputStillWaits(TLcfgBaseScripter& scripter) {
    TLcfgScriptState& state = scripter.State;
    if (Window().IsSetUp()) return true;
    const int code = scripter.KeyCode(false);
    // Written on each check, so the variable reads 0 while no accepted key is pressed, and event
    // pages that depend on it are chosen anew.
    System().SetVariable(state.KeyVariable, code);
    TLcfgBaseScripter::RefreshPages();
    if (code == 0) return true;
    state.WaitingForKeyInput = 0;
    // Whole sixths of the counted passes: 59 gives 9, 60 gives 10.
    if (state.MeasureTime) System().SetVariable(state.TimeVariable, state.FrameCount / 6);
    return false;
}

} // namespace

void TLcfgBaseScripter::Setup(int eventId, const TLcfEventScriptList& script) {
    Reset();
    State.PushFrame(script, eventId, false);
}

TLcfgScriptData& TLcfgBaseScripter::Top() {
    TLcfgScriptData* top = State.Top();
    if (!top) AssertionFailure("LGD_Scripter", 3291);
    return *top;
}

TLcfgEventItem* TLcfgBaseScripter::CurrentEvent() {
    const TLcfgScriptData* top = State.Top();
    if (!top || top->EventId == 0) return nullptr;
    return GameMap().Events.FindById(top->EventId);
}

TLcfgCharacter& TLcfgBaseScripter::ResolveCharacter(int reference) {
    switch (reference) {
    case RefPlayer:
        return PlayerCharacter();
    case RefBoat:
        return Vehicle(VehicleBoat);
    case RefShip:
        return Vehicle(VehicleShip);
    case RefAirship:
        return Vehicle(VehicleAirship);
    case RefThisEvent: {
        const TLcfgScriptData* top = State.Top();
        return GameMap().Events.GetById(top ? top->EventId : 0);
    }
    default:
        return GameMap().Events.GetById(reference);
    }
}

// The search starts at LineIndex, which RunLine has already moved past the running command, so
// that command's own line cannot match. Without a match the index becomes the line count, and
// RunLine then ends the frame.
void TLcfgBaseScripter::SkipToSameIndent(int indent) {
    TLcfgScriptData& frame = Top();
    const int count = frame.LineCount();
    int index = std::max(frame.LineIndex, 0);
    while (index < count && frame.Lines[static_cast<std::size_t>(index)].Indent != indent)
        ++index;
    frame.LineIndex = index;
}

void TLcfgBaseScripter::CallScript(const TLcfEventScriptList& script, int eventId) {
    if (State.FrameTotal() >= MaxScriptFrames) throw ETavrelError(StackOverflowMessage);
    State.PushFrame(script, eventId, false);
}

void TLcfgBaseScripter::RefreshPages() {
    static TLcfgMap& map = GameMap();
    map.Events.RefreshChangedPages();
}

// The checks run in a fixed order and a later match overwrites an earlier one. With decision and
// shift both accepted and pressed, the code is first 5 and then 7, so 7 is returned; digits 3 and
// 8 together give 18.
int TLcfgBaseScripter::KeyCode(bool held) const {
    const TLcfgScriptState& s = State;
    TMultiInput& input = Input();
    const TButtonSet keys = held ? input.Held() : input.Pressed();
    int code = 0;
    if (s.KeyDirections) {
        if (held) {
            switch (input.Direction()) {
            case 2:
                code = 1;
                break;
            case 4:
                code = 2;
                break;
            case 6:
                code = 3;
                break;
            case 8:
                code = 4;
                break;
            default:
                break;
            }
        } else {
            if (keys.Has(TButton::Down)) code = 1;
            if (keys.Has(TButton::Left)) code = 2;
            if (keys.Has(TButton::Right)) code = 3;
            if (keys.Has(TButton::Up)) code = 4;
        }
    }
    if (s.KeyDecision && keys.Has(TButton::Decision)) code = 5;
    if (s.KeyCancel && keys.Has(TButton::Cancel)) code = 6;
    if (s.KeyDigits)
        for (int digit = 0; digit <= 9; ++digit)
            if (keys.Has(static_cast<TButton>(static_cast<int>(TButton::Digit0) + digit))) code = 10 + digit;
    if (s.KeyOperators) {
        if (keys.Has(TButton::Plus)) code = 20;
        if (keys.Has(TButton::Minus)) code = 21;
        if (keys.Has(TButton::Multiply)) code = 22;
        if (keys.Has(TButton::Divide)) code = 23;
        if (keys.Has(TButton::Point)) code = 24;
    }
    if (s.KeyShift && keys.Has(TButton::Shift)) code = 7;
    if (s.KeyDown && keys.Has(TButton::Down)) code = 1;
    if (s.KeyLeft && keys.Has(TButton::Left)) code = 2;
    if (s.KeyRight && keys.Has(TButton::Right)) code = 3;
    if (s.KeyUp && keys.Has(TButton::Up)) code = 4;
    return code;
}

// The event's facing, its lock and the face are dealt with only when the last frame ends, and
// before the pop, because CurrentEvent reads the top frame. The waits are cleared at each pop,
// also when a called script returns to its caller.
void TLcfgBaseScripter::EndFrame() {
    if (State.FrameTotal() == 1) {
        if (Top().EventId != 0) {
            if (TLcfgEventItem* event = CurrentEvent()) {
                event->UpdateFacing();
                event->Locked = 0;
            }
            System().ClearFace();
        }
    }
    State.PopFrame();
    State.WaitingForMessage = 0;
    State.WaitingForMoves = 0;
    State.WaitingForKeyInput = 0;
    State.WaitingForAnyKey = 0;
    State.MeasureTime = 0;
    State.FrameCount = 0;
    State.WaitFrames = 0;
}

bool TLcfgBaseScripter::WaitsAllowRunning() {
    TLcfgScriptState& s = State;
    TLcfMessageWindow& window = Window();
    if (s.EscapeEndsEvent) {
        s.EscapeEndsEvent = 0;
        // The battle scene wrote its result at the battle command's depth; an escape ends the frame.
        if (TLcfgScriptData* top = s.Top(); top && top->LineIndex > 0 && top->LineIndex <= top->LineCount()) {
            const int depth = top->Lines[static_cast<std::size_t>(top->LineIndex - 1)].Indent;
            if (top->BranchResultAt(depth) == 1) {
                EndFrame();
                return false;
            }
        }
    }
    if (window.PriceCheck) {
        if (window.IsSetUp()) return false;
        // Cleared before the answer is read, so the price is taken once for each question.
        window.PriceCheck = false;
        // The inn's answer was stored at the inn command's depth.
        if (TLcfgScriptData* top = s.Top(); top && top->LineIndex > 0 && top->LineIndex <= top->LineCount()) {
            const int depth = top->Lines[static_cast<std::size_t>(top->LineIndex - 1)].Indent;
            if (top->BranchResultAt(depth) == 0) {
                PartyInfo().LoseGold(window.Price);
                if (TLcfFieldScene* scene = FieldScene()) scene->RunInn();
            }
        }
    }
    if (s.WaitingForMoves) {
        if (AnyForcedRouteRunning()) return false;
        s.WaitingForMoves = 0;
    }
    if (s.WaitingForKeyInput && KeyInputStillWaits(*this)) return false;
    if (s.WaitingForAnyKey) {
        if (window.IsSetUp()) return false;
        // Decision ends this wait even when the accepted key set leaves it out.
        if (!Input().Pressed().Has(TButton::Decision) && KeyCode(false) == 0) return false;
        s.WaitingForAnyKey = 0;
    }
    return true;
}

[[gnu::always_inline]] inline bool TLcfgBaseScripter::RunLine() {
    const TLcfgScriptState& s = State;
    // Most commands run with no wait set and no inn question open.
    const bool waits = s.EscapeEndsEvent | s.WaitingForMoves | s.WaitingForKeyInput | s.WaitingForAnyKey;
    if ((waits || Window().PriceCheck) && !WaitsAllowRunning()) return false;
    TLcfgScriptData& frame = Top();
    // A script whose last line is not an end line (or a next line read from a damaged save) ends here.
    if (frame.LineIndex < 0) frame.LineIndex = 0;
    if (frame.LineIndex >= frame.LineCount()) {
        EndFrame();
        return true;
    }
    const TLcfEventScriptLine& line = frame.Lines[static_cast<std::size_t>(frame.LineIndex)];
    static const TCommandTable& table = CommandTable();
    const TCommandEntry& entry = table.At(line.Code);
    // A refused gate returns before the index moves, so the same line is tried again on the next
    // call. The Message gate lets a line through while an open window is already closing; the
    // other gates wait until no window is set up.
    if (entry.Gate != TMessageGate::None) {
        const TLcfMessageWindow& window = Window();
        if (entry.Gate == TMessageGate::Message) {
            if (window.IsSetUp() && !(window.ClosePhase > 0 && window.IsOpen)) return false;
        } else if (window.IsSetUp()) {
            return false;
        }
    }
    // Advanced before the command runs, so that a jump made by the command is kept and a called
    // script returns to the following line.
    ++frame.LineIndex;
    // A code without a handler is stepped over.
    if (!entry.Run) return true;
    {
        TExecuting running(State);
        entry.Run(*this, line);
    }
    // A pending reset waits until no command runs on the state. The inner block has to end first,
    // as TExecuting would otherwise still hold the count above zero.
    if (State.Executing == 0 && State.ResetPending) State.Reset();
    return true;
}

bool TLcfgBaseScripter::ExecuteCommand() {
    return RunLine();
}

// ---- the foreground interpreter

bool TLcfgScripter::FindWork() {
    for (TLcfgCommonEventItem& common : CommonEventStates()) {
        if (!common.IsAutoStartReady()) continue;
        State.PushFrame(common.Source()->Script, 0, false);
        System().ClearFace();
        break;
    }
    for (TLcfgEventItem& event : GameMap().Events) {
        if (!event.Started) continue;
        // Cleared before the page check, so a start request for an inactive event or one without a
        // page is dropped. Other started events keep their flag for a later call.
        event.Started = 0;
        if (event.Active && event.Page) {
            State.PushFrame(event.Page->Script, event.Id, event.StartedByKey != 0);
            System().ClearFace();
        }
        break;
    }
    return IsRunning();
}

// True means the caller stops for this frame, whether the lines were shown now or the window is
// still busy; lines left in the pool are tried again next frame.
bool TLcfgScripter::ShowPooledMessages() {
    if (Pool().Count() == 0) return false;
    if (Window().IsSetUp() && Window().ClosePhase != 1) return true;
    if (ScriptWindow::ShowPooledLines()) State.WaitingForMessage = 1;
    return true;
}

void TLcfgScripter::UpdateForeground() {
    TLcfgParty& player = PlayerCharacter();
    const TLcfgShip& airship = Vehicle(VehicleAirship);
    const TLcfMessageWindow& window = Window();
    const bool testPlay = StartupFlags().TestPlayMode;
    // With no function installed nothing holds the interpreter back.
    if (const auto& monstersMayAct = Services().MonstersMayAct; monstersMayAct && !monstersMayAct()) return;
    for (int count = 0; count < MaxCommandsPerFrame;) {
        // A wait of 3 takes three calls, counting 3 to 2 to 1 to 0; the next line runs in the
        // fourth.
        if (State.WaitFrames > 0) {
            --State.WaitFrames;
            return;
        }
        // In test play F10 ends the top frame only; a calling script below it goes on unless the
        // key is still down in the next frame.
        if (testPlay && KeyState().KeyDown(Vk::F10)) {
            if (IsRunning()) {
                ScriptWindow::Close();
                player.EndMoveRoute();
                EndFrame();
            }
            return;
        }
        if (Pool().Count() != 0 && ShowPooledMessages()) return;
        if (!IsRunning() && !FindWork()) return;
        // A window that is already closing passes here, and the gate of the next line decides
        // whether that line must wait.
        if (window.IsSetUp() && window.ClosePhase == 0) return;
        if (player.Boarding || player.Leaving || airship.InTransit()) return;
        if (State.MeasureTime) ++State.FrameCount;
        if (!RunLine()) return;
        // A command may have switched scenes; the lines after it wait until the map is active
        // again.
        if (ActiveScene() != SceneMap) return;
        ++count;
    }
}

// ---- parallel interpreters

void TLcfgRegularScripter::EndFrame() {
    if (State.FrameTotal() < 2) {
        if (TLcfgScriptData* top = State.Top()) top->LineIndex = 0;
        return;
    }
    TLcfgBaseScripter::EndFrame();
}

void TLcfgRegularScripter::UpdateParallel() {
    for (int count = 0; count < MaxCommandsPerFrame; ++count) {
        if (!IsRunning()) return;
        if (State.WaitFrames > 0) {
            --State.WaitFrames;
            return;
        }
        if (State.WaitingForMessage) {
            if (Window().IsSetUp()) return;
            State.WaitingForMessage = 0;
        }
        if (State.MeasureTime) ++State.FrameCount;
        // The command may have emptied the stack, and Top raises a failure without a frame, so
        // IsRunning is tested first.
        if (!ExecuteCommand() || !IsRunning()) return;
        const TLcfgScriptData& top = Top();
        if (top.EventId != 0) {
            const TLcfgEventItem* event = CurrentEvent();
            // The command may have removed or deactivated the event that owns the script.
            if (!event || !event->Active) return;
        }
        if (ActiveScene() != SceneMap) return;
        // A parallel script runs at most one pass a frame.
        if (State.FrameTotal() == 1 && top.LineIndex == 0) return;
    }
}

TLcfgScripter& Foreground() {
    // Built at the first call on the game's foreground state, which holds all progress.
    static TLcfgScripter scripter(ForegroundScript());
    return scripter;
}

} // namespace tavrel
