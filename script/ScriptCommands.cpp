/*
 * Builds the table that maps a command code to its function and its message gate. On first use the
 * families fill in their functions, then two code lists set the gates, and the finished table is
 * kept for the rest of the run. Families added later write into that same table.
 */
#include "script/ScriptCommands.h"

#include "data/map/CommandCodes.h"

namespace tavrel {

namespace {

// Codes that wait while the message window is shown, whichever family fills them.
constexpr int WindowClosedCodes[] = {
    Cmd::StartBattle,
    Cmd::OpenShop,
    Cmd::NameEntry,
    Cmd::TransferPlayer,
    Cmd::TransferPlayerByVariables,
    Cmd::EraseScreen,
    Cmd::ShowScreen,
    Cmd::ShowPicture,
    Cmd::MovePicture,
    Cmd::ErasePicture,
    Cmd::PlayMovie,
    Cmd::OpenSaveScene,
    Cmd::OpenMainMenu,
    Cmd::GameOver,
    Cmd::ReturnToTitle,
};

constexpr int MessageCodes[] = {Cmd::ShowMessage, Cmd::MessageOptions, Cmd::MessageFace, Cmd::ShowChoices,
                                Cmd::InputNumber};

TCommandTable MakeTable() {
    TCommandTable table;
    AddFlowCommands(table);
    AddVariableCommands(table);
    AddKeyInputCommands(table);
    AddMessageCommands(table);
    AddMapCommands(table);
    AddMovementCommands(table);
    AddScreenCommands(table);
    AddAudioCommands(table);
    AddSceneCommands(table);
    AddActorCommands(table);
    AddBattleCommands(table);
    AddPermissionCommands(table);
    AddShopNameCommands(table);
    for (int code : WindowClosedCodes)
        table.SetGate(code, TMessageGate::WindowClosed);
    for (int code : MessageCodes)
        table.SetGate(code, TMessageGate::Message);
    return table;
}

} // namespace

void TCommandTable::Set(int code, TScriptCommand run, TMessageGate gate) {
    if (code < 0 || code >= CodeLimit) return;
    TCommandEntry& entry = Entries_[static_cast<std::size_t>(code)];
    entry.Run = run;
    // None means that the caller names no gate, so setting a function again keeps the gate the
    // code already has. Only SetGate can put it back to None.
    if (gate != TMessageGate::None) entry.Gate = gate;
}

void TCommandTable::SetGate(int code, TMessageGate gate) {
    if (code < 0 || code >= CodeLimit) return;
    Entries_[static_cast<std::size_t>(code)].Gate = gate;
}

namespace {

TCommandTable& Table() {
    // Made once, on the first call. The families must use the table passed to them: calling
    // CommandTable while MakeTable runs would re-enter this initialisation.
    static TCommandTable table = MakeTable();
    return table;
}

} // namespace

const TCommandTable& CommandTable() {
    return Table();
}

void AddCommandFamily(void (*add)(TCommandTable& table)) {
    add(Table());
}

} // namespace tavrel
