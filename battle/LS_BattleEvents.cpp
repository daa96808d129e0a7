// The battle scene's side of the battle event pages: the loop that starts pages at a trigger point and
// runs each to its end before the battle goes on, and the services the map's interpreter asks of a battle.
#include "battle/BattleScripter.h"
#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "ui/LcfMessageWindow.h"

namespace tavrel {

void TLcfBattleScene::AttachEvents() {
    TLcfgBattleScripter& events = BattleScripter();
    events.Battle = &Battle;
    events.Scene = this;
    events.CanEscape = Start.CanEscape;
}

void TLcfBattleScene::UpdateEvents() {
    if (!EventsMayRun || AnimationPlaying()) return;
    AttachEvents();
    BattleScripter().UpdateBattle(Battle, EventsMayRun);
}

void TLcfBattleScene::RunTriggerPoint(TLcfgUnitItem* unit, int point) {
    TLcfgBattleScripter& events = BattleScripter();
    AttachEvents();
    const TLcfMessageWindow& message = MessageWindow();
    if (point == TriggerAfterAction &&
        (MessageLine.IsSetUp() || events.IsWaiting() || events.State.WaitingForMessage ||
         (message.IsSetUp() && !message.IsFree())))
        return;
    const TLcfMonGroupItem* troop = Database().Troops.FindById(Start.TroopId);
    if (!troop) return;
    CheckEnd();
    for (;;) {
        while (events.IsRunning()) {
            Input().Update();
            // Pages run even where the scene's own step would hold them (before the first command).
            EventsMayRun = true;
            BattleStep();
            if (events.IsRunning()) DrawAndWait();
        }
        if (ActiveScene() == SceneGameOver) throw ELcfBattleEnd{};
        CheckEnd();
        if (!events.StartBattlePage(*troop, point, unit, Battle)) break;
    }
    if (Battle.Escaped && InputState != InputEscaping) {
        InputState = InputEscaping;
        CloseChoiceWindows();
    }
}

void WireBattleEvents(TGameServices& services) {
    services.MonstersMayAct = [] {
        const TLcfBattleScene* scene = BattleScene();
        return !scene || scene->Battle.MonstersMayAct;
    };
    services.MonsterFigure = [](int index, int which) {
        const TLcfBattleScene* scene = BattleScene();
        const TLcfgUnitItem* monster = scene ? scene->Battle.MonsterUnit(index) : nullptr;
        if (!monster) return 0;
        switch (which) {
        case 0:
            return monster->Hp;
        case 1:
            return monster->Sp;
        case 2:
            return monster->MaxHp();
        case 3:
            return monster->MaxSp();
        case 4:
            return monster->EffectiveAttack();
        case 5:
            return monster->EffectiveDefence();
        case 6:
            return monster->EffectiveSpirit();
        case 7:
            return monster->EffectiveAgility();
        default:
            return 0;
        }
    };
}

} // namespace tavrel
