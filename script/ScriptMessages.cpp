// Messages, message options, the face, choices and number entry.
#include <algorithm>

#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptWindow.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"

namespace tavrel {

namespace {

// The text lines of one window page, shared by a message and the choices or number entry that join
// it.
constexpr int WindowLines = 4;
// Choice cases with a number above this have no line of their own (the cancel case).
constexpr int LastShownChoice = 3;
// The cancel setting under which the shown choices are followed by an extra cancel case, which
// takes no window line.
constexpr int CancelCaseSetting = 5;

// Gives the line the frame runs next, or null when the index is outside the script. ShowMessage
// relies on the null to stop at the last line.
const TLcfEventScriptLine* NextLine(TLcfgScriptData& frame) {
    if (frame.LineIndex < 0 || frame.LineIndex >= frame.LineCount()) return nullptr;
    return &frame.Lines[static_cast<std::size_t>(frame.LineIndex)];
}

// Counts the cases that belong to one choice command. Lines at another indent, such as the bodies
// of the cases, are passed over; the first line at the same indent that is not a case ends the
// count.
int ChoiceCaseCount(const TLcfgScriptData& frame, int start, int indent) {
    int count = 0;
    for (int i = start; i < frame.LineCount(); ++i) {
        const TLcfEventScriptLine& line = frame.Lines[static_cast<std::size_t>(i)];
        if (line.Indent != indent) continue;
        if (line.Code != Cmd::ChoiceCase) break;
        ++count;
    }
    return count;
}

void OpenPage() {
    ScriptWindow::OpenPage();
}

bool WindowFree() {
    // A window that has begun to close counts as free, so choices or a number entry open a new
    // page instead of joining one that is going away.
    return !ScriptWindow::Shown() || ScriptWindow::ClosePhase() > 0;
}

void ShowChoices(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    if (WindowFree()) OpenPage();
    ScriptWindow::SetCancelValue(line.ParamAt(0));
    TLcfgScriptData& frame = s.Top();
    // LineIndex must already be past the choice command here: that line has the same indent but is
    // no case, so starting on it would end the loop with no choices added.
    for (int i = frame.LineIndex; i < frame.LineCount(); ++i) {
        const TLcfEventScriptLine& next = frame.Lines[static_cast<std::size_t>(i)];
        if (next.Indent != line.Indent) continue;
        if (next.Code != Cmd::ChoiceCase) break;
        if (next.ParamAt(0) <= LastShownChoice) ScriptWindow::AddChoice(next.String);
    }
    s.State.WaitingForMessage = 1;
    // The answer goes to this frame at the choices' depth, found again by number when it comes.
    const std::uint64_t serial = s.State.Serial;
    const int frameNumber = frame.Id;
    const int depth = line.Indent;
    ScriptWindow::SetChoiceResult([serial, frameNumber, depth](int answer) {
        TLcfgScriptState* state = StateBySerial(serial);
        if (!state) return;
        // The answer is kept within 0..254 before the cast to a byte, so 300 is stored as 254 and
        // does not wrap to 44.
        if (TLcfgScriptData* target = state->Frames.FindById(frameNumber))
            target->SetBranchResult(depth, static_cast<std::uint8_t>(std::clamp(answer, 0, 254)));
    });
}

void InputNumber(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    if (WindowFree()) OpenPage();
    ScriptWindow::SetNumberEntry(std::clamp(line.ParamAt(0), 1, 9), line.ParamAt(1));
    s.State.WaitingForMessage = 1;
}

void ShowMessage(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    OpenPage();
    ScriptWindow::AddLine(line.String);
    TLcfgScriptData& frame = s.Top();
    while (const TLcfEventScriptLine* next = NextLine(frame)) {
        if (next->Code != Cmd::MessageContinuation) break;
        ScriptWindow::AddLine(next->String);
        ++frame.LineIndex;
    }
    s.State.WaitingForMessage = 1;
    const TLcfEventScriptLine* next = NextLine(frame);
    if (!next) return;
    if (next->Code == Cmd::ShowChoices) {
        // Three choices and a cancel case count as 4, less one for the cancel case is 3. After one
        // message line that makes 4 and the choices join the page; after two it makes 5, and the
        // choice command is left to run by itself.
        int cases = ChoiceCaseCount(frame, frame.LineIndex + 1, next->Indent);
        if (next->ParamAt(0) == CancelCaseSetting) --cases;
        if (cases + ScriptWindow::LineCount() <= WindowLines) {
            ++frame.LineIndex;
            ShowChoices(s, *next);
        }
    } else if (next->Code == Cmd::InputNumber && ScriptWindow::LineCount() < WindowLines) {
        // The index moves past the number entry because it is run from here; otherwise the
        // interpreter would come to the same line again.
        ++frame.LineIndex;
        InputNumber(s, *next);
    }
}

void MessageOptions(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgSystem& system = System();
    system.MessageTransparent = line.ParamAt(0);
    system.MessagePosition = std::clamp(line.ParamAt(1), 0, 2);
    system.MessageKeepPlayerVisible = line.ParamAt(2) != 0 ? 1 : 0;
    system.EventsKeepMoving = line.ParamAt(3) != 0 ? 1 : 0;
}

void MessageFace(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgSystem& system = System();
    if (line.String.empty())
        system.ClearFace();
    else
        system.SetFace(line.String, line.ParamAt(0), line.ParamAt(1) != 0, line.ParamAt(2) != 0);
}

} // namespace

// Finds an interpreter again by its serial: the foreground first, then the parallel scripts of the
// map events and of the common events. Null means that none of them has this serial any more, and
// the stored answer functions then do nothing.
TLcfgScriptState* StateBySerial(std::uint64_t serial) {
    if (ForegroundScript().Serial == serial) return &ForegroundScript();
    for (TLcfgEventItem& event : GameMap().Events)
        if (event.Parallel.Serial == serial) return &event.Parallel;
    for (TLcfgCommonEventItem& common : CommonEventStates())
        if (common.Parallel.Serial == serial) return &common.Parallel;
    return nullptr;
}

void AddMessageCommands(TCommandTable& table) {
    table.Set(Cmd::ShowMessage, ShowMessage);
    table.Set(Cmd::MessageOptions, MessageOptions);
    table.Set(Cmd::MessageFace, MessageFace);
    table.Set(Cmd::ShowChoices, ShowChoices);
    table.Set(Cmd::InputNumber, InputNumber);
}

} // namespace tavrel
