// Control flow built on the indent depth of the lines: branches and their else, choice and result cases,
// loops and break, labels, calls, comments, the end of a script and the waits.
#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptConditions.h"
#include "world/LGD_Map.h"

namespace tavrel {

namespace {

constexpr std::uint8_t BranchFalse = 1;

void EndScript(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    s.EndFrame();
}

void ConditionalBranch(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgScriptData& frame = s.Top();
    if (ConditionHolds(s, line)) {
        frame.SetBranchResult(line.Indent, BranchTaken);
    } else {
        frame.SetBranchResult(line.Indent, BranchFalse);
        s.SkipToSameIndent(line.Indent);
    }
}

// Runs its body when the branch at its depth was false.
void Else(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgScriptData& frame = s.Top();
    if (frame.BranchResultAt(line.Indent) == BranchFalse)
        frame.SetBranchResult(line.Indent, BranchTaken);
    else
        s.SkipToSameIndent(line.Indent);
}

// A case of a result stored at its depth (a choice, a battle, a shop, the inn): taken when the result is
// the case's value.
void ResultCase(TLcfgBaseScripter& s, const TLcfEventScriptLine& line, int value) {
    TLcfgScriptData& frame = s.Top();
    if (frame.BranchResultAt(line.Indent) == value)
        frame.SetBranchResult(line.Indent, BranchTaken);
    else
        s.SkipToSameIndent(line.Indent);
}

void ChoiceCase(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // A value no answer can have (a case number from damaged data) is never taken.
    const int value = line.ParamAt(0);
    ResultCase(s, line, value >= 0 && value < BranchTaken ? value : -1);
}

template <int Value> void FixedCase(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    ResultCase(s, line, Value);
}

void JumpToLabel(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgScriptData& frame = s.Top();
    const int label = line.ParamAt(0);
    for (int i = 0; i < frame.LineCount(); ++i) {
        const TLcfEventScriptLine& candidate = frame.Lines[static_cast<std::size_t>(i)];
        if (candidate.Code == Cmd::Label && candidate.ParamAt(0) == label) {
            frame.LineIndex = i + 1;
            return;
        }
    }
}

void LoopEnd(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgScriptData& frame = s.Top();
    for (int i = std::min(frame.LineIndex - 1, frame.LineCount() - 1); i >= 0; --i) {
        const TLcfEventScriptLine& candidate = frame.Lines[static_cast<std::size_t>(i)];
        if (candidate.Code == Cmd::Loop && candidate.Indent == line.Indent) {
            frame.LineIndex = i + 1;
            return;
        }
    }
}

// Leaves at the next loop end whatever its depth, or runs into the script's end line.
void BreakLoop(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    TLcfgScriptData& frame = s.Top();
    for (int i = std::max(frame.LineIndex, 0); i < frame.LineCount(); ++i) {
        const int code = frame.Lines[static_cast<std::size_t>(i)].Code;
        if (code == Cmd::LoopEnd) {
            frame.LineIndex = i + 1;
            return;
        }
        if (code == Cmd::EndOfScript) {
            frame.LineIndex = i;
            return;
        }
    }
    frame.LineIndex = frame.LineCount();
}

void CallEvent(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    const int kind = line.ParamAt(0);
    if (kind == 0) {
        const TLcfCommonEventItem& common = Database().CommonEvents.GetById(line.ParamAt(1));
        s.CallScript(common.Script, 0);
        return;
    }
    int eventId = 0, pageId = 0;
    if (kind == 1) {
        eventId = line.ParamAt(1);
        pageId = line.ParamAt(2);
    } else if (kind == 2) {
        eventId = System().GetVariable(line.ParamAt(1));
        pageId = System().GetVariable(line.ParamAt(2));
    } else {
        return;
    }
    if (eventId == RefThisEvent) eventId = s.Top().EventId;
    const TLcfEventItem& event = GameMap().MapFile().MapEvents.GetById(eventId);
    s.CallScript(event.EventPages.GetById(pageId).Script, eventId);
}

void Comment(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    TLcfgScriptData& frame = s.Top();
    while (frame.LineIndex < frame.LineCount() &&
           frame.Lines[static_cast<std::size_t>(frame.LineIndex)].Code == Cmd::CommentContinuation)
        ++frame.LineIndex;
}

void Wait(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    if (line.ParamCount() >= 2 && line.ParamAt(1) != 0) {
        // A press seen before the wait began must not end it.
        Input().Update();
        s.State.WaitingForAnyKey = 1;
        return;
    }
    const std::int64_t frames = static_cast<std::int64_t>(line.ParamAt(0)) * 6;
    s.State.WaitFrames = static_cast<std::int32_t>(std::clamp<std::int64_t>(frames, 1, INT32_MAX));
}

void WaitForAllMoves(TLcfgBaseScripter& s, const TLcfEventScriptLine&) {
    s.State.WaitingForMoves = 1;
}

} // namespace

void AddFlowCommands(TCommandTable& table) {
    table.Set(Cmd::EndOfScript, EndScript);
    table.Set(Cmd::EndEventProcessing, EndScript);
    table.Set(Cmd::ConditionalBranch, ConditionalBranch);
    table.Set(Cmd::Else, Else);
    table.Set(Cmd::BattleElse, Else);
    table.Set(Cmd::ChoiceCase, ChoiceCase);
    table.Set(Cmd::BattleVictoryCase, FixedCase<0>);
    table.Set(Cmd::BattleEscapeCase, FixedCase<1>);
    table.Set(Cmd::BattleDefeatCase, FixedCase<2>);
    table.Set(Cmd::ShopTradedCase, FixedCase<0>);
    table.Set(Cmd::ShopNoTradeCase, FixedCase<1>);
    table.Set(Cmd::InnStayCase, FixedCase<0>);
    table.Set(Cmd::InnLeaveCase, FixedCase<1>);
    table.Set(Cmd::JumpToLabel, JumpToLabel);
    table.Set(Cmd::LoopEnd, LoopEnd);
    table.Set(Cmd::BreakLoop, BreakLoop);
    table.Set(Cmd::CallEvent, CallEvent);
    table.Set(Cmd::Comment, Comment);
    table.Set(Cmd::Wait, Wait);
    table.Set(Cmd::WaitForAllMoves, WaitForAllMoves);
}

} // namespace tavrel
