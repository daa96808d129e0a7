// The inn, the save scene, game over and the return to the title. The inn's answer is written at the
// command's frame and depth, where its result cases read it.
#include <cstdio>
#include <string>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptResults.h"
#include "script/ScriptWindow.h"
#include "ui/LcfMessageWindow.h"
#include "ui/SaveFileRequest.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

constexpr int CurrencyTerm = 95;

void Inn(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    const int price = line.ParamAt(1);
    if (price == 0) {
        // No question: the stay is decided, and the rest follows when the interpreter goes on.
        ScriptWindow::SetChoiceResult(ResultAtDepth(s, line.Indent));
        ScriptWindow::SetPriceCheck(0);
        return;
    }
    const TLcfVocabulary& words = Database().Vocabulary;
    const TLcfVocabularyInn texts = words.InnMessages(line.ParamAt(0));
    auto text = [&](std::size_t i) -> std::string { return i < texts.size() ? texts[i] : std::string(); };
    ScriptWindow::OpenPage();
    ScriptWindow::AddLine("\\$" + text(0) + "\x01" + std::to_string(price) + words.Term(CurrencyTerm) +
                          text(1));
    if (!text(2).empty()) ScriptWindow::AddLine(text(2));
    const bool affordable = PartyInfo().Gold() >= price;
    ScriptWindow::AddChoice((affordable ? "\\C[0]" : "\\C[3]") + text(3));
    ScriptWindow::AddChoice("\\C[0]" + text(4));
    ScriptWindow::SetCancelValue(2);
    ScriptWindow::SetPriceCheck(price);
    ScriptWindow::SetChoiceResult(ResultAtDepth(s, line.Indent));
    s.State.WaitingForMessage = 1;
}

void OpenSaveScene(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    SaveFileRequest() = TSaveFileRequest{true, false};
    SetActiveScene(SceneSaveFile);
}

void GameOver(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    TLcfgSystem& system = System();
    system.PlayMusic(system.GameOverMusic(), false);
    TLcfScene* scene = SceneObject(ActiveScene() == SceneBattle ? SceneBattle : SceneMap);
    if (!scene) scene = FieldScene();
    if (scene && HasDisplay()) scene->FadeOut(3);
    SetActiveScene(SceneGameOver);
}

void ReturnToTitle(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    TLcfgSystem& system = System();
    system.StopMusic();
    system.StopAllSounds();
    throw EVendelDrawReset();
}

} // namespace

void AddSceneCommands(TCommandTable& table) {
    // The question is a page of the message window, taken as the message commands take it.
    table.Set(Cmd::Inn, Inn, TMessageGate::Message);
    table.Set(Cmd::OpenSaveScene, OpenSaveScene);
    table.Set(Cmd::GameOver, GameOver);
    table.Set(Cmd::ReturnToTitle, ReturnToTitle);
}

} // namespace tavrel
