// Random command lines (codes from the table and any others, indents of any size and sign, parameters and
// strings) run by the interpreter on a small world: the foreground interpreter, a map event's parallel page
// and a parallel common event, for a bounded number of frames. Failures the data asks for (a missing event,
// the call-stack limit) are allowed; a crash, a hang past the per-frame limit or unbounded growth is not.
#include <cstddef>
#include <cstdint>

#include "data/map/CommandCodes.h"
#include "fuzz/ScriptFuzzWorld.h"

namespace {

using namespace tavrel;

// The codes worth hitting most: control flow and the commands the table fills.
constexpr int Codes[] = {
    Cmd::EndOfScript,
    Cmd::EmptyLine,
    Cmd::ShowMessage,
    Cmd::MessageContinuation,
    Cmd::MessageOptions,
    Cmd::MessageFace,
    Cmd::ShowChoices,
    Cmd::ChoiceCase,
    Cmd::ChoicesEnd,
    Cmd::InputNumber,
    Cmd::ChangeSwitches,
    Cmd::ChangeVariables,
    Cmd::Timer,
    Cmd::ConditionalBranch,
    Cmd::Else,
    Cmd::BranchEnd,
    Cmd::Label,
    Cmd::JumpToLabel,
    Cmd::Loop,
    Cmd::BreakLoop,
    Cmd::LoopEnd,
    Cmd::EndEventProcessing,
    Cmd::EraseEvent,
    Cmd::CallEvent,
    Cmd::Comment,
    Cmd::CommentContinuation,
    Cmd::Wait,
    Cmd::WaitForAllMoves,
    Cmd::KeyInput,
    Cmd::BattleVictoryCase,
    Cmd::BattleEscapeCase,
    Cmd::InnStayCase,
    Cmd::TransferPlayer,
    Cmd::OpenSaveScene,
    Cmd::BattleElse,
    Cmd::ShopNoTradeCase,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrel::fuzz::RunScriptWorld(data, size, Codes);
    return 0;
}
