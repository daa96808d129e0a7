// The commands that open other scenes: battle, shop, inn, name entry, save, main menu, game over and the
// return to the title. A scene's result is written at the command's frame and depth, where its result
// cases read it.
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
#include "ui/SceneRequests.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

constexpr int CurrencyTerm = 95;

void StartBattle(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    TFieldBattle& battle = scene->Battle;
    battle = TFieldBattle{};
    switch (line.ParamAt(0)) {
    case 0:
        battle.TroopId = line.ParamAt(1);
        break;
    case 1:
        battle.TroopId = System().GetVariable(line.ParamAt(1));
        break;
    default:
        break;
    }
    const bool extended = line.ParamCount() > 7;
    const int layout = extended ? line.ParamAt(7) : 1;
    const int terrainParam = extended ? line.ParamAt(8) : 1;
    switch (line.ParamAt(2)) {
    case 0: {
        const TLcfgSystem& system = System();
        if (!system.BattleBackdrop.empty()) {
            battle.Backdrop = system.BattleBackdrop;
            battle.TerrainId = system.BattleTerrain;
        } else {
            const int terrainId = PlayerCharacter().TerrainId();
            if (const TLcfGroundItem* terrain = Database().Terrains.FindById(terrainId))
                battle.Backdrop = terrain->TerrainBackdrop;
            battle.TerrainId = terrainId;
        }
        break;
    }
    case 1:
        battle.Backdrop = line.String;
        battle.BackdropLayout = layout;
        battle.TerrainId = 0;
        break;
    case 2:
        if (const TLcfGroundItem* terrain = Database().Terrains.FindById(terrainParam))
            battle.Backdrop = terrain->TerrainBackdrop;
        battle.TerrainId = terrainParam;
        break;
    default:
        break;
    }
    const int escape = line.ParamAt(3);
    battle.CanEscape = escape > 0;
    battle.DefeatHandled = line.ParamAt(4) > 0;
    battle.FirstStrike = line.ParamAt(5) != 0;
    battle.FromEvent = true;
    const int formation = line.ParamCount() <= 6 ? 0 : line.ParamAt(6);
    battle.Formation = formation;
    battle.StoreResult = ResultAtDepth(s, line.Indent);
    scene->StartBattle();
    // The command's formation wins over one the terrain chose.
    scene->Battle.Formation = formation;
    s.State.EscapeEndsEvent = escape == 1 ? 1 : 0;
}

// Stand-in until the shop and name-entry scenes arrive: without their scene the command hands its
// parameters over and the script goes on.
bool SceneExists(int scene) {
    return SceneObject(scene) != nullptr;
}

void OpenShop(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TShopRequest& request = ShopRequest();
    request.Kind = line.ParamAt(0);
    request.MessageSet = line.ParamAt(1);
    request.Items.clear();
    for (int i = 4; i < line.ParamCount(); ++i)
        request.Items.push_back(line.ParamAt(i));
    request.StoreResult = ResultAtDepth(s, line.Indent);
    ScriptWindow::Close();
    if (SceneExists(SceneShop)) SetActiveScene(SceneShop);
}

void NameEntry(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TNameEntryRequest& request = NameEntryRequest();
    request.ActorId = line.ParamAt(0);
    request.FirstTable = line.ParamAt(1);
    request.StartFromName = line.ParamAt(2) != 0;
    ScriptWindow::Close();
    if (SceneExists(SceneName)) SetActiveScene(SceneName);
}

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

void OpenMainMenu(TLcfgBaseScripter&, const TLcfEventScriptLine&) {
    SetActiveScene(SceneMenu);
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
    table.Set(Cmd::StartBattle, StartBattle);
    table.Set(Cmd::OpenShop, OpenShop);
    table.Set(Cmd::Inn, Inn);
    table.Set(Cmd::NameEntry, NameEntry);
    table.Set(Cmd::OpenSaveScene, OpenSaveScene);
    table.Set(Cmd::OpenMainMenu, OpenMainMenu);
    table.Set(Cmd::GameOver, GameOver);
    table.Set(Cmd::ReturnToTitle, ReturnToTitle);
}

} // namespace tavrel
