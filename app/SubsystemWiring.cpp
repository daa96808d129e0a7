#include "app/SubsystemWiring.h"

#include "app/SceneTable.h"
#include "audio/Sonmere.h"
#include "battle/BattleActorChoice.h"
#include "battle/BattleTest.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "data/map/MapTree.h"
#include "menu/LS_Menu.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/GameServices.h"
#include "platform/TimerService.h"
#include "save/LGD_SaveData.h"
#include "save/SaveClock.h"
#include "scenes/LS_Debug.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Name.h"
#include "scenes/LS_Shop.h"
#include "scenes/LS_Title.h"
#include "script/FieldScriptsWiring.h"
#include "ui/FieldMessagePort.h"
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

void WireServices() {
    TGameServices& services = Services();
    // A front that cannot open a player leaves the game silent; it is not a failure.
    services.OpenAudio = [] { (void)::tavrel::OpenAudio(); };
    services.CloseAudio = [] { ::tavrel::CloseAudio(); };
    services.StopAllAudio = [] { ::tavrel::StopAllAudio(); };
    // The map tree first, then the database; both stay loaded for the whole run.
    services.LoadMapTree = [] { MapTree().LoadMapTree(); };
    services.LoadDatabase = [] { Database().LoadDatabase(); };
    // Every runtime record of the save file, fresh.
    services.NewGameState = [] { SaveData().ResetAll(); };

    // The map world: the map the characters stand on, the field's questions, the zoom focus, MustDraw.
    WireFieldWorld();
    RegisterSceneFactory(SceneMap, [] { return std::make_unique<TLcfFieldScene>(); });
    RegisterSceneFactory(SceneMenu, [] { return std::make_unique<TLcfMenuScene>(); });
    RegisterSceneFactory(SceneBattle, [] { return std::make_unique<TLcfBattleScene>(); });
    services.ChooseActorAction = [](TLcfgUnitItem& actor) { ChooseActorActionInBattle(actor); };
    services.SetupBattleTest = [](const TBattleTestSetup& setup) { SetupBattleTest(setup); };
    WireBattleEvents(services);
    services.ResetMessages = [] {
        MessagePool().Clear();
        MessageWindow().Hide();
    };
    services.MessageWindow = &FieldMessagePort();
    // The event interpreter runs the map's scripts.
    WireFieldScripts();

    // A headless run keeps to its virtual clock, so its saves are the same run after run.
    if (TimerService().IsVirtual())
        services.SaveClock = [] { return HeadlessSaveDate + TimerService().NowMs() / 86400000.0; };

    RegisterSceneFactory(SceneShop, [] { return std::make_unique<TLcfShopScene>(); });
    RegisterSceneFactory(SceneName, [] { return std::make_unique<TLcfNameScene>(); });
    RegisterSceneFactory(SceneDebug, [] { return std::make_unique<TLcfDebugScene>(); });
    RegisterSceneFactory(SceneSaveFile, [] { return std::make_unique<TLcfSaveFileScene>(); });
    RegisterSceneFactory(SceneTitle, [] { return std::make_unique<TLcfTitleScene>(); });
    RegisterSceneFactory(SceneGameOver, [] { return std::make_unique<TLcfGameOverScene>(); });
}

} // namespace tavrel
