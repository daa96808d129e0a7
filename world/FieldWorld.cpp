/*
 * Connects the map, events, party and field scene to the code that knows them only through
 * interfaces. One object answers both the field's services and the party record's questions, and
 * WireFieldWorld installs it along with the map hooks. Until that has run, FieldServices() hands
 * out its defaults. Shake, tone, flash and member count are inherited from those defaults.
 */
#include "world/FieldWorld.h"

#include <algorithm>

#include "data/LD_Database.h"
#include "gfx/LcfScene.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/PartyLinks.h"
#include "platform/GameServices.h"
#include "world/FieldMessageWindow.h"
#include "world/FieldScripts.h"
#include "world/FieldServices.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Teleport.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

// Holds no state of its own: each answer is looked up when asked, so a change of map, party or
// scene needs no update here.
class TFieldWorld : public IFieldServices, public IPartyWorld {
public:
    bool StartEventsAt(int x, int y, int trigger, bool byKey, bool sameLevel) override {
        bool any = false;
        // The cursor carries the walk's position between calls, so it has to live outside the
        // loop.
        int cursor = -1;
        while (TLcfgEventItem* event = GameMap().NextEventOn(x, y, cursor)) {
            if (!event->Active || !event->Page) continue;
            // With sameLevel false this keeps the events on every layer except 1.
            if (event->TriggerKind() != trigger || (event->Layer == 1) != sameLevel) continue;
            if (!event->PageHasScript()) continue;
            // The walk goes on after a start, so several events on one tile can start from the
            // same step or key press.
            event->Start();
            event->StartedByKey = byKey ? 1 : 0;
            any = true;
        }
        return any;
    }

    bool PageEventAt(int x, int y, bool sameLevelOnly) override {
        int cursor = -1;
        while (const TLcfgEventItem* event = GameMap().NextEventOn(x, y, cursor))
            if (event->Active && event->Page && (!sameLevelOnly || event->Layer == 1)) return true;
        return false;
    }

    bool EventsWaiting() override {
        for (const TLcfgCommonEventItem& common : CommonEventStates())
            if (common.IsAutoStartReady()) return true;
        // A map event counts as waiting as long as its Started flag is set.
        for (TLcfgEventItem& event : GameMap().Events)
            if (event.Started) return true;
        return false;
    }

    bool InterpreterRunning() override { return FieldScripts().ForegroundRunning(); }

    void RefreshEventPages() override { GameMap().Events.RefreshPages(); }

    bool MessageShown() override { return FieldMessageWindow().Shown(); }

    TLeaderLook LeaderLook() override {
        TLeaderLook look;
        TLcfgPartyInfo& party = PartyInfo();
        if (party.PartySize() == 0) return look;
        // Set before the actor lookup: a leader whose id finds no actor is still present, with an
        // empty graphic name.
        look.Present = true;
        if (const TLcfgPlayerItem* actor = Actors().FindById(party.MemberIdAt(0))) {
            look.GraphicName = actor->CharSpriteName();
            look.GraphicIndex = actor->CharSpriteIndex();
            look.Transparent = actor->CharSpriteTranslucent();
        }
        return look;
    }

    bool TerrainDamage(int amount) override {
        bool damaged = false;
        TLcfgPartyInfo& party = PartyInfo();
        for (int i = 0; i < party.PartySize(); ++i) {
            TLcfgPlayerItem* actor = Actors().FindById(party.MemberIdAt(i));
            if (actor == nullptr || actor->NoTerrainDamage()) continue;
            // The damage call stands left of the ||, so members after the first one hurt still
            // lose HP. A negative amount heals: -5 gives 5 HP. It is limited to -MaxUnitHp before
            // the sign is turned, which also keeps the negation from overflowing.
            if (amount > 0)
                damaged = actor->DamageNonLethal(amount) > 0 || damaged;
            else
                actor->Heal(-std::max(amount, -MaxUnitHp));
        }
        return damaged;
    }

    void StepEffects() override {
        TLcfgPartyInfo& party = PartyInfo();
        bool hurt = false;
        // As with terrain damage, the call comes before "|| hurt" so that no member's states are
        // skipped once another was hurt.
        for (int i = 0; i < party.PartySize(); ++i)
            if (TLcfgPlayerItem* actor = Actors().FindById(party.MemberIdAt(i)))
                hurt = actor->ApplyWalkingStates(party.StepCount()) || hurt;
        // One flash for the whole party, however many members were hurt.
        if (hurt) FlashScreen(31, 10, 10, 20, 6);
    }

    void StartEncounterBattle(const TEncounterBattle& battle) override {
        TLcfFieldScene* scene = FieldScene();
        // Without a field scene there is nothing to start the battle from, and the encounter is
        // dropped.
        if (!scene) return;
        // Starts from a fresh record so that no setting of an earlier battle carries over; it must
        // be filled before StartBattle.
        scene->Battle = TFieldBattle{};
        scene->Battle.TroopId = battle.TroopId;
        scene->Battle.Backdrop = battle.Backdrop;
        scene->Battle.TerrainId = battle.TerrainId;
        scene->Battle.FirstStrike = battle.FirstStrike;
        scene->StartBattle();
    }

    // ---- the party record's questions
    void RefreshMapEvents() override { GameMap().Events.RefreshPages(); }
    int KnownTeleportTargets() const override { return TeleportTable().Count(); }
    // Map number 0 stands for no escape target.
    bool HasEscapeTarget() const override { return TeleportTable().EscapeTarget().TargetMap != 0; }
    bool PartyInVehicle() const override { return PlayerCharacter().InVehicle(); }
    void TakeLeaderGraphic() override { PlayerCharacter().RefreshGraphic(); }
};

} // namespace

// The world object is static because the services and the party record keep pointers to it after
// this returns. Calling this again installs the same object.
void WireFieldWorld() {
    static TFieldWorld world;
    TGameServices& services = Services();
    services.WorldMap = &GameMap();
    services.Field = &world;
    PartyInfo().SetWorld(&world);
    // The zoom centres on the player's screen position, asked for at each call; in any scene but
    // the map there is no focus.
    services.MapZoomFocus = []() -> std::optional<TScreenPoint> {
        if (ActiveScene() != SceneMap) return std::nullopt;
        const TLcfgParty& player = PlayerCharacter();
        return TScreenPoint{player.ScreenX(), player.ScreenY()};
    };
    // The scene is tested first, as there may be none when this is asked.
    services.MapMustDraw = [] { return FieldScene() && FieldScene()->MustDraw != 0; };
}

} // namespace tavrel
