#include "app/SubsystemWiring.h"

#include "app/GameHooks.h"
#include "app/SceneTable.h"
#include "audio/Sonmere.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/TimerService.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Title.h"
#include "scenes/SceneAccess.h"
#include "ui/LcfMessageWindow.h"
#include "ui/SaveFileRequest.h"
#include "world/FieldServices.h"
#include "world/FieldWorld.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {
// 1 January 2025, noon.
constexpr double HeadlessSaveDate = 45658.5;
} // namespace

void WireSubsystems() {
    // The system state keeps the active-scene number and the frame counter from now on.
    (void)System();
    TGameHooks& hooks = GameHooks();
    // A front that cannot open a player leaves the game silent; it is not a failure.
    hooks.OpenAudio = [] { (void)::tavrel::OpenAudio(); };
    hooks.CloseAudio = [] { ::tavrel::CloseAudio(); };
    hooks.StopAllAudio = [] { ::tavrel::StopAllAudio(); };
    // The map tree first, then the database; both stay loaded for the whole run.
    hooks.LoadMapTree = [] { MapTree().LoadMapTree(); };
    hooks.LoadDatabase = [] { Database().LoadDatabase(); };
    WireFieldWorld();
    RegisterSceneFactory(SceneMap, [] { return std::make_unique<TLcfFieldScene>(); });
    RegisterSceneFactory(SceneBattle, [] { return std::make_unique<TLcfBattleScene>(); });
    // Every runtime record of the save file, fresh.
    hooks.NewGameState = [] { SaveData().ResetAll(); };
    hooks.ResetMessages = [] {
        MessagePool().Clear();
        MessageWindow().Hide();
    };

    // A headless run keeps to its virtual clock, so its saves are the same run after run.
    if (TimerService().IsVirtual())
        SetSaveClock([] { return HeadlessSaveDate + TimerService().NowMs() / 86400000.0; });

    RegisterSceneFactory(SceneSaveFile, [] { return std::make_unique<TLcfSaveFileScene>(); });
    // A save point on the map saves and comes back to the map.
    SetSaveSceneOpener([] {
        SaveFileRequest() = TSaveFileRequest{true, false};
        SetActiveScene(SceneSaveFile);
    });
    RegisterSceneFactory(SceneTitle, [] { return std::make_unique<TLcfTitleScene>(); });
    RegisterSceneFactory(SceneGameOver, [] { return std::make_unique<TLcfGameOverScene>(); });
    SetSceneLookup([](int id) -> TLcfScene* {
        TSceneTable* table = TSceneTable::Current();
        return table && table->Registered(id) ? &table->Scene(id) : nullptr;
    });
}

} // namespace tavrel
