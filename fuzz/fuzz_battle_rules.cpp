// Battles built from monster, troop, skill, item and state records whose fields are whatever the bytes
// make them (any value the readers accept), fought to the end by the rules alone: the troop's set-up, the
// monsters' and the actors' own choices and every action run at once. No rule may crash, hang or leave HP
// and SP outside their ranges, and the battle ends within its bounded number of rounds or simply stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "battle/BattleAction.h"
#include "battle/BattleActorChoice.h"
#include "battle/BattleContext.h"
#include "battle/BattlePlacement.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "fuzz/BattleFuzzRecords.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/Random.h"

namespace {

using namespace tavrel;

constexpr int Rounds = 60;
using namespace tavrel::battlefuzz;

// A transformation keeps a monster's SP when the new maximum is lower, so only actors keep SP below theirs.
void CheckUnit(const TLcfgUnitItem& unit) {
    const bool spAbove = unit.IsActor() && unit.Sp > std::max(0, unit.MaxSp());
    if (unit.Hp < 0 || unit.Hp > std::max(1, unit.MaxHp()) || unit.Sp < 0 || spAbove) {
        std::fprintf(stderr, "unit %d (actor %d): HP %d of %d, SP %d of %d\n", unit.Id,
                     unit.IsActor() ? 1 : 0, unit.Hp, unit.MaxHp(), unit.Sp, unit.MaxSp());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBytes in(std::span<const std::uint8_t>(data, size));
    FillDatabase(in);
    Random().Seed(in.Byte());
    TLcfgSystem& system = System();
    system.ResizeSwitches(8);
    system.ActiveScene = SceneBattle;

    static TBattleSides sides;
    SetupSides(in, sides);
    TLcfgPlayer& actors = sides.Actors;
    TLcfgPartyInfo& party = sides.Party;
    TLcfgMonster& troop = sides.Troop;

    TBattleContext battle;
    battle.Monsters = &troop;
    battle.Party = &party;
    battle.Actors = &actors;
    battle.FirstStrike = in.Flag();
    int formation = in.Byte() % 6;
    troop.SetupTroop(1 + in.Byte() % TroopCount, formation, battle.FirstStrike, PlacementGroundFor(0, 1));
    battle.Formation = formation;
    PlaceParty(battle, formation, battle.FirstStrike, Database().BattleSettings.AutoPlacement != 0,
               PlacementGroundFor(0, in.Byte() % 3));
    battle.EscapeChance = InitialEscapeChance(battle);
    TBattleActions actions(battle);

    for (int round = 0; round < Rounds && troop.AliveCount() > 0 && !battle.Escaped; ++round) {
        bool anyAlive = false;
        for (int i = 0; i < party.PartySize(); ++i) {
            TLcfgPlayerItem* actor = battle.Member(i);
            if (actor == nullptr || !actor->IsAlive()) continue;
            anyAlive = true;
            // Now and then an item from the bytes instead of the actor's own choice.
            if (const std::uint8_t pick = in.Byte(); pick % 7 == 0) {
                actor->Action.Reset();
                actor->Action.Kind = ActItem;
                actor->Action.ItemId = 1 + pick % ItemCount;
                actor->Action.TargetKind = TargetOneMember;
                actor->Action.TargetIndex = pick % 5;
            } else {
                ChooseActorAction(*actor, battle);
            }
            actions.PerformActionAtOnce(*actor);
        }
        if (!anyAlive) break;
        for (int i = 0; i < troop.Count(); ++i) {
            TLcfgMonsterItem& monster = troop.MonsterAt(i);
            if (!monster.IsAlive()) continue;
            monster.ChooseAction();
            actions.PerformActionAtOnce(monster);
        }
        for (int i = 0; i < party.PartySize(); ++i)
            if (const TLcfgPlayerItem* actor = battle.Member(i)) CheckUnit(*actor);
        for (const TLcfgMonsterItem& monster : troop)
            CheckUnit(monster);
    }
    for (int i = 0; i < party.PartySize(); ++i)
        if (TLcfgPlayerItem* actor = battle.Member(i)) actor->ClearAfterBattle();
    system.ActiveScene = SceneMap;
    return 0;
}
